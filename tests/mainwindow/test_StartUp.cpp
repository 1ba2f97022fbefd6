#include "FrmMain.h"
#include "MessageBoxResponder.h"
#include "StartUp.h"
#include "frmAbout.h"
#include "frmPass.h"
#include "mdlMain.h"

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(StartUp, TheMainWindowIsTheOnlyWindowShown)
{
    StartUp::Main();
    FrmMain& window = StartUp::MainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidgetList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << w;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], &window);
    EXPECT_FALSE(window.AboutBox().isVisible());
    // The password dialog is loaded with the long-lived windows, hidden.
    auto* password = window.findChild<frmPass*>();
    ASSERT_NE(password, nullptr);
    EXPECT_FALSE(password->isVisible());
    EXPECT_EQ(window.windowTitle(), "Tovak PQ71 Datalogger");
    EXPECT_EQ(window.CurrentTab(), FrmMain::TabConnection);
    EXPECT_TRUE(mdlMain::DataFolder.endsWith("PQ71 Data/"));
}

TEST(StartUpDeathTest, ExitAnsweredYesEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartUp::Main();
            MessageBoxResponder boxes;
            boxes.Queue(MessageBox::Answer::Yes);
            StartUp::MainWindow().close();
            std::exit(3);  // not reached: the program ends in the close
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
