/*
 * Works the Connection tab of the real window by key and mouse, from the typed port number through
 * the ports/COMn link to a pseudo-terminal where a LoggerModel answers. The port folder and
 * registry have to be in place before the window is built, since it lists the ports from them.
 * Results are read from the port, the window's link variables, the enabled controls and the
 * recorded message boxes, whose answers are queued before the click that raises them. Tables cover
 * the number rules, failed opens and the closing of a modem link. Single-shot timers act in the
 * middle of an open, which runs the event loop while it waits.
 */
#include "MainWindowFixture.h"

#include "ConnectionPanel.h"
#include "LoggerModel.h"
#include "ProgramPorts.h"
#include "PtyLogger.h"
#include "RegistryApi.h"
#include "LinuxRegistry.h"
#include "mscPort.h"
#include "pq71Logger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Box texts read as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Commands = std::vector<QByteArray>;

// The real window over a program folder whose ports/COM7 links to the simulated logger's
// pseudo-terminal, with the program's own registry reading that folder.
class ConnectionTab : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Enter sets the program folder, which the base SetUp keeps because it is no longer empty.
        // The link and the registry follow before the window exists, so port 7 is in its first
        // list.
        ports.Enter();
        LinkPort(7, pty.DevicePath());
        ports.InstallRegistry();
        model.AttachTo(pty);
        MainWindowTest::SetUp();
    }

    void TearDown() override
    {
        // The window goes first, while the registry and the port resolver it works with are still
        // installed.
        MainWindowTest::TearDown();
        ports.Leave();
    }

    void LinkPort(int number, const QString& device) { ports.LinkPort(number, device); }

    QComboBox* PortBox() { return Control<QComboBox>("cmbPort"); }
    QStringList ListedPorts()
    {
        QStringList numbers;
        for (int i = 0; i < PortBox()->count(); ++i) numbers << PortBox()->itemText(i);
        return numbers;
    }
    void TypePort(const QString& keys)
    {
        PortBox()->lineEdit()->clear();
        // Goes key by key through the box's input rules, so the text can be rewritten between two
        // keys; setting the text at once would not show that.
        QTest::keyClicks(PortBox(), keys);
    }
    void ClickOpen() { QTest::mouseClick(Control<QPushButton>("cmdPort_0"), Qt::LeftButton); }
    void ClickClose() { QTest::mouseClick(Control<QPushButton>("cmdPort_1"), Qt::LeftButton); }
    void OpenCom7()
    {
        TypePort(QStringLiteral("7"));
        ClickOpen();
        // A fatal assertion in a helper ends the helper and not the test that called it, so the
        // caller's checks still run after a failed open.
        ASSERT_EQ(window->vars.iLinkState, 1) << BoxTexts();
    }
    mscPort& Port() { return window->Port(); }
    bool LoggerPanelsShown()
    {
        for (const char* frame : {"fmeLGCmd", "fmeLGMonitor", "fmeLGLoad"})
            if (!Control(frame)->isVisibleTo(Control("fmeLG"))) return false;
        return true;
    }
    std::string BoxTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes.Boxes()) texts << box.text;
        return texts.join(QStringLiteral(" | ")).toStdString();
    }

    // The window after a shutdown of the link.
    void ExpectShutDown()
    {
        EXPECT_FALSE(Port().PortOpen());
        EXPECT_EQ(Port().Tag(), "0");
        EXPECT_EQ(window->vars.iLinkState, 0);
        EXPECT_EQ(window->vars.iDialState, 0);
        EXPECT_FALSE(LoggerPanelsShown());
        EXPECT_TRUE(Control("cmdPort_0")->isEnabled());
        EXPECT_TRUE(Control("cmbPort")->isEnabled());
        EXPECT_FALSE(Control("cmdPort_1")->isEnabled());
        EXPECT_FALSE(MenuEnabled("mnuLogger"));
        EXPECT_FALSE(Entry("tbrConnect")->isChecked());
        // The tests that end here after a direct link or a failed open set 2500 or 700 beforehand,
        // so 600 shows that the shutdown resets the timeout.
        EXPECT_EQ(window->Logger()->Timeout(), 600);
        EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor) << "the mouse pointer is normal again";
    }

    void ExpectOneFailureBox(const QString& text)
    {
        // Fatal, because the next line takes the first box; it also catches a failure that is
        // reported twice.
        ASSERT_EQ(boxes.Boxes().size(), 1u) << BoxTexts();
        const MessageBox::Request& box = boxes.Boxes()[0];
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, "Tovak PQ71, Connection Error");
        EXPECT_EQ(box.icon, MessageBox::Icon::Critical);
        EXPECT_EQ(box.buttons, MessageBox::Buttons::Ok);
    }

    ProgramPorts ports;
    // A reference into `ports`, which therefore has to be declared before it.
    QTemporaryDir& program = ports.program;
    PtyLogger pty;
    LoggerModel model;
};

// ---- the port list and the port box ----

TEST_F(ConnectionTab, ALinkInThePortsFolderIsListedAndTheBoxStartsEmpty)
{
    // Checks for the one port the fixture linked and leaves room for others in the list.
    EXPECT_TRUE(ListedPorts().contains("7")) << ListedPorts().join(u',').toStdString();
    EXPECT_TRUE(PortBox()->currentText().isEmpty());
    EXPECT_FALSE(Control("cmdPort_0")->isEnabled());
    EXPECT_FALSE(Entry("tbrConnect")->isEnabled());
    EXPECT_EQ(PortBox()->toolTip(), " Press [F5] to refresh existing CommPort in system (COM1-COM16) ");
    EXPECT_EQ(Control("chkModem")->toolTip(), " Use this option to connect via modem, response time may slower ");
    EXPECT_FALSE(Control("chk57600")->isVisibleTo(window.get()));
}

struct PortBoxCase {
    const char* name;
    bool typed;  // typed key by key, or set as the settings file sets it
    const char* text;
    const char* shows;
};

void PrintTo(const PortBoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class PortBoxRules : public ConnectionTab, public ::testing::WithParamInterface<PortBoxCase> {};

TEST_P(PortBoxRules, TheBoxKeepsAPortNumberFrom1To16)
{
    const PortBoxCase& c = GetParam();
    if (c.typed)
        TypePort(QString::fromLatin1(c.text));
    else
        PortBox()->setEditText(QString::fromLatin1(c.text));
    EXPECT_EQ(PortBox()->currentText(), c.shows);
    // An empty expected text means that there is no port to open, so the button and the toolbar
    // entry have to be disabled with it.
    const bool hasNumber = *c.shows != '\0';
    EXPECT_EQ(Control("cmdPort_0")->isEnabled(), hasNumber);
    EXPECT_EQ(Entry("tbrConnect")->isEnabled(), hasNumber);
}

// The rules act after every key: "0" turns into "1" at once, so the "5" after it gives "15". Of
// "x7y" the box takes just the 7. Text set as a whole is rounded, 6.5 to 6 and 7.6 to 8, and then
// held within 1 to 16; "COM7" has no leading number and ends at 1.
INSTANTIATE_TEST_SUITE_P(Table, PortBoxRules, ::testing::Values(
    PortBoxCase{"ZeroBecomesOne", true, "0", "1"},
    PortBoxCase{"AboveSixteenBecomesSixteen", true, "25", "16"},
    PortBoxCase{"ADigitAfterTheRewrittenZero", true, "05", "15"},
    PortBoxCase{"SixteenStays", true, "16", "16"},
    PortBoxCase{"LettersAreNotTyped", true, "x7y", "7"},
    PortBoxCase{"OnlyLettersLeaveTheBoxEmpty", true, "ab", ""},
    PortBoxCase{"HalvesGoToEven", false, "6.5", "6"},
    PortBoxCase{"AboveAHalfRoundsUp", false, "7.6", "8"},
    PortBoxCase{"NegativeBecomesOne", false, "-3", "1"},
    PortBoxCase{"NoLeadingNumberBecomesOne", false, "COM7", "1"},
    PortBoxCase{"LeadingBlanksAreSkipped", false, "  12", "12"},
    PortBoxCase{"AHugeNumberBecomesSixteen", false, "99999999999999999999", "16"},
    PortBoxCase{"EmptyDisablesOpen", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionTab, EmptyingTheBoxDisablesOpenAndChoosingFromTheListEnablesIt)
{
    TypePort(QStringLiteral("7"));
    QTest::keyClick(PortBox(), Qt::Key_Backspace);
    EXPECT_FALSE(Control("cmdPort_0")->isEnabled());
    EXPECT_FALSE(Entry("tbrConnect")->isEnabled());
    // Choosing an entry sets the text without a key press, and Open has to follow that way too.
    PortBox()->setCurrentIndex(PortBox()->findText(QStringLiteral("7")));
    EXPECT_EQ(PortBox()->currentText(), "7");
    EXPECT_TRUE(Control("cmdPort_0")->isEnabled());
    EXPECT_TRUE(Entry("tbrConnect")->isEnabled());
}

TEST_F(ConnectionTab, F5ListsAPortAddedSinceAndKeepsTheNumberSelected)
{
    // An empty ordinary file is enough as the link's target, since the test lists the port and
    // does not open it.
    QFile adapter(program.filePath(QStringLiteral("ttyUSB9")));
    ASSERT_TRUE(adapter.open(QIODevice::WriteOnly));
    LinkPort(3, adapter.fileName());
    // There is no link for 12, so keeping it shows that a refresh does not tie the box to the
    // list.
    TypePort(QStringLiteral("12"));
    QTest::keyClick(PortBox(), Qt::Key_F5);
    const QStringList ports = ListedPorts();
    ASSERT_TRUE(ports.contains("3") && ports.contains("7")) << ports.join(u',').toStdString();
    EXPECT_LT(ports.indexOf("3"), ports.indexOf("7"));
    EXPECT_EQ(PortBox()->currentText(), "12");
    // With the number selected, the next key typed replaces it.
    EXPECT_EQ(PortBox()->lineEdit()->selectedText(), "12");
    EXPECT_TRUE(Control("cmdPort_0")->isEnabled());
}

TEST_F(ConnectionTab, F5WithNoPortRegisteredEmptiesTheListAndKeepsTheNumber)
{
    QTemporaryDir empty;
    // A registry over three empty folders, with a filter that rejects every device and a settings
    // file of its own, so that no port of the machine can appear.
    LinuxRegistry noPorts(SerialPortMap({empty.path(), empty.path(), empty.path()},
                                          [](const QString&) { return false; }),
                            empty.filePath(QStringLiteral("registry.ini")));
    Registry::Install(&noPorts);
    TypePort(QStringLiteral("7"));
    QTest::keyClick(PortBox(), Qt::Key_F5);
    EXPECT_TRUE(ListedPorts().isEmpty());
    EXPECT_EQ(PortBox()->currentText(), "7");

    // An empty box has to stay empty after a refresh and must not be turned into port 1.
    PortBox()->lineEdit()->clear();
    QTest::keyClick(PortBox(), Qt::Key_F5);
    EXPECT_TRUE(PortBox()->currentText().isEmpty());
    EXPECT_FALSE(Control("cmdPort_0")->isEnabled());
    // Taken out before the local registry is destroyed, because Install was given its address.
    Registry::Install(nullptr);
}

// ---- Use Modem ----

TEST_F(ConnectionTab, UseModemShowsTheModemFrameAndRenamesTheButtons)
{
    auto* useModem = Control<QCheckBox>("chkModem");
    QTest::mouseClick(useModem, Qt::LeftButton);
    EXPECT_TRUE(Control("fmeModem")->isVisible());
    EXPECT_EQ(Control<QPushButton>("cmdPort_0")->text(), "Connect");
    EXPECT_EQ(Control<QPushButton>("cmdPort_1")->text(), "Disconnect");
    for (const char* control : {"cmbBaud", "txtPhone", "cmdPhone", "labCM_1", "labPhone"})
        EXPECT_TRUE(Control(control)->isVisible()) << control;
    // The second click has to undo everything the first one changed, button texts included.
    QTest::mouseClick(useModem, Qt::LeftButton);
    EXPECT_FALSE(Control("fmeModem")->isVisible());
    EXPECT_EQ(Control<QPushButton>("cmdPort_0")->text(), "Open Port");
    EXPECT_EQ(Control<QPushButton>("cmdPort_1")->text(), "Close Port");
}

TEST_F(ConnectionTab, OpenWithAModemOpensThePortAtTheModemsBaudRateAndAsksTheModemFirst)
{
    Control<QCheckBox>("chkModem")->setChecked(true);
    // A rate other than the 57600 of a direct link, so the port's settings below show which of the
    // two was used.
    Control<QComboBox>("cmbBaud")->setCurrentText(QStringLiteral("9600"));
    Control<QLineEdit>("txtPhone")->setText(QStringLiteral("0812"));
    TypePort(QStringLiteral("7"));
    ClickOpen();
    EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts();
    EXPECT_TRUE(Port().PortOpen());
    EXPECT_EQ(Port().Settings(), "9600,n,8,1");
    EXPECT_EQ(Port().Tag(), "1");
    // The port is open, but no logger has been reached through the modem, so the link state stays
    // 0 and the Logger menu stays disabled.
    EXPECT_EQ(window->vars.iLinkState, 0);
    EXPECT_FALSE(MenuEnabled("mnuLogger"));
    EXPECT_TRUE(Control("cmdPort_1")->isEnabled());
    for (const char* control : {"fmeModem", "cmbBaud", "txtPhone", "cmdPhone", "chkModem", "cmbPort"})
        EXPECT_FALSE(Control(control)->isEnabled()) << control;
    // The modem's first command may leave after the click has returned, so the event loop runs
    // until it arrives, for two seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pty.Commands().empty(); }, 2000));
    EXPECT_EQ(pty.Commands(), Commands{"AT+CMGF=?\r"}) << "the modem is asked, not the logger";

    // Queued before the click, because the question may be raised and answered while the click is
    // still being handled.
    boxes.Queue(MessageBox::Answer::Yes);
    ClickClose();
    // With a modem in use the port may close after the click has returned, so its state is waited
    // for and not read at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Port().PortOpen(); }, 2000));
    EXPECT_EQ(boxes.Boxes().size(), 1u) << BoxTexts();
    ExpectShutDown();
}

// ---- Open and Close of a direct link ----

TEST_F(ConnectionTab, OpenIdentifiesAPQ71At57600AndShowsTheLoggerTab)
{
    // Differs from the 600 a shutdown sets, so an Open that touched the timeout would be noticed.
    window->Logger()->setTimeout(900);
    // A rate left over in the modem's box must not influence a direct link, which opens at 57600.
    Control<QComboBox>("cmbBaud")->setCurrentText(QStringLiteral("1200"));
    OpenCom7();
    EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts();
    EXPECT_EQ(pty.Commands(), Commands{"#RV\r"});
    EXPECT_TRUE(Port().PortOpen());
    EXPECT_EQ(Port().CommPort(), 7);
    EXPECT_EQ(Port().Settings(), "57600,n,8,1");
    EXPECT_EQ(Port().Tag(), "1");
    EXPECT_EQ(window->vars.iDialState, 0);
    EXPECT_EQ(window->CurrentTab(), FrmMain::TabLogger);
    EXPECT_TRUE(LoggerPanelsShown());
    EXPECT_TRUE(Control("fmeLGCmd")->isVisible());
    EXPECT_TRUE(MenuEnabled("mnuLogger"));
    EXPECT_FALSE(Control("cmdPort_0")->isEnabled());
    EXPECT_FALSE(Entry("smuOpenPort")->isEnabled());
    EXPECT_TRUE(Control("cmdPort_1")->isEnabled());
    EXPECT_TRUE(Entry("tbrConnect")->isChecked());
    EXPECT_EQ(window->Logger()->Timeout(), 900) << "a direct Open leaves the reply timeout alone";
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ConnectionTab, CloseShutsTheDirectLinkDownWithoutAQuestion)
{
    OpenCom7();
    window->Logger()->setTimeout(2500);
    // The open moved the window to the Logger tab, while the Close button sits on this one.
    window->SelectTab(FrmMain::TabConnection);
    ClickClose();
    EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts();
    ExpectShutDown();
    // The log still holds just the identifying command of the open, so closing sent nothing to the
    // logger.
    EXPECT_EQ(pty.Commands(), Commands{"#RV\r"});

    // The link opens again.
    ClickOpen();
    EXPECT_EQ(window->vars.iLinkState, 1) << BoxTexts();
}

struct OpenFailureCase {
    const char* name;
    // Prepares the failure on the logger's side or on the modem check box. It runs after the
    // window is up and before Open is clicked.
    std::function<void(LoggerModel&, QCheckBox& useModem)> arrange;
    const char* port;
    // %1: the device of the port.
    const char* box;
};

void PrintTo(const OpenFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenFailures : public ConnectionTab, public ::testing::WithParamInterface<OpenFailureCase> {
protected:
    void SetUp() override
    {
        ConnectionTab::SetUp();
        // Port 9 is a link whose target does not exist: the port has a number, and its device is
        // missing.
        LinkPort(9, program.filePath(QStringLiteral("missing-device")));
    }
};

TEST_P(OpenFailures, ShowTheBoxAndLeaveTheLinkClosed)
{
    const OpenFailureCase& c = GetParam();
    c.arrange(model, *Control<QCheckBox>("chkModem"));
    // Set so that the check for 600 after the shutdown shows a reset and not a value that was left
    // alone.
    window->Logger()->setTimeout(700);
    TypePort(QString::fromLatin1(c.port));
    ClickOpen();
    QString box = QString::fromLatin1(c.box);
    // Filled in when the test runs, since the path lies in a temporary folder that differs from
    // run to run.
    if (box.contains(u"%1")) box = box.arg(program.filePath(QStringLiteral("missing-device")));
    ExpectOneFailureBox(box);
    ExpectShutDown();
    EXPECT_EQ(window->CurrentTab(), FrmMain::TabConnection);
}

// The model's version text appears in capitals, and a reply without a version shows as -1. A known
// failure text is followed by " .", hence the double ending of the missing device's message. With
// the modem chosen, the box opens with "Connect Failed".
INSTANTIATE_TEST_SUITE_P(Table, OpenFailures, ::testing::Values(
    OpenFailureCase{"AnotherModel",
                    [](LoggerModel& m, QCheckBox&) { m.Change([](auto& s) { s.version = "PQ72 Version 2.0"; }); },
                    "7", "Open Port Failed, This Module is not PQ71\r\n\r\n(PQ72 VERSION 2.0) ."},
    OpenFailureCase{"AReplyWithoutAVersion", [](LoggerModel& m, QCheckBox&) { m.Garble("#RV", "ERR"); },
                    "7", "Open Port Failed, This Module is not PQ71\r\n\r\n(-1) ."},
    OpenFailureCase{"ASilentLogger", [](LoggerModel& m, QCheckBox&) { m.Silence("#RV"); },
                    "7", "Open Port Failed, Logger not response (Busy / Not Connect) ."},
    OpenFailureCase{"APortWhoseDeviceIsMissing", [](LoggerModel&, QCheckBox&) {},
                    "9", "Open Port Failed, The device %1 does not exist. ."},
    OpenFailureCase{"ANumberWithoutAPort", [](LoggerModel&, QCheckBox&) {},
                    "15", "Open Port Failed, Invalid Port Number ."},
    OpenFailureCase{"AModemWithoutABaudRate", [](LoggerModel&, QCheckBox& useModem) { useModem.setChecked(true); },
                    "7", "Connect Failed, Invalid property value ."}),
    [](const auto& info) { return std::string(info.param.name); });

// The file rights of a user who does not own a device and belongs to none of its groups,
// for its lifetime: the device's mode is 0 and, when the tests run as root, the process
// acts as "nobody" without any group.
class WithoutRightTo {
public:
    explicit WithoutRightTo(const QString& device) : device_(QFile::encodeName(device))
    {
        struct stat st {};
        ::stat(device_.constData(), &st);
        // The old mode is read before it is set to 0, and without the file type bits, so the
        // destructor can hand it to chmod.
        mode_ = st.st_mode & 07777;
        ::chmod(device_.constData(), 0);
        // For an ordinary user mode 0 is enough, even on a device of their own. Root passes over
        // file modes and has to become someone else.
        if (::geteuid() != 0) return;
        // Called with a size of 0, getgroups returns the number of groups and writes nothing; the
        // second call fills the list.
        groups_.resize(::getgroups(0, nullptr));
        ::getgroups(static_cast<int>(groups_.size()), groups_.data());
        // The user changes last, because once the process has given up root it may no longer
        // change its groups. The flag is set when all three steps have succeeded.
        switched_ = ::setgroups(0, nullptr) == 0 && ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
    }
    ~WithoutRightTo()
    {
        // The way back starts with the user, since restoring the groups and the mode takes root's
        // rights again.
        if (switched_) {
            (void)::seteuid(0);
            (void)::setegid(0);
            (void)::setgroups(groups_.size(), groups_.data());
        }
        ::chmod(device_.constData(), mode_);
    }
    WithoutRightTo(const WithoutRightTo&) = delete;
    WithoutRightTo& operator=(const WithoutRightTo&) = delete;

    static QString GroupOf(const QString& device)
    {
        struct stat st {};
        ::stat(QFile::encodeName(device).constData(), &st);
        const group* g = ::getgrgid(st.st_gid);
        // A group number without an entry in the group database gives a null pointer, which
        // becomes an empty name.
        return g ? QString::fromLocal8Bit(g->gr_name) : QString();
    }

private:
    static constexpr uid_t Nobody = 65534;
    QByteArray device_;
    mode_t mode_ = 0600;
    std::vector<gid_t> groups_;
    bool switched_ = false;
};

TEST_F(ConnectionTab, APortWithoutTheRightToItNamesTheDeviceAndItsGroup)
{
    const QString group = WithoutRightTo::GroupOf(pty.DevicePath());
    // The expected text quotes the group's name, so the test has no meaning without one.
    ASSERT_FALSE(group.isEmpty());
    // The other user finds the port in the ports folder.
    for (const QString& folder : {program.path(), program.filePath(QStringLiteral("ports"))})
        QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther);
    TypePort(QStringLiteral("7"));
    {
        // Lasts for the click alone; the user, the groups and the device's mode are back before
        // the results are checked.
        const WithoutRightTo noRight(pty.DevicePath());
        ClickOpen();
    }
    ExpectOneFailureBox(QStringLiteral("Open Port Failed, Permission denied for %1: the user must belong to the "
                                       "group that owns it (\"%2\"). .")
                            .arg(pty.DevicePath(), group));
    ExpectShutDown();
}

// ---- what runs during the wait for the logger ----

TEST_F(ConnectionTab, OpenAndCloseAreIgnoredWhileAnOpenWaitsForTheLogger)
{
    // Holds the reply for 300 ms, so the timer at 100 ms fires while the open is still waiting.
    model.Distort("#RV", [](const QByteArray&, const QByteArray& reply) { return PtyLogger::Text(reply, 300); });
    bool waited = false;
    QTimer::singleShot(100, window.get(), [&] {
        waited = window->Connection().IsOpening() && window->IsExchangeRunning();
        // A second click, the menu entry, the toolbar and a Close.
        ClickOpen();
        Entry("smuOpenPort")->trigger();
        Entry("tbrConnect")->trigger();
        window->Connection().ClosePort();
    });
    // Returns after the delayed reply, so the clicks made by the timer have been handled by the
    // time the checks start.
    OpenCom7();
    EXPECT_TRUE(waited) << "the timer ran during the wait";
    EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts();
    // A second open that got through would have sent #RV again.
    EXPECT_EQ(pty.Commands(), Commands{"#RV\r"});
    EXPECT_TRUE(Port().PortOpen());
    EXPECT_TRUE(Entry("tbrConnect")->isChecked());
    EXPECT_FALSE(window->Connection().IsOpening());
}

TEST_F(ConnectionTab, ClosingTheWindowDuringAnOpenWaitsForItsEnd)
{
    model.Distort("#RV", [](const QByteArray&, const QByteArray& reply) { return PtyLogger::Text(reply, 300); });
    // The close request arrives 100 ms into an open that takes 300 ms.
    QTimer::singleShot(100, window.get(), &QWidget::close);
    OpenCom7();
    EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts();
    // Queued after the open has ended without a box: the exit question is still to come and
    // appears while the event loop runs below. Answering No keeps the window and its link.
    boxes.Queue(MessageBox::Answer::No);
    QTest::qWait(50);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Do you want to exit ?");
    EXPECT_EQ(window->vars.iLinkState, 1);
}

// ---- a port that goes away ----

TEST_F(ConnectionTab, APortThatVanishesShutsTheLinkDownWithTheFailureBox)
{
    OpenCom7();
    pty.Hangup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Boxes().empty(); }, 3000)) << "no box";
    ExpectOneFailureBox(QStringLiteral("Open Port Failed, The serial port COM7 (%1) has gone away; check that "
                                       "the device is still plugged in .")
                            .arg(pty.DevicePath()));
    ExpectShutDown();
    // Gives a second report of the same loss time to appear before the boxes are counted again.
    QTest::qWait(100);
    EXPECT_EQ(boxes.Boxes().size(), 1u) << BoxTexts();
}

TEST_F(ConnectionTab, APortThatVanishesDuringTheOpenFailsItOnce)
{
    // The logger stays silent, so the port disappears at 100 ms with the open still waiting, well
    // within the usual reply time of 600 ms.
    model.Distort("#RV", [](const QByteArray&, const QByteArray&) { return PtyLogger::Silence(); });
    QTimer::singleShot(100, window.get(), [&] { pty.Hangup(); });
    TypePort(QStringLiteral("7"));
    ClickOpen();
    // The loss could be reported twice, by the failing open and by the port's own notice; the wait
    // lets a late second box show itself.
    QTest::qWait(150);
    ExpectOneFailureBox(
        QStringLiteral("Open Port Failed, The serial port was closed while waiting for the logger ."));
    ExpectShutDown();
}

TEST_F(ConnectionTab, APortThatVanishesDuringACommandIsReportedAfterTheCommand)
{
    OpenCom7();
    {
        // Stands for a running command. While it exists the loss of the port must not raise a box,
        // although the event loop runs for 200 ms.
        const FrmMain::LoggerExchange command(*window);
        pty.Hangup();
        QTest::qWait(200);
        EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts();
    }
    // The held-back report follows once the block has ended the exchange.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Boxes().empty(); }, 3000)) << "no box";
    EXPECT_EQ(boxes.Boxes().size(), 1u) << BoxTexts();
    ExpectShutDown();
}

// ---- pictures ----

TEST_F(ConnectionTab, RenderTheTabClosedOpenAndWithTheModem)
{
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    const auto render = [&](const char* file) {
        // Lets pending layout and paint events run, so the picture shows the state just set.
        QCoreApplication::processEvents();
        const QString path = QStringLiteral(PQ71_RENDER_DIR "/") + QString::fromLatin1(file);
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    };
    TypePort(QStringLiteral("7"));
    render("connection-closed.png");
    OpenCom7();
    window->SelectTab(FrmMain::TabConnection);
    render("connection-open.png");
    ClickClose();
    // Set after the link is closed, because the modem controls are locked while a port is in use.
    Control<QCheckBox>("chkModem")->setChecked(true);
    Control<QComboBox>("cmbBaud")->setCurrentText(QStringLiteral("9600"));
    Control<QLineEdit>("txtPhone")->setText(QStringLiteral("0812345678"));
    render("connection-modem.png");
}

// ---- Close of a modem link ----

// The state a modem use is in when Close is clicked, and what Close does then.
struct ModemCloseCase {
    const char* name;
    int dialState;
    int linkState;
    const char* tag;
    bool timerRunning;
    bool closing;
    // Without a value no question may appear; the test then expects no box at all.
    std::optional<MessageBox::Answer> answer;  // the disconnect question is asked
    // What follows.
    bool shutDown;
    // This and the next field are compared when the link stays up. In rows that shut down,
    // ExpectShutDown checks the same two values itself.
    const char* tagAfter;
    int dialStateAfter;
};

void PrintTo(const ModemCloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModemClose : public ConnectionTab, public ::testing::WithParamInterface<ModemCloseCase> {};

TEST_P(ModemClose, AsksOnceThenHandsTheHangUpToTheModemTimer)
{
    const ModemCloseCase& c = GetParam();
    Control<QCheckBox>("chkModem")->setChecked(true);
    // The modem use is put together by hand, with the port open and the tag, states and timer set
    // as the row says, so no modem has to answer.
    Port().setCommPort(7);
    Port().setPortOpen(true);
    Port().setTag(QString::fromLatin1(c.tag));
    window->vars.iDialState = c.dialState;
    window->vars.iLinkState = c.linkState;
    window->vars.bClosing = c.closing;
    window->ShowLoggerPanels(c.linkState > 0);
    window->ShowConnectionState(true);
    // The running timer decides who ends the link. With dial state 1, link state 0 and tag "1", a
    // Yes hands over to it with the tag "0.1"; the same row with the timer stopped shuts down at
    // once.
    if (c.timerRunning) window->ModemTimer().start();
    if (c.answer) boxes.Queue(*c.answer);

    ClickClose();

    ASSERT_EQ(boxes.Boxes().size(), c.answer ? 1u : 0u) << BoxTexts();
    if (c.answer) {
        const MessageBox::Request& box = boxes.Boxes()[0];
        EXPECT_EQ(box.text, "If you disconnect now, you will can't communicate with  Module until you reconnect them ."
                            "\r\n\r\nDo you wish to continue ?");
        EXPECT_EQ(box.caption, "Tovak PQ71, Disconnecting");
        EXPECT_EQ(box.icon, MessageBox::Icon::Exclamation);
        EXPECT_EQ(box.buttons, MessageBox::Buttons::YesNo);
        // The second button is No, so pressing Enter by mistake keeps the link.
        EXPECT_EQ(box.defaultButton, 2);
    }
    if (c.shutDown) {
        ExpectShutDown();
        return;
    }
    EXPECT_TRUE(Port().PortOpen());
    // "0.1" marks a hang-up handed to the timer. A row that starts with it gets no second question
    // and keeps its dial state.
    EXPECT_EQ(Port().Tag(), c.tagAfter);
    EXPECT_EQ(window->vars.iDialState, c.dialStateAfter);
    // Close leaves the link state alone here, because ending the link is left to the timer.
    EXPECT_EQ(window->vars.iLinkState, c.linkState);
    EXPECT_TRUE(Control("cmdPort_1")->isEnabled());
    // Keeps the timer from carrying on with the hang-up once the checks are done.
    window->ModemTimer().stop();
}

using MessageBox::Answer;
// Connect time of a modem link up: 1 March 2024, 12:00.
INSTANTIATE_TEST_SUITE_P(Table, ModemClose, ::testing::Values(
    ModemCloseCase{"DiallingAsksAndHandsOver", 1, 0, "1", true, false, Answer::Yes, false, "0.1", 0},
    ModemCloseCase{"ConnectedAsksAndHandsOver", 2, 3, "45352.5", true, false, Answer::Yes, false, "0.1", 0},
    ModemCloseCase{"NoKeepsTheLink", 1, 2, "45352.5", true, false, Answer::No, false, "45352.5", 1},
    ModemCloseCase{"WhileTheWindowClosesNoQuestion", 1, 2, "45352.5", true, true, std::nullopt, false, "0.1", 0},
    ModemCloseCase{"ASecondCloseDuringTheHangUpDoesNothing", 1, 2, "0.1", true, false, std::nullopt, false, "0.1", 1},
    ModemCloseCase{"AHangUpUnderWayAfterTheDialStateEnded", 0, 2, "0.1", true, false, std::nullopt, false, "0.1", 0},
    ModemCloseCase{"WithoutTheModemTimerTheLinkShutsDown", 1, 0, "1", false, false, Answer::Yes, true, "0", 0},
    ModemCloseCase{"NoModemInUseShutsDown", 0, 0, "1", false, false, std::nullopt, true, "0", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
