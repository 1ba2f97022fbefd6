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
    }

    template <class T = QWidget>
    T* Control(const char* name)
    {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QAction* Entry(const char* name) { return Control<QAction>(name); }
    bool MenuEnabled(const char* name) { return Control<QMenu>(name)->menuAction()->isEnabled(); }

    MessageBoxResponder boxes;
    QTemporaryDir dataFolder;
    QTemporaryDir configFolder;
    std::unique_ptr<FrmMain> window;
    int exits = 0;
};
