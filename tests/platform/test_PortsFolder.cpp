/*
 * Checks that a COM name linked to a device path shows up in the serial-port list and opens a port
 * that talks to that device. A PtyLogger stands at the far end and answers one scripted command.
 * One test builds its own registry and resolver, the other lets LinuxRegistry set itself up from a
 * ports folder beside the program.
 */
#include "FakeDevices.h"
#include "ListSerialPorts.h"
#include "PtyLogger.h"
#include "LinuxRegistry.h"
#include "mdlMain.h"
#include "mscPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sends a command through the port and collects the reply up to its CR.
QByteArray Ask(mscPort& port, const QByteArray& command)
{
    port.Output(command);
    QByteArray reply;
    const QDeadlineTimer deadline(2000);
    // After two seconds a silent device yields a partial reply, which fails the caller's
    // comparison instead of hanging the test.
    while (!reply.endsWith('\r') && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (port.InBufferCount() > 0) reply += port.Input();
    }
    return reply;
}

// Opens COM7 and checks that the logger behind it answers.
void ExpectLoggerOnCom7(PtyLogger& logger)
{
    logger.Expect("#RV\r", PtyLogger::Text("PQ71 Ver 1.00"));
    mscPort port;
    port.setCommPort(7);
    port.setSettings("57600,n,8,1");
    EXPECT_EQ(port.Device(), logger.DevicePath());
    port.setPortOpen(true);
    EXPECT_EQ(Ask(port, "#RV\r"), "PQ71 Ver 1.00\r");
    port.setPortOpen(false);
    EXPECT_TRUE(logger.Mismatches().isEmpty()) << logger.Mismatches().join("; ").toStdString();
}

// Restores the program-wide registry and port resolver after a test.
class PortsFolderTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Registry::Install(nullptr);
        mscPort::SetPortResolver({});
        mdlMain::AppPath = savedAppPath;
    }

    PtyLogger logger;
    QString savedAppPath = mdlMain::AppPath;
};

}  // namespace

TEST_F(PortsFolderTest, LinkedPortIsListedAndOpensTheDevice)
{
    FakeDevices devices;
    devices.AddDevice("ttyUSB0");
    devices.LinkPort("COM7", logger.DevicePath());
    QTemporaryDir store;
    LinuxRegistry registry(devices.Map(), store.filePath("registry.ini"));
    Registry::Install(&registry);
    // The resolver and the installed registry refer to locals of this test, so nothing may look up
    // a port between the end of the body and TearDown.
    mscPort::SetPortResolver([&](int n) { return registry.Ports().DeviceOf(n); });

    EXPECT_EQ(mdlMain::ListSerialPorts(), QStringList({"COM1", "COM7"}));
    ExpectLoggerOnCom7(logger);
}

TEST_F(PortsFolderTest, ProgramsRegistryReadsThePortsFolderBesideTheProgram)
{
    // Test mode points the standard paths at test locations, so it has to be on before the
    // registry is installed.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir program;
    mdlMain::AppPath = program.path() + u'/';
    QDir(program.path()).mkdir("ports");
    ASSERT_TRUE(QFile::link(logger.DevicePath(), program.filePath("ports/COM7")));
    LinuxRegistry::InstallForProgram();

    // Only membership is checked, so other ports in the list do not matter.
    EXPECT_TRUE(mdlMain::ListSerialPorts().contains("COM7"));
    ExpectLoggerOnCom7(logger);
    EXPECT_FALSE(QFile::exists(LinuxRegistry::DefaultStoreFile())) << "reading writes nothing";
    QStandardPaths::setTestModeEnabled(false);
}
