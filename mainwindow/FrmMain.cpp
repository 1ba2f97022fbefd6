/*
 * Builds the main window, drives its state and takes it down again. The constructor creates the
 * panels, wires menus and toolbar to them, then runs a load sequence that ends by creating the
 * logger. Afterwards the link state in vars and the current tab decide which menus, tabs and
 * buttons are enabled, so code that changes vars must run the matching state procedure afterwards.
 * Logger commands are counted as exchanges, and a close requested during one is postponed. Closing
 * runs a fixed exit sequence in which the shared objects are released last.
 */
#include "FrmMain.h"

#include "CalibratePanel.h"
#include "ConnectionPanel.h"
#include "DataGraphPanel.h"
#include "DataListPanel.h"
#include "DataTablePanel.h"
#include "DesktopLinks.h"
#include "FormMetrics.h"
#include "ImlTool.h"
#include "LiveRead.h"
#include "LoggerCommands.h"
#include "PrintCommands.h"
#include "LoggerPanel.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "RecordLines.h"
#include "frmAbout.h"
#include "frmLoad.h"
#include "frmPass.h"
#include "frmSetTime.h"
#include "ktGraphSet.h"
#include "pq71FullScreen.h"
#include "mdlFormWidgets.h"
#include "mdlMain.h"
#include "pq71Config.h"
#include "pq71Logger.h"
#include "ktFileData.h"
#include "ui_FrmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <exception>
#include <initializer_list>

namespace {

constexpr int WidthTwips = 9000;
constexpr int HeightTwips = 8700;
// The intervals are only set at construction; no timer starts there.
constexpr int ModemTimerMs = 200;
constexpr int WaitReadTimerMs = 100;
// The logger's reply timeout whenever no modem link is up.
constexpr long ClosedLinkTimeoutMs = 600;

// Relative to the program folder that the caller of OpenHelpDocument passes in.
const QString HelpDocument = QStringLiteral("Help/PQ71_Document.pdf");

// Runs the steps in order; a failing step does not stop the ones after it. Gives the
// description of the last failure, "" when none failed.
QString RunSteps(std::initializer_list<std::function<void()>> steps)
{
    // Each caught failure overwrites the one before, so if steps 2 and 5 throw, the text of step 5
    // is returned. Later steps therefore have to cope with an earlier one that did not finish.
    QString failure;
    for (const auto& step : steps) {
        try {
            step();
        } catch (const std::exception& e) {
            failure = FailureDescription(e);
        } catch (...) {
            failure = QStringLiteral("Unknown failure");
        }
    }
    return failure;
}

// Creates a panel as a child of its tab page and puts it in the page's layout. The page must
// already have a layout from the form. Qt's parent ownership deletes the panel, which is why the
// window keeps plain pointers to the panels.
template <class Panel>
Panel* AddPanel(FrmMain& window, QWidget* page)
{
    auto* panel = new Panel(window, page);
    page->layout()->addWidget(panel);
    return panel;
}

}  // namespace

// The order of the calls matters: the panels must exist before the commands are connected to them,
// and the tab signal must be connected before LoadWindow selects the first tab.
FrmMain::FrmMain(QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::FrmMain>()),
      port_(this),
      tmrModem_(this),
      tmrLGReadVal_(this),
      tmrLGWaitRead_(this),
      exitProcedure_(mdlMain::ExitProgram)
{
    ImlTool::LoadImages();
    ui_->setupUi(this);
    // The flags leave out the maximize button, in keeping with the fixed size that LoadWindow
    // sets.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ui_->picMain->setFont(FormFont());
    setWindowIcon(QIcon(QStringLiteral(":/about/product.svg")));

    // The About box comes into being first: the graph binding takes its work area.
    aboutBox_ = std::make_unique<frmAbout>(this);

    port_.setObjectName(QStringLiteral("mscPort"));
    tmrModem_.setObjectName(QStringLiteral("tmrModem"));
    tmrModem_.setInterval(ModemTimerMs);
    tmrLGReadVal_.setObjectName(QStringLiteral("tmrLGReadVal"));
    // An interval of 0 makes a running timer fire on every pass of the event loop, so this is only
    // a starting value until a real interval is set.
    tmrLGReadVal_.setInterval(0);
    tmrLGWaitRead_.setObjectName(QStringLiteral("tmrLGWaitRead"));
    tmrLGWaitRead_.setInterval(WaitReadTimerMs);

    BuildPanels();
    ConnectCommands();
    ConnectToolbar();
    LoadWindow();
}

FrmMain::~FrmMain() = default;

void FrmMain::BuildPanels()
{
    connection_ = AddPanel<ConnectionPanel>(*this, ui_->pgConnection);
    logger_ = AddPanel<LoggerPanel>(*this, ui_->pgLogger);
    dataList_ = AddPanel<DataListPanel>(*this, ui_->pgDataList);
    dataTable_ = AddPanel<DataTablePanel>(*this, ui_->pgDataTable);
    dataGraph_ = AddPanel<DataGraphPanel>(*this, ui_->pgDataGraph);
    calibrate_ = AddPanel<CalibratePanel>(*this, ui_->pgCalibrate);
    logger_->SetReadIntervalMenu(ui_->smuReadSet);
    // The command, print and live-read helpers come after the panels because they are handed
    // references to the window and, for two of them, to the Logger panel, which must not be null
    // by then.
    commands_ = std::make_unique<LoggerCommands>(*this, *logger_);
    printing_ = std::make_unique<PrintCommands>(*this);
    liveRead_ = new LiveRead(*this, *logger_, tmrLGReadVal_, *ui_->smuReadVal, *ui_->smuReadValOnce,
                             {ui_->smuReadValAuto_1, ui_->smuReadValAuto_2, ui_->smuReadValAuto_3,
                              ui_->smuReadValAuto_4, ui_->smuReadValAuto_5, ui_->smuReadValAuto_6,
                              ui_->smuReadValAuto_7, ui_->smuReadValAuto_8, ui_->smuReadValAuto_9,
                              ui_->smuReadValAuto_10});
    ui_->smuLanguage->menuAction()->setVisible(false);
}

void FrmMain::ConnectCommands()
{
    connect(ui_->tabMain, &QTabWidget::currentChanged, this, &FrmMain::OnTabChanged);
    connect(ui_->smuExit, &QAction::triggered, this, &QWidget::close);
    // ClickPortButton takes 0 for opening the port and 1 for closing it; the menu, the toolbar and
    // the exit sequence all go through it.
    connect(ui_->smuOpenPort, &QAction::triggered, this, [this] { connection_->ClickPortButton(0); });
    connect(ui_->smuClosePort, &QAction::triggered, this, [this] { connection_->ClickPortButton(1); });
    connect(ui_->smuDocument, &QAction::triggered, this,
            [this] { OpenHelpDocument(QCoreApplication::applicationDirPath()); });
    connect(ui_->smuAbout, &QAction::triggered, this, &FrmMain::ShowAboutBox);
    ConnectLoggerCommands();
    connect(ui_->smuConfigFile, &QAction::triggered, this, &FrmMain::OpenConfigManager);
    // "Print Setup" and "Print" print the table or the graph.
    connect(ui_->smuPrint, &QAction::triggered, this, [this] { printing_->Print(); });
    connect(ui_->smuPrintSet, &QAction::triggered, this, [this] { printing_->PrintSetup(); });
}

void FrmMain::ConnectLoggerCommands()
{
    const std::pair<QAction*, LoggerCommand> entries[] = {
        {ui_->smuSendCon, LoggerCommand::SendConfig},       {ui_->smuLoadCon, LoggerCommand::LoadConfig},
        {ui_->smuSetTime, LoggerCommand::SetRealTime},      {ui_->smuRecord, LoggerCommand::StartRecord},
        {ui_->smuStop, LoggerCommand::StopRecord},          {ui_->smuClearData, LoggerCommand::ClearData},
        {ui_->smuChangePass, LoggerCommand::ChangePassword}, {ui_->smuModem, LoggerCommand::ModemFunction},
        {ui_->smuHWVersion, LoggerCommand::ReadVersion},    {ui_->smuLoadData, LoggerCommand::LoadData},
        {ui_->smuRecoverData, LoggerCommand::RecoverData},
    };
    // The init capture copies the command because a structured binding cannot be captured directly
    // in C++17. Each menu entry thus keeps its own command after the loop and the local table are
    // gone.
    for (const auto& [entry, command] : entries)
        connect(entry, &QAction::triggered, this, [this, command = command] { RunLoggerCommand(command); });
    connect(&tmrLGWaitRead_, &QTimer::timeout, this, &FrmMain::RunHeldCommand);
}

void FrmMain::ConnectToolbar()
{
    ui_->tbrConnect->setIcon(ImlTool::Image(QStringLiteral("Connect")));
    ui_->tbrDisconnect->setIcon(ImlTool::Image(QStringLiteral("Disconnect")));
    ui_->tbrConfig->setIcon(ImlTool::Image(QStringLiteral("Config")));
    ui_->tbrPrint->setIcon(ImlTool::Image(QStringLiteral("Print")));
    connect(ui_->tbrConnect, &QAction::triggered, this, [this](bool pressed) {
        OnToolbarPortButton(ui_->tbrConnect, 0, pressed);
    });
    connect(ui_->tbrDisconnect, &QAction::triggered, this, [this](bool pressed) {
        OnToolbarPortButton(ui_->tbrDisconnect, 1, pressed);
    });
    // These two buttons forward to menu entries instead of having handlers of their own, so both
    // ways run the same code. The toolbar's print button leads to the "Print Setup" entry, not to
    // "Print".
    connect(ui_->tbrConfig, &QAction::triggered, ui_->smuConfigFile, &QAction::trigger);
    connect(ui_->tbrPrint, &QAction::triggered, ui_->smuPrintSet, &QAction::trigger);
}

// Qt has already flipped the checkable button when triggered arrives. Clicking Connect with the
// port open therefore comes in with pressed false, and the button is only set back; setChecked
// emits toggled but not triggered, so this handler does not run again.
void FrmMain::OnToolbarPortButton(QAction* button, int portButton, bool pressed)
{
    // A pressed button stays pressed: the click only acts when it pressed the button.
    if (pressed)
        connection_->ClickPortButton(portButton);
    else
        button->setChecked(true);
}

// ---- load ----

void FrmMain::LoadWindow()
{
    // Each lambda is a separate step so that, for example, an unreadable settings file does not
    // keep the logger or the graph from being set up. The wait cursor is removed by the last step,
    // which runs whatever failed before it.
    const QString failure = RunSteps({
        [&] {
            setWindowTitle(MainCaption);
            ui_->smuDocument->setText(QStringLiteral("PQ71 Document"));
            ui_->smuAbout->setText(QStringLiteral("About PQ71"));
        },
        [&] { setCursor(Qt::WaitCursor); },
        [&] { Tabs().setTabVisible(TabCalibrate, false); },
        [&] {
            // The size has to be fixed before the centring below, which uses width() and height().
            // On a screen 1920 pixels wide starting at 0, a window of 600 pixels is placed at
            // (1920 - 600) / 2 = 660.
            setFixedSize(TwipsToPixels(WidthTwips), TwipsToPixels(HeightTwips));
            if (const QScreen* screen = this->screen()) {
                const QRect area = screen->geometry();
                move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
            }
        },
        [&] { logger_->ChooseFirstRecordMode(); },
        [&] {
            logger_->SizeSamplingList();
            ArrangeControls();
        },
        [&] {
            // Puts the controls into the state of a closed port without a file, matching the zeros
            // in vars. The logger object does not exist yet, so nothing in these procedures may
            // use it.
            ShowLoggerPanels(false);
            ShowConnectionState(false);
            EnableDataTabs(false);
            EnablePrintCommands(false);
            // The Logger tab enables them while it is shown.
            EnableConfigCommands(false);
        },
        [&] {
            connection_->RefreshPortList();
            connection_->PortBoxChanged();
        },
        [&] { SelectTab(TabConnection); },
        [&] { connection_->ReadSettingsFile(); },
        [&] {
            dataList_->SetFolderBox(mdlMain::DataFolder);
            logger_->SetLoadFolder(mdlMain::DataFolder);
        },
        [&] {
            connection_->SetupPhoneGrid();
            connection_->TogglePhoneBook();
        },
        [&] {
            dataList_->SetupFileListGrid();
            dataList_->ListDataFiles(mdlMain::DataFolder);
        },
        [&] { dataTable_->SetupTableView(); },
        [&] { dataGraph_->BindGraph(); },
        [&] { CreateLogger(); },
        [&] { unsetCursor(); },
    });
    // Only the last failure is reported, in one box, after the whole sequence has run.
    if (!failure.isEmpty()) MessageBox::Show(failure, MessageBox::Icon::Critical);
}

void FrmMain::ArrangeControls()
{
    connection_->ArrangeControls();
    dataGraph_->ArrangeControls();
}

void FrmMain::CopyGraph(qint32 aFrom, qint32 aTo)
{
    dataGraph_->ShowRange(aFrom, aTo);
}

// Runs near the end of the load sequence. The settings and status procedures, the password check
// and the clock dialog use mLogger without creating it, so they depend on this step having
// succeeded.
void FrmMain::CreateLogger()
{
    // The one logger object of the run; it sends through the window's port.
    mLogger = std::make_shared<pq71Logger>(&port_);
}

// ---- parts of the window ----

frmAbout& FrmMain::AboutBox()
{
    // The dialogs below follow the same pattern: built on first request, then reused. Unloading
    // destroys the dialog, so a reference obtained earlier must not be kept across it; the next
    // request builds a new one.
    if (!aboutBox_) aboutBox_ = std::make_unique<frmAbout>(this);
    return *aboutBox_;
}

void FrmMain::UnloadAboutBox()
{
    aboutBox_.reset();
}

pq71Config& FrmMain::ConfigManager()
{
    if (!configManager_) configManager_ = std::make_unique<pq71Config>(*this);
    return *configManager_;
}

void FrmMain::UnloadConfigManager()
{
    configManager_.reset();
}

ktGraphSet& FrmMain::GraphSettings()
{
    if (!graphSettings_) graphSettings_ = std::make_unique<ktGraphSet>(this);
    return *graphSettings_;
}

void FrmMain::UnloadGraphSettings()
{
    graphSettings_.reset();
}

pq71FullScreen& FrmMain::FullScreen()
{
    if (!fullScreen_) {
        // The graph panel supplies the basic host, and the window adds the two services that
        // belong to it, settings editing and printing. Both must be set before the host is moved
        // into the full-screen object.
        pq71FullScreen::Host host = dataGraph_->FullScreenHost();
        host.editGraphSettings = [this](ktFileData& file) { return GraphSettings().Edit(file); };
        host.printGraph = [this](ktGraph& graph, ktFileData& file, const RecordArrays& records) {
            printing_->PrintGraphOf(graph, file, records);
        };
        fullScreen_ = std::make_unique<pq71FullScreen>(this, std::move(host));
        // Connected once at creation, so that each closing of the reused object calls CopyGraph a
        // single time.
        connect(fullScreen_.get(), &pq71FullScreen::GraphClosed, this, &FrmMain::CopyGraph);
    }
    return *fullScreen_;
}

QTabWidget& FrmMain::Tabs()
{
    return *ui_->tabMain;
}

QWidget& FrmMain::TabArea()
{
    return *ui_->picMain;
}

QMenu& FrmMain::LoggerMenu()
{
    return *ui_->mnuLogger;
}

// ---- the Logger tab's settings and status ----

void FrmMain::StoreLoggerSettings()
{
    logger_->StoreLoggerSettings(*mLogger);
}

void FrmMain::ShowLoggerSettings()
{
    logger_->ShowLoggerSettings(*mLogger);
}

void FrmMain::ShowLoggerStatus()
{
    logger_->ShowLoggerStatus(*mLogger);
}

// ---- the load dialog ----

frmLoad& FrmMain::LoadDialog()
{
    if (!loadDialog_) {
        loadDialog_ = std::make_unique<frmLoad>(*this);
        // The progress signals are connected only when the dialog is created, so the logger must
        // exist by then. Later calls return the same dialog without connecting again, which would
        // deliver each signal twice.
        if (mLogger) {
            frmLoad* dialog = loadDialog_.get();
            connect(mLogger.get(), &pq71Logger::PrepareProgress, dialog, &frmLoad::OnPrepareProgress);
            connect(mLogger.get(), &pq71Logger::ProgressUpDate, dialog, &frmLoad::OnProgressUpDate);
            connect(mLogger.get(), &pq71Logger::LoadStageChanged, dialog, &frmLoad::OnLoadStageChanged);
        }
    }
    return *loadDialog_;
}

void FrmMain::UnloadLoadDialog()
{
    loadDialog_.reset();
}

// ---- the data file on show ----

void FrmMain::ReadOpenedFile()
{
    // Needs an open file in oFileData. Records are numbered from 1, so 1 to count asks for the
    // whole file; the text that comes back is then parsed into the shared arrays that the panels
    // read through Records().
    const long count = oFileData->RecordCount();
    QString lines;
    oFileData->GetData(1, count, lines);
    RecordLines::Read(lines, count, records_);
}

// ---- state procedures ----

void FrmMain::EnableMainControls(bool bEnabled)
{
    try {
        ui_->tbrMain->setEnabled(bEnabled);
        Tabs().setEnabled(bEnabled);
        for (QMenu* menu : {ui_->mnuFile, ui_->mnuConnection, ui_->mnuHelp}) menu->menuAction()->setEnabled(bEnabled);
        // Unlocked, the "Logger" menu follows the link and the tab again.
        ui_->mnuLogger->menuAction()->setEnabled(bEnabled && LoggerMenuAllowed());
    } catch (...) {
        // The lock is best effort: a command runs on.
    }
}

void FrmMain::EnableConfigCommands(bool bEnabled)
{
    ui_->smuConfigFile->setEnabled(bEnabled);
    ui_->tbrConfig->setEnabled(bEnabled);
}

void FrmMain::ShowLoggerPanels(bool bVisible)
{
    logger_->ShowCommandFrames(bVisible);
    ClearLoggerStatus();
}

void FrmMain::EnableDataTabs(bool bEnabled)
{
    Tabs().setTabEnabled(TabDataTable, bEnabled);
    Tabs().setTabEnabled(TabDataGraph, bEnabled);
}

void FrmMain::EnableLoggerCommands(bool bEnabled)
{
    // These entries depend on bEnabled alone, while recording and clearing below also need a
    // status that permits them.
    for (QAction* entry : {ui_->smuChangePass, ui_->smuSetTime, ui_->smuReadVal, ui_->smuLoadData,
                           ui_->smuRecoverData, ui_->smuModem})
        entry->setEnabled(bEnabled);
    logger_->EnableStatusCommands(bEnabled);
    // A status that was never shown (or was reset) allows neither.
    ui_->smuRecord->setEnabled(bEnabled && logger_->CanStartRecord());
    ui_->smuClearData->setEnabled(bEnabled && logger_->CanClearData());
}

void FrmMain::ShowConnectionState(bool bOpen)
{
    connection_->ShowConnectionState(bOpen);
    ui_->smuOpenPort->setEnabled(!bOpen);
    ui_->smuClosePort->setEnabled(bOpen);
    // Reads vars.iLinkState, so a caller must update the link state before calling this. With a
    // port open but iLinkState still 0, the menu stays disabled.
    LoggerMenu().menuAction()->setEnabled(vars.iLinkState > 0 && bOpen);
    // The two buttons always show opposite states. Setting them here does not emit triggered, so
    // it cannot open or close the port again.
    ui_->tbrConnect->setChecked(bOpen);
    ui_->tbrDisconnect->setChecked(!bOpen);
    logger_->SwitchReadOff();
    Tabs().setTabEnabled(TabCalibrate, bOpen);
}

void FrmMain::EnablePrintCommands(bool bEnabled)
{
    ui_->smuPrint->setEnabled(bEnabled);
    ui_->tbrPrint->setEnabled(bEnabled);
}

void FrmMain::ClearLoggerStatus()
{
    logger_->ClearStatus();
    EnableLoggerCommands(false);
}

void FrmMain::ShutDownLink()
{
    // The link state is zeroed before the panels are updated because ShowConnectionState derives
    // the "Logger" menu from it. Calling this with the port already closed is allowed: the port is
    // then left alone and the controls are set again.
    port_.setTag(QStringLiteral("0"));
    if (port_.PortOpen()) port_.setPortOpen(false);
    vars.iLinkState = 0;
    vars.iDialState = 0;
    ShowLoggerPanels(false);
    ShowConnectionState(false);
    if (mLogger) mLogger->setTimeout(ClosedLinkTimeoutMs);
}

// ---- tabs ----

void FrmMain::SelectTab(int index)
{
    // QTabWidget emits currentChanged only when the index really changes, so the current tab has
    // to be refreshed by a direct call.
    if (index == Tabs().currentIndex())
        OnTabChanged(index);
    else
        Tabs().setCurrentIndex(index);
}

void FrmMain::OnTabChanged(int index)
{
    // The new tab is stored first because LoggerMenuAllowed reads currentTab_. The old tab is
    // hidden before the new one is shown: going from the table to the graph disables printing and
    // then enables it, whereas the reverse order would leave it disabled.
    const int previous = currentTab_;
    currentTab_ = index;
    ShowTabPanels(previous, false);
    ShowTabPanels(index, true);
    ShowCaptionForTab(index);
}

void FrmMain::ShowTabPanels(int tab, bool show)
{
    switch (tab) {
    case TabConnection: connection_->ShowTab(show); break;
    case TabLogger:
        logger_->ShowTab(show);
        EnableConfigCommands(show);
        break;
    case TabDataList: dataList_->ShowTab(show); break;
    case TabDataTable:
        dataTable_->ShowTab(show);
        EnablePrintCommands(show);
        break;
    case TabDataGraph:
        dataGraph_->ShowTab(show);
        EnablePrintCommands(show);
        break;
    case TabCalibrate: calibrate_->ShowTab(show); break;
    default: break;
    }
}

void FrmMain::ShowCaptionForTab(int tab)
{
    // The Connection and Logger tabs show the configuration label and the others the data file
    // label. With the data label "run1", the caption is MainCaption followed by " | Data = run1";
    // an empty label adds nothing.
    const bool loggerTabs = tab == TabConnection || tab == TabLogger;
    const QString& label = loggerTabs ? mdlMain::ConfigFileLabel : mdlMain::DataFileLabel;
    QString caption = MainCaption;
    if (!label.isEmpty())
        caption += (loggerTabs ? QStringLiteral(" | Config = ") : QStringLiteral(" | Data = ")) + label;
    setWindowTitle(caption);
    LoggerMenu().menuAction()->setEnabled(LoggerMenuAllowed());
}

bool FrmMain::LoggerMenuAllowed() const
{
    // With a direct link (iLinkState 1), the Logger tab gives true and the Data List tab false.
    return (currentTab_ == TabConnection || currentTab_ == TabLogger) && vars.iLinkState > 0;
}

void FrmMain::SetDefaultButton(QPushButton* button)
{
    defaultButton_ = button;
}

void FrmMain::SetCancelButton(QPushButton* button)
{
    cancelButton_ = button;
}

void FrmMain::keyPressEvent(QKeyEvent* event)
{
    // Both buttons are held in QPointers, which become null when a button is destroyed. A key that
    // clicks neither goes on to the normal handling.
    if (mdlForm::ClickKeyButton(*event, defaultButton_, cancelButton_)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// ---- commands ----

void FrmMain::OpenHelpDocument(const QString& programFolder)
{
    const QString path = QDir(programFolder).filePath(HelpDocument);
    const QString caption = MessageBox::ProgramTitle() + QStringLiteral(", PQ71 Document");
    if (!QFileInfo(path).isFile()) {
        MessageBox::Show(QStringLiteral("The help document is missing :\r\n\r\n'") + QDir::toNativeSeparators(path) +
                             QStringLiteral("'"),
                         MessageBox::Icon::Exclamation, MessageBox::Buttons::Ok, caption);
        return;
    }
    // The window takes no input while the desktop is asked to open the document, and it is enabled
    // again before a message box may appear.
    setEnabled(false);
    const bool opened = DesktopLinks::Open(QUrl::fromLocalFile(path));
    setEnabled(true);
    if (!opened)
        MessageBox::Show(QStringLiteral("No program opens the help document :\r\n\r\n'") +
                             QDir::toNativeSeparators(path) + QStringLiteral("'\r\n\r\nPlease install a PDF viewer ."),
                         MessageBox::Icon::Exclamation, MessageBox::Buttons::Ok, caption);
}

void FrmMain::ShowAboutBox()
{
    AboutBox().exec();
}

// ---- logger commands ----

void FrmMain::RunLoggerCommand(LoggerCommand command)
{
    commands_->Run(command);
}

void FrmMain::RunHeldCommand()
{
    // The code is read and cleared before the command runs, so that a command held during that run
    // can store its own code without having it wiped afterwards. The timer repeats, hence the
    // stop.
    const int code = vars.iPendingCmd;
    tmrLGWaitRead_.stop();
    vars.iPendingCmd = 0;
    RunLoggerCommand(CommandOfCode(code));
}

int FrmMain::DeferLoggerCommand(int code)
{
    // Stopping the timer prevents further reads but does not end one already in flight. A result
    // of 0 tells the caller to go ahead at once; any other result means the command now waits in
    // iPendingCmd.
    tmrLGReadVal_.stop();
    if (!IsLiveReadInFlight()) return 0;
    vars.iPendingCmd = code;
    return code;
}

bool FrmMain::CheckLoggerPassword()
{
    // The empty password is tried first, so a logger without one never brings up the dialog. After
    // that the loop repeats until a password is accepted or the dialog ends without a new entry.
    // Reset runs once per check, CheckPass before each showing.
    if (mLogger->ChkPassword(QString())) return true;
    frmPass& dialog = PasswordDialog();
    dialog.Reset();
    for (;;) {
        dialog.CheckPass();
        dialog.exec();
        if (dialog.bCancel || !dialog.bChange) return false;
        if (mLogger->ChkPassword(dialog.Password())) return true;
        MessageBox::Show(QStringLiteral("Wrong Password"), MessageBox::Icon::Critical);
    }
}

frmPass& FrmMain::PasswordDialog()
{
    if (!passDialog_) passDialog_ = std::make_unique<frmPass>(this);
    return *passDialog_;
}

void FrmMain::ShowClockDialog(bool bReady)
{
    frmSetTime& dialog = ClockDialog();
    // Setup hands the dialog a share of the logger before it is shown; ReleaseObjects destroys the
    // dialog before dropping the window's own share.
    dialog.Setup(mLogger, bReady);
    dialog.exec();
}

frmSetTime& FrmMain::ClockDialog()
{
    if (!clockDialog_) clockDialog_ = std::make_unique<frmSetTime>(this);
    return *clockDialog_;
}

bool FrmMain::IsLiveReadInFlight() const
{
    // Also answers false while liveRead_ has not been created yet.
    return liveRead_ && liveRead_->InFlight();
}

void FrmMain::ResumeLiveRead()
{
    liveRead_->Resume();
}

void FrmMain::LiveReadTick(bool nested)
{
    liveRead_->Tick(nested);
}

void FrmMain::OpenConfigManager()
{
    pq71Config& manager = ConfigManager();
    // The configuration is fetched before the modal dialog opens, and the interval is checked only
    // after it has closed.
    manager.GetConfig();
    manager.exec();
    logger_->CheckStoreInterval();
}

// ---- logger exchanges ----

FrmMain::LoggerExchange::LoggerExchange(FrmMain& window) : window_(&window)
{
    ++window.exchanges_;
}

FrmMain::LoggerExchange::~LoggerExchange()
{
    // The QPointer is null if the window was destroyed while the exchange was held, and then there
    // is no counter left to update.
    if (window_) window_->EndExchange();
}

void FrmMain::EndExchange()
{
    // Exchanges can nest, so only the outermost end counts: with two held, the first end goes from
    // 2 to 1 and returns, the second reaches 0 and runs a postponed close. That close passes
    // through closeEvent again and still asks for confirmation.
    if (--exchanges_ > 0 || !closeDeferred_) return;
    closeDeferred_ = false;
    // Once the command has unwound completely.
    QTimer::singleShot(0, this, &QWidget::close);
}

// ---- closing ----

void FrmMain::SetExitProcedure(std::function<void()> exitProcedure)
{
    // The function must not be empty, because RunExitSequence calls it without a check.
    exitProcedure_ = std::move(exitProcedure);
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    // The event is refused by default and accepted only after the exit sequence has run. Once
    // exiting_ is set it stays set, so a further close request during the hang-up wait cannot
    // start the sequence a second time.
    event->ignore();
    if (exiting_) return;
    // Releasing the logger while a command waits for its reply would pull it from under
    // the command: the close runs when the command has ended.
    if (IsExchangeRunning()) {
        closeDeferred_ = true;
        return;
    }
    if (!ConfirmExit()) return;
    exiting_ = true;
    RunExitSequence();
    event->accept();
}

bool FrmMain::ConfirmExit()
{
    return MessageBox::Show(QStringLiteral("Do you want to exit ?"), MessageBox::Icon::Question,
                            MessageBox::Buttons::YesNo, MessageBox::ProgramTitle() + QStringLiteral(", Exit Program"),
                            2) == MessageBox::Answer::Yes;
}

void FrmMain::RunExitSequence()
{
    // Set before the first step so that code running during the shutdown can tell that the program
    // is ending. Failures of the steps are not reported, and the exit procedure runs regardless of
    // them.
    vars.bClosing = true;
    RunSteps({
        [&] { CloseLinkForExit(); },
        [&] {
            if (oFileData) oFileData->CloseFile();
        },
        [&] { connection_->WriteSettingsFile(); },
        [&] {
            tmrModem_.stop();
            tmrLGReadVal_.stop();
        },
        [&] { ReleaseObjects(); },
    });
    exitProcedure_();
}

void FrmMain::CloseLinkForExit()
{
    // If the port cannot be closed there is no link to end. Only a modem link needs the wait,
    // because its hang-up goes on after the click.
    if (!connection_->CanClosePort()) return;
    connection_->ClickPortButton(1);
    if (connection_->UsesModem()) WaitForHangUp();
}

void FrmMain::WaitForHangUp()
{
    // The modem timer hangs up and then disables "Close Port"; a modem that never
    // answers does not keep the program from ending.
    QElapsedTimer waited;
    // Checks about every 0.05 seconds until "Close Port" is disabled or HangUpWaitMs, 10 seconds,
    // has passed. On a timeout the modem timer is stopped first, so that it does not go on working
    // on the port that ShutDownLink then closes.
    waited.start();
    while (connection_->CanClosePort() && waited.elapsed() < HangUpWaitMs) mdlMain::Delay(0.05f);
    if (connection_->CanClosePort()) {
        tmrModem_.stop();
        ShutDownLink();
    }
}

void FrmMain::ReleaseObjects()
{
    // Users go before the objects they use: the full-screen graph, the password and clock dialogs
    // and the load dialog's ktObj are dropped before the file, the logger and the graph. Resetting
    // a shared pointer gives up only the window's share, so an object lives on while another
    // holder remains.
    fullScreen_.reset();
    passDialog_.reset();
    clockDialog_.reset();
    if (loadDialog_) loadDialog_->ktObj.reset();
    oFileData.reset();
    mLogger.reset();
    oGraph.reset();
}
