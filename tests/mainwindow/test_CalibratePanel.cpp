// The calibration panel of the hidden "Calibrate" tab against a modelled PQ71: each
// command's bytes and what its boxes show, the refusals (no count read, bad scale, a
// busy panel or link), stopping a recording logger for a write, and a look at the tab.
#include "MainWindowFixture.h"

#include "CalibratePanel.h"
#include "ControlTag.h"
#include "LoggerModel.h"
#include "PtyLogger.h"
#include "pq71Logger.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <functional>

using State = LoggerModel::State;

namespace {

// Gives each test a window with a direct link open on the modelled logger. The link state is set
// by hand, without going through the Connection tab, so no identifying command is sent first.
class CalibratePanelTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        model.AttachTo(pty);
        OpenPortOn(pty.DevicePath());
        // Keeps the tests with a silent logger short, since each unanswered attempt waits this
        // long.
        window->Logger()->setTimeout(100);
        window->vars.iLinkState = 1;
        window->ShowConnectionState(true);
    }

    void TearDown() override
    {
        window->Port().setPortOpen(false);
        // The factor is static in mdlMain and outlives the window, so later tests would run
        // without pacing waits if it stayed at 0.
        mdlMain::SetDelayFactor(1.0);
        MainWindowTest::TearDown();
    }

    CalibratePanel& panel() { return window->Calibrate(); }

public:
    // Public because the lambdas of ReadCase, which are not members, fill the boxes through a
    // reference to the fixture.
    QLineEdit* Box(const char* name) { return Control<QLineEdit>(name); }
    void Click(const char* name) { Control<QPushButton>(name)->click(); }

protected:

    // The commands the logger received since the last call, without their CR.
    std::vector<QByteArray> Sent()
    {
        // Taking the commands also empties the log, so a bare call to Sent() serves to discard
        // what a test's preparation sent.
        std::vector<QByteArray> out;
        for (const QByteArray& c : pty.Commands()) out.push_back(c.chopped(1));
        pty.ClearLog();
        return out;
    }

    LoggerModel model;
    PtyLogger pty;
};

// One button press as data. The model is changed once per case, while the input step runs again
// before the click in every locale.
struct ReadCase {
    const char* name;
    std::function<void(State&)> logger;
    std::function<void(CalibratePanelTest&)> before;
    const char* button;
    std::vector<QByteArray> sent;
    std::vector<std::pair<const char*, QString>> shown;  // box or label, its text
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class CalibrateReads : public CalibratePanelTest, public ::testing::WithParamInterface<ReadCase> {};

// The test calls both functions of a case without checking them, and calling an empty
// std::function throws, so cases with nothing to do pass these.
const auto noChange = [](State&) {};
const auto noInput = [](CalibratePanelTest&) {};

}  // namespace

TEST_P(CalibrateReads, SendTheirCommandsAndShowTheReplies)
{
    const ReadCase& c = GetParam();
    model.Change(c.logger);
    // Numbers show with Latin digits and "." in every locale.
    const QLocale saved;
    for (const char* locale : {"en_US", "ar_EG", "fa_IR"}) {
        SCOPED_TRACE(locale);
        // Arabic and Persian locales bring their own digits and decimal signs, so a number
        // formatted with the default locale would show up here.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        c.before(*this);
        pty.ClearLog();
        Click(c.button);
        EXPECT_EQ(Sent(), c.sent);
        for (const auto& [name, text] : c.shown) {
            // Each name has to belong to a line edit or a label, because the second cast is used
            // without a check.
            const QWidget* w = Control(name);
            const QString shown = qobject_cast<const QLineEdit*>(w) ? qobject_cast<const QLineEdit*>(w)->text()
                                                                     : qobject_cast<const QLabel*>(w)->text();
            EXPECT_EQ(shown.toStdString(), text.toStdString()) << name;
        }
        EXPECT_EQ(panel().BusyMark(), "");
    }
    // The default locale holds for the whole process and would carry over into the tests that
    // follow.
    QLocale::setDefault(saved);
}

// Addresses and lengths in #RE are hexadecimal: "#RE004500040" reads 4 characters at 0x45 = 69.
// The stored "0E66" shows as 3686 and "0199" as 409. The battery maps 4095 to 2.5 V, so 2048 gives
// 1.25 V.
INSTANTIATE_TEST_SUITE_P(
    Commands, CalibrateReads,
    ::testing::Values(
        ReadCase{"ReadAd", [](State& s) { s.liveCount = 2050; }, noInput, "cmdCBA2D_0", {"#RA1"},
                 {{"txtCBA2D_0", "2050"}}},
        ReadCase{"TenBarCount", noChange, noInput, "cmdCBrdDigit_0", {"#RE004500040"}, {{"txtCBrdDigit_0", "3686"}}},
        ReadCase{"ZeroBarCount", noChange, noInput, "cmdCBrdDigit_1", {"#RE004900040"}, {{"txtCBrdDigit_1", "409"}}},
        ReadCase{"FullBattery", [](State& s) { s.batteryCount = 4095; }, noInput, "cmdCBrdBatt", {"#RA0"},
                 {{"txtCBBattVal", "4095"}, {"labCBBattVal", "> 2.5 V"}}},
        ReadCase{"HalfBattery", [](State& s) { s.batteryCount = 2048; }, noInput, "cmdCBrdBatt", {"#RA0"},
                 {{"txtCBBattVal", "2048"}, {"labCBBattVal", "= 1.25 V"}}},
        ReadCase{"Scale", noChange, noInput, "cmdRdScale_0", {"#RE003900060", "#RE003F00060"},
                 {{"txtCBMax_0", "10"}, {"txtCBMin_0", "0"}}},
        ReadCase{"ZeroToTen",
                 [](State& s) {
                     s.liveCount = 2050;
                     // (2050 - 100) / (4000 - 100) = 0.5, which on the scale 0 to 10 typed below
                     // shows as "5.0".
                     s.SetCalCounts(4000, 100);
                 },
                 [](CalibratePanelTest& t) {
                     t.Box("txtCBMax_0")->setText("10");
                     t.Box("txtCBMin_0")->setText("0");
                 },
                 "cmdCBCal_0", {"#RA1", "#RE004500040", "#RE004900040"}, {{"txtCBCal_0", "5.0"}}},
        ReadCase{"ZeroToTenWithEqualCounts",
                 [](State& s) {
                     s.liveCount = 2050;
                     // Equal counts make the divisor of the scaling 2000 - 2000 = 0, so a message
                     // takes the place of a value.
                     s.SetCalCounts(2000, 2000);
                 },
                 [](CalibratePanelTest& t) {
                     t.Box("txtCBMax_0")->setText("10");
                     t.Box("txtCBMin_0")->setText("0");
                 },
                 "cmdCBCal_0", {"#RA1", "#RE004500040", "#RE004900040"},
                 {{"txtCBCal_0", "The logger's calibration counts are equal"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalibratePanelTest, WritesTheLastCountReadAndShowsItReadBack)
{
    // 0x0ABC is 2748, the decimal text expected in the box after the count has been read back.
    model.Change([](State& s) { s.liveCount = 0x0ABC; });
    Click("cmdCBA2D_0");
    Box("txtCBA2D_0")->setText("17");  // a typed text is not a count the logger gave
    Sent();
    Click("cmdCBwrDigit_0");
    // #RC asks whether the logger is recording, the write carries the address 0045 and the count
    // as four hex digits, and the read fetches the same place again for the box.
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RC", "#WE00450ABC", "#RE004500040"}));
    EXPECT_EQ(Box("txtCBrdDigit_0")->text(), "2748");
    EXPECT_EQ(model.Snapshot().Eeprom(69, 4), "0ABC");
    Click("cmdCBwrDigit_1");
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RC", "#WE00490ABC", "#RE004900040"}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CalibratePanelTest, WritesNoCountAfterAFailedRead)
{
    for (const char* button : {"cmdCBwrDigit_0", "cmdCBwrDigit_1"}) {
        SCOPED_TRACE(button);
        model.Change([](State& s) { s.liveCount = 0x0ABC; });
        Click("cmdCBA2D_0");
        // The good read before this left a count behind. The failed one has to discard it, or the
        // write button would send a count that is out of date.
        model.Silence("#RA1", 2);
        Click("cmdCBA2D_0");
        ASSERT_EQ(Box("txtCBA2D_0")->text(), "Error !");
        Sent();
        Control<QPushButton>(button)->click();
        EXPECT_TRUE(Sent().empty());
        // Both stored counts, 3686 and 409, are still the ones the model started with.
        EXPECT_EQ(model.Snapshot().Eeprom(69, 8), "0E660199");
    }
    EXPECT_EQ(Box("txtCBrdDigit_0")->text(), "Read A/D first");
}

TEST_F(CalibratePanelTest, AWriteStopsARecordingLoggerAndSaysSo)
{
    model.Change([](State& s) {
        s.recording = true;
        s.liveCount = 0x0800;
    });
    Click("cmdCBA2D_0");
    Sent();
    Click("cmdCBwrDigit_0");
    // The answer to #RC says that the logger records, so #WC0 stops it before the EEPROM is
    // written.
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RC", "#WC0", "#WE00450800", "#RE004500040"}));
    EXPECT_FALSE(model.Snapshot().recording);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Information);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("Recording has been stopped")) << boxes.Boxes()[0].text.toStdString();
}

TEST_F(CalibratePanelTest, WrittenCountsAreReadAgainByTheNextLiveValue)
{
    // Loads the configuration first, so that the read expected below can be traced to the write
    // and not to a first use.
    window->Logger()->ReadConfig();
    model.Change([](State& s) { s.liveCount = 0x0800; });
    Click("cmdCBA2D_0");
    Click("cmdCBwrDigit_0");
    Sent();
    window->Logger()->AiValue(0);
    // The block starts at 0x20 = 32 and is 0x2F = 47 long, so it ends at 78 and covers both counts
    // at 69 to 76. The second call below sends #RA1 alone because the block is held again.
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RE0020002F0", "#RA1"}));
    window->Logger()->AiValue(0);
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RA1"}));
}

TEST_F(CalibratePanelTest, WriteScaleSendsBothLimitsAndShowsThemReadBack)
{
    Box("txtCBMax_0")->setText("250");
    Box("txtCBMin_0")->setText("-1.5");
    Sent();
    Click("cmdWrScale_0");
    const std::vector<QByteArray> sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], "#RC");
    // A negative scale text carries "-" in place of its point.
    EXPECT_EQ(model.Snapshot().Eeprom(57, 12).toStdString(), "250.001-5000");
    EXPECT_EQ(Box("txtCBMax_0")->text(), "250");
    EXPECT_EQ(Box("txtCBMin_0")->text(), "-1.5");
}

TEST_F(CalibratePanelTest, WriteScaleRefusesLimitsThatAreNoScale)
{
    // An empty maximum, a minimum that is no number, equal limits, and a maximum below the
    // minimum.
    const std::pair<const char*, const char*> limits[] = {{"", "0"}, {"10", "abc"}, {"5", "5"}, {"1", "2"}};
    for (const auto& [max, min] : limits) {
        SCOPED_TRACE(std::string(max) + " / " + min);
        boxes.Clear();
        Box("txtCBMax_0")->setText(max);
        Box("txtCBMin_0")->setText(min);
        Sent();
        Click("cmdWrScale_0");
        EXPECT_TRUE(Sent().empty());
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Critical);
        // The typed text stays in the box, so the user can correct it.
        EXPECT_EQ(Box("txtCBMax_0")->text(), max);
    }
    EXPECT_EQ(model.Snapshot().Eeprom(57, 12), "10.0000.0000");
}

TEST_F(CalibratePanelTest, VersionStampFailureSaysSoInABox)
{
    // The stamp is written with #WE, so leaving that command unanswered makes it fail.
    model.Silence("#WE");
    Click("cmdCBwrVersion");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Write version error, please try again .");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71");
    EXPECT_EQ(panel().BusyMark(), "");
}

// A click while a command of the panel or another exchange of the window runs sends
// nothing.
TEST_F(CalibratePanelTest, ABusyPanelOrLinkIgnoresAClick)
{
    // The reply is held for 60 ms, so the timer at 20 ms fires while the first read is still
    // waiting.
    model.Distort("#RA1", [](const QByteArray&, const QByteArray& reply) { return PtyLogger::Reply{{reply, 60}}; });
    bool clickedDuringRead = false;
    QString markDuringRead;
    QTimer::singleShot(20, window.get(), [&] {
        markDuringRead = panel().BusyMark();
        Click("cmdCBrdBatt");
        Click("cmdCBA2D_0");
        clickedDuringRead = true;
    });
    Sent();
    Click("cmdCBA2D_0");
    EXPECT_TRUE(clickedDuringRead);
    EXPECT_EQ(markDuringRead, "Reading");
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RA1"}));

    // Marks an exchange of the window as running until the end of the test. The panel itself is
    // idle by now, so the refusals below come from the window's state.
    const FrmMain::LoggerExchange other(*window);
    for (const char* button : {"cmdCBA2D_0", "cmdCBCal_0", "cmdCBrdBatt", "cmdCBrdDigit_0", "cmdCBwrDigit_0",
                               "cmdCBwrVersion", "cmdRdScale_0", "cmdWrScale_0"})
        Control<QPushButton>(button)->click();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CalibratePanelTest, RendersTheTab)
{
    model.Change([](State& s) { s.batteryCount = 2048; });
    window->SelectTab(FrmMain::TabCalibrate);
    Click("cmdCBA2D_0");
    Click("cmdCBrdBatt");
    Click("cmdRdScale_0");
    Click("cmdCBrdDigit_0");
    Click("cmdCBrdDigit_1");
    Click("cmdCBCal_0");
    // Saving an image does not create its folder. The picture is not compared with anything; the
    // test asks just that it can be saved.
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    const QString path = QStringLiteral(PQ71_RENDER_DIR "/calibrate_tab.png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}
