/*
 * Drives the main window through a whole modem call: check, reset, settings, dial, connected link
 * and hang-up, including the failures and closes that can interrupt each stage. A test picks the
 * modem's behaviour through Attach, clicks Open, and then polls the window's link state or port
 * while Qt events run. Results are read from three sides: the commands logged on the
 * pseudo-terminal, the message boxes and status texts, and the window's own state variables. Time
 * scale, default locale and message box service are process-wide, so whatever changes them must
 * put them back. Expected command counts follow one pattern: three set-up commands, up to three
 * dials, then the hang-up.
 */
#include "MainWindowFixture.h"

#include "ConnectionPanel.h"
#include "LoggerModel.h"
#include "ModemDialer.h"
#include "ModemModel.h"
#include "ProgramPorts.h"
#include "PtyLogger.h"
#include "mscPort.h"
#include "pq71Logger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <thread>
#include <vector>

// googletest finds this by argument-dependent lookup in the namespace of QString, which is the
// global one. Inside the unnamed namespace below it would not be found and failures would print
// raw bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Commands = std::vector<QByteArray>;
using MessageBox::Answer;
using Ms = std::chrono::milliseconds;

// The dialogue runs at a tenth of its times: its pauses are states of the machine, not
// waits that the delay factor scales.
constexpr double TimeFactor = 0.1;

// Which of the two strings goes out shows how the modem was classified. Both start with "ATe0",
// the text the silence table uses to leave this step unanswered.
const QByteArray PlainInit = "ATe0q0v1x4&d0&k0s7=60\r";
const QByteArray GsmInit = "ATe0v1x4&d0s7=60\r";

// The real window with "Use Modem" ticked over a program folder whose ports/COM7 links to
// a simulated modem on a pseudo-terminal, with the simulated logger behind its calls.
class ModemLink : public MainWindowTest {
protected:
    // The port link and registry are in place before the base SetUp, after which the window exists
    // and its controls can be filled in.
    void SetUp() override
    {
        ModemDialer::SetTimeFactor(TimeFactor);
        ports.Enter();
        ports.LinkPort(7, pty.DevicePath());
        ports.InstallRegistry();
        MainWindowTest::SetUp();
        Control<QCheckBox>("chkModem")->setChecked(true);
        Control<QComboBox>("cmbBaud")->setCurrentText(QStringLiteral("9600"));
        Control<QComboBox>("cmbPort")->setEditText(QStringLiteral("7"));
        Control<QLineEdit>("txtPhone")->setText(QStringLiteral("021234567"));
        // The label shows just the latest status, so the texts are collected here in order. With
        // the window as context object the connection ends when the window is destroyed.
        QObject::connect(&window->Connection().Dialer(), &ModemDialer::StatusChanged, window.get(),
                [this](const QString& status) { statuses << status; });
    }

    // Undoes SetUp in reverse: the window goes before the ports it uses, and the factor returns to
    // 1 because it is static and would otherwise carry over into later tests.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        ports.Leave();
        ModemDialer::SetTimeFactor(1);
    }

    // The modem with the options that set changes.
    void Attach(const std::function<void(ModemModel::Options&)>& set = {})
    {
        // SetUp attaches no modem, so each test has to do it before ClickOpen; an empty set keeps
        // the model's default options.
        ModemModel::Options options;
        if (set) set(options);
        modem = std::make_unique<ModemModel>(logger, std::move(options));
        modem->AttachTo(pty);
    }

public:
    using MainWindowTest::Entry;

    // These helpers are public because the lambdas in the closing table call ClickClose and Entry
    // from outside the class.
    void ClickOpen() { QTest::mouseClick(Control<QPushButton>("cmdPort_0"), Qt::LeftButton); }
    void ClickClose() { QTest::mouseClick(Control<QPushButton>("cmdPort_1"), Qt::LeftButton); }
    mscPort& Port() { return window->Port(); }
    // Polls while handling events, so timers and port signals keep working; gives false if the
    // condition still fails after ms milliseconds.
    bool WaitFor(const std::function<bool()>& condition, int ms = 10000) { return QTest::qWaitFor(condition, ms); }
    // This also holds before any dial has begun, so it proves something only once ClickOpen has
    // opened the port or started the timer.
    bool WaitForShutDown() { return WaitFor([&] { return !Port().PortOpen() && !window->ModemTimer().isActive(); }); }
    // A line modem ends at link state 2 and a GSM modem at 3, so 2 or more covers both.
    bool WaitForConnect() { return WaitFor([&] { return window->vars.iLinkState >= 2; }); }
    QString Status() { return Control<QLabel>("labCMStatus")->text(); }
    QString Caption() { return Control<QLabel>("labCMStat")->text(); }
    std::string BoxTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes.Boxes()) texts << box.text;
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
    // Percent-encoding makes the carriage return visible in failure messages: "ATZ\r" prints as
    // ATZ%0D, while + = & ? stay readable.
    std::string Sent() const
    {
        QStringList sent;
        for (const QByteArray& c : pty.Commands()) sent << QString::fromLatin1(c.toPercentEncoding("+=&?"));
        return sent.join(u' ').toStdString();
    }
    // A log shorter than count comes back whole, so a missing command shows up as a mismatch and
    // not as an out-of-range read.
    Commands CommandsUpTo(size_t count)
    {
        Commands c = pty.Commands();
        if (c.size() > count) c.resize(count);
        return c;
    }

    // The full idle state after any ending. Several values differ while connected: the tag holds
    // the connect time instead of "0", the logger timeout is 2500 or 4500 instead of 600, and the
    // timer runs at the connected tick. A value left behind would affect the next use of the port.
    void ExpectShutDown()
    {
        EXPECT_FALSE(Port().PortOpen());
        EXPECT_EQ(Port().Tag(), "0");
        EXPECT_EQ(window->vars.iLinkState, 0);
        EXPECT_EQ(window->vars.iDialState, 0);
        EXPECT_FALSE(window->ModemTimer().isActive());
        EXPECT_EQ(window->ModemTimer().interval(), ModemDialer::CurrentTimings().diallingTickMs);
        EXPECT_TRUE(Control("cmdPort_0")->isEnabled());
        EXPECT_FALSE(Control("cmdPort_1")->isEnabled());
        EXPECT_TRUE(Control("fmeModem")->isEnabled());
        EXPECT_TRUE(window->Tabs().tabBar()->isEnabled());
        EXPECT_EQ(window->Logger()->Timeout(), 600);
        EXPECT_EQ(Caption(), "Communication Status     ");
        EXPECT_EQ(Status(), "Not Connect");
        EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    }

    // Counts the boxes since the test began, questions included, so it does not fit after an
    // answered Close. The ASSERT protects the index below, but it leaves just this helper; the
    // calling test carries on.
    void ExpectOneBox(const QString& text, const QString& caption)
    {
        ASSERT_EQ(boxes.Boxes().size(), 1u) << BoxTexts();
        EXPECT_EQ(boxes.Boxes()[0].text, text);
        EXPECT_EQ(boxes.Boxes()[0].caption, caption);
        EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Critical);
    }

    // The logger answers over the call.
    void ExpectLoggerAnswers()
    {
        // Named so that it lives to the end of the function and spans both queries; an unnamed
        // temporary would be gone before the first.
        const FrmMain::LoggerExchange exchange(*window);
        EXPECT_EQ(window->Logger()->GetModule(), "PQ71 VERSION 1.2");
        EXPECT_FLOAT_EQ(window->Logger()->GetVersion(), 1.2f);
    }

    // Close while connected, answered Yes: "+++" after the quiet pause, then "ATH".
    void HangUp()
    {
        // Clearing the log first lets the comparison below see the hang-up commands alone. The
        // answer is queued before the click because the question is raised while the click is
        // being handled.
        pty.ClearLog();
        boxes.Queue(Answer::Yes);
        ClickClose();
        ASSERT_TRUE(WaitForShutDown()) << Sent();
        EXPECT_TRUE(statuses.contains("Disconnecting..."));
        EXPECT_EQ(pty.Commands(), (Commands{"+++", "ATH\r"})) << Sent();
        EXPECT_TRUE(modem->EscapeAccepted()) << "the guard time was kept";
        EXPECT_FALSE(modem->CallUp()) << "the call has ended";
    }

    // Members are destroyed in reverse order, so the modem goes before the logger and the
    // pseudo-terminal it works with. The reference to the program folder must follow ports, which
    // owns it.
    ProgramPorts ports;
    QTemporaryDir& program = ports.program;
    PtyLogger pty;
    LoggerModel logger;
    std::unique_ptr<ModemModel> modem;
    QStringList statuses;
};

// ---- connecting ----

TEST_F(ModemLink, APlainModemConnectsCarriesLoggerCommandsAndHangsUp)
{
    Attach();
    ClickOpen();
    EXPECT_FALSE(window->Tabs().tabBar()->isEnabled()) << "the tabs are locked while dialling";
    EXPECT_TRUE(Control("cmdPort_1")->isEnabled()) << "Close stays within reach";
    EXPECT_TRUE(Control("labCMStatus")->isVisible());
    ASSERT_TRUE(WaitForConnect()) << Sent() << BoxTexts();
    EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts();
    EXPECT_EQ(pty.Commands(), (Commands{"AT+CMGF=?\r", "ATZ\r", PlainInit, "ATDT021234567\r"})) << Sent();
    // Cut to four entries because connected-time texts follow in the same list.
    EXPECT_EQ(statuses.mid(0, 4),
              (QStringList{"Checking...", "Resetting...", "Initializing...", "Try #1 Connecting to ... 021234567"}));
    EXPECT_EQ(window->vars.iLinkState, 2);
    EXPECT_EQ(window->vars.iDialState, 1);
    EXPECT_EQ(window->Logger()->Timeout(), 2500);
    EXPECT_EQ(window->CurrentTab(), FrmMain::TabLogger);
    EXPECT_TRUE(window->Tabs().tabBar()->isEnabled());
    EXPECT_TRUE(MenuEnabled("mnuLogger"));
    EXPECT_TRUE(Control("fmeLGCmd")->isVisibleTo(Control("fmeLG")));
    EXPECT_FALSE(Control("fmeModem")->isEnabled());
    EXPECT_GT(Port().Tag().toDouble(), 45000.0) << "the connect time";
    EXPECT_EQ(Caption(), "Modem Status     ");
    // The last digit is left open, so the check tolerates up to nine seconds between connecting
    // and reading the label.
    EXPECT_TRUE(Status().startsWith("Connected  (0 day, 00:00:0")) << Status().toStdString();
    EXPECT_EQ(window->ModemTimer().interval(), ModemDialer::CurrentTimings().connectedTickMs);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);

    ExpectLoggerAnswers();
    HangUp();
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "only the disconnect question" << BoxTexts();
    ExpectShutDown();
}

// The GSM counterpart of the plain call: dial state 2 instead of 1, link state 3 instead of 2, and
// a logger timeout of 4500 instead of 2500.
TEST_F(ModemLink, AGsmModemIsFoundByItsTextModeReplyAndGetsItsOwnSettings)
{
    Attach([&](ModemModel::Options& o) { o.kind = ModemModel::Kind::Gsm; });
    ClickOpen();
    ASSERT_TRUE(WaitForConnect()) << Sent() << BoxTexts();
    EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts();
    EXPECT_EQ(pty.Commands(), (Commands{"AT+CMGF=?\r", "ATZ\r", GsmInit, "ATDT021234567\r"})) << Sent();
    // Entry 0 is the check and entry 1 the reset, so the difference runs from the end of the
    // check's reply to the arrival of ATZ.
    const auto received = pty.ReceivedCommands();
    EXPECT_GE(received[1].at - received[0].replyDone, Ms(ModemDialer::CurrentTimings().quietMs))
        << "the reset waits for the quiet after the check's reply";
    EXPECT_EQ(window->vars.iDialState, 2);
    EXPECT_EQ(window->vars.iLinkState, 3);
    EXPECT_EQ(window->Logger()->Timeout(), 4500);
    EXPECT_EQ(Caption(), "GSM Modem Status     ");
    ExpectLoggerAnswers();
    HangUp();
    ExpectShutDown();
}

// With echo on, the check's own "+CMGF" text comes back in the reply, so finding that text alone
// must not count as a GSM answer. The third command reveals the choice: it has to be the plain
// settings.
TEST_F(ModemLink, AnEchoingPlainModemIsNotTakenForAGsmModem)
{
    Attach([&](ModemModel::Options& o) { o.echo = true; });
    ClickOpen();
    ASSERT_TRUE(WaitForConnect()) << Sent() << BoxTexts();
    EXPECT_EQ(CommandsUpTo(3), (Commands{"AT+CMGF=?\r", "ATZ\r", PlainInit})) << Sent();
    EXPECT_EQ(window->vars.iLinkState, 2);
    EXPECT_EQ(Caption(), "Modem Status     ");
    ExpectLoggerAnswers();
}

TEST_F(ModemLink, AnEmptyNumberIsRefusedBeforeTheModemIsAsked)
{
    Attach();
    Control<QLineEdit>("txtPhone")->clear();
    ClickOpen();
    ExpectOneBox(QStringLiteral("Connect Failed, There is no phone number to dial ."),
                 QStringLiteral("Tovak PQ71, Connection Error"));
    // Gives a command sent late from the event loop time to arrive; without the wait an empty log
    // would prove little.
    QTest::qWait(100);
    EXPECT_TRUE(pty.Commands().empty()) << Sent();
    EXPECT_FALSE(Port().PortOpen());
}

TEST_F(ModemLink, ThePhoneBookClosesWhenTheModemDials)
{
    Attach();
    QTest::mouseClick(Control("cmdPhone"), Qt::LeftButton);
    ASSERT_TRUE(window->Connection().IsPhoneBookOpen());
    ClickOpen();
    EXPECT_FALSE(window->Connection().IsPhoneBookOpen());
    EXPECT_FALSE(Control("fmePhone")->isVisible());
}

// ---- failed dials ----

// Failed dials and silence take whole windows and pauses: they run at a fiftieth of the
// times (no escape is needed, whose guard time the modem keeps).
class FastModemLink : public ModemLink {
protected:
    // The base SetUp sets its own factor, so the faster one has to come after it. At a fiftieth,
    // the 15000 ms pause between tries comes to 300 ms. The inherited TearDown restores 1.
    void SetUp() override
    {
        ModemLink::SetUp();
        ModemDialer::SetTimeFactor(0.02);
    }
};

TEST_F(FastModemLink, BusyThreeTimesRedialsAfterThePauseThenHangsUp)
{
    // The single result serves all three dials.
    Attach([&](ModemModel::Options& o) { o.dialResults = {"BUSY"}; });
    ClickOpen();
    ASSERT_TRUE(WaitForShutDown()) << Sent() << BoxTexts();
    ExpectOneBox(QStringLiteral("Contact Destination Modem : BUSY"), QStringLiteral("Tovak PQ71, Use Modem Failed"));
    EXPECT_EQ(modem->Dialled(), (QByteArrayList{"021234567", "021234567", "021234567"}));
    const Commands sent = pty.Commands();
    // Seven is the check, the reset, the settings, three dials and ATH.
    ASSERT_EQ(sent.size(), 7u) << Sent();
    EXPECT_EQ(sent.back(), "ATH\r");
    EXPECT_TRUE(statuses.contains("BUSY, Waiting for retry #2")) << statuses.join(u'|').toStdString();
    EXPECT_TRUE(statuses.contains("BUSY, Waiting for retry #3")) << statuses.join(u'|').toStdString();
    EXPECT_TRUE(statuses.contains("Try #3 Connecting to ... 021234567"));
    const auto received = pty.ReceivedCommands();
    // The dials sit at indexes 3, 4 and 5, so 4 and 5 are the redials; each is measured from the
    // end of the BUSY before it.
    for (size_t dial : {4u, 5u})
        EXPECT_GE(received[dial].at - received[dial - 1].replyDone, Ms(ModemDialer::CurrentTimings().retryPauseMs))
            << "redial " << dial;
    ExpectShutDown();
}

// The name becomes the test's suffix, so it must be unique and made of letters and digits.
struct DialFailureCase {
    const char* name;
    QByteArray result;
    const char* status;  // before the second try
};

void PrintTo(const DialFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class DialFailures : public FastModemLink, public ::testing::WithParamInterface<DialFailureCase> {};

TEST_P(DialFailures, AreFailedTriesThatRedial)
{
    const DialFailureCase& c = GetParam();
    // The first dial gets the failure and the second connects, so exactly two numbers dialled
    // means one redial and no more. A bare "OK" counts as a failed try too, since it reports no
    // connection.
    Attach([&](ModemModel::Options& o) { o.dialResults = {c.result, "CONNECT 2400"}; });
    ClickOpen();
    ASSERT_TRUE(WaitForConnect()) << Sent() << BoxTexts();
    EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts();
    EXPECT_EQ(modem->Dialled().size(), 2);
    EXPECT_TRUE(statuses.contains(QString::fromLatin1(c.status))) << statuses.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, DialFailures, ::testing::Values(
    DialFailureCase{"Ok", "OK", "OK, Waiting for retry #2"},
    DialFailureCase{"NoCarrier", "NO CARRIER", "NO CARRIER, Waiting for retry #2"},
    DialFailureCase{"NoAnswer", "NO ANSWER", "NO ANSWER, Waiting for retry #2"},
    DialFailureCase{"NoDialtone", "NO DIALTONE", "NO DIALTONE, Waiting for retry #2"},
    DialFailureCase{"Error", "ERROR", "ERROR, Waiting for retry #2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModemLink, TextBeforeTheResultDoesNotEndTheDial)
{
    // The result text holds two lines, RINGING and then CONNECT. Were the first taken as the
    // outcome, a redial would follow and the count below would be 2.
    Attach([&](ModemModel::Options& o) { o.dialResults = {"RINGING\r\n\r\nCONNECT 9600"}; o.dialDelayMs = 200; });
    ClickOpen();
    ASSERT_TRUE(WaitForConnect()) << Sent() << BoxTexts();
    EXPECT_EQ(modem->Dialled().size(), 1);
}

// ---- silence ----

struct SilenceCase {
    const char* name;
    // Beginnings of the commands left unanswered: "ATDT" covers the dial whatever number follows
    // it.
    QByteArrayList silentTo;
    const char* box;
    size_t commands;  // sent in all
    // For the settings case this points into PlainInit, which stays valid because that constant
    // lives until the program ends.
    const char* last;
};

void PrintTo(const SilenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class Silence : public FastModemLink, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(Silence, EndsWithOneBoxAndThePortClosed)
{
    const SilenceCase& c = GetParam();
    Attach([&](ModemModel::Options& o) { o.silentTo = c.silentTo; });
    ClickOpen();
    ASSERT_TRUE(WaitForShutDown()) << Sent() << BoxTexts();
    ExpectOneBox(QString::fromLatin1(c.box), QStringLiteral("Tovak PQ71, Use Modem Failed"));
    // Leaves room for a stray command or second box after the shut-down, which the counts below
    // would then catch.
    QTest::qWait(200);
    EXPECT_EQ(pty.Commands().size(), c.commands) << Sent();
    EXPECT_EQ(pty.Commands().back(), c.last) << Sent();
    EXPECT_EQ(boxes.Boxes().size(), 1u) << BoxTexts();
    ExpectShutDown();
}

// Each count shows where the dialogue stops: silence to the check, reset or settings ends it after
// 1, 2 or 3 commands with no second attempt. Silence to the dial uses up three tries, so 3 + 3 +
// ATH gives 7. An unanswered ATH leaves the count at 7 and adds no box.
INSTANTIATE_TEST_SUITE_P(Table, Silence, ::testing::Values(
    SilenceCase{"ToTheCheck", {"AT+CMGF"}, "Check Modem Type : Timeout", 1, "AT+CMGF=?\r"},
    SilenceCase{"ToTheReset", {"ATZ"}, "Reset Modem : Timeout", 2, "ATZ\r"},
    SilenceCase{"ToTheInitialisation", {"ATe0"}, "Initial Modem : Timeout", 3, PlainInit},
    SilenceCase{"ToEveryDial", {"ATDT"}, "Contact Destination Modem : Timeout", 7, "ATH\r"},
    SilenceCase{"ToTheDialAndItsHangUp", {"ATDT", "ATH"}, "Contact Destination Modem : Timeout", 7, "ATH\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModemLink, AnErrorToTheInitialisationEndsTheUse)
{
    // A GSM modem that answers the check like a line modem gets a line modem's settings,
    // which it refuses.
    ModemModel::Options gsm;
    // Built by hand instead of through Attach, because the handler below has to answer the check
    // itself and pass everything else to the model.
    gsm.kind = ModemModel::Kind::Gsm;
    modem = std::make_unique<ModemModel>(logger, gsm);
    pty.SetHandler([this](const QByteArray& bytes) {
        if (bytes.startsWith("AT+CMGF")) return PtyLogger::Text("\r\nERROR\r\n");
        return modem->Answer(bytes);
    });
    ClickOpen();
    ASSERT_TRUE(WaitForShutDown()) << Sent() << BoxTexts();
    // A refusal has its own text and caption, distinct from the timeout of the same step.
    ExpectOneBox(QStringLiteral("Initial Modem Error"), QStringLiteral("Tovak PQ71, Connecting via Modem Failed"));
    EXPECT_EQ(pty.Commands().back(), PlainInit);
    ExpectShutDown();
}

// ---- closing ----

struct CloseWhileDiallingCase {
    const char* name;
    std::function<void(ModemLink&)> close;
};

void PrintTo(const CloseWhileDiallingCase& c, std::ostream* os)
{
    *os << c.name;
}

class CloseWhileDialling : public ModemLink, public ::testing::WithParamInterface<CloseWhileDiallingCase> {};

TEST_P(CloseWhileDialling, SendsATHAndClosesThePort)
{
    // The delay keeps the dial unanswered, so the close falls between ATDT and its result.
    Attach([&](ModemModel::Options& o) { o.dialDelayMs = 600; });
    ClickOpen();
    ASSERT_TRUE(WaitFor([&] { return modem->Dialled().size() == 1; })) << Sent();
    boxes.Queue(Answer::Yes);
    GetParam().close(*this);
    // Checked without waiting: the question must appear while the button, menu or toolbar action
    // is still being handled.
    ASSERT_EQ(boxes.Boxes().size(), 1u) << BoxTexts();
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Disconnecting");
    ASSERT_TRUE(WaitForShutDown()) << Sent();
    ExpectShutDown();
    // Five is the three set-up commands, one dial and ATH. It is polled because a port closed on
    // the window's side does not show that the other end has already read ATH.
    ASSERT_TRUE(WaitFor([&] { return pty.Commands().size() == 5; })) << Sent();
    EXPECT_EQ(pty.Commands().back(), "ATH\r");
    EXPECT_EQ(window->vars.iLinkState, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CloseWhileDialling, ::testing::Values(
    CloseWhileDiallingCase{"TheButton", [](ModemLink& t) { t.ClickClose(); }},
    CloseWhileDiallingCase{"TheMenu", [](ModemLink& t) { t.Entry("smuClosePort")->trigger(); }},
    CloseWhileDiallingCase{"TheToolbar", [](ModemLink& t) { t.Entry("tbrDisconnect")->trigger(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModemLink, CloseDuringTheCheckClosesThePortWithoutAWord)
{
    // Silence holds the dialogue at its first step. No number has been dialled there, so closing
    // sends no ATH and the log keeps the check alone.
    Attach([&](ModemModel::Options& o) { o.silentTo = {"AT+CMGF"}; });
    ClickOpen();
    ASSERT_TRUE(WaitFor([&] { return !pty.Commands().empty(); }));
    boxes.Queue(Answer::Yes);
    ClickClose();
    ASSERT_TRUE(WaitForShutDown());
    EXPECT_EQ(pty.Commands(), Commands{"AT+CMGF=?\r"});
    ExpectShutDown();
}

TEST_F(ModemLink, ClosingTheWindowWhileConnectedHangsUpBeforeTheProgramEnds)
{
    Attach();
    ClickOpen();
    ASSERT_TRUE(WaitForConnect()) << Sent();
    // Starts as true so that the test also fails if the exit procedure does not run.
    bool callUpAtExit = true;
    window->SetExitProcedure([&] {
        ++exits;
        callUpAtExit = modem->CallUp();
    });
    pty.ClearLog();
    // The exit's wait for the hang-up runs window events in its pauses.
    mdlMain::SetDelayFactor(1);
    boxes.Queue(Answer::Yes);
    window->close();
    // Read straight after close(), with no polling: the hang-up and the exit procedure must both
    // be finished when it returns.
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(callUpAtExit);
    EXPECT_EQ(pty.Commands(), (Commands{"+++", "ATH\r"})) << Sent();
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "no disconnect question while the window closes" << BoxTexts();
    EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("PQ71.kxi"))));
}

TEST_F(ModemLink, TheTimeAtTheProgramsOwnPaceStaysWithinTheExitsBound)
{
    ModemDialer::SetTimeFactor(1);
    const ModemDialer::Timings t = ModemDialer::CurrentTimings();
    // The pause, "+++" and "ATH" each answered at the end of their windows, a tick each.
    EXPECT_LT(t.escapePauseMs + 2 * t.hangUpWindowMs + 3 * t.hangUpTickMs, FrmMain::HangUpWaitMs);
    // The unscaled values in milliseconds. Other tests see them multiplied by their factor, so a
    // changed constant would go unnoticed there and is pinned here.
    EXPECT_EQ(t.replyWindowMs, 3000);
    EXPECT_EQ(t.dialWindowMs, 60000);
    EXPECT_EQ(t.retryPauseMs, 15000);
    EXPECT_EQ(t.diallingTickMs, 200);
    EXPECT_EQ(t.connectedTickMs, 1000);
}

// ---- the call ends on its own ----

TEST_F(ModemLink, ADroppedCarrierEndsTheLinkWithABox)
{
    Attach();
    ClickOpen();
    ASSERT_TRUE(WaitForConnect()) << Sent();
    // No close was asked for, so the single box expected below is the lost-call message and not a
    // disconnect question.
    modem->DropCarrier(pty);
    ASSERT_TRUE(WaitForShutDown());
    ExpectOneBox(QStringLiteral("Connect Failed, The modem lost the call to the logger (NO CARRIER) ."),
                 QStringLiteral("Tovak PQ71, Connection Error"));
    ExpectShutDown();
}

TEST_F(ModemLink, APortLostWhileDiallingStopsTheModemWithTheLostPortBox)
{
    Attach([&](ModemModel::Options& o) { o.silentTo = {"ATDT"}; });
    ClickOpen();
    // The model does not list a dial it ignores, so the fourth logged command is the sign that
    // ATDT has gone out.
    ASSERT_TRUE(WaitFor([&] { return modem->Dialled().isEmpty() && pty.Commands().size() == 4; })) << Sent();
    // Read before the hang-up, while the pseudo-terminal is still there, because the box must
    // quote this path.
    const QString device = pty.DevicePath();
    pty.Hangup();
    ASSERT_TRUE(WaitFor([&] { return !boxes.Boxes().empty(); })) << "no box";
    // Not polled: the timer must already be stopped when the box is seen, or further ticks could
    // report a timeout on top of the lost port.
    EXPECT_FALSE(window->ModemTimer().isActive());
    ExpectOneBox(QStringLiteral("Connect Failed, The serial port COM7 (%1) has gone away; check that the device is "
                                "still plugged in .")
                     .arg(device),
                 QStringLiteral("Tovak PQ71, Connection Error"));
    ExpectShutDown();
    QTest::qWait(300);
    EXPECT_EQ(boxes.Boxes().size(), 1u) << BoxTexts();
}

// ---- the connected time ----

struct ConnectedTimeCase {
    qint64 elapsedMs;
    const char* text;
};

// Needs no window, since the text is made by a static function from the elapsed milliseconds
// alone.
class ConnectedTime : public ::testing::TestWithParam<ConnectedTimeCase> {};

TEST_P(ConnectedTime, ShowsDaysAndHoursMinutesSecondsWhateverTheLocale)
{
    // Arabic (Egypt) and Persian write numbers with their own digits by default, so text formatted
    // through the default locale would differ from the expected ASCII.
    for (const char* locale : {"en_US", "ar_EG", "fa_IR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        EXPECT_EQ(ModemDialer::ConnectedText(GetParam().elapsedMs), GetParam().text) << locale;
    }
    // Reached even after a mismatch, because EXPECT does not leave the loop as ASSERT would.
    QLocale::setDefault(QLocale::c());
}

// Milliseconds are cut off, not rounded: 999 still shows 00:00:00. 3723000 is 3600 + 120 + 3
// seconds, hence 01:02:03. 86399000 is the last second before the day count rises, and 45296
// seconds beyond 12 days give 12:34:56.
INSTANTIATE_TEST_SUITE_P(Table, ConnectedTime, ::testing::Values(
    ConnectedTimeCase{0, "Connected  (0 day, 00:00:00)"},
    ConnectedTimeCase{999, "Connected  (0 day, 00:00:00)"},
    ConnectedTimeCase{3723000, "Connected  (0 day, 01:02:03)"},
    ConnectedTimeCase{86399000, "Connected  (0 day, 23:59:59)"},
    ConnectedTimeCase{86400000, "Connected  (1 day, 00:00:00)"},
    ConnectedTimeCase{12 * 86400000LL + 45296000, "Connected  (12 day, 12:34:56)"}));

}  // namespace

namespace {

TEST_F(ModemLink, RenderTheConnectionTabWhileConnected)
{
    Attach();
    ClickOpen();
    ASSERT_TRUE(WaitForConnect()) << Sent();
    // Connecting switches the window to the logger tab, so the connection tab has to be selected
    // again before the picture is taken.
    window->SelectTab(FrmMain::TabConnection);
    // One connected tick and a margin, so the label has been refreshed by the timer.
    QTest::qWait(ModemDialer::CurrentTimings().connectedTickMs + 50);
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    const QString path = QStringLiteral(PQ71_RENDER_DIR "/connection-modem-connected.png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

}  // namespace

namespace {

// Boxes that stay up a while with window events running, as a modal box does.
class SlowBoxes : public MessageBox::Service {
public:
    // Takes the place of the installed service and remembers it; the destructor puts it back.
    // Nested replacements must therefore end in reverse order, which local objects do.
    SlowBoxes() { previous_ = MessageBox::Install(this); }
    ~SlowBoxes() override { MessageBox::Install(previous_); }
    // Waiting here runs the event loop inside the call, so the modem timer can tick again before
    // the dialer gets its answer.
    MessageBox::Answer Show(const MessageBox::Request& request) override
    {
        texts << request.text;
        QTest::qWait(400);
        return MessageBox::DefaultAnswer(request);
    }
    QStringList texts;

private:
    MessageBox::Service* previous_ = nullptr;
};

TEST_F(FastModemLink, AFailureBoxThatStaysUpIsShownOnce)
{
    Attach([](ModemModel::Options& o) { o.silentTo = {"ATZ"}; });
    // Boxes go here and not to the fixture's recorder for the rest of the test. The 400 ms wait
    // spans many ticks at this pace, and none of them may report the same timeout again.
    const SlowBoxes slow;
    ClickOpen();
    ASSERT_TRUE(WaitForShutDown()) << Sent();
    QTest::qWait(100);
    EXPECT_EQ(slow.texts, QStringList{"Reset Modem : Timeout"});
    EXPECT_EQ(pty.Commands(), (Commands{"AT+CMGF=?\r", "ATZ\r"})) << Sent();
    ExpectShutDown();
}

}  // namespace

namespace {

class ModemLinkInLocale : public ModemLink, public ::testing::WithParamInterface<const char*> {
protected:
    // The default locale belongs to the whole process, so it is reset for the tests that follow.
    void TearDown() override
    {
        ModemLink::TearDown();
        QLocale::setDefault(QLocale::c());
    }
};

TEST_P(ModemLinkInLocale, DialsAndShowsTheConnectTimeInPlainDigits)
{
    // Set once the window has been built, so the locale is in force for the dialling and the
    // connected time but not for the window's construction.
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    Attach();
    ClickOpen();
    ASSERT_TRUE(WaitForConnect()) << Sent() << BoxTexts();
    EXPECT_EQ(pty.Commands().back(), "ATDT021234567\r");
    // Five ASCII digits, a point and a fraction: a decimal comma or local digits in the tag would
    // fail the match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{5}\\.[0-9]+$")).match(Port().Tag()).hasMatch())
        << Port().Tag().toStdString();
    QTest::qWait(ModemDialer::CurrentTimings().connectedTickMs + 50);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Connected  \\(0 day, 00:00:0[0-9]\\)$")).match(Status()).hasMatch())
        << Status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, ModemLinkInLocale, ::testing::Values("en_US", "ar_EG", "fa_IR"));

}  // namespace

namespace {

// Answers every box and, once it is answered, runs a step before any other event.
class BoxThen : public MessageBox::Service {
public:
    explicit BoxThen(std::function<void()> then) : then_(std::move(then)) { previous_ = MessageBox::Install(this); }
    ~BoxThen() override { MessageBox::Install(previous_); }
    MessageBox::Answer Show(const MessageBox::Request& request) override
    {
        texts << request.text;
        // A zero timer fires on the next pass through the event loop, after Show has returned. It
        // holds its own copy of the step, so the step does not depend on this object still
        // existing.
        QTimer::singleShot(0, then_);
        return MessageBox::DefaultAnswer(request);
    }
    QStringList texts;

private:
    std::function<void()> then_;
    MessageBox::Service* previous_ = nullptr;
};

TEST_F(FastModemLink, ACloseBetweenTheLastFailureAndItsHangUpSendsNothingMore)
{
    Attach([](ModemModel::Options& o) { o.dialResults = {"BUSY"}; });
    // The step runs once per box. The single text expected below therefore also shows that closing
    // at this moment raises no question of its own.
    const BoxThen closeFromTheMenu([this] { Entry("smuClosePort")->trigger(); });
    ClickOpen();
    ASSERT_TRUE(WaitForShutDown()) << Sent();
    QTest::qWait(100);
    EXPECT_EQ(closeFromTheMenu.texts, QStringList{"Contact Destination Modem : BUSY"});
    // Three set-up commands and three dials. Left alone, this failure would send ATH as a seventh;
    // the close gets in first.
    EXPECT_EQ(pty.Commands().size(), 6u) << "no ATH to a closed port: " << Sent();
    ExpectShutDown();
}

}  // namespace

namespace {

TEST_F(ModemLink, ACallThatComesThroughAsTheCloseIsAskedIsHungUp)
{
    // The 500 ms sleep below outlasts this delay and handles no events, so the result is already
    // waiting, unread, when Close is clicked.
    Attach([](ModemModel::Options& o) { o.dialDelayMs = 300; });
    ClickOpen();
    ASSERT_TRUE(WaitFor([&] { return modem->Dialled().size() == 1; })) << Sent();
    // The CONNECT arrives while the window is busy; Close comes before it is read.
    std::this_thread::sleep_for(Ms(500));
    boxes.Queue(Answer::Yes);
    ClickClose();
    ASSERT_TRUE(WaitForShutDown()) << Sent();
    const Commands sent = pty.Commands();
    // Guards the step back of two from the end of the list below.
    ASSERT_GE(sent.size(), 2u);
    // A close during an unanswered dial sends ATH alone. Here the modem is already online and
    // would pass ATH on as data, so "+++" has to bring it back to command mode first.
    EXPECT_EQ((Commands{sent.end() - 2, sent.end()}), (Commands{"+++", "ATH\r"})) << Sent();
    EXPECT_FALSE(modem->CallUp());
    ExpectShutDown();
}

}  // namespace
