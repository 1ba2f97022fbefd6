#pragma once

#include "RegistryApi.h"
#include "LinuxRegistry.h"
#include "mdlMain.h"
#include "mscPort.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A program folder of its own whose ports/COMn link to devices (pseudo-terminals), with
// the program's own registry reading that folder and the logger's pacing waits off.
class ProgramPorts {
public:
    void Enter()
    {
        mdlMain::SetDelayFactor(0);
        savedAppPath_ = mdlMain::AppPath;
        mdlMain::AppPath = program.path() + u'/';
        ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("ports")));
    }

    // Called after the ports are linked.
    void InstallRegistry() { LinuxRegistry::InstallForProgram(); }

    void Leave()
    {
        Registry::Install(nullptr);
        mscPort::SetPortResolver({});
        mdlMain::AppPath = savedAppPath_;
        mdlMain::SetDelayFactor(1);
    }

    void LinkPort(int number, const QString& device)
    {
        ASSERT_TRUE(QFile::link(device, program.filePath(QStringLiteral("ports/COM%1").arg(number))));
    }

    QTemporaryDir program;

private:
    QString savedAppPath_;
};
