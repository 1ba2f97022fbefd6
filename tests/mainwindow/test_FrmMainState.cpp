/*
 * Checks which widgets, menu entries, toolbar buttons and tabs of the main window can be used in a
 * given situation, and what a tab switch, a lock, a key press or a closed link does to them. The
 * tests write shared state straight into the window and mdlMain (the link state, the port's tag,
 * the labels, the data folder), then call the window's own state procedures and compare the
 * controls by object name. Tables of cases drive the parameterized fixtures, while the toolbar
 * tests open the port on a pseudo-terminal. Order matters: state has to be in place before the
 * procedure or tab switch that reads it.
 */
#include "MainWindowFixture.h"

#include "ControlTag.h"
#include "DataGraphPanel.h"
#include "LoggerPanel.h"
#include "PtyLogger.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <optional>
#include <vector>

namespace {

// Where a state comes from: the port, the link, an open data file, the logger status
// shown (its tag; none after a failure or before a command) and the tabs chosen in order.
struct StateCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // nothing but letters and digits, or googletest rejects the suite.
    const char* name;
    bool portOpen;
    // Any value above 0 counts as a link. An open port with 0 is a case of its own: in
    // ModemDialling the port can be closed again, but the Logger menu and the commands stay off.
    int linkState;
    bool fileOpen;
    // Three cases: without a value Enter() leaves the logger commands alone, an empty text enables
    // them without drawing a status, and a number is drawn as that LoggerStatus state first.
    std::optional<QString> statusTag;
    // Must not be empty, because the test reads back() for the tab it expects to be current.
    // Earlier entries matter too: {1, 0} checks that leaving the Logger tab takes "Configuration
    // File" away again.
    std::vector<int> tabs;
    // What is enabled then.
    bool portControls;
    bool closeControls;
    bool loggerMenu;
    // Stands for the table and graph tabs alone. It follows the open file and not the link:
    // DataGraphWithFile has it on with the port closed.
    bool dataTabs;
    // Follows the open port in the table's rows, even without a link. The tab itself stays hidden
    // in every case, so this is about its enabled flag.
    bool calibrateTab;
    bool loggerCommands;
    // On for status "0" alone, as clearData is for status "2" alone. While recording ("1") both
    // are off.
    bool startRecord;
    bool clearData;
    bool configCommands;
    // Needs both an open file and the table or graph tab in front: GsmLinkOnDataList and
    // BackOnLoggerTab have a file open but cannot print.
    bool printCommands;
};

// googletest finds this by argument-dependent lookup and prints the case's name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

// name: portOpen link file tag tabs | port close menu data calib cmds start clear config print
const StateCase stateCases[] = {
    // "Configuration File" is enabled only while the Logger tab is shown, from the load on.
    {"ClosedAtLoad", false, 0, false, std::nullopt, {0},
     true, false, false, false, false, false, false, false, false, false},
    {"ClosedAfterLoggerTab", false, 0, false, std::nullopt, {1, 0},
     true, false, false, false, false, false, false, false, false, false},
    {"ModemDialling", true, 0, false, std::nullopt, {0},
     false, true, false, false, true, false, false, false, false, false},
    {"DirectLinkBeforeStatus", true, 1, false, std::nullopt, {1},
     false, true, true, false, true, false, false, false, true, false},
    {"ReadyToStart", true, 1, false, QStringLiteral("0"), {1},
     false, true, true, false, true, true, true, false, true, false},
    {"Recording", true, 1, false, QStringLiteral("1"), {1},
     false, true, true, false, true, true, false, false, true, false},
    {"RecordStop", true, 1, false, QStringLiteral("2"), {1},
     false, true, true, false, true, true, false, true, true, false},
    // No status shown (or reset): neither Start Record nor Clear Data.
    {"NoStatusShownAllowsNeither", true, 1, false, QStringLiteral(""), {1},
     false, true, true, false, true, true, false, false, true, false},
    {"GsmLinkOnDataList", true, 3, true, QStringLiteral("2"), {1, 2},
     false, true, false, true, true, true, false, true, false, false},
    {"DataTableWithFile", true, 1, true, QStringLiteral("0"), {1, 3},
     false, true, false, true, true, true, true, false, false, true},
    {"DataGraphWithFile", false, 0, true, std::nullopt, {4},
     true, false, false, true, false, false, false, false, false, true},
    {"BackOnLoggerTab", true, 2, true, QStringLiteral("1"), {3, 1},
     false, true, true, true, true, true, false, false, true, false},
};

// googletest builds a new fixture object for every row, so a row must bring about its whole state
// through Enter() and cannot build on the row before it.
class StateProcedures : public MainWindowTest, public ::testing::WithParamInterface<StateCase> {
protected:
    // Runs the state procedures in the order the program runs them.
    void Enter(const StateCase& c)
    {
        // Set before the tabs are chosen, because a tab switch reads this field to decide on the
        // Logger menu.
        window->vars.iLinkState = c.linkState;
        window->ShowLoggerPanels(c.linkState > 0);
        window->ShowConnectionState(c.portOpen);
        window->EnableDataTabs(c.fileOpen);
        if (c.statusTag) {
            if (!c.statusTag->isEmpty()) {
                LoggerStatus status;
                // toInt() gives 0 for text that is no number, so a mistyped tag in the table would
                // silently be drawn as state 0.
                status.state = static_cast<LoggerStatus::State>(c.statusTag->toInt());
                window->LoggerTab().DrawStatus(status);
            }
            // Comes after the status is drawn, so that Start Record and Clear Data are settled
            // with that status in place. It also runs for an empty tag, where the general commands
            // come on but these two stay off.
            window->EnableLoggerCommands(true);
        }
        // Last, so that the file and the link are already known when the menu, config and print
        // entries are set for the tab. The data tabs are enabled before one of them is selected.
        for (int tab : c.tabs) window->SelectTab(tab);
    }

    // isEnabled() is also false while a parent widget is disabled, so this checks what the user
    // can really use and not just the widget's own flag. A mismatch is reported by name and the
    // remaining names are still checked.
    void ExpectWidgets(std::initializer_list<const char*> names, bool enabled)
    {
        for (const char* name : names) EXPECT_EQ(Control(name)->isEnabled(), enabled) << name;
    }
    // The same check for actions, which menus and toolbar share and which are looked up by Entry()
    // instead of Control().
    void ExpectEntries(std::initializer_list<const char*> names, bool enabled)
    {
        for (const char* name : names) EXPECT_EQ(Entry(name)->isEnabled(), enabled) << name;
    }
};

TEST_P(StateProcedures, EnableByState)
{
    const StateCase& c = GetParam();
    Enter(c);
    QTabWidget* tabs = Control<QTabWidget>("tabMain");
    // An assertion that stops the test: with another tab in front, the Logger menu, config and
    // print checks below would all fail for the wrong reason.
    ASSERT_EQ(window->CurrentTab(), c.tabs.back());

    ExpectWidgets({"cmbPort", "cmdPort_0", "chkModem", "fmeModem", "cmbBaud", "txtPhone", "cmdPhone", "chk57600"},
                  c.portControls);
    ExpectEntries({"smuOpenPort"}, c.portControls);
    ExpectWidgets({"cmdPort_1"}, c.closeControls);
    ExpectEntries({"smuClosePort"}, c.closeControls);
    EXPECT_EQ(Entry("tbrConnect")->isChecked(), c.portOpen);
    // The two buttons work as a pair, with exactly one pressed: "Disconnect" looks pressed while
    // the port is closed.
    EXPECT_EQ(Entry("tbrDisconnect")->isChecked(), !c.portOpen);
    EXPECT_EQ(MenuEnabled("mnuLogger"), c.loggerMenu);
    EXPECT_EQ(tabs->isTabEnabled(FrmMain::TabDataTable), c.dataTabs);
    EXPECT_EQ(tabs->isTabEnabled(FrmMain::TabDataGraph), c.dataTabs);
    EXPECT_EQ(tabs->isTabEnabled(FrmMain::TabCalibrate), c.calibrateTab);
    EXPECT_FALSE(tabs->isTabVisible(FrmMain::TabCalibrate));

    ExpectEntries({"smuChangePass", "smuSetTime", "smuReadVal", "smuLoadData", "smuRecoverData", "smuModem"},
                  c.loggerCommands);
    ExpectWidgets({"cmdLGConfig_2", "chkLGReadVal", "cmdLGOffset", "cmdLoadData"}, c.loggerCommands);
    ExpectEntries({"smuRecord"}, c.startRecord);
    ExpectWidgets({"cmdLGConfig_3"}, c.startRecord);
    ExpectEntries({"smuClearData"}, c.clearData);
    ExpectWidgets({"cmdLGConfig_5"}, c.clearData);
    // Not touched by the status.
    ExpectEntries({"smuSendCon", "smuLoadCon", "smuStop", "smuHWVersion"}, true);
    ExpectWidgets({"cmdLGConfig_0", "cmdLGConfig_1", "cmdLGConfig_4"}, true);

    ExpectEntries({"smuConfigFile", "tbrConfig"}, c.configCommands);
    ExpectEntries({"smuPrint", "tbrPrint"}, c.printCommands);
    ExpectEntries({"smuPrintSet", "smuExit", "smuDocument", "smuAbout"}, true);

    // The command, monitor and load frames show with a link.
    for (const char* frame : {"fmeLGCmd", "fmeLGMonitor", "fmeLGLoad"})
        EXPECT_EQ(Control(frame)->isVisibleTo(Control("fmeLG")), c.linkState > 0) << frame;
}

// The lambda turns the name field into the test name, so one row can be run by a filter such as
// Table/StateProcedures.EnableByState/Recording.
INSTANTIATE_TEST_SUITE_P(Table, StateProcedures, ::testing::ValuesIn(stateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, LockDisablesToolbarTabsAndTopMenusUntilUnlocked)
{
    // A link and the Logger tab are needed for the last check: without them the unlock would
    // rightly leave the Logger menu off.
    window->vars.iLinkState = 1;
    window->ShowConnectionState(true);
    window->SelectTab(FrmMain::TabLogger);
    window->EnableMainControls(false);
    EXPECT_FALSE(Control("tbrMain")->isEnabled());
    EXPECT_FALSE(Control("tabMain")->isEnabled());
    for (const char* menu : {"mnuFile", "mnuConnection", "mnuLogger", "mnuHelp"}) EXPECT_FALSE(MenuEnabled(menu)) << menu;
    window->EnableMainControls(true);
    EXPECT_TRUE(Control("tbrMain")->isEnabled());
    EXPECT_TRUE(Control("tabMain")->isEnabled());
    for (const char* menu : {"mnuFile", "mnuConnection", "mnuLogger", "mnuHelp"}) EXPECT_TRUE(MenuEnabled(menu)) << menu;
}

// The unlock gives the "Logger" menu back only where the link and the tab allow it.
struct UnlockCase {
    const char* name;
    int linkState;
    int tab;
    // Expected after a lock and an unlock, not before them.
    bool loggerMenu;
};

void PrintTo(const UnlockCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnlockByState : public MainWindowTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockByState, RestoresTheLoggerMenu)
{
    const UnlockCase& c = GetParam();
    window->vars.iLinkState = c.linkState;
    // The port counts as open exactly when the case has a link, so the dialling state (open port,
    // no link) is not covered here.
    window->ShowConnectionState(c.linkState > 0);
    window->SelectTab(c.tab);
    window->EnableMainControls(false);
    // An unlock that simply enabled every menu would pass both cases that expect the Logger menu,
    // but fail NoLinkOnLoggerTab (link 0) and LinkOnDataList (link 1, wrong tab). The File menu
    // below has no such condition and must come back each time.
    window->EnableMainControls(true);
    EXPECT_EQ(MenuEnabled("mnuLogger"), c.loggerMenu);
    EXPECT_TRUE(MenuEnabled("mnuFile"));
}

INSTANTIATE_TEST_SUITE_P(States, UnlockByState,
                         ::testing::Values(UnlockCase{"NoLinkOnLoggerTab", 0, FrmMain::TabLogger, false},
                                           UnlockCase{"LinkOnLoggerTab", 1, FrmMain::TabLogger, true},
                                           UnlockCase{"LinkOnConnectionTab", 2, FrmMain::TabConnection, true},
                                           UnlockCase{"LinkOnDataList", 1, FrmMain::TabDataList, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ClosingTheConnectionSwitchesTheLiveReadOffAndClearsTheStatus)
{
    window->vars.iLinkState = 1;
    window->ShowLoggerPanels(true);
    window->ShowConnectionState(true);
    // The tag is set directly, without drawing a status, and before EnableLoggerCommands as in
    // Enter().
    SetTag(Control("labLGStatus"), QStringLiteral("1"));
    window->EnableLoggerCommands(true);
    auto* readPi = Control<QPushButton>("chkLGReadVal");
    readPi->setChecked(true);
    // Any text will do. It is there so that the check for an empty field after closing can fail.
    Control<QLineEdit>("txtLGStart")->setText(QStringLiteral("01/02/2024  10:00:00"));

    // This test never opens the port itself, so the reset below has to work from the window's
    // state alone.
    window->ShutDownLink();
    EXPECT_FALSE(readPi->isChecked());
    EXPECT_EQ(Control<QLabel>("labLGStatus")->text(), "Record Status");
    // An en dash stands for "no value" once the link is gone, just as "[Pi]" fills the reading's
    // field.
    EXPECT_EQ(Control<QLabel>("labLGBatt")->text(), QString(QChar(0x2013)));
    EXPECT_EQ(Control<QLineEdit>("txtLGReadVal_0")->text(), "[Pi]");
    EXPECT_TRUE(Control<QLineEdit>("txtLGStart")->text().isEmpty());
    // The link is recorded twice, in the port's tag and in iLinkState. Both must go back to zero
    // together, or code that looks at one of them would still see a link.
    EXPECT_EQ(window->Port().Tag(), "0");
    EXPECT_EQ(window->vars.iLinkState, 0);
}

// ---- tab switch ----

struct CaptionCase {
    int tab;
    const char* configLabel;
    const char* dataLabel;
    // The base title, followed by " | Config = " or " | Data = " and the label that belongs to the
    // tab. An empty label leaves the base title alone.
    const char* caption;
    bool loggerMenu;
};

class TabCaptions : public MainWindowTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(TabCaptions, CaptionAndLoggerMenuFollowTheTab)
{
    const CaptionCase& c = GetParam();
    window->vars.iLinkState = 1;
    window->ShowConnectionState(true);
    window->EnableDataTabs(true);
    // These labels outlive a single window, so each case sets both; otherwise one left by an
    // earlier test could turn up in the caption. They are set before SelectTab, which builds the
    // caption.
    mdlMain::ConfigFileLabel = QString::fromUtf8(c.configLabel);
    mdlMain::DataFileLabel = QString::fromUtf8(c.dataLabel);
    window->SelectTab(c.tab);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(MenuEnabled("mnuLogger"), c.loggerMenu);
}

// Tabs 0 and 1 show the config label, tabs 2 to 4 the data label. The first case has just a data
// label on tab 0 and the fourth just a config label on tab 2; both expect the bare title, which
// proves that the other kind is ignored.
INSTANTIATE_TEST_SUITE_P(Table, TabCaptions, ::testing::Values(
    CaptionCase{0, "", "data/day1", "Tovak PQ71 Datalogger", true},
    CaptionCase{0, "PQ71 Config/Site A", "", "Tovak PQ71 Datalogger | Config = PQ71 Config/Site A", true},
    CaptionCase{1, "<Default Config>", "data/day1", "Tovak PQ71 Datalogger | Config = <Default Config>", true},
    CaptionCase{2, "<Default Config>", "", "Tovak PQ71 Datalogger", false},
    CaptionCase{2, "", "PQ71 Data/day1", "Tovak PQ71 Datalogger | Data = PQ71 Data/day1", false},
    CaptionCase{3, "<Default Config>", "PQ71 Data/day1", "Tovak PQ71 Datalogger | Data = PQ71 Data/day1", false},
    CaptionCase{4, "", "PQ71 Data/day1", "Tovak PQ71 Datalogger | Data = PQ71 Data/day1", false}));

TEST_F(MainWindowTest, LoggerMenuComesBackOnTheLoggerTabsWithALink)
{
    window->vars.iLinkState = 1;
    window->ShowConnectionState(true);
    window->SelectTab(FrmMain::TabDataList);
    EXPECT_FALSE(MenuEnabled("mnuLogger"));
    window->SelectTab(FrmMain::TabConnection);
    EXPECT_TRUE(MenuEnabled("mnuLogger"));
    // Nothing but the field changes here, with no state procedure called, so the next tab switch
    // must read it afresh to turn the menu off.
    window->vars.iLinkState = 0;
    window->SelectTab(FrmMain::TabLogger);
    EXPECT_FALSE(MenuEnabled("mnuLogger"));
}

// An empty mdlMain::DataFolder marks the list as stale. Showing the Data List tab then takes the
// folder from txtDLPath and stores it, and that stored name keeps later showings from listing
// again.
TEST_F(MainWindowTest, StaleDataListIsListedAgainOnlyOnTheFirstShowing)
{
    auto* folderBox = Control<QLineEdit>("txtDLPath");
    folderBox->setText(QStringLiteral("/data/first/"));
    mdlMain::DataFolder.clear();  // a load wrote into the listed folder
    window->SelectTab(FrmMain::TabDataList);
    EXPECT_EQ(mdlMain::DataFolder, "/data/first/");

    // Acts as a probe: a second listing would pick up this text and move DataFolder to
    // "/data/second/".
    folderBox->setText(QStringLiteral("/data/second/"));
    window->SelectTab(FrmMain::TabConnection);
    window->SelectTab(FrmMain::TabDataList);
    EXPECT_EQ(mdlMain::DataFolder, "/data/first/");
}

TEST_F(MainWindowTest, LoadShowsTheConnectionTabWithBothFoldersAndFullStop)
{
    EXPECT_EQ(window->CurrentTab(), FrmMain::TabConnection);
    EXPECT_EQ(window->windowTitle(), "Tovak PQ71 Datalogger");
    EXPECT_EQ(window->size(), QSize(600, 580));
    EXPECT_EQ(Control<QLineEdit>("txtDLPath")->text(), mdlMain::DataFolder);
    EXPECT_EQ(Control<QLineEdit>("txtLGPath")->text(), mdlMain::DataFolder);
    EXPECT_EQ(Control<QComboBox>("cmbLGMode")->currentText(), "Full Stop");
    // isVisibleTo() tells whether the frame would show if the window did, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(Control("fmeModem")->isVisibleTo(window.get()));
    EXPECT_FALSE(Control("fmePhone")->isVisibleTo(window.get()));
    // 2670 / 15 divides evenly to 178 pixels.
    EXPECT_EQ(Control("picGPReport")->width(), 2670 / 15);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Entry("smuDocument")->text(), "PQ71 Document");
    EXPECT_EQ(Entry("smuAbout")->text(), "About PQ71");
    EXPECT_FALSE(Control<QMenu>("smuLanguage")->menuAction()->isVisible());
    EXPECT_TRUE(Entry("smuReadValOnce")->isChecked());
}

TEST_F(MainWindowTest, TheWindowOwnsThePortAndTheTimers)
{
    // findChild() searches the window's own object tree, so a match proves that the port is a
    // child of the window and is deleted along with it. The address shows that Port() returns this
    // same object.
    EXPECT_EQ(window->findChild<mscPort*>("mscPort"), &window->Port());
    // The intervals are set before any start, while the loop below checks that no timer runs until
    // something starts it.
    EXPECT_EQ(window->findChild<QTimer*>("tmrModem")->interval(), 200);
    EXPECT_EQ(window->findChild<QTimer*>("tmrLGWaitRead")->interval(), 100);
    for (const char* timer : {"tmrModem", "tmrLGReadVal", "tmrLGWaitRead"})
        EXPECT_FALSE(window->findChild<QTimer*>(timer)->isActive()) << timer;
}

TEST_F(MainWindowTest, EveryMenuEntryAndToolbarButtonIsANamedAction)
{
    const std::pair<const char*, const char*> entries[] = {
        {"smuConfigFile", "Configuration File"}, {"smuPrintSet", "Print Setup"}, {"smuPrint", "Print"},
        {"smuExit", "Exit"}, {"smuEnglish", "English"}, {"smuThai", "Thai"},
        {"smuOpenPort", "Open Port"}, {"smuClosePort", "Close Port"},
        {"smuChangePass", "Change Password"}, {"smuSendCon", "Send Config"}, {"smuLoadCon", "Load Config"},
        {"smuSetTime", "Set Real Time"}, {"smuReadVal", "Read Pi"}, {"smuReadValOnce", "Read Once"},
        {"smuReadValAuto_1", "Every 1 Sec"}, {"smuReadValAuto_10", "Every 10 Sec"},
        {"smuLoadData", "Load Data"}, {"smuRecoverData", "Recover Data"}, {"smuRecord", "Start Record"},
        {"smuStop", "Stop Record"}, {"smuClearData", "Clear Data"}, {"smuModem", "Modem Function"},
        {"smuHWVersion", "Read Version"}, {"smuDocument", "PQ71 Document"}, {"smuAbout", "About PQ71"},
    };
    for (const auto& [name, text] : entries) {
        QAction* entry = Entry(name);
        // Stops the test before the null pointer would be used in the next lines.
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->text(), text) << name;
        // associatedObjects() lists what the action was added to. An empty list would mean an
        // entry that exists but that the user cannot reach.
        EXPECT_FALSE(entry->associatedObjects().isEmpty()) << name << " is in no menu";
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"tbrConnect", "Open Port"}, {"tbrDisconnect", "Close Port"}, {"tbrConfig", "Configuration File"},
        {"tbrPrint", "Print"}};
    for (const auto& [name, tip] : buttons) {
        QAction* button = Entry(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), tip) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_TRUE(button->associatedObjects().contains(Control("tbrMain"))) << name;
    }
    EXPECT_EQ(Control<QMenu>("mnuFile")->title(), "&File");
    EXPECT_EQ(Control<QMenu>("smuReadSet")->title(), "Read Interval");
}

// Enter and Escape have no fixed button: on the graph tab they click cmdGPSet and cmdGPFull, and
// with the range editor open cmdGPReplot and cmdGPCancel. The spies are made before the first key,
// so their counts cover the whole test.
TEST_F(MainWindowTest, EnterAndEscapeClickTheButtonsOfTheTabShown)
{
    QSignalSpy openClicks(Control<QPushButton>("cmdPort_0"), &QPushButton::clicked);
    QSignalSpy settingsClicks(Control<QPushButton>("cmdGPSet"), &QPushButton::clicked);
    QSignalSpy fullScreenClicks(Control<QPushButton>("cmdGPFull"), &QPushButton::clicked);
    QSignalSpy replotClicks(Control<QPushButton>("cmdGPReplot"), &QPushButton::clicked);
    QSignalSpy cancelClicks(Control<QPushButton>("cmdGPCancel"), &QPushButton::clicked);

    // Typing the port number and pressing Enter opens the port.
    QTest::keyClicks(Control("cmbPort"), "7");
    QTest::keyClick(Control("cmbPort"), Qt::Key_Return);
    EXPECT_EQ(openClicks.count(), 1);

    window->EnableDataTabs(true);
    window->SelectTab(FrmMain::TabDataGraph);
    QTest::keyClick(Control("picGPBack"), Qt::Key_Return);
    QTest::keyClick(Control("picGPBack"), Qt::Key_Escape);
    EXPECT_EQ(settingsClicks.count(), 1);
    EXPECT_EQ(fullScreenClicks.count(), 1);

    // Opened directly, so that this step does not depend on what the clicks above did.
    window->DataGraph().ShowRangeEditor(true);
    QTest::keyClick(Control("txtGPSet_0"), Qt::Key_Return);
    QTest::keyClick(Control("txtGPSet_0"), Qt::Key_Escape);
    EXPECT_EQ(replotClicks.count(), 1);
    EXPECT_EQ(cancelClicks.count(), 1);
    // Still 1 after three Enter keys: the two pressed on the graph tab did not reach the Open Port
    // button of the hidden tab.
    EXPECT_EQ(openClicks.count(), 1);
}

TEST_F(MainWindowTest, EveryChangeOfTabClosesTheGraphRangeEditor)
{
    window->EnableDataTabs(true);
    window->SelectTab(FrmMain::TabDataGraph);
    window->DataGraph().ShowRangeEditor(true);
    EXPECT_TRUE(Control("fmeGPSet")->isVisible());
    EXPECT_FALSE(Control("picGPFix")->isEnabled());
    window->SelectTab(FrmMain::TabDataTable);
    // Going back is needed for the check to mean anything: on another tab isVisible() would be
    // false for the editor even if it had stayed open.
    window->SelectTab(FrmMain::TabDataGraph);
    EXPECT_FALSE(Control("fmeGPSet")->isVisible());
    for (const char* viewPart : {"cmdGPSet", "cmdGPFull", "picGPReport", "cmdQuickSet"})
        EXPECT_TRUE(Control(viewPart)->isVisible()) << viewPart;
    // The editor blocks picGPFix while it is open, so closing it by a tab switch has to release it
    // as well as hide the frame.
    EXPECT_TRUE(Control("picGPFix")->isEnabled());
}

// ---- toolbar ----

class ToolbarButtons : public MainWindowTest {
protected:
    // Brings the window to the state of a direct link without running the connection steps: the
    // port really opens on the pseudo-terminal, then the tag, the link state and the panels are
    // set to match.
    void OpenDirectLink()
    {
        // Path and settings come before setPortOpen, which uses them to open the device: 57600
        // baud, no parity, 8 data bits, 1 stop bit.
        window->Port().setDevicePath(logger.DevicePath());
        window->Port().setSettings(QStringLiteral("57600,n,8,1"));
        window->Port().setPortOpen(true);
        window->Port().setTag(QStringLiteral("1"));
        window->vars.iLinkState = 1;
        window->ShowLoggerPanels(true);
        window->ShowConnectionState(true);
        window->SelectTab(FrmMain::TabLogger);
    }

    // A member, so that the device behind the path stays in place for the whole test body.
    PtyLogger logger;
};

// Triggering a checkable action normally flips its check mark, so a press on the pressed button
// would release it. The window has to keep it pressed and must not click the matching port button.
TEST_F(ToolbarButtons, APressedButtonStaysPressedAndDoesNothing)
{
    QSignalSpy openClicks(Control<QPushButton>("cmdPort_0"), &QPushButton::clicked);
    QSignalSpy closeClicks(Control<QPushButton>("cmdPort_1"), &QPushButton::clicked);

    // Closed: "Disconnect" is the pressed one.
    Entry("tbrDisconnect")->trigger();
    EXPECT_TRUE(Entry("tbrDisconnect")->isChecked());
    EXPECT_EQ(closeClicks.count(), 0);

    OpenDirectLink();
    Entry("tbrConnect")->trigger();
    EXPECT_TRUE(Entry("tbrConnect")->isChecked());
    EXPECT_FALSE(Entry("tbrDisconnect")->isChecked());
    EXPECT_EQ(openClicks.count(), 0);
    EXPECT_TRUE(window->Port().PortOpen());
    EXPECT_EQ(window->vars.iLinkState, 1);
}

TEST_F(ToolbarButtons, PressingDisconnectClosesTheLink)
{
    OpenDirectLink();
    // One press must undo all that OpenDirectLink() set up: the port, the link state, both check
    // marks, the Logger menu and the command frame.
    Entry("tbrDisconnect")->trigger();
    EXPECT_FALSE(window->Port().PortOpen());
    EXPECT_EQ(window->vars.iLinkState, 0);
    EXPECT_TRUE(Entry("tbrDisconnect")->isChecked());
    EXPECT_FALSE(Entry("tbrConnect")->isChecked());
    EXPECT_FALSE(MenuEnabled("mnuLogger"));
    EXPECT_FALSE(Control("cmdPort_1")->isEnabled());
    EXPECT_FALSE(Control("fmeLGCmd")->isVisibleTo(Control("fmeLG")));
}

TEST_F(ToolbarButtons, PressingConnectClicksOpenPortOnlyWhileItIsEnabled)
{
    QSignalSpy openClicks(Control<QPushButton>("cmdPort_0"), &QPushButton::clicked);
    QTest::keyClicks(Control("cmbPort"), "7");
    Entry("tbrConnect")->trigger();
    EXPECT_EQ(openClicks.count(), 1);

    // Released first, because a pressed button does nothing anyway and the count would stay at 1
    // without the disabled cmdPort_0 being tested.
    Entry("tbrConnect")->setChecked(false);
    Control("cmdPort_0")->setEnabled(false);
    Entry("tbrConnect")->trigger();
    Entry("smuOpenPort")->trigger();
    EXPECT_EQ(openClicks.count(), 1);
}

TEST_F(ToolbarButtons, ConfigAndPrintRunTheirMenuEntries)
{
    QSignalSpy configRuns(Entry("smuConfigFile"), &QAction::triggered);
    QSignalSpy printSetupRuns(Entry("smuPrintSet"), &QAction::triggered);
    QSignalSpy printRuns(Entry("smuPrint"), &QAction::triggered);
    window->EnableDataTabs(true);
    // A disabled action ignores trigger(), so the tab has to be one where "Configuration File" is
    // enabled; for the same reason the table tab is chosen before Print.
    window->SelectTab(FrmMain::TabLogger);
    // The manager opens modally: closed again as soon as it shows.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    // Does not return until the dialog is closed, so the timer that closes it has to be queued
    // beforehand; it fires inside the dialog's own event loop.
    Entry("tbrConfig")->trigger();
    window->SelectTab(FrmMain::TabDataTable);
    Entry("tbrPrint")->trigger();
    EXPECT_EQ(configRuns.count(), 1);
    // The toolbar's Print button leads to the "Print Setup" entry; the "Print" entry itself must
    // not run.
    EXPECT_EQ(printSetupRuns.count(), 1);
    EXPECT_EQ(printRuns.count(), 0);
}

}  // namespace
