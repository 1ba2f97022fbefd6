#include "FrmMain.h"

#include "CalibratePanel.h"
#include "ConnectionPanel.h"
#include "ControlTag.h"
#include "DataGraphPanel.h"
#include "DataListPanel.h"
#include "DataTablePanel.h"
#include "DesktopLinks.h"
#include "FormMetrics.h"
#include "ImlTool.h"
#include "LeadingNumber.h"
#include "LoggerPanel.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "RecordLines.h"
#include "frmAbout.h"
#include "ktFileData.h"
#include "mdlMain.h"
#include "pq71Logger.h"
#include "ui_CalibratePanel.h"
#include "ui_ConnectionPanel.h"
#include "ui_DataGraphPanel.h"
#include "ui_DataListPanel.h"
#include "ui_DataTablePanel.h"
#include "ui_FrmMain.h"
#include "ui_LoggerPanel.h"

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
constexpr int ModemTimerMs = 200;
constexpr int WaitReadTimerMs = 100;
// The logger's reply timeout whenever no modem link is up.
constexpr long ClosedLinkTimeoutMs = 600;

// Status codes in labLGStatus's tag.
constexpr double StatusReadyToStart = 0;
constexpr double StatusRecordStop = 2;

// The battery label's text while no status is shown: a dash.
const QString NoBatteryText = QStringLiteral("\u2013");
const QString HelpDocument = QStringLiteral("Help/PQ71_Document.pdf");

QString DescriptionOf(const std::exception& failure)
{
    if (const auto* moduleError = dynamic_cast<const ModuleError*>(&failure)) return moduleError->Description();
    return QString::fromLocal8Bit(failure.what());
}

// Runs the steps in order; a failing step does not stop the ones after it. Gives the
// description of the last failure, "" when none failed.
QString RunSteps(std::initializer_list<std::function<void()>> steps)
{
    QString failure;
    for (const auto& step : steps) {
        try {
            step();
        } catch (const std::exception& e) {
            failure = DescriptionOf(e);
        } catch (...) {
            failure = QStringLiteral("Unknown failure");
        }
    }
    return failure;
}

template <class Panel>
Panel* AddPanel(FrmMain& window, QWidget* page)
{
    auto* panel = new Panel(window, page);
    page->layout()->addWidget(panel);
    return panel;
}

}  // namespace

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
    logger_->ui().tbrLGReadVal->setMenu(ui_->smuReadSet);
    ui_->smuLanguage->menuAction()->setVisible(false);
}

void FrmMain::ConnectCommands()
{
    connect(ui_->tabMain, &QTabWidget::currentChanged, this, &FrmMain::OnTabChanged);
    connect(ui_->smuExit, &QAction::triggered, this, &QWidget::close);
    connect(ui_->smuOpenPort, &QAction::triggered, connection_->ui().cmdPort_0, &QPushButton::click);
    connect(ui_->smuClosePort, &QAction::triggered, connection_->ui().cmdPort_1, &QPushButton::click);
    connect(ui_->smuDocument, &QAction::triggered, this,
            [this] { OpenHelpDocument(QCoreApplication::applicationDirPath()); });
    connect(ui_->smuAbout, &QAction::triggered, this, &FrmMain::ShowAboutBox);
    // "Configuration File" opens the configuration-file manager, "Print Setup" and
    // "Print" print the table or the graph; the logger entries run the logger commands.
    // Each comes with its own part of the program.
}

void FrmMain::ConnectToolbar()
{
    ui_->tbrConnect->setIcon(ImlTool::Image(QStringLiteral("Connect")));
    ui_->tbrDisconnect->setIcon(ImlTool::Image(QStringLiteral("Disconnect")));
    ui_->tbrConfig->setIcon(ImlTool::Image(QStringLiteral("Config")));
    ui_->tbrPrint->setIcon(ImlTool::Image(QStringLiteral("Print")));
    connect(ui_->tbrConnect, &QAction::triggered, this, [this](bool pressed) {
        OnToolbarPortButton(ui_->tbrConnect, connection_->ui().cmdPort_0, pressed);
    });
    connect(ui_->tbrDisconnect, &QAction::triggered, this, [this](bool pressed) {
        OnToolbarPortButton(ui_->tbrDisconnect, connection_->ui().cmdPort_1, pressed);
    });
    connect(ui_->tbrConfig, &QAction::triggered, ui_->smuConfigFile, &QAction::trigger);
    connect(ui_->tbrPrint, &QAction::triggered, ui_->smuPrintSet, &QAction::trigger);
}

void FrmMain::OnToolbarPortButton(QAction* button, QPushButton* portButton, bool pressed)
{
    // A pressed button stays pressed: the click only acts when it pressed the button.
    if (pressed)
        portButton->click();
    else
        button->setChecked(true);
}

// ---- load ----

void FrmMain::LoadWindow()
{
    const QString failure = RunSteps({
        [&] {
            setWindowTitle(MainCaption);
            ui_->smuDocument->setText(QStringLiteral("PQ71 Document"));
            ui_->smuAbout->setText(QStringLiteral("About PQ71"));
        },
        [&] { setCursor(Qt::WaitCursor); },
        [&] { Tabs().setTabVisible(TabCalibrate, false); },
        [&] {
            setFixedSize(TwipsToPixels(WidthTwips), TwipsToPixels(HeightTwips));
            if (const QScreen* screen = this->screen()) {
                const QRect area = screen->geometry();
                move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
            }
        },
        [&] { logger_->ui().cmbLGMode->setCurrentIndex(0); },
        [&] {
            logger_->SizeSamplingList();
            ArrangeControls();
        },
        [&] {
            ShowLoggerPanels(false);
            ShowConnectionState(false);
            EnableDataTabs(false);
            EnablePrintCommands(false);
        },
        [&] {
            connection_->RefreshPortList();
            connection_->PortBoxChanged();
        },
        [&] { SelectTab(TabConnection); },
        [&] { connection_->ReadSettingsFile(); },
        [&] {
            dataList_->ui().txtDLPath->setText(mdlMain::DataFolder);
            logger_->ui().txtLGPath->setText(mdlMain::DataFolder);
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
    if (!failure.isEmpty()) MessageBox::Show(failure, MessageBox::Icon::Critical);
}

void FrmMain::ArrangeControls()
{
    connection_->ArrangeControls();
    dataGraph_->ArrangeControls();
}

void FrmMain::CreateLogger()
{
    // The one logger object of the run; it sends through the window's port.
    mLogger = std::make_shared<pq71Logger>(&port_);
}

// ---- parts of the window ----

frmAbout& FrmMain::AboutBox()
{
    if (!aboutBox_) aboutBox_ = std::make_unique<frmAbout>(this);
    return *aboutBox_;
}

void FrmMain::UnloadAboutBox()
{
    aboutBox_.reset();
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

// ---- the data file on show ----

void FrmMain::ReadOpenedFile()
{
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
        for (QMenu* menu : {ui_->mnuFile, ui_->mnuConnection, ui_->mnuLogger, ui_->mnuHelp})
            menu->menuAction()->setEnabled(bEnabled);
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
    auto& l = logger_->ui();
    for (QWidget* frame : {static_cast<QWidget*>(l.fmeLGCmd), static_cast<QWidget*>(l.fmeLGMonitor),
                           static_cast<QWidget*>(l.fmeLGLoad)})
        frame->setVisible(bVisible);
    ClearLoggerStatus();
}

void FrmMain::EnableDataTabs(bool bEnabled)
{
    Tabs().setTabEnabled(TabDataTable, bEnabled);
    Tabs().setTabEnabled(TabDataGraph, bEnabled);
}

void FrmMain::EnableLoggerCommands(bool bEnabled)
{
    auto& l = logger_->ui();
    for (QAction* entry : {ui_->smuChangePass, ui_->smuSetTime, ui_->smuReadVal, ui_->smuLoadData,
                           ui_->smuRecoverData, ui_->smuModem})
        entry->setEnabled(bEnabled);
    for (QWidget* control : {static_cast<QWidget*>(l.cmdLGConfig_2), static_cast<QWidget*>(l.chkLGReadVal),
                             static_cast<QWidget*>(l.cmdLGOffset), static_cast<QWidget*>(l.cmdLoadData)})
        control->setEnabled(bEnabled);

    const double status = bEnabled ? LeadingNumber(TagOf(l.labLGStatus)) : -1;
    const bool canStart = bEnabled && status == StatusReadyToStart;
    const bool canClear = bEnabled && status == StatusRecordStop;
    ui_->smuRecord->setEnabled(canStart);
    l.cmdLGConfig_3->setEnabled(canStart);
    ui_->smuClearData->setEnabled(canClear);
    l.cmdLGConfig_5->setEnabled(canClear);
}

void FrmMain::ShowConnectionState(bool bOpen)
{
    auto& c = connection_->ui();
    for (QWidget* control : {static_cast<QWidget*>(c.cmbPort), static_cast<QWidget*>(c.cmdPort_0),
                             static_cast<QWidget*>(c.chkModem), static_cast<QWidget*>(c.fmeModem),
                             static_cast<QWidget*>(c.cmbBaud), static_cast<QWidget*>(c.txtPhone),
                             static_cast<QWidget*>(c.cmdPhone), static_cast<QWidget*>(c.chk57600)})
        control->setEnabled(!bOpen);
    ui_->smuOpenPort->setEnabled(!bOpen);
    ui_->smuClosePort->setEnabled(bOpen);
    c.cmdPort_1->setEnabled(bOpen);
    LoggerMenu().menuAction()->setEnabled(vars.iLinkState > 0 && bOpen);
    ui_->tbrConnect->setChecked(bOpen);
    ui_->tbrDisconnect->setChecked(!bOpen);
    if (logger_->ui().chkLGReadVal->isChecked()) logger_->ui().chkLGReadVal->setChecked(false);
    Tabs().setTabEnabled(TabCalibrate, bOpen);
}

void FrmMain::EnablePrintCommands(bool bEnabled)
{
    ui_->smuPrint->setEnabled(bEnabled);
    ui_->tbrPrint->setEnabled(bEnabled);
}

void FrmMain::ClearLoggerStatus()
{
    auto& l = logger_->ui();
    if (l.chkLGReadVal->isChecked()) l.chkLGReadVal->setChecked(false);
    QPalette bar = l.shpLGRecords->palette();
    bar.setColor(QPalette::Window, QColor(224, 224, 224));
    l.shpLGRecords->setPalette(bar);
    QPalette box = l.picLGRecords->palette();
    box.setColor(QPalette::Window, Qt::white);
    l.picLGRecords->setPalette(box);
    l.labLGStatus->setText(QStringLiteral("Record Status"));
    l.txtLGStart->clear();
    l.txtLGStop->clear();
    l.labLGBatt->setText(NoBatteryText);
    l.txtLGReadVal_0->setText(TagOf(l.txtLGReadVal_0));
    logger_->ResetRecordBar();
    l.txtLGNowRec->clear();
    l.txtLGTotalRec->clear();
    EnableLoggerCommands(false);
}

void FrmMain::ShutDownLink()
{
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
    if (index == Tabs().currentIndex())
        OnTabChanged(index);
    else
        Tabs().setCurrentIndex(index);
}

void FrmMain::OnTabChanged(int index)
{
    const int previous = currentTab_;
    currentTab_ = index;
    ShowTabPanels(previous, false);
    ShowTabPanels(index, true);
    ShowCaptionForTab(index);
}

void FrmMain::ShowTabPanels(int tab, bool show)
{
    switch (tab) {
    case TabConnection: {
        auto& c = connection_->ui();
        c.fmeCM->setVisible(show);
        if (show)
            SetDefaultButton(c.cmdPort_0);
        else if (defaultButton_ == c.cmdPort_0)
            SetDefaultButton(nullptr);
        c.cmdPort_1->setVisible(show);
        break;
    }
    case TabLogger:
        logger_->ui().fmeLG->setVisible(show);
        EnableConfigCommands(show);
        break;
    case TabDataList: {
        auto& d = dataList_->ui();
        d.fmeDL->setVisible(show);
        // A load into the listed folder left the list stale.
        if (show && mdlMain::DataFolder.isEmpty()) dataList_->ListDataFiles(d.txtDLPath->text());
        break;
    }
    case TabDataTable: {
        auto& t = dataTable_->ui();
        for (QWidget* panel : {static_cast<QWidget*>(t.picTBFile), static_cast<QWidget*>(t.tabTB),
                               static_cast<QWidget*>(t.fmeTBView)})
            panel->setVisible(show);
        EnablePrintCommands(show);
        break;
    }
    case TabDataGraph:
        dataGraph_->ui().fmeGP->setVisible(show);
        dataGraph_->ShowRangeEditor(false);
        EnablePrintCommands(show);
        break;
    case TabCalibrate:
        calibrate_->ui().tabCBAi->setVisible(show);
        calibrate_->ui().fmeCBBatt->setVisible(show);
        break;
    default:
        break;
    }
}

void FrmMain::ShowCaptionForTab(int tab)
{
    const bool loggerTabs = tab == TabConnection || tab == TabLogger;
    const QString& label = loggerTabs ? mdlMain::ConfigFileLabel : mdlMain::DataFileLabel;
    QString caption = MainCaption;
    if (!label.isEmpty())
        caption += (loggerTabs ? QStringLiteral(" | Config = ") : QStringLiteral(" | Data = ")) + label;
    setWindowTitle(caption);
    LoggerMenu().menuAction()->setEnabled(loggerTabs && vars.iLinkState > 0);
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
    QPushButton* target = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        target = defaultButton_;
    else if (event->key() == Qt::Key_Escape)
        target = cancelButton_;
    if (target && target->isVisible() && target->isEnabled()) {
        target->click();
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

// ---- logger exchanges ----

FrmMain::LoggerExchange::LoggerExchange(FrmMain& window) : window_(&window)
{
    ++window.exchanges_;
}

FrmMain::LoggerExchange::~LoggerExchange()
{
    if (window_) window_->EndExchange();
}

void FrmMain::EndExchange()
{
    if (--exchanges_ > 0 || !closeDeferred_) return;
    closeDeferred_ = false;
    // Once the command has unwound completely.
    QTimer::singleShot(0, this, &QWidget::close);
}

// ---- closing ----

void FrmMain::SetExitProcedure(std::function<void()> exitProcedure)
{
    exitProcedure_ = std::move(exitProcedure);
}

void FrmMain::closeEvent(QCloseEvent* event)
{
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
    vars.bClosing = true;
    RunSteps({
        [&] { CloseLinkForExit(); },
        // The data file on show is closed here with the data-file object.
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
    QPushButton* closeButton = connection_->ui().cmdPort_1;
    if (!closeButton->isEnabled()) return;
    closeButton->click();
    if (connection_->ui().chkModem->isChecked()) WaitForHangUp();
}

void FrmMain::WaitForHangUp()
{
    // The modem timer hangs up and then disables "Close Port"; a modem that never
    // answers does not keep the program from ending.
    const QPushButton* closeButton = connection_->ui().cmdPort_1;
    QElapsedTimer waited;
    waited.start();
    while (closeButton->isEnabled() && waited.elapsed() < HangUpWaitMs) mdlMain::Delay(0.05f);
    if (closeButton->isEnabled()) {
        tmrModem_.stop();
        ShutDownLink();
    }
}

void FrmMain::ReleaseObjects()
{
    // The load dialog's reference to the logger is cleared here with the load dialog.
    oFileData.reset();
    mLogger.reset();
    oGraph.reset();
}
