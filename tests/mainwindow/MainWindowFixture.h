#pragma once

#include "FrmMain.h"
#include "MessageBoxResponder.h"
#include "mdlMain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The real main window, shown on the offscreen screen, with every message box read and
// answered and the program's end replaced by a count.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings file and the phone book go to a program folder of the test's own
        // unless the test chose one.
        savedAppPath = mdlMain::AppPath;
        if (mdlMain::AppPath.isEmpty()) mdlMain::AppPath = appFolder.path() + QStringLiteral("/");
        mdlMain::DataFolder = dataFolder.path() + QStringLiteral("/");
        mdlMain::ConfigFolder = configFolder.path() + QStringLiteral("/");
        mdlMain::ConfigFileLabel.clear();
        mdlMain::DataFileLabel.clear();
        window = std::make_unique<FrmMain>();
        window->SetExitProcedure([this] { ++exits; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        mdlMain::DataFolder.clear();
        mdlMain::ConfigFolder.clear();
        mdlMain::ConfigFileLabel.clear();
        mdlMain::DataFileLabel.clear();
        mdlMain::AppPath = savedAppPath;
    }

    template <class T = QWidget>
    T* Control(const char* name)
    {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QAction* Entry(const char* name) { return Control<QAction>(name); }

    // The window's port opened on a device (a pseudo-terminal) as a direct link opens it,
    // with the pacing waits off for the test.
    void OpenPortOn(const QString& device)
    {
        mdlMain::SetDelayFactor(0.0);
        window->Port().setDevicePath(device);
        window->Port().setSettings(QStringLiteral("57600,n,8,1"));
        window->Port().setPortOpen(true);
    }
    bool MenuEnabled(const char* name) { return Control<QMenu>(name)->menuAction()->isEnabled(); }

    MessageBoxResponder boxes;
    QTemporaryDir dataFolder;
    QTemporaryDir appFolder;
    QString savedAppPath;
    QTemporaryDir configFolder;
    std::unique_ptr<FrmMain> window;
    int exits = 0;
};
