// The modem dialogue without a window: the dialer on the program's serial port, against a
// simulated modem on a pseudo-terminal.
#include "MessageBoxResponder.h"
#include "ModemDialer.h"
#include "ModemModel.h"
#include "PtyLogger.h"
#include "mscPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Commands = std::vector<QByteArray>;

// Runs the event loop until the condition holds or the time is up. Timers and port signals of the
// dialer arrive only while events are processed, so a plain sleep would stall the dialogue. The
// condition is tested first: one that already holds returns true without processing an event.
bool WaitFor(const std::function<bool()>& condition, int ms = 5000)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Joins the dialer to a real serial port object whose other end is the pseudo-terminal, and
// records its signals. The dialer works on the fixture's own port, timer and two state variables,
// so these are declared before it and outlive it.
class Dialer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factor is static and would carry over into later tests, which is why TearDown sets
        // it back to 1.
        ModemDialer::SetTimeFactor(0.02);
        // The path has to be known before the port opens. The settings are 9600 baud, no parity,
        // eight data bits and one stop bit.
        port.setDevicePath(pty.DevicePath());
        port.setSettings(QStringLiteral("9600,n,8,1"));
        port.setPortOpen(true);
        // A mark to recognise later: a connection must have replaced it, and a use that ends must
        // leave "0".
        port.setTag(QStringLiteral("1"));
        QObject::connect(&dialer, &ModemDialer::CaptionChanged, [this](const QString& c) { captions << c; });
        QObject::connect(&dialer, &ModemDialer::StatusChanged, [this](const QString& s) { statuses << s; });
        QObject::connect(&dialer, &ModemDialer::LinkConnected, [this] { ++connects; });
        QObject::connect(&dialer, &ModemDialer::Finished, [this] { ++finishes; });
    }
    void TearDown() override { ModemDialer::SetTimeFactor(1); }

    // Has to run before Start, or nothing answers the first command. The fixture keeps the modem,
    // which goes before the logger and the terminal it is attached to.
    void Attach(ModemModel::Options options)
    {
        modem = std::make_unique<ModemModel>(logger, std::move(options));
        modem->AttachTo(pty);
    }

    MessageBoxResponder boxes;
    PtyLogger pty;
    LoggerModel logger;
    std::unique_ptr<ModemModel> modem;
    mscPort port;
    QTimer timer;
    int iDialState = 0;
    int iLinkState = 0;
    ModemDialer dialer{{port, timer, iDialState, iLinkState, {}}, nullptr};
    QStringList captions;
    QStringList statuses;
    int connects = 0;
    int finishes = 0;
};

// The modem's behaviour and the dialogue expected from it. The box text is compared only in rows
// whose link state is 0.
struct DialogueCase {
    const char* name;
    ModemModel::Kind kind;
    bool echo;
    QByteArrayList silentTo;
    Commands sent;
    int linkState;  // 0: the use ends
    const char* caption;
    const char* box;
};

void PrintTo(const DialogueCase& c, std::ostream* os)
{
    *os << c.name;
}

class Dialogue : public Dialer, public ::testing::WithParamInterface<DialogueCase> {};

TEST_P(Dialogue, SendsTheStepsCommandsAndEndsConnectedOrCleanedUp)
{
    const DialogueCase& c = GetParam();
    ModemModel::Options options;
    options.kind = c.kind;
    options.echo = c.echo;
    options.silentTo = c.silentTo;
    Attach(options);
    // The dash and the space must not reach the modem: "08-1 2" is dialled as ATDT0812.
    dialer.Start(QStringLiteral("08-1 2"));
    // Start sets the dial state and the timer before it returns; no event has been processed yet.
    EXPECT_EQ(iDialState, 1);
    EXPECT_TRUE(timer.isActive());
    // Either outcome ends the wait, so a dialogue that fails when it should connect shows up in
    // the checks below and not as a timeout.
    ASSERT_TRUE(WaitFor([&] { return connects + finishes > 0; }));
    // The whole list is compared, so a repeated, missing or reordered command fails too.
    EXPECT_EQ(pty.Commands(), c.sent);
    EXPECT_EQ(iLinkState, c.linkState);
    EXPECT_EQ(captions.last(), c.caption);
    if (c.linkState > 0) {
        EXPECT_EQ(dialer.CurrentStep(), ModemDialer::Connected);
        // Once connected the timer goes on running, at the interval for a standing link.
        EXPECT_EQ(timer.interval(), ModemDialer::CurrentTimings().connectedTickMs);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_NE(port.Tag(), "1");
        return;
    }
    EXPECT_FALSE(dialer.InUse());
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(port.Tag(), "0");
    EXPECT_EQ(statuses.last(), "Not Connect");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, c.box);
}

const QByteArray Check = "AT+CMGF=?\r";
const QByteArray Dial = "ATDT0812\r";

// Both kinds get the same first command and differ from the third on, so the modem's answers
// select the setup string and the link state, 2 or 3. An echoing modem must lead to the same
// commands as a quiet one.
INSTANTIATE_TEST_SUITE_P(Table, Dialogue, ::testing::Values(
    DialogueCase{"PlainModem", ModemModel::Kind::Hayes, false, {},
                 {Check, "ATZ\r", "ATe0q0v1x4&d0&k0s7=60\r", Dial}, 2, "Modem Status     ", ""},
    DialogueCase{"GsmModem", ModemModel::Kind::Gsm, false, {},
                 {Check, "ATZ\r", "ATe0v1x4&d0s7=60\r", Dial}, 3, "GSM Modem Status     ", ""},
    DialogueCase{"EchoingPlainModem", ModemModel::Kind::Hayes, true, {},
                 {Check, "ATZ\r", "ATe0q0v1x4&d0&k0s7=60\r", Dial}, 2, "Modem Status     ", ""},
    DialogueCase{"EchoingGsmModem", ModemModel::Kind::Gsm, true, {},
                 {Check, "ATZ\r", "ATe0v1x4&d0s7=60\r", Dial}, 3, "GSM Modem Status     ", ""},
    DialogueCase{"SilentModem", ModemModel::Kind::Hayes, false, {"AT"}, {Check}, 0, "Communication Status     ",
                 "Check Modem Type : Timeout"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialer, StopEndsTheUseAtOnceWithoutAWordToTheModem)
{
    ModemModel::Options options;
    // Silence after the reset holds the dialogue at its second command, a steady point at which to
    // stop it.
    options.silentTo = {"ATZ"};
    Attach(options);
    dialer.Start(QStringLiteral("1"));
    ASSERT_TRUE(WaitFor([&] { return pty.Commands().size() == 2; }));
    dialer.Stop();
    EXPECT_FALSE(dialer.InUse());
    EXPECT_FALSE(timer.isActive());
    // A tick after the stop (a timer started from outside) does nothing.
    timer.start();
    // The condition never holds, so this just processes events for 200 ms and gives the restarted
    // timer time to tick. The result is of no interest.
    WaitFor([] { return false; }, 200);
    timer.stop();
    EXPECT_EQ(pty.Commands().size(), 2u);
    // A stop from outside is not reported through Finished, unlike a use that ends by itself.
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
