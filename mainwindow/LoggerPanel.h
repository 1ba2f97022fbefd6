#pragma once

#include "ConfigFile.h"
#include "LoggerStatus.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class FrmMain;
class QKeyEvent;
class QMenu;
class pq71Logger;

namespace Ui {
class LoggerPanel;
}

// The "Logger" tab: the logger's settings, its command buttons, the live reading and the
// status with the load folder. The command, monitor and load frames show only while a
// logger link is up.
class LoggerPanel : public QWidget {
    Q_OBJECT

public:
    // The record scale of the memory bar before any logger was shown: the capacity of a
    // four-bank logger.
    static constexpr double InitialRecordScale = 130528;

    LoggerPanel(FrmMain& window, QWidget* parent);
    ~LoggerPanel() override;

    // ---- what the window asks of the tab ----
    // The tab's frame while the tab is current.
    void ShowTab(bool show);
    // The command, monitor and load frames, shown while a logger link is up.
    void ShowCommandFrames(bool bVisible);
    // Load steps of the window: the height of the sampling-rate list, the first record
    // mode, the load folder, the "Read Interval" menu of the toolbar button.
    void SizeSamplingList();
    void ChooseFirstRecordMode();
    void SetLoadFolder(const QString& folder);
    // The load folder (txtLGPath), with a trailing "/".
    QString LoadFolder() const;
    void SetReadIntervalMenu(QMenu* menu);
    // Switches "Read Pi" off when it is on (its toggled handling stops the live read).
    void SwitchReadOff();
    // The buttons that follow the logger status: Set Time, Read Pi, Set Offset and Load
    // Data follow bEnabled; Start Record and Clear Data also need the status shown to
    // allow them.
    void EnableStatusCommands(bool bEnabled);
    // What the status on show allows; false while no status is shown.
    bool CanStartRecord() const { return shown_ && shown_->CanStartRecord(); }
    bool CanClearData() const { return shown_ && shown_->CanClearData(); }
    // The status reset: "Record Status", no counts, the bar grey at half the scale.
    void ClearStatus();
    // Whether the bar shows the recording colour.
    bool BarShowsRecording() const;

    // ---- what the logger commands ask of the tab ----
    bool ReadSwitchOn() const;
    // The focus to cmdLGConfig(index), or to the scale's maximum box.
    void FocusCommandButton(int index);
    void FocusScaleMax();
    // Send Config's tidy-up: the name clean-ups, the sampling-rate snap and the scale
    // clamps, as when each box is left.
    void TidySettings();
    QString LoggerNameText() const;
    QString ChannelNameText() const;
    QString ScaleMaxText() const;
    QString ScaleMinText() const;
    void SetRecordCountText(const QString& text);
    // The offset to write: the offset box read through its clean-up now.
    double OffsetForWrite();
    // The Set Offset button's busy mark (its tag "Writing").
    bool OffsetBusy() const;
    void SetOffsetBusy(bool busy);

    // ---- the live read ----
    // The value box ("Reading...", a value, "Error !").
    void ShowLiveValue(const QString& text);
    // The offset read: not while the user edits the box or holds an edit not yet sent.
    void ShowOffset(const QString& text);
    // Sets "Read Pi" without its toggled handling running twice.
    void SetReadSwitch(bool on);

signals:
    // "Read Pi" switched on or off (a click, Enter, or the program).
    void ReadSwitchToggled(bool on);

public:

    // ---- settings panel ----
    // Panel -> logger object: the eight settings, each read through its box's clean-up.
    void StoreLoggerSettings(pq71Logger& logger);
    // Logger object -> panel, then the status display; brings the tab forward.
    void ShowLoggerSettings(pq71Logger& logger);
    // Keeps the store interval within 2 seconds and 18 hours and, when it changed,
    // rebuilds the sampling-rate choices (dtpLGStore's focus loss runs it).
    void CheckStoreInterval();
    // Seconds from the picker's earliest time to its value.
    long StoreSpan() const;
    // The eight settings as the boxes show them, for the configuration-file manager, and
    // the manager's settings put into the boxes (no check runs).
    ConfigFile::Settings ConfigFields();
    void SetConfigFields(const ConfigFile::Settings& fields);

    // ---- status display ----
    // Reads the logger's state and fills the status area.
    void ShowLoggerStatus(pq71Logger& logger);
    // Draws a status.
    void DrawStatus(const LoggerStatus& status);
    // The capacity in records that the width of picLGRecords stands for.
    double RecordScale() const { return bar_.scale; }
    // The bar's width and the status text's left edge, in records of that scale.
    double BarWidth() const { return bar_.width; }
    double StatusLeft() const { return bar_.statusLeft; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The memory bar and the status text in picLGRecords, held in records of the scale
    // and laid out in pixels whenever the box changes size.
    struct RecordBar {
        double scale = InitialRecordScale;
        double width = InitialRecordScale / 2;
        double statusLeft = 0;
    };

    void InstallFilters();
    void ConnectCommands();
    // The folder buttons: choose the load folder, open it on the desktop.
    void ChooseLoadFolder();
    void OpenLoadFolder();
    // The sampling-rate choices of a store interval (the rate kept when it divides it).
    void BuildSamplingList(long span);
    // Key handlers of the store picker and the folder box; true when they took the key.
    bool OnStoreKey(const QKeyEvent& key);
    bool OnPathKey(const QKeyEvent& key);
    void ShowSamplingRate(bool bVisible);

    // The status reset's part of the bar: half the scale, the status text at the left.
    void ResetRecordBar();
    // Bar width of n records with the bar's left offset on both sides, never below 0.
    double BarWidthOf(double records) const;
    void PlaceRecordBar();

    FrmMain& window_;  // the shared state of the window
    std::unique_ptr<Ui::LoggerPanel> ui_;
    RecordBar bar_;
    // The status on show; none after a reset.
    std::optional<LoggerStatus> shown_;
    // The store interval for which the sampling-rate list was last built.
    long lLastStoreSpan_ = 0;
    // The offset box holds an edit that Set Offset has not sent yet.
    bool offsetEdited_ = false;
};
