// The Logger tab's settings panel and status display: the status of a modelled logger
// read through the window's port, the store-interval and sampling-rate rules, the boxes'
// filters and clean-ups, the copy into the logger object, and a look at the filled tab.
#include "LoggerLinkFixture.h"

#include "ControlTag.h"
#include "LoggerModel.h"
#include "LoggerPanel.h"
#include "ModuleError.h"
#include "mdlFormWidgets.h"
#include "PtyLogger.h"
#include "pq71Logger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <functional>
#include <optional>
#include <type_traits>

using State = LoggerModel::State;

namespace {

// This is the capacity in records of the four-bank logger. With pointers of 0xFFF0 the first bank
// holds (65520 - 1024) / 2 = 32248 records and the other three 65520 / 2 = 32760 each, so 32248 +
// 3 * 32760 = 130528.
constexpr double FourBanks = 130528;

// Reads the colour from the palette's Window role, so it tells what colour was set on the widget,
// not what was painted.
QColor Fill(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

// The tab's controls, found by their names.
struct LoggerControls {
    // Looks each control up by its object name below the tab. EXPECT_NE does not stop the
    // constructor, so one run reports all the missing names together, and a control that was not
    // found stays a null pointer.
    explicit LoggerControls(QWidget& tab)
    {
        const auto find = [&tab](auto*& control, const char* name) {
            // The type searched for comes from the member itself, so a control with the right name
            // but another class is reported as missing too. decltype(*control) is a reference
            // type, which findChild cannot take, hence remove_reference_t.
            control = tab.findChild<std::remove_reference_t<decltype(*control)>*>(QString::fromLatin1(name));
            EXPECT_NE(control, nullptr) << name;
        };
        find(chkLGAverage, "chkLGAverage");
        find(cmbLGMode, "cmbLGMode");
        find(cmbLGSampling, "cmbLGSampling");
        find(cmdLGConfig_2, "cmdLGConfig_2");
        find(cmdLGConfig_3, "cmdLGConfig_3");
        find(cmdLGConfig_5, "cmdLGConfig_5");
        find(cmdLGPath, "cmdLGPath");
        find(cmdLoadData, "cmdLoadData");
        find(dtpLGStore, "dtpLGStore");
        find(labLGBatt, "labLGBatt");
        find(labLGSampling, "labLGSampling");
        find(labLGStatus, "labLGStatus");
        find(picLGRecords, "picLGRecords");
        find(shpLGRecords, "shpLGRecords");
        find(txtAiMax_0, "txtAiMax_0");
        find(txtAiMin_0, "txtAiMin_0");
        find(txtAiName_0, "txtAiName_0");
        find(txtAiType, "txtAiType");
        find(txtLGName, "txtLGName");
        find(txtLGNowRec, "txtLGNowRec");
        find(txtLGPath, "txtLGPath");
        find(txtLGStart, "txtLGStart");
        find(txtLGStop, "txtLGStop");
        find(txtLGTotalRec, "txtLGTotalRec");
        find(fmeLG, "fmeLG");
    }
    QCheckBox* chkLGAverage;
    QComboBox *cmbLGMode, *cmbLGSampling;
    QPushButton *cmdLGConfig_2, *cmdLGConfig_3, *cmdLGConfig_5, *cmdLGPath, *cmdLoadData;
    QDateTimeEdit* dtpLGStore;
    QLabel *labLGBatt, *labLGSampling, *labLGStatus;
    QFrame *fmeLG, *picLGRecords, *shpLGRecords;
    QLineEdit *txtAiMax_0, *txtAiMin_0, *txtAiName_0, *txtAiType, *txtLGName, *txtLGNowRec, *txtLGPath, *txtLGStart,
        *txtLGStop, *txtLGTotalRec;
};

// The main window with its port open on a modelled PQ71.
class LoggerPanelTest : public LoggerLinkTest {
protected:
    void SetUp() override
    {
        LoggerLinkTest::SetUp();
        // The controls can be looked up only after the base SetUp, which provides the window. They
        // are plain pointers into its Logger tab and must not be used after the window is gone.
        controls.emplace(window->LoggerTab());
    }

    LoggerControls& ui() { return *controls; }
    LoggerPanel& panel() { return window->LoggerTab(); }

    // The status of the model as the logger commands show it: read, then shown.
    void ReadAndShowStatus(const std::function<void(State&)>& change = {})
    {
        // An empty std::function tests as false, so a call without an argument shows the model as
        // it stands. A change is applied on top of the state the model already has.
        if (change) model.Change(change);
        // The configuration is read first because ShowLoggerStatus shows the state of the logger
        // object; without the read it would work from what was read before.
        logger().ReadConfig();
        window->ShowLoggerStatus();
    }

    // Focus to a box and away again, as the user leaves it.
    void Leave(QWidget* box)
    {
        box->setFocus(Qt::OtherFocusReason);
        // A hidden widget cannot take the focus, so this fails for the sampling box unless Average
        // is ticked. ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        // The focus must land on a different box, or nothing is left and no clean-up runs. That is
        // txtLGName, except when txtLGName itself is being left.
        QWidget* next = box == ui().txtLGName ? static_cast<QWidget*>(ui().txtAiName_0) : ui().txtLGName;
        next->setFocus(Qt::OtherFocusReason);
    }

    // Sets the picker without touching the focus. Tests that want the check made on leaving call
    // Leave afterwards; the others rely on the store command or on the picker not being edited.
    void SetStoreTime(int h, int m, int s) { ui().dtpLGStore->setTime(QTime(h, m, s)); }

    QStringList SamplingList()
    {
        QStringList items;
        for (int i = 0; i < ui().cmbLGSampling->count(); ++i) items << ui().cmbLGSampling->itemText(i);
        return items;
    }

    // Pixels of the bar and the status text inside the record box.
    QRect BarRect() { return ui().shpLGRecords->geometry(); }
    // geometry() is in the parent's coordinates and contentsRect() in the box's own, so the
    // rectangles can be compared because the bar and the text lie directly in the record box.
    QRect StatusRect() { return ui().labLGStatus->geometry(); }
    QRect BoxInner() { return ui().picLGRecords->contentsRect(); }

    // Optional because LoggerControls needs a finished tab to be built; it is filled in SetUp.
    std::optional<LoggerControls> controls;
};

// ---- status ----

enum class Text { LeftOfShortBar, InsideLongBar };

// One row of the status table: a change to the modelled logger and what the tab must show
// afterwards. The rows are filled by position, so a new field has to go at the end with a default,
// as start does, or each row needs editing.
struct StatusCase {
    const char* name;
    std::function<void(State&)> change;
    const char* caption;
    // The state as text: "0" ready, "1" recording, "2" stopped. It follows the logger's flags even
    // when the caption is "Unknown", and the command buttons depend on it.
    const char* tag;
    // The time of the latest record, "--" when there is none and "Unknown" when the data make no
    // sense.
    const char* latest;
    const char* count;
    const char* total;
    const char* tooltip;
    const char* battery;
    double barRecords;  // the bar's records before the offsets, -1: half the scale
    Text text;
    QColor box;
    std::optional<QColor> bar;  // none: the bar keeps the colour it had
    const char* start = "15/03/2008  12:00:00";
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages instead
// of a dump of its bytes.
void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

// The light tones fill the record box and the stronger ones the bar. These objects must stay above
// statusCases: objects in one source file are built in the order of their definition, and the
// table copies the colours while it is built.
const QColor White(255, 255, 255);
const QColor LightGreen(224, 255, 224), Green(192, 255, 192);
const QColor LightRed(255, 224, 224), Red(255, 192, 192);

// Both flags are set in these helpers because the state needs the pair: ready alone, recording
// alone, or neither for stopped. Setting one would leave the other from the state before.
void Recording(State& s)
{
    s.ready = false;
    s.recording = true;
}

void Stopped(State& s)
{
    s.ready = false;
    s.recording = false;
}

// A Roll Over logger whose memory went round: 200000 records written.
void RolledOver(State& s)
{
    // Mode 1 is the one the panel shows as "Roll Over".
    s.recordMode = 1;
    // More than the 130528 records the memory holds, so the oldest are gone. The write pointer
    // alone would give 1024, so the record count is what tells how many were written.
    s.recordCount = 200000;
    s.nowPointer = {0x0C00, 0, 0, 0};
    s.maxPointer = {0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0};
}

// One record a minute.
void EveryMinute(State& s)
{
    // The word is one less than the number of samples in a record, so the store time is (storeWord
    // + 1) * samplingRate. 59 at a rate of 1 second gives 60 seconds.
    s.storeWord = 59;
}

// The expected latest time is the start plus (count - 1) store intervals, as the first record
// falls on the start itself. For 1024 records a minute apart that is 1023 minutes, or 17:03 hours,
// after 15/03 12:00, so 16/03 05:03. The percentage is the count over the capacity: 1024 / 130528
// = 0.78 %.
const StatusCase statusCases[] = {
    {"ReadyWithNoRecords", [](State&) {}, "Ready to Start", "0", "--", "0", "130528", "Memory used  0.0 %",
     "100.0 %", 0, Text::LeftOfShortBar, White, std::nullopt},
    {"Recording",
     [](State& s) {
         Recording(s);
         EveryMinute(s);
         // The first bank's records begin at 1024 and take two steps of the pointer each: (3072 -
         // 1024) / 2 = 1024.
         s.nowPointer = {0x0C00, 0, 0, 0};  // 1024 records
         // 0x0800 is 2048, and 2048 / 4095 gives the 50.01 % expected below.
         s.batteryCount = 0x0800;
     },
     "Recording", "1", "16/03/2008  05:03:00", "1024", "130528", "Memory used  0.78 %", "50.01 %", 1024,
     Text::LeftOfShortBar, LightGreen, Green},
    {"StoppedMoreThanHalfFull",
     [](State& s) {
         Stopped(s);
         EveryMinute(s);
         // Two full banks after the first and a part of the fourth: 32248 + 2 * 32760 + 3072 / 2 =
         // 99304.
         s.nowPointer = {0xFFF0, 0xFFF0, 0xFFF0, 0x0C00};  // 99304 records
     },
     "Record Stop", "2", "23/05/2008  11:03:00", "99304", "130528", "Memory used  76.08 %", "100.0 %", 99304,
     Text::InsideLongBar, LightRed, Red},
    {"RolledWhileRecording",
     [](State& s) {
         // While a rolled memory is still being recorded, the total and the bar stand at 130527,
         // one below the capacity; the stopped logger in the next row shows the full 130528. The
         // count box keeps the 200000 records written, while the percentage stops at 100.
         Recording(s);
         RolledOver(s);
     },
     "Recording (Fulled)", "1", "17/03/2008  19:33:19", "200000", "130527", "Memory used  100.0 %", "100.0 %", 130527,
     Text::InsideLongBar, LightGreen, Green},
    {"RolledAndStopped",
     [](State& s) {
         Stopped(s);
         RolledOver(s);
     },
     "Record Stop (Fulled)", "2", "17/03/2008  19:33:19", "200000", "130528", "Memory used  100.0 %", "100.0 %",
     130528, Text::InsideLongBar, LightRed, Red},
    {"RollOverNotYetRolled",
     [](State& s) {
         Recording(s);
         // Roll Over mode by itself must not add "(Fulled)". Here the pointer and the count agree
         // on two records, (1028 - 1024) / 2 = 2, so the memory has not gone round.
         s.recordMode = 1;
         s.recordCount = 2;
         s.nowPointer = {1028, 0, 0, 0};
     },
     "Recording", "1", "15/03/2008  12:00:01", "2", "130528", "Memory used  0.0 %", "100.0 %", 2,
     Text::LeftOfShortBar, LightGreen, Green},
    // Ready again with a memory that went round before: the long text stays in its box.
    {"ReadyRolledJustBelowHalf",
     [](State& s) {
         RolledOver(s);
         // Set after RolledOver, which writes its own count. Half of 130528 is 65264, so 65000 is
         // just short of it and the text still belongs to the right of the bar, where the long
         // caption has the least room.
         s.recordCount = 65000;
     },
     "Ready to Start (Fulled)", "0", "16/03/2008  06:03:19", "65000", "130528", "Memory used  49.8 %", "100.0 %",
     65000, Text::LeftOfShortBar, White, std::nullopt},
    {"InvalidDataClockNeverSet",
     [](State& s) {
         Stopped(s);
         // The pointer is a good one, worth 1024 records, so the clock alone turns this row into
         // "Unknown".
         s.nowPointer = {0x0C00, 0, 0, 0};
         s.clock = "000000010100";
     },
     "Unknown", "2", "Unknown", "--", "130528", "Memory used  50.0 %", "100.0 %", -1, Text::InsideLongBar, LightRed,
     Red},
    {"InvalidDataOddPointer",
     [](State& s) {
         Recording(s);
         // One step past 0x0C00 lies in the middle of a two-step record, so no whole count fits.
         // The logger is still recording, so the tag and the green colours stay.
         s.nowPointer = {0x0C01, 0, 0, 0};
     },
     "Unknown", "1", "Unknown", "--", "130528", "Memory used  50.0 %", "100.0 %", -1, Text::InsideLongBar,
     LightGreen, Green},
    // A logger whose configuration could not be read has no capacity: no share of it.
    {"CapacityZero",
     [](State& s) {
         // Blank replaces the whole state, so the EEPROM text has to be written after it or the
         // assignment would drop it.
         s = LoggerModel::Blank();
         s.SetEeprom(32, "0Logger 2    Pi1         10.0000.00000E660199");
     },
     "Unknown", "0", "Unknown", "--", "0", "Memory used  --", "0.0 %", -1, Text::InsideLongBar, White,
     std::nullopt, "01/01/2000  00:00:00"},
};

class StatusDisplay : public LoggerPanelTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusDisplay, FillsTheStatusArea)
{
    const StatusCase& c = GetParam();
    // Taken before the status is shown, because the rows without a bar colour expect the old one
    // to remain.
    const QColor barBefore = Fill(ui().shpLGRecords);
    ReadAndShowStatus(c.change);

    EXPECT_EQ(ui().labLGStatus->text(), c.caption);
    EXPECT_EQ(TagOf(ui().labLGStatus), c.tag);
    EXPECT_EQ(ui().txtLGStart->text(), c.start);
    EXPECT_EQ(ui().txtLGStop->text(), c.latest);
    EXPECT_EQ(ui().txtLGNowRec->text(), c.count);
    EXPECT_EQ(ui().txtLGTotalRec->text(), c.total);
    EXPECT_EQ(ui().txtLGNowRec->toolTip(), c.tooltip);
    EXPECT_EQ(ui().labLGBatt->text(), c.battery);
    EXPECT_EQ(Fill(ui().picLGRecords), c.box);
    EXPECT_EQ(Fill(ui().shpLGRecords), c.bar.value_or(barBefore));

    // The bar in records of the box's scale, and in pixels.
    const double scale = panel().RecordScale();
    // In pixels, while BarWidth and RecordScale count in records; scale / inner is the number of
    // records one pixel stands for.
    const int inner = BoxInner().width();
    // For unknown data the bar is exactly half the scale, with no border taken off.
    if (c.barRecords < 0) {
        EXPECT_DOUBLE_EQ(panel().BarWidth(), scale / 2);
        EXPECT_NEAR(BarRect().width(), inner / 2, 1);
    } else {
        // The bar is two pixels short at each end, here turned into records. In a box 400 pixels
        // wide with a scale of 130528 that is 4 * 130528 / 400 = 1305.28, so 99304 records give a
        // bar of 97998.72, and 1024 records give no bar at all rather than a negative one.
        const double inset = 2.0 * 2 * scale / inner;
        EXPECT_NEAR(panel().BarWidth(), std::max(0.0, c.barRecords - inset), 1e-6);
        // The same rule in pixels, with one pixel of slack because widget sizes are whole numbers.
        EXPECT_NEAR(BarRect().width(), std::max(0.0, c.barRecords / scale * inner - 4), 1);
    }
    // The status text: right of a short bar, at the left inside a long one; never cut.
    const QRect text = StatusRect();
    // The text starts at the bar's right edge or beyond. If it would run out of the box there, it
    // may move back until it just fits, which is the second value of the min.
    if (c.text == Text::LeftOfShortBar)
        EXPECT_GE(text.left(), std::min(BarRect().right(), BoxInner().right() - text.width()))
            << "bar " << BarRect().right();
    else
        EXPECT_LT(text.left(), BarRect().right()) << "bar " << BarRect().right();
    // The upper limit: the text may start at most a twenty-fifth of the box beyond the bar's
    // width, 16 pixels in a box of 400, so it cannot drift away from the bar.
    EXPECT_LE(text.left(), BoxInner().left() + inner / 25 + BarRect().width());
    EXPECT_TRUE(BoxInner().contains(text)) << text.left() << "+" << text.width() << " in " << inner;
    // A label narrower than its size hint would cut the caption.
    EXPECT_GE(text.width(), ui().labLGStatus->sizeHint().width());

    // The commands that follow the status.
    EXPECT_TRUE(ui().cmdLGConfig_2->isEnabled());
    EXPECT_TRUE(ui().cmdLoadData->isEnabled());
    // The tag is wrapped in a QString so that the texts are compared; == on two char pointers
    // would compare addresses.
    EXPECT_EQ(ui().cmdLGConfig_3->isEnabled(), QString(c.tag) == "0");
    EXPECT_EQ(ui().cmdLGConfig_5->isEnabled(), QString(c.tag) == "2");
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(States, StatusDisplay, ::testing::ValuesIn(statusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoggerPanelTest, ReadyKeepsTheBarColourOfTheStateBefore)
{
    ReadAndShowStatus(Recording);
    // An ASSERT, because without a green bar at this point the last checks would prove nothing.
    ASSERT_EQ(Fill(ui().shpLGRecords), Green);
    // Both flags are put back by hand, as Change works on the state that Recording left behind.
    ReadAndShowStatus([](State& s) {
        s.recording = false;
        s.ready = true;
    });
    EXPECT_EQ(ui().labLGStatus->text(), "Ready to Start");
    EXPECT_EQ(Fill(ui().shpLGRecords), Green);
    EXPECT_EQ(Fill(ui().picLGRecords), White);
}

TEST_F(LoggerPanelTest, UnknownDataKeepsTheScaleOfTheLoggerShownBefore)
{
    ReadAndShowStatus([](State& s) {
        s.version = "PQ71 Version 0.9";  // one bank
        s.nowPointer = {0x0C00, 0, 0, 0};
    });
    // A single bank: (65520 - 1024) / 2 = 32248.
    ASSERT_EQ(panel().RecordScale(), 32248);
    ReadAndShowStatus([](State& s) {
        s.version = "PQ71 Version 1.2";
        s.clock = "000000010100";
    });
    // Data that cannot be read leave the scale of the box alone, and the bar is half of that old
    // scale, not half of the new capacity.
    EXPECT_EQ(panel().RecordScale(), 32248);
    EXPECT_DOUBLE_EQ(panel().BarWidth(), 32248 / 2.0);
    // The text's offset already comes from the new logger: 130528 / 50 is 2610 in whole numbers.
    // On the old scale of 32248 that is about 8 % of the box instead of 2 %, so the check that the
    // text still fits matters here.
    EXPECT_EQ(panel().StatusLeft(), 130528 / 50);
    EXPECT_EQ(ui().txtLGTotalRec->text(), "130528");
    EXPECT_TRUE(BoxInner().contains(StatusRect()));
}

TEST_F(LoggerPanelTest, StatusResetAfterAStatusHalvesTheBar)
{
    ReadAndShowStatus([](State& s) {
        Recording(s);
        s.nowPointer = {0xFFF0, 0xFFF0, 0, 0};
    });
    window->ClearLoggerStatus();
    EXPECT_EQ(ui().labLGStatus->text(), "Record Status");
    EXPECT_EQ(Fill(ui().shpLGRecords), QColor(224, 224, 224));
    EXPECT_EQ(Fill(ui().picLGRecords), White);
    // Clearing goes back to the four-bank scale, so the bar is 65264 records wide whatever was
    // shown before.
    EXPECT_DOUBLE_EQ(panel().BarWidth(), FourBanks / 2);
    EXPECT_EQ(panel().StatusLeft(), 2610);
    EXPECT_TRUE(ui().txtLGNowRec->text().isEmpty());
    EXPECT_TRUE(ui().txtLGTotalRec->text().isEmpty());
    EXPECT_FALSE(ui().cmdLGConfig_3->isEnabled());
    EXPECT_TRUE(BoxInner().contains(StatusRect()));
}

TEST_F(LoggerPanelTest, TheBarFollowsTheBoxWhenItsWidthChanges)
{
    ReadAndShowStatus([](State& s) { s.nowPointer = {0xFFF0, 0xFFF0, 0, 0}; });
    const double share = double(BarRect().width()) / BoxInner().width();
    ui().picLGRecords->setFixedWidth(ui().picLGRecords->width() - 60);
    // The new width reaches the box and the bar through layout and resize events, which run here.
    // Measuring before them would read the old sizes.
    QCoreApplication::processEvents();
    // A share of the width is compared, not pixels, and the tolerance covers whole-pixel sizes and
    // the bar's fixed border.
    EXPECT_NEAR(double(BarRect().width()) / BoxInner().width(), share, 0.02);
}

TEST_F(LoggerPanelTest, AFailedStatusReadReachesTheCaller)
{
    // Only the status read needs this command: ReadConfig still succeeds with it silenced, so the
    // exception has to come from ShowLoggerStatus.
    model.Silence("#RC");
    logger().ReadConfig();
    EXPECT_THROW(window->ShowLoggerStatus(), ModuleError);
}

// ---- settings shown ----

TEST_F(LoggerPanelTest, ShowLoggerSettingsFillsThePanelAndBringsTheTabForward)
{
    model.Change([](State& s) {
        s.recordMode = 1;
        s.samplingRate = 4;
        s.storeWord = 2;  // 3 samples of 4 seconds
    });
    // The file label, the tab in front and the title are all set to something else first, so the
    // checks at the end show that they really were changed.
    mdlMain::ConfigFileLabel = QStringLiteral("PQ71 Config/site");
    window->SelectTab(FrmMain::TabConnection);
    window->setWindowTitle(QStringLiteral("other"));
    logger().ReadConfig();
    window->ShowLoggerSettings();

    EXPECT_EQ(ui().txtLGName->text(), "Logger 1");
    EXPECT_EQ(ui().cmbLGMode->currentText(), "Roll Over");
    EXPECT_EQ(ui().dtpLGStore->time(), QTime(0, 0, 12));
    EXPECT_TRUE(ui().chkLGAverage->isChecked());
    EXPECT_TRUE(ui().cmbLGSampling->isVisibleTo(window.get()));
    EXPECT_TRUE(ui().labLGSampling->isVisibleTo(window.get()));
    // The divisors of the 12-second store time from 2 up. A rate of 1 is left out, as one sample a
    // second is what a logger without averaging uses.
    EXPECT_EQ(SamplingList(), (QStringList{"2", "3", "4", "6", "12"}));
    EXPECT_EQ(ui().cmbLGSampling->currentText(), "4");
    EXPECT_EQ(ui().txtAiName_0->text(), "Pi1");
    EXPECT_EQ(ui().txtAiMax_0->text(), "10.0");
    EXPECT_EQ(ui().txtAiMin_0->text(), "0.0");
    EXPECT_EQ(window->CurrentTab(), FrmMain::TabLogger);
    EXPECT_EQ(ui().labLGStatus->text(), "Ready to Start");
    EXPECT_TRUE(mdlMain::ConfigFileLabel.isEmpty());
    EXPECT_EQ(window->windowTitle(), "Tovak PQ71 Datalogger");
}

TEST_F(LoggerPanelTest, ShowLoggerSettingsWithoutAveragingHidesTheRate)
{
    // Ticked beforehand, so that the settings have to take the tick away and hide the rate again.
    ui().chkLGAverage->setChecked(true);
    model.Change(EveryMinute);
    logger().ReadConfig();
    window->ShowLoggerSettings();
    EXPECT_FALSE(ui().chkLGAverage->isChecked());
    EXPECT_FALSE(ui().cmbLGSampling->isVisibleTo(window.get()));
    EXPECT_FALSE(ui().labLGSampling->isVisibleTo(window.get()));
    EXPECT_EQ(ui().dtpLGStore->time(), QTime(0, 1, 0));
    EXPECT_EQ(ui().cmbLGSampling->currentText(), "1");
}

// Scale limits written to the boxes: the clamp with one or two decimals and ".", in a
// locale that writes "," as well.
TEST_F(LoggerPanelTest, ScaleLimitsAreShownClampedWithAPoint)
{
    // A default-built QLocale holds the current default, so it has to be made before setDefault.
    // It is put back at the end because the default counts for the whole process and would reach
    // the tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    logger().ReadConfig();
    // Set after ReadConfig, which fills the object from the logger and would overwrite these
    // limits. 12345 is cut to 9999.9, and -2.346 is rounded to two decimals.
    logger().setChMax(0, 12345.0f);
    logger().setChMin(0, -2.346f);
    window->ShowLoggerSettings();
    EXPECT_EQ(ui().txtAiMax_0->text(), "9999.9");
    EXPECT_EQ(ui().txtAiMin_0->text(), "-2.35");
    // The second round covers values that need one decimal at most: they are shown with exactly
    // one, so 0.5 does not become 0.50 and -10 becomes -10.0.
    logger().setChMax(0, 0.5f);
    logger().setChMin(0, -10.0f);
    window->ShowLoggerSettings();
    EXPECT_EQ(ui().txtAiMax_0->text(), "0.5");
    EXPECT_EQ(ui().txtAiMin_0->text(), "-10.0");
    QLocale::setDefault(before);
}

// ---- settings stored ----

struct StoreCase {
    const char* name;
    // What the user leaves in the panel.
    const char* loggerName;
    // The index in the mode box, which is also the number stored in the logger object; 1 is Roll
    // Over.
    int mode;
    QTime store;
    bool average;
    const char* rate;
    const char* channel;
    const char* max;
    const char* min;
    // What the logger object then holds.
    const char* wantName;
    // In seconds, like wantRate.
    long wantStore;
    long wantRate;
    const char* wantChannel;
    float wantMax;
    float wantMin;
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.name;
}

// In "Cleaned" the name loses its outer spaces, the colon and the brackets. Its 12-second store
// time lists 2, 3, 4, 6 and 12, so a typed 5 falls back to 4, and "abc" counts as 0. A rate below
// the list takes its first entry, even with Average off, and one above takes the last: 99999
// becomes 64800 for 18 hours.
const StoreCase storeCases[] = {
    {"AsTyped", "Site 4", 1, QTime(0, 10, 0), true, "30", "Pi", "10.5", "-1.25", "Site 4", 600, 30, "Pi", 10.5f,
     -1.25f},
    {"Cleaned", " Tank:(A) ", 0, QTime(0, 0, 12), true, "5", " P#1 ", "12345", "abc", "TankA", 12, 4, "P1", 9999.9f,
     0.0f},
    {"RateBelowTheList", "L", 0, QTime(0, 0, 12), false, "1", "C", "1.006", "-9999.99", "L", 12, 2, "C", 1.01f,
     -9999.9f},
    {"RateAboveTheList", "L", 1, QTime(18, 0, 0), true, "99999", "C", "0", "-0", "L", 64800, 64800, "C", 0.0f, 0.0f},
    {"EmptyRate", "L", 0, QTime(0, 0, 7), true, "", "C", "7", "-7", "L", 7, 7, "C", 7.0f, -7.0f},
};

class StoreSettings : public LoggerPanelTest, public ::testing::WithParamInterface<StoreCase> {};

// The user sets the store time and leaves the picker, then fills the other boxes; the
// command copies the panel without the boxes having lost the focus.
TEST_P(StoreSettings, CopiesThePanelIntoTheLoggerObject)
{
    const StoreCase& c = GetParam();
    ui().dtpLGStore->setTime(c.store);
    // The store time comes first because leaving the picker rebuilds the rate list and may clear
    // the rate. Done after typing the rate, it could wipe the text under test.
    Leave(ui().dtpLGStore);
    ui().txtLGName->setText(c.loggerName);
    ui().cmbLGMode->setCurrentIndex(c.mode);
    ui().chkLGAverage->setChecked(c.average);
    // Sets the text only and chooses no entry, as typing does.
    ui().cmbLGSampling->setEditText(c.rate);
    ui().txtAiName_0->setText(c.channel);
    ui().txtAiMax_0->setText(c.max);
    ui().txtAiMin_0->setText(c.min);
    // None of the boxes filled above was left, so the command has to run their clean-ups itself
    // before copying.
    window->StoreLoggerSettings();

    EXPECT_EQ(logger().Name(), c.wantName);
    EXPECT_EQ(logger().RecordMode(), c.mode);
    EXPECT_EQ(logger().StoreTime(), c.wantStore);
    EXPECT_EQ(logger().AverageEnabled(), c.average);
    EXPECT_EQ(logger().SamplingRate(), c.wantRate);
    EXPECT_EQ(logger().ChName(0), c.wantChannel);
    // Compared as floats with a small tolerance, since values such as 9999.9 have no exact binary
    // form.
    EXPECT_FLOAT_EQ(logger().ChMax(0), c.wantMax);
    EXPECT_FLOAT_EQ(logger().ChMin(0), c.wantMin);
    // The boxes show what was read.
    EXPECT_EQ(ui().txtLGName->text(), c.wantName);
    EXPECT_EQ(ui().cmbLGSampling->currentText(), QString::number(c.wantRate));
}

INSTANTIATE_TEST_SUITE_P(Panels, StoreSettings, ::testing::ValuesIn(storeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoggerPanelTest, StoredSettingsReadTheBoxesWithAPointInAnyLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ui().txtLGName->setText(QStringLiteral("L"));
    ui().txtAiName_0->setText(QStringLiteral("C"));
    // German numbers use a comma for the decimals, so reading this text by the default locale
    // would not give 12.5.
    ui().txtAiMax_0->setText(QStringLiteral("12.5"));
    ui().txtAiMin_0->setText(QStringLiteral("-0.75"));
    window->StoreLoggerSettings();
    EXPECT_FLOAT_EQ(logger().ChMax(0), 12.5f);
    EXPECT_FLOAT_EQ(logger().ChMin(0), -0.75f);
    QLocale::setDefault(before);
}

// A store time typed and never left (a menu command runs without moving the focus) is
// checked before it is copied.
TEST_F(LoggerPanelTest, StoredStoreTimeIsCheckedFirst)
{
    // One second is below the limit, so the command must raise it to 2 seconds; it must also do so
    // before it settles the rate, which has to divide the store time.
    SetStoreTime(0, 0, 1);
    ui().chkLGAverage->setChecked(true);
    ui().cmbLGSampling->setEditText(QStringLiteral("2"));
    window->StoreLoggerSettings();
    EXPECT_EQ(logger().StoreTime(), 2);
    EXPECT_EQ(logger().SamplingRate(), 2);
    EXPECT_EQ(ui().dtpLGStore->time(), QTime(0, 0, 2));
}

TEST_F(LoggerPanelTest, SettingsSurviveTheWayToTheLoggerAndBack)
{
    ui().dtpLGStore->setTime(QTime(0, 0, 30));
    Leave(ui().dtpLGStore);
    ui().txtLGName->setText(QStringLiteral("Pump 7"));
    ui().cmbLGMode->setCurrentIndex(1);
    ui().chkLGAverage->setChecked(true);
    // 5 divides the 30 seconds, so the rate is in the list and is stored as typed.
    ui().cmbLGSampling->setEditText(QStringLiteral("5"));
    ui().txtAiName_0->setText(QStringLiteral("Inlet"));
    ui().txtAiMax_0->setText(QStringLiteral("6.5"));
    ui().txtAiMin_0->setText(QStringLiteral("-1.5"));
    window->StoreLoggerSettings();
    logger().WriteConfig();

    // Emptied so that the name can only come back from the logger, not from what was left in the
    // box.
    ui().txtLGName->clear();
    logger().ReadConfig();
    window->ShowLoggerSettings();
    EXPECT_EQ(ui().txtLGName->text(), "Pump 7");
    EXPECT_EQ(ui().cmbLGMode->currentIndex(), 1);
    EXPECT_EQ(ui().dtpLGStore->time(), QTime(0, 0, 30));
    EXPECT_TRUE(ui().chkLGAverage->isChecked());
    EXPECT_EQ(ui().cmbLGSampling->currentText(), "5");
    EXPECT_EQ(ui().txtAiName_0->text(), "Inlet");
    EXPECT_EQ(ui().txtAiMax_0->text(), "6.5");
    EXPECT_EQ(ui().txtAiMin_0->text(), "-1.5");
}

// ---- store interval ----

struct IntervalCase {
    const char* name;
    const char* rateBefore;  // the sampling box's text before the check
    QTime typed;
    QTime want;
    // An empty list means that this row does not check it.
    QStringList list;
    const char* rateAfter;
};

void PrintTo(const IntervalCase& c, std::ostream* os)
{
    *os << c.name;
}

// A rate that does not divide the new store time is cleared here, not snapped; snapping happens
// when the sampling box is left. An empty or zero rate takes the store time itself. Text is read
// up to its first foreign character and rounded half to even, so "2.5" gives 2. Times below 2
// seconds are raised to 2 before the rates are listed.
const IntervalCase intervalCases[] = {
    {"RateDividesTheInterval", "4", QTime(0, 0, 12), QTime(0, 0, 12), {"2", "3", "4", "6", "12"}, "4"},
    {"RateDoesNotDivide", "4", QTime(0, 0, 7), QTime(0, 0, 7), {"7"}, ""},
    {"NoRateTakesTheInterval", "", QTime(0, 0, 6), QTime(0, 0, 6), {"2", "3", "6"}, "6"},
    {"ZeroRateTakesTheInterval", "0", QTime(0, 0, 4), QTime(0, 0, 4), {"2", "4"}, "4"},
    {"RateReadAsLeadingNumber", "3x", QTime(0, 0, 9), QTime(0, 0, 9), {"3", "9"}, "3"},
    {"RateRoundedHalfToEven", "2.5", QTime(0, 0, 4), QTime(0, 0, 4), {"2", "4"}, "2"},
    {"RateAboveTheInterval", "86400", QTime(0, 0, 2), QTime(0, 0, 2), {"2"}, ""},
    {"BelowTwoSeconds", "2", QTime(0, 0, 1), QTime(0, 0, 2), {"2"}, "2"},
    {"ZeroSeconds", "", QTime(0, 0, 0), QTime(0, 0, 2), {"2"}, "2"},
    {"LongestInterval", "3600", QTime(18, 0, 0), QTime(18, 0, 0), {}, "3600"},
};

class StoreInterval : public LoggerPanelTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(StoreInterval, KeepsTheLimitsAndRebuildsTheRates)
{
    const IntervalCase& c = GetParam();
    // From another store time than the load's, so every case changes it.
    SetStoreTime(0, 0, 5);
    Leave(ui().dtpLGStore);
    // Typed after the first Leave, whose check would otherwise already have rewritten or cleared
    // it.
    ui().cmbLGSampling->setEditText(c.rateBefore);
    SetStoreTime(c.typed.hour(), c.typed.minute(), c.typed.second());
    Leave(ui().dtpLGStore);
    EXPECT_EQ(ui().dtpLGStore->time(), c.want);
    // The seconds since midnight, which is how the panel keeps the store time.
    EXPECT_EQ(panel().StoreSpan(), QTime(0, 0).secsTo(c.want));
    if (!c.list.isEmpty()) {
        EXPECT_EQ(SamplingList(), c.list);
    }
    EXPECT_EQ(ui().cmbLGSampling->currentText(), c.rateAfter);
    // The rate stands in the edit field only, even when its text equals an entry of the list.
    EXPECT_EQ(ui().cmbLGSampling->currentIndex(), -1) << "nothing chosen from the list yet";
}

INSTANTIATE_TEST_SUITE_P(Times, StoreInterval, ::testing::ValuesIn(intervalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoggerPanelTest, LongestIntervalListsItsDivisors)
{
    SetStoreTime(18, 0, 0);
    Leave(ui().dtpLGStore);
    const QStringList list = SamplingList();
    // Needed before first() and mid(): an empty list has no first element, and too short a one
    // would fail with a less clear message.
    ASSERT_GE(list.size(), 3);
    EXPECT_EQ(list.first(), "2");
    // The last divisors of 64800 are its half and the number itself.
    EXPECT_EQ(list.mid(list.size() - 2), (QStringList{"32400", "64800"}));
}

TEST_F(LoggerPanelTest, TypedTimesAreKeptWithinTheLimits)
{
    QDateTimeEdit* picker = ui().dtpLGStore;
    const struct {
        const char* typed;
        QTime want;
    } cases[] = {{"183000", QTime(18, 0, 0)}, {"235959", QTime(18, 0, 0)}, {"180001", QTime(18, 0, 0)},
                 {"000001", QTime(0, 0, 2)},  {"000000", QTime(0, 0, 2)},  {"013005", QTime(1, 30, 5)},
                 {"175959", QTime(17, 59, 59)}};
    for (const auto& c : cases) {
        picker->setFocus(Qt::OtherFocusReason);
        picker->setCurrentSection(QDateTimeEdit::HourSection);
        // With the hour section selected the first digits replace it, and the six digits then fill
        // hours, minutes and seconds in turn.
        picker->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(picker, c.typed);
        // The limits are checked when the focus goes. Each round starts from the time the round
        // before left in the picker.
        ui().txtLGName->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(picker->time(), c.want) << c.typed;
    }
}

TEST_F(LoggerPanelTest, TheSameIntervalAgainLeavesTheRates)
{
    SetStoreTime(0, 0, 12);
    Leave(ui().dtpLGStore);
    // Entry 3 is "6". Leaving the picker with its time unchanged must not rebuild the list or lose
    // this choice.
    ui().cmbLGSampling->setCurrentIndex(3);
    Leave(ui().dtpLGStore);
    EXPECT_EQ(SamplingList(), (QStringList{"2", "3", "4", "6", "12"}));
    EXPECT_EQ(ui().cmbLGSampling->currentText(), "6");
}

TEST_F(LoggerPanelTest, ShiftPageKeysJumpToTheLimits)
{
    QDateTimeEdit* picker = ui().dtpLGStore;
    picker->setFocus(Qt::OtherFocusReason);
    SetStoreTime(1, 0, 0);
    QTest::keyClick(picker, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(picker->time(), QTime(18, 0, 0));
    QTest::keyClick(picker, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(picker->time(), QTime(0, 0, 2));
    // Other keys are the picker's own: no jump.
    SetStoreTime(1, 0, 0);
    // The jump needs Shift and no other modifier.
    QTest::keyClick(picker, Qt::Key_PageUp, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_NE(picker->time(), QTime(18, 0, 0));
    SetStoreTime(1, 0, 0);
    QTest::keyClick(picker, Qt::Key_PageDown);
    EXPECT_NE(picker->time(), QTime(0, 0, 2));
    SetStoreTime(1, 0, 0);
    QTest::keyClick(picker, Qt::Key_F5);
    EXPECT_EQ(picker->time(), QTime(1, 0, 0));
}

// ---- sampling rate ----

struct SnapCase {
    const char* typed;
    const char* want;
};

class SamplingSnap : public LoggerPanelTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SamplingSnap, TakesTheLargestListedRateNotAboveTheTyped)
{
    SetStoreTime(0, 0, 12);
    Leave(ui().dtpLGStore);
    // The sampling box is hidden while Average is off and could not take the focus in Leave.
    ui().chkLGAverage->setChecked(true);
    ui().cmbLGSampling->setEditText(GetParam().typed);
    Leave(ui().cmbLGSampling);
    EXPECT_EQ(ui().cmbLGSampling->currentText(), GetParam().want);
    // The snapped rate must also be the current entry, not just text in the edit field; with no
    // entry chosen, itemText(-1) would be empty.
    EXPECT_EQ(ui().cmbLGSampling->itemText(ui().cmbLGSampling->currentIndex()), GetParam().want);
}

// The typed text is rounded to a whole number before the list is searched, so "3.5" becomes 4 and
// finds that entry. Values below the first entry, and an empty box, take the first.
INSTANTIATE_TEST_SUITE_P(Rates, SamplingSnap,
                         ::testing::Values(SnapCase{"5", "4"}, SnapCase{"1", "2"}, SnapCase{"0", "2"},
                                           SnapCase{"", "2"}, SnapCase{"12", "12"}, SnapCase{"99999", "12"},
                                           SnapCase{"6", "6"}, SnapCase{"3.5", "4"}, SnapCase{"11", "6"}));

TEST_F(LoggerPanelTest, AChosenRateStaysAndATypedOneSnapsToTheLoadedList)
{
    ui().chkLGAverage->setChecked(true);
    ui().cmbLGSampling->setEditText(QStringLiteral("50"));
    Leave(ui().cmbLGSampling);
    // The store time at the load is 2 seconds, whose only rate is 2, so 50 comes down to that.
    EXPECT_EQ(ui().cmbLGSampling->currentText(), "2") << "the rates of the store time are there from the load";

    SetStoreTime(0, 0, 12);
    Leave(ui().dtpLGStore);
    ui().cmbLGSampling->setCurrentIndex(2);
    Leave(ui().cmbLGSampling);
    EXPECT_EQ(ui().cmbLGSampling->currentText(), "4");
}

TEST_F(LoggerPanelTest, SevenSecondsWithRateFourSnapsToSeven)
{
    ui().chkLGAverage->setChecked(true);
    ui().cmbLGSampling->setEditText(QStringLiteral("4"));
    SetStoreTime(0, 0, 7);
    Leave(ui().dtpLGStore);
    EXPECT_EQ(SamplingList(), QStringList{"7"});
    // Two steps: leaving the picker clears the 4, which does not divide 7, and leaving the empty
    // sampling box then takes the first listed rate, 7.
    EXPECT_TRUE(ui().cmbLGSampling->currentText().isEmpty());
    Leave(ui().cmbLGSampling);
    EXPECT_EQ(ui().cmbLGSampling->currentText(), "7");
}

TEST_F(LoggerPanelTest, SamplingBoxTakesFiveDigitsAtMost)
{
    ui().chkLGAverage->setChecked(true);
    ui().cmbLGSampling->setEditText(QString());
    ui().cmbLGSampling->setFocus(Qt::OtherFocusReason);
    // The letter, the minus and the point are refused one by one, and the digits 6 and 7 no longer
    // fit.
    QTest::keyClicks(ui().cmbLGSampling, QStringLiteral("12a-.34567"));
    EXPECT_EQ(ui().cmbLGSampling->currentText(), "12345");
}

TEST_F(LoggerPanelTest, AverageShowsTheRateExactlyWhileTicked)
{
    EXPECT_FALSE(ui().cmbLGSampling->isVisibleTo(window.get()));
    // Built at the load: no rate that 2 seconds do not allow.
    EXPECT_EQ(ui().cmbLGSampling->currentText(), "");
    EXPECT_EQ(SamplingList(), QStringList{"2"});
    // isVisible() is true only for a widget really on show, and a click needs one too, so the tab
    // has to be in front.
    window->SelectTab(FrmMain::TabLogger);
    // The click goes near the left edge, onto the tick box itself. A check box does not react
    // beyond its text, where the middle of a wide one could lie.
    QTest::mouseClick(ui().chkLGAverage, Qt::LeftButton, {}, QPoint(4, ui().chkLGAverage->height() / 2));
    EXPECT_TRUE(ui().chkLGAverage->isChecked());
    EXPECT_TRUE(ui().cmbLGSampling->isVisible());
    EXPECT_TRUE(ui().labLGSampling->isVisible());
    QTest::mouseClick(ui().chkLGAverage, Qt::LeftButton, {}, QPoint(4, ui().chkLGAverage->height() / 2));
    EXPECT_FALSE(ui().cmbLGSampling->isVisible());
    EXPECT_FALSE(ui().labLGSampling->isVisible());
}

// ---- the other boxes ----

TEST_F(LoggerPanelTest, NameBoxesRefuseForbiddenCharactersAndAreTrimmed)
{
    window->SelectTab(FrmMain::TabLogger);
    for (QLineEdit* box : {ui().txtLGName, ui().txtAiName_0}) {
        box->clear();
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(box, QStringLiteral(" a:b/c*d?e"));
        // The leading space stays while typing; it is removed when the box is left.
        EXPECT_EQ(box->text(), " abcde") << box->objectName().toStdString();
        QTest::keyClicks(box, QStringLiteral("fghijklmnop"));
        // Six characters are there and eleven more are typed, but the box stops at 12: "
        // abcdefghijk". Trimming then leaves 11.
        EXPECT_EQ(box->text().size(), 12);
        Leave(box);
        EXPECT_EQ(box->text(), "abcdefghijk");
        box->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(box->selectedText(), box->text()) << "selected on focus";
    }
}

TEST_F(LoggerPanelTest, ScaleBoxesTakeSignedDecimalsAndClampOnLeaving)
{
    // A second point and a minus after a digit are refused as they are typed, so "1.2.3" becomes
    // 1.23 and "3-" becomes 3.0. From "a-b" only the minus gets in, which counts as 0.
    const struct {
        const char* typed;
        const char* want;
    } cases[] = {{"12345", "9999.9"}, {"-12345", "-9999.9"}, {"-2.346", "-2.35"}, {"5", "5.0"},
                 {"1.2.3", "1.23"},   {"a-b", "0.0"},       {"3-", "3.0"}};
    for (QLineEdit* box : {ui().txtAiMax_0, ui().txtAiMin_0}) {
        for (const auto& c : cases) {
            box->clear();
            box->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            Leave(box);
            EXPECT_EQ(box->text(), c.want) << box->objectName().toStdString() << " " << c.typed;
        }
        // Just enough for the longest allowed value, "-9999.9".
        EXPECT_EQ(box->maxLength(), 7);
    }
}

TEST_F(LoggerPanelTest, ShownBoxesAreReadOnly)
{
    ReadAndShowStatus([](State& s) {
        Recording(s);
        s.nowPointer = {0x0C00, 0, 0, 0};
    });
    for (QLineEdit* box : {ui().txtAiType, ui().txtLGNowRec, ui().txtLGTotalRec, ui().txtLGStart, ui().txtLGStop,
                           ui().txtLGPath}) {
        const QString before = box->text();
        box->setFocus(Qt::OtherFocusReason);
        // Puts the cursor at the end with nothing selected, so in an editable box the keys would
        // append and Backspace would delete.
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("9x"));
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
    }
    ui().txtLGStart->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ui().txtLGStart->selectedText(), ui().txtLGStart->text());
    ui().txtLGNowRec->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ui().txtLGNowRec->text(), "1024");
    EXPECT_FALSE(ui().txtLGNowRec->hasSelectedText()) << "no select-all on the count";
}

TEST_F(LoggerPanelTest, EnterInTheFolderBoxRunsTheFolderButton)
{
    window->SelectTab(FrmMain::TabLogger);
    int asked = 0;
    // The chooser stands in for the folder dialog, which would otherwise wait for a user. It
    // returns an empty string, so no folder is picked.
    const auto previous = mdlForm::InstallFolderChooser([&](const mdlForm::FolderRequest&) {
        ++asked;
        return QString();
    });
    QSignalSpy clicks(ui().cmdLGPath, &QPushButton::clicked);
    ui().txtLGPath->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(ui().txtLGPath, Qt::Key_Return);
    // Put back before the checks, because the replacement refers to the local variable asked and
    // must not stay installed after the test.
    mdlForm::InstallFolderChooser(previous);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ui().cmdLGPath->hasFocus());
}

// ---- a look at the filled tab ----

// Texts cut by their box, the status text outside its box or under the frame's edge.
QStringList CutTexts(LoggerControls& ui)
{
    QStringList faults;
    for (QLineEdit* box : {ui.txtLGName, ui.txtAiName_0, ui.txtAiType, ui.txtAiMax_0, ui.txtAiMin_0, ui.txtLGStart,
                           ui.txtLGStop, ui.txtLGNowRec, ui.txtLGTotalRec}) {
        // A line edit keeps a small margin around its text, so 6 pixels of the inner width are not
        // counted as room.
        const int room = box->contentsRect().width() - 6;
        if (box->fontMetrics().horizontalAdvance(box->text()) > room)
            faults << box->objectName() + QStringLiteral(" cuts '") + box->text() + QStringLiteral("'");
    }
    for (QLabel* label : ui.fmeLG->findChildren<QLabel*>()) {
        // Hidden labels are passed over, such as the sampling label while Average is off.
        if (label->isVisible() && label->width() < label->sizeHint().width())
            faults << label->objectName() + QStringLiteral(" cut");
    }
    if (!ui.picLGRecords->contentsRect().contains(ui.labLGStatus->geometry())) faults << "labLGStatus outside its box";
    return faults;
}

class LoggerTabRender : public LoggerPanelTest {
protected:
    void Render(const QString& file)
    {
        // Lets pending layout and resize events run, so that the picture and the measurements show
        // the final sizes.
        QCoreApplication::processEvents();
        // Saving an image does not create missing folders.
        QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
        // The macro must be a string literal, as it is joined to "/" by literal concatenation.
        const QString path = QStringLiteral(PQ71_RENDER_DIR "/") + file;
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
        // Looked for after the picture is written, so a failing state can still be seen in its
        // file.
        const QStringList faults = CutTexts(ui());
        EXPECT_TRUE(faults.isEmpty()) << file.toStdString() << ": " << faults.join("; ").toStdString();
    }
};

TEST_F(LoggerTabRender, FilledLoggerTab)
{
    const struct {
        const char* file;
        std::function<void(State&)> change;
    } states[] = {
        {"logger-ready.png", [](State&) {}},
        {"logger-recording.png",
         [](State& s) {
             Recording(s);
             EveryMinute(s);
             s.samplingRate = 4;
             // Replaces the 59 of EveryMinute: (14 + 1) * 4 is again 60 seconds, now with
             // averaging, so the rate box is on show.
             s.storeWord = 14;
             // 32248 + 16384 / 2 = 40440 records, about 31 % of the memory.
             s.nowPointer = {0xFFF0, 0x4000, 0, 0};
             s.batteryCount = 0x0B00;
         }},
        {"logger-rolled.png",
         [](State& s) {
             Recording(s);
             RolledOver(s);
         }},
        {"logger-ready-rolled.png",
         [](State& s) {
             RolledOver(s);
             s.recordCount = 65000;
         }},
        {"logger-stopped-short.png",
         [](State& s) {
             Stopped(s);
             // 32248 + 8192 / 2 = 36344 records, about 28 % of the memory, which leaves a short
             // bar with the text beside it.
             s.nowPointer = {0xFFF0, 0x2000, 0, 0};
         }},
        {"logger-unknown.png",
         [](State& s) {
             Stopped(s);
             s.recordMode = 0;
             s.clock = "000000010100";
         }},
    };
    for (const auto& state : states) {
        model.Change([&](State& s) {
            // Each round starts from the same calibrated state, otherwise the flags, mode and
            // clock of one picture would carry over into the next.
            s = LoggerModel::Calibrated();
            state.change(s);
        });
        logger().ReadConfig();
        // Shows the settings and the status and brings the Logger tab forward, which the picture
        // of the whole window needs.
        window->ShowLoggerSettings();
        Render(QString::fromLatin1(state.file));
    }
}

}  // namespace

namespace {

// A store time set while the picker is not being edited rebuilds the rates at once, so
// ticking Average never shows a rate the store time does not allow.
TEST_F(LoggerPanelTest, AStoreTimeSetFromOutsideRebuildsTheRatesAtOnce)
{
    ui().cmbLGSampling->setEditText(QStringLiteral("86400"));
    ui().dtpLGStore->setTime(QTime(0, 0, 12));
    EXPECT_EQ(SamplingList(), (QStringList{"2", "3", "4", "6", "12"}));
    // 86400 does not divide 12 and is cleared without any box having been left.
    EXPECT_EQ(ui().cmbLGSampling->currentText(), "");
    ui().chkLGAverage->setChecked(true);
    // The rate box is empty at this point, so the store command settles on the first listed rate.
    window->StoreLoggerSettings();
    EXPECT_EQ(logger().SamplingRate(), 2) << "the first rate of the list, never 86400";
}

}  // namespace
