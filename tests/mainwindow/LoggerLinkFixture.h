#pragma once

#include "LoggerModel.h"
#include "MainWindowFixture.h"
#include "PtyLogger.h"
#include "pq71Logger.h"

// The main window with a direct link open on a modelled PQ71, the Logger tab shown and
// the logger's pacing waits at no cost.
class LoggerLinkTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        mdlMain::SetDelayFactor(0.0);
        model.AttachTo(pty);
        window->Port().setDevicePath(pty.DevicePath());
        window->Port().setSettings(QStringLiteral("57600,n,8,1"));
        window->Port().setPortOpen(true);
        window->Port().setTag(QStringLiteral("1"));
        window->Logger()->setTimeout(200);
        window->vars.iLinkState = 1;
        window->ShowLoggerPanels(true);
        window->ShowConnectionState(true);
        window->SelectTab(FrmMain::TabLogger);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        window->Port().setPortOpen(false);
        mdlMain::SetDelayFactor(1.0);
        MainWindowTest::TearDown();
    }

    pq71Logger& logger() { return *window->Logger(); }

    LoggerModel model;
    PtyLogger pty;
};
