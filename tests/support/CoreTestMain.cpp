#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests without windows: a core application gives the waits an event loop.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
