/*
 * Drives LoggerTransport through an mscPort against two kinds of peer: PtyLogger behind a
 * pseudo-terminal, and ScriptedStream set directly as the port's stream. A test queues the
 * expected command and its timed reply first, then calls Transact, which returns the reply without
 * its closing CR or throws ModuleError. Events and timers run while Transact waits, and several
 * tests use that to hang up the device or call in again. The Port tests use mscPort without a
 * transport and check its settings, its open errors and its lock file messages.
 */
#include "LoggerProtocol.h"
#include "LoggerTransport.h"
#include "ModuleError.h"
#include "OtherUser.h"
#include "PtyLogger.h"
#include "ScriptedStream.h"
#include "mscPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono;

namespace {

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        port.setDevicePath(logger.DevicePath());
        port.setSettings(LoggerProtocol::DirectLineSettings);
        port.setPortOpen(true);
        // The elapsed-time bounds in the fixture's tests are worked out from these 100 ms, so a
        // change here means changing them too.
        transport.Timeout = 100;
    }

    // A short reply command, as the command set sends them.
    QByteArray Ask(const QByteArray& command, int iRetry = 1)
    {
        // No length is demanded (false, 0), so the first CR ends the reply. iRetry counts repeats
        // after the first attempt: 1 allows two sends.
        return transport.Transact(command, true, false, 0, iRetry);
    }

    // Declared first, so destroyed last: the transport goes before the port it points to, and the
    // port goes before the simulated device it has open.
    PtyLogger logger;
    mscPort port;
    LoggerTransport transport{&port};
};

QByteArray cr(const char* text)
{
    return QByteArray(text) + '\r';
}

}  // namespace

TEST_F(TransportTest, ShortReplyWithoutItsCR)
{
    logger.Expect(cr("#RD"), PtyLogger::Text("0"));
    EXPECT_EQ(Ask(cr("#RD")), "0");
    EXPECT_TRUE(logger.Mismatches().isEmpty()) << logger.Mismatches().join("; ").toStdString();
}

TEST_F(TransportTest, PiecesEachWithinTimeoutAreOneReply)
{
    // Three pieces 70 ms apart: the whole takes longer than the 100 ms timeout.
    logger.Expect(cr("#RV"), {{"PQ71 ", 70}, {"Version ", 70}, {"1.2\r", 70}});
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(Ask(cr("#RV")), "PQ71 Version 1.2");
    // Three gaps of 70 ms make about 210 ms. The bound of 150 leaves room for jitter but lies
    // above the 100 ms timeout, which shows that the timeout starts anew with each piece.
    EXPECT_GT(t.elapsed(), 150);
}

TEST_F(TransportTest, CRInsideRawDataDoesNotEndAReplyBeforeItsLength)
{
    // After the second piece the transport holds "12\r", three bytes that end in CR but fall short
    // of the length 4 passed below. The third piece makes six bytes, and just the closing CR is
    // cut off.
    logger.Expect(cr("#RE0012000400"), {{"12", 0}, {"\r", 20}, {"34\r", 20}});
    const QByteArray reply = transport.Transact(cr("#RE0012000400"), true, true, 4, 1);
    EXPECT_EQ(reply, QByteArray("12\r34"));
}

TEST_F(TransportTest, SilenceIsRepeatedThenFails)
{
    // One silence for the first send and one for its repeat.
    logger.Expect(cr("#RT"), PtyLogger::Silence());
    logger.Expect(cr("#RT"), PtyLogger::Silence());
    QElapsedTimer t;
    t.start();
    try {
        Ask(cr("#RT"), 1);
        FAIL() << "no error";
    } catch (const ModuleError& e) {
        EXPECT_EQ(e.Number(), -2147221503L);
        EXPECT_EQ(e.Source(), "pq71Logger");
        EXPECT_EQ(e.Description(), "Logger not response (Busy / Not Connect)");
    }
    // Two attempts of 100 ms give the lower bound. A third would end near 300 ms and still pass
    // the upper bound, so the count of received commands is what rules it out.
    EXPECT_GE(t.elapsed(), 200);
    EXPECT_LT(t.elapsed(), 400);
    EXPECT_EQ(logger.Commands().size(), 2u);
}

TEST_F(TransportTest, SilentThenGoodAttemptKeepsRequiredLength)
{
    logger.Expect(cr("#RL"), PtyLogger::Silence());
    // The repeat gets a reply that is complete only at the first attempt's length.
    logger.Expect(cr("#RL"), {{"00", 0}, {"\r", 5}, {"12\r", 20}});
    // The repeat first collects "00\r", three bytes. Had it lost the length 4, it would have
    // returned "00" at that CR.
    EXPECT_EQ(transport.Transact(cr("#RL"), true, true, 4, 1), QByteArray("00\r12"));
}

// The simulated logger itself: a command is stamped when its bytes arrive and answered
// on its own schedule, even while an earlier reply waits for its time.
TEST_F(TransportTest, SimulatedLoggerHearsACommandSentDuringADelayedReply)
{
    logger.Expect(cr("#RD"), PtyLogger::Text("0", 400));
    logger.Expect(cr("#RC"), PtyLogger::Text("1"));
    // The port is written to directly because Transact would not return before the first reply had
    // come, and both commands have to be under way together.
    port.Output(cr("#RD"));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30) QCoreApplication::processEvents();
    port.Output(cr("#RC"));
    QByteArray heard;
    // The "0" is due 400 ms after its command, so it comes last and ends the loop. The 2000 ms
    // limit keeps a lost reply from hanging the test.
    while (!heard.endsWith("0\r") && t.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        heard += port.Input();
    }
    EXPECT_EQ(heard, "1\r0\r");
    const std::vector<PtyLogger::Received> received = logger.ReceivedCommands();
    // The lines below index both entries, so a wrong count has to leave the test here.
    ASSERT_EQ(received.size(), 2u);
    // The commands go out about 30 ms apart. Staying under 300 shows that the second was stamped
    // on arrival and not held until the first reply left at 400 ms.
    const auto apart = duration_cast<milliseconds>(received[1].at - received[0].at).count();
    EXPECT_GE(apart, 25);
    EXPECT_LT(apart, 300);
    EXPECT_LT(received[1].replyDone, received[0].replyDone);
    EXPECT_GE(duration_cast<milliseconds>(received[0].replyDone - received[0].at).count(), 400);
}

TEST_F(TransportTest, StaleByteIsDroppedAtTheStart)
{
    logger.Inject("9\r");
    QElapsedTimer settle;
    // The stray bytes need time to reach the port before the command starts. If they were not
    // dropped then, "9" would come back as the reply.
    settle.start();
    while (settle.elapsed() < 30) QCoreApplication::processEvents();
    logger.Expect(cr("#RD"), PtyLogger::Text("1", 10));
    EXPECT_EQ(Ask(cr("#RD")), "1");
}

// The completeness check runs on what was collected: bytes that come after the reply
// was complete (here: on the event loop's next turn, during the wait after its last
// piece) stay in the port, and the next command drops them.
TEST(TransportOnStream, BytesAfterACompleteReplyStayForTheNextCommandToDrop)
{
    struct Case {
        const char* name;
        QByteArray command;
        bool bLen;
        long lLen;
        // What the stream delivers for the command, piece by piece; the last piece is the surplus
        // that must not reach the result.
        std::vector<QByteArray> pieces;
        QByteArray result;
    };
    // In the raw case "12\r4\r" has a CR as its third byte, which is short of length 4, and is
    // complete at its fifth byte. The lone "\r" after it is surplus.
    const Case cases[] = {
        {"short reply", "#RD\r", false, 0, {"0\r", "x"}, "0"},
        {"raw reply of its length", "#RE0012000400\r", true, 4, {"12\r4\r", "\r"}, "12\r4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedStream stream([&c](const QByteArray& written) -> std::vector<QByteArray> {
            if (written == c.command) return c.pieces;
            if (written == "#RC\r") return {"1\r"};
            return {};
        });
        // Declared after the stream and before the transport, so that each object is destroyed
        // before the one it points to.
        mscPort port;
        port.setStream(&stream);
        port.setPortOpen(true);
        LoggerTransport transport(&port);
        transport.Timeout = 50;
        EXPECT_EQ(transport.Transact(c.command, true, c.bLen, c.lLen, 0), c.result);
        // Bytes still in the port show that the surplus was not read along with the reply; the
        // next command returning "1" and not "x1" shows that it was dropped.
        EXPECT_GT(port.InBufferCount(), 0);
        EXPECT_EQ(transport.Transact("#RC\r", true, false, 0, 0), "1");
    }
}

TEST_F(TransportTest, EndlessNoiseFailsLikeSilence)
{
    // A device that streams bytes without a CR never completes a reply.
    logger.SetHandler([](const QByteArray&) {
        PtyLogger::Reply r;
        // 40 pieces of 256 bytes, 2 ms apart, make 10240 bytes in about 80 ms. None holds a CR, so
        // the single attempt allowed below cannot complete.
        for (int i = 0; i < 40; ++i) r.push_back({QByteArray(256, 'x'), 2});
        return r;
    });
    EXPECT_THROW(Ask(cr("#RV"), 0), ModuleError);
}

TEST_F(TransportTest, ReentrantCallIsRefused)
{
    logger.Expect(cr("#RD"), PtyLogger::Text("0", 40));
    bool refused = false;
    // Fires at 10 ms, while the outer call waits for a reply due at 40 ms, so the inner call
    // enters the same transport halfway through an exchange.
    QTimer::singleShot(10, &port, [&] {
        try {
            transport.Transact(cr("#RC"), true, false, 0, 0);
        } catch (const ModuleError& e) {
            // The text is checked because another ModuleError, such as a timeout, would not show
            // that the call was refused for being nested.
            refused = e.Description().contains("still waiting");
        }
    });
    EXPECT_EQ(Ask(cr("#RD")), "0");
    EXPECT_TRUE(refused);
}

TEST_F(TransportTest, ClosedPortGivesTheControlsError)
{
    port.setPortOpen(false);
    try {
        Ask(cr("#RD"));
        FAIL() << "no error";
    } catch (const ModuleError& e) {
        // The port's own error passes through the transport unchanged; a silent logger is reported
        // with the source "pq71Logger" instead.
        EXPECT_EQ(e.Source(), "mscPort");
    }
}

TEST_F(TransportTest, VanishingDeviceEndsTheCommandWithAnError)
{
    logger.Expect(cr("#RD"), PtyLogger::Silence());
    QTimer::singleShot(20, &port, [&] { logger.Hangup(); });
    transport.Timeout = 2000;
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(Ask(cr("#RD"), 3), ModuleError);
    // A single attempt would wait 2000 ms and four are allowed, so an end before 1500 ms has to
    // come from the lost device and not from a timeout.
    EXPECT_LT(t.elapsed(), 1500);
}

TEST(Port, SettingsAreChecked)
{
    mscPort port;
    EXPECT_NO_THROW(port.setSettings("9600,e,7,2"));
    // Besides the empty text, each entry spoils one field: the rate, the parity, the data bits (9)
    // or the stop bits (3).
    for (const char* bad : {"", "fast,n,8,1", "9600,x,8,1", "9600,n,9,1", "9600,n,8,3"})
        EXPECT_THROW(port.setSettings(bad), ModuleError) << bad;
}

TEST(Port, MissingDeviceFailsToOpenWithItsName)
{
    mscPort port;
    port.setDevicePath("/dev/pq71-no-such-device");
    try {
        port.setPortOpen(true);
        FAIL() << "opened";
    } catch (const ModuleError& e) {
        EXPECT_TRUE(e.Description().contains("/dev/pq71-no-such-device"));
    }
    EXPECT_FALSE(port.PortOpen());
}

// A device's mode for the lifetime of the object.
class DeviceMode {
public:
    DeviceMode(const QString& device, mode_t mode) : device_(QFile::encodeName(device))
    {
        struct stat st {};
        ::stat(device_.constData(), &st);
        // The mask keeps the permission bits and leaves out the file type, which st_mode also
        // carries and chmod does not take.
        old_ = st.st_mode & 07777;
        ::chmod(device_.constData(), mode);
    }
    ~DeviceMode() { ::chmod(device_.constData(), old_); }
    DeviceMode(const DeviceMode&) = delete;
    DeviceMode& operator=(const DeviceMode&) = delete;

private:
    QByteArray device_;
    mode_t old_ = 0600;
};

// A port that the user may open but whose lock file another process holds, or left
// behind, is reported as in use or locked, naming the lock file and its process.
TEST(Port, ALockedPortNamesItsLockFileAndItsProcess)
{
    PtyLogger logger;
    const QString device = logger.DevicePath();
    // mid(5) cuts off "/dev/", and the remaining slashes become underscores: "/dev/pts/3" gives
    // "/run/lock/LCK..pts_3".
    const QString lockFile = "/run/lock/LCK.." + device.mid(5).replace('/', '_');
    QFile self("/proc/self/comm");
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const QString selfName = QString::fromLocal8Bit(self.readAll().trimmed());
    const qint64 selfPid = QCoreApplication::applicationPid();
    constexpr qint64 GonePid = 0x3FFFFFF0;  // past any process number

    struct Case {
        const char* name;
        qint64 pid;
        QString text;
    };
    // The two-argument arg() fills %1 and %2 in one pass; each later arg() fills the lowest number
    // left, so the order of the calls matters.
    const Case cases[] = {
        {"held", selfPid,
         QString("The port %1 is in use: its lock file %2 is held by process %3 (%4).")
             .arg(device, lockFile)
             .arg(selfPid)
             .arg(selfName)},
        {"left behind", GonePid,
         QString("The port %1 is locked: its lock file %2 was left by process %3, which no longer runs; "
                 "remove that file.")
             .arg(device, lockFile)
             .arg(GonePid)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The block closes the file, so its content is on disk before the port reads it. The
            // process number stands on the first line.
            QFile lock(lockFile);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate)) << lockFile.toStdString();
            lock.write(QByteArray::number(c.pid) + "\npq71\nhost\n");
        }
        // The port is opened as another user below, who must be able to read the process number.
        QFile::setPermissions(lockFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        std::optional<ModuleError> error;
        {
            // The mode is changed before the switch to the other user and, by reverse destruction,
            // restored after the switch has ended.
            const DeviceMode openToAll(device, 0666);
            // Read before the switch below, which is there to change the user the process acts as.
            const bool asRoot = ::geteuid() == 0;
            const AsOtherUser other;
            // Only another user cannot take a lock left behind by root.
            if (!asRoot && c.pid == GonePid) continue;
            mscPort port;
            port.setDevicePath(device);
            try {
                port.setPortOpen(true);
            } catch (const ModuleError& e) {
                error = e;
            }
        }
        // Removed before the assertion, which leaves the test on failure and would otherwise leave
        // the lock file behind.
        QFile::remove(lockFile);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Source(), "mscPort");
        EXPECT_EQ(error->Description().toStdString(), c.text.toStdString());
    }
}

TEST(TransportOnStream, RepliesInPiecesThroughTheSameControl)
{
    ScriptedStream stream([](const QByteArray& written) -> std::vector<QByteArray> {
        if (written == "#RV\r") return {"PQ71 Ver", "sion 1.2\r"};
        return {};
    });
    mscPort port;
    port.setStream(&stream);
    port.setPortOpen(true);
    LoggerTransport transport(&port);
    transport.Timeout = 20;
    EXPECT_EQ(transport.Transact("#RV\r", true, false, 0, 1), "PQ71 Version 1.2");
    // The stream has no pieces for this command, so both attempts run out after 20 ms each.
    EXPECT_THROW(transport.Transact("#RT\r", true, false, 0, 1), ModuleError);
}

TEST_F(TransportTest, DeviceGoneWhileIdleIsNoticed)
{
    bool lost = false;
    // No command is running, so the port has to notice the loss from the event loop and close
    // itself.
    QObject::connect(&port, &mscPort::PortLost, [&] { lost = true; });
    logger.Hangup();
    QElapsedTimer t;
    t.start();
    while (!lost && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(lost);
    EXPECT_FALSE(port.PortOpen());
}
