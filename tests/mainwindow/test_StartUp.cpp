#include "FrmMain.h"
#include "MessageBoxResponder.h"
#include "StartUp.h"
#include "frmAbout.h"
#include "frmLoad.h"
#include "frmPass.h"
#include "ktGraphSet.h"
#include "pq71Config.h"
#include "pq71FullScreen.h"
#include "mdlMain.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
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
    // So are the graph settings dialog and the full-screen graph, each the window's one.
    auto* graphSettings = window.findChild<ktGraphSet*>();
    ASSERT_NE(graphSettings, nullptr);
    EXPECT_EQ(graphSettings, &window.GraphSettings());
    EXPECT_EQ(graphSettings->windowTitle(), " PQ71 : Graph Setting");
    EXPECT_FALSE(graphSettings->isVisible());
    auto* fullScreen = window.findChild<pq71FullScreen*>();
    ASSERT_NE(fullScreen, nullptr);
    EXPECT_EQ(fullScreen, &window.FullScreen());
    EXPECT_FALSE(fullScreen->isVisible());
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

// The exit unloads the long-lived windows in their order: the full-screen graph with the
// main window's objects, then the load dialog, the graph settings dialog, the
// configuration-file manager and the About box.
TEST(StartUpDeathTest, ExitUnloadsTheWindowsInOrder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartUp::Main();
            FrmMain& window = StartUp::MainWindow();
            auto tell = [](QObject* form, const char* name) {
                QObject::connect(form, &QObject::destroyed, [name] { std::fprintf(stderr, "[unloaded %s]", name); });
            };
            tell(&window.FullScreen(), "pq71FullScreen");
            tell(&window.LoadDialog(), "frmLoad");
            tell(&window.GraphSettings(), "ktGraphSet");
            tell(&window.ConfigManager(), "pq71Config");
            tell(&window.AboutBox(), "frmAbout");
            MessageBoxResponder boxes;
            boxes.Queue(MessageBox::Answer::Yes);
            window.close();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0),
        "\\[unloaded pq71FullScreen\\].*\\[unloaded frmLoad\\]\\[unloaded ktGraphSet\\]\\[unloaded pq71Config\\]\\[unloaded frmAbout\\]");
}

}  // namespace
