#pragma once

#include "LoggerCommandTable.h"
#include "RecordArrays.h"
#include "mscPort.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTabWidget;

class ConnectionPanel;
class LoggerPanel;
class DataListPanel;
class DataTablePanel;
class DataGraphPanel;
class CalibratePanel;
class frmAbout;
class frmPass;
class frmSetTime;
class LiveRead;
class LoggerCommands;
class pq71Config;
class frmLoad;
class PrintCommands;
class ktGraphSet;
class pq71FullScreen;

// The objects the window owns whose classes live in the logger, files and graph
// libraries. The window holds them by shared pointer, which needs only these
// declarations; the dialogs that borrow the logger while they are open share it.
class pq71Logger;
class ktFileData;
class ktGraph;

namespace Ui {
class FrmMain;
}

// The program's main window and the coordinator of its tabs: it owns the serial-port
// control, the logger object, the data file on show with its record arrays and the graph
// engine of the graph tab, keeps the link state, and enables its menus, toolbar, tabs
// and panels by state. Each tab's content is a panel of its own that reaches the shared
// state through this window.
class FrmMain : public QMainWindow {
    Q_OBJECT

public:
    // The tabs of tabMain.
    enum Tab { TabConnection = 0, TabLogger, TabDataList, TabDataTable, TabDataGraph, TabCalibrate };

    static inline const QString MainCaption = QStringLiteral("Tovak PQ71 Datalogger");
    // How long the exit waits for a modem to hang up before it closes the port itself.
    static constexpr int HangUpWaitMs = 10000;

    // Loads the window (hidden): builds it, runs the load sequence and shows one box
    // when a step of it failed.
    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    // ---- window-level state ----
    struct LinkVariables {
        bool bClosing = false;  // the user confirmed the exit
        int iLinkState = 0;     // 0 none, 1 direct, 2 plain modem, 3 GSM modem
        int iDialState = 0;     // 0 idle, 1 plain modem, 2 GSM modem
        int iPendingCmd = 0;    // held logger command 1 to 7, 0 none
    };
    LinkVariables vars;

    // ---- owned objects ----
    mscPort& Port() { return port_; }
    std::shared_ptr<pq71Logger>& Logger() { return mLogger; }
    std::shared_ptr<ktFileData>& FileData() { return oFileData; }
    std::shared_ptr<ktGraph>& Graph() { return oGraph; }
    RecordArrays& Records() { return records_; }
    // Fills the record arrays from the data file just opened (oFileData).
    void ReadOpenedFile();
    frmAbout& AboutBox();
    // The load dialog, loaded on first use and kept until the end of the program; it
    // follows the logger's download progress.
    frmLoad& LoadDialog();
    void UnloadLoadDialog();
    // Unloads the About box (the end of the program).
    void UnloadAboutBox();
    // The configuration-file manager, loaded on first use (start-up loads it) and kept until
    // the end of the program.
    pq71Config& ConfigManager();
    void UnloadConfigManager();
    // The graph settings dialog, loaded on first use (start-up loads it) and kept until
    // the end of the program.
    ktGraphSet& GraphSettings();
    void UnloadGraphSettings();
    // The full-screen graph, loaded on first use (start-up loads it); each showing draws
    // the file on show anew and hands its view back to CopyGraph.
    pq71FullScreen& FullScreen();

    QTimer& ModemTimer() { return tmrModem_; }
    QTimer& ReadValueTimer() { return tmrLGReadVal_; }
    QTimer& WaitReadTimer() { return tmrLGWaitRead_; }

    ConnectionPanel& Connection() { return *connection_; }
    LoggerPanel& LoggerTab() { return *logger_; }
    DataListPanel& DataList() { return *dataList_; }
    DataTablePanel& DataTable() { return *dataTable_; }
    DataGraphPanel& DataGraph() { return *dataGraph_; }
    CalibratePanel& Calibrate() { return *calibrate_; }
    QTabWidget& Tabs();
    QWidget& TabArea();
    // "Print" and "Print Setup", with the program's printer.
    PrintCommands& Printing() { return *printing_; }
    QMenu& LoggerMenu();

    // ---- state procedures ----
    // Toolbar, tab set and the four top menus (a logger command locks them).
    void EnableMainControls(bool bEnabled);
    // "Configuration File" menu entry and toolbar button.
    void EnableConfigCommands(bool bEnabled);
    // The Logger tab's command, monitor and load frames; then the status is cleared.
    void ShowLoggerPanels(bool bVisible);
    // Whether the "Data Table" and "Data Graph" tabs can be chosen.
    void EnableDataTabs(bool bEnabled);
    // The logger commands that depend on the logger's status (labLGStatus's tag).
    void EnableLoggerCommands(bool bEnabled);
    // The connection controls for an open or a closed port.
    void ShowConnectionState(bool bOpen);
    // "Print" menu entry and toolbar button.
    void EnablePrintCommands(bool bEnabled);
    // Resets the logger status display and disables the status-dependent commands.
    // Switching "Read Pi" off runs its toggled handling (the live read stops).
    void ClearLoggerStatus();
    // Shuts the logger link down: tag "0", port closed, no link, panels and controls of
    // the closed state.
    void ShutDownLink();

    // Makes a tab current; choosing the current tab runs the tab switch again.
    void SelectTab(int index);
    int CurrentTab() const { return currentTab_; }
    // The caption of the current tab, with the configuration or data file label.
    void ShowCaption() { ShowCaptionForTab(currentTab_); }
    // The button that Enter clicks and the one that Escape clicks (nullptr: none).
    void SetDefaultButton(QPushButton* button);
    void SetCancelButton(QPushButton* button);
    QPushButton* DefaultButton() const { return defaultButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

    // ---- the Logger tab's settings and status ----
    // For the logger object: panel to object (before Send Config), object to panel with
    // the status, the status alone. A failed exchange reaches the calling command.
    void StoreLoggerSettings();
    void ShowLoggerSettings();
    void ShowLoggerStatus();

    // ---- the logger commands ----
    // Runs a command of the "Logger" menu or the Logger tab inside the command frame.
    void RunLoggerCommand(LoggerCommand command);
    // The password gate: true when the logger has no password or the right one was
    // typed; false when the dialog was cancelled. A failed exchange raises its error.
    bool CheckLoggerPassword();
    // Stops the live-read timer; with a read in flight, holds the command (iPendingCmd)
    // and gives its code, else 0.
    int DeferLoggerCommand(int code);
    // The password dialog, loaded at start-up; each use starts with Reset().
    frmPass& PasswordDialog();
    // Set Real Time's clock dialog, shown modally for a logger ready to start or not.
    void ShowClockDialog(bool bReady);
    // The clock dialog, loaded at start-up.
    frmSetTime& ClockDialog();

    // ---- the live read ----
    bool IsLiveReadInFlight() const;
    // The live-read timer again after a command stopped it ("Read Pi" still on).
    void ResumeLiveRead();
    // One live read (Set Offset runs one inside its own exchange: nested).
    void LiveReadTick(bool nested = true);
    LiveRead& LiveReading() { return *liveRead_; }

    // ---- a logger exchange in progress ----
    // Held by every command that talks to the logger (and by the live read) for its
    // whole run: while one is held the window does not close; a close asked for meanwhile
    // runs once the last one has ended.
    class LoggerExchange {
    public:
        explicit LoggerExchange(FrmMain& window);
        ~LoggerExchange();
        LoggerExchange(const LoggerExchange&) = delete;
        LoggerExchange& operator=(const LoggerExchange&) = delete;

    private:
        QPointer<FrmMain> window_;
    };
    bool IsExchangeRunning() const { return exchanges_ > 0; }

    // ---- commands of the window ----
    // Opens "Help/PQ71_Document.pdf" in the given folder with the desktop's viewer; says
    // so in a box when the file is missing or nothing opens it.
    void OpenHelpDocument(const QString& programFolder);
    void ShowAboutBox();
    // "Configuration File": the manager shown over the Logger tab's settings, then the
    // tab's store-interval check for the interval it may have set.
    void OpenConfigManager();
    // What the full-screen graph hands back when it closes: the graph tab shows records
    // aFrom to aTo with the file's settings.
    void CopyGraph(qint32 aFrom, qint32 aTo);

    // What closing runs last (the program's end); tests put their own in its place.
    void SetExitProcedure(std::function<void()> exitProcedure);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildPanels();
    void ConnectCommands();
    void ConnectToolbar();
    void LoadWindow();
    void ArrangeControls();
    void CreateLogger();
    void OnTabChanged(int index);
    void ShowTabPanels(int tab, bool show);
    void ShowCaptionForTab(int tab);
    void OnToolbarPortButton(QAction* button, int portButton, bool pressed);

    bool ConfirmExit();
    void RunExitSequence();
    void CloseLinkForExit();
    void WaitForHangUp();
    void ReleaseObjects();
    void EndExchange();
    // The "Logger" menu is enabled on the Connection and Logger tabs while a logger link
    // is up.
    bool LoggerMenuAllowed() const;
    void ConnectLoggerCommands();
    void RunHeldCommand();

    std::unique_ptr<Ui::FrmMain> ui_;
    ConnectionPanel* connection_ = nullptr;
    LoggerPanel* logger_ = nullptr;
    DataListPanel* dataList_ = nullptr;
    DataTablePanel* dataTable_ = nullptr;
    DataGraphPanel* dataGraph_ = nullptr;
    CalibratePanel* calibrate_ = nullptr;
    std::unique_ptr<frmAbout> aboutBox_;
    std::unique_ptr<frmPass> passDialog_;
    std::unique_ptr<LoggerCommands> commands_;
    std::unique_ptr<PrintCommands> printing_;
    LiveRead* liveRead_ = nullptr;
    std::unique_ptr<pq71Config> configManager_;
    std::unique_ptr<frmLoad> loadDialog_;
    std::unique_ptr<frmSetTime> clockDialog_;
    std::unique_ptr<ktGraphSet> graphSettings_;
    std::unique_ptr<pq71FullScreen> fullScreen_;

    mscPort port_;
    std::shared_ptr<pq71Logger> mLogger;
    std::shared_ptr<ktFileData> oFileData;
    std::shared_ptr<ktGraph> oGraph;
    RecordArrays records_;

    QTimer tmrModem_;
    QTimer tmrLGReadVal_;
    QTimer tmrLGWaitRead_;

    int currentTab_ = TabConnection;
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;

    int exchanges_ = 0;
    bool closeDeferred_ = false;
    bool exiting_ = false;
    std::function<void()> exitProcedure_;
};
