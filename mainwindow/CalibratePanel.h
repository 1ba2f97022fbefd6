#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class FrmMain;
class QLineEdit;
class pq71Logger;

namespace Ui {
class CalibratePanel;
}

// The "Calibrate" tab, a workshop panel that the window keeps hidden: raw counts, the
// calibration counts, the scale, the battery and the version stamp of a blank logger.
// Each command runs one logger exchange at a time, behind the panel's busy mark (the
// tag of fmeCBBatt) and only while no other exchange of the window runs.
class CalibratePanel : public QWidget {
    Q_OBJECT

public:
    CalibratePanel(FrmMain& window, QWidget* parent);
    ~CalibratePanel() override;

    // The channel tab set and the battery frame while the tab is current.
    void ShowTab(bool show);

    // The panel's eight commands (channel 0), as their buttons run them.
    void ReadAd();
    void CheckZeroToTen();
    void ReadBattery();
    void ReadCount(int index);   // 0: the count for 10 bar, 1: for 0 bar
    void WriteCount(int index);  // the last count read with Read A/D
    void WriteVersion();
    void ReadScale();
    void WriteScale();

    // The busy mark: "" when idle, "Reading" or "Writing" while a command runs.
    QString BusyMark() const;

    // The pressure of a raw count on the scale max to min between the counts at 10 bar
    // and at 0 bar; equal counts fail as the logger's live value does.
    static double PressureOf(long raw, int count10Bar, int count0Bar, double max, double min);
    // The battery label for a raw battery count.
    static QString BatteryText(long count);

private:
    using Command = std::function<void(pq71Logger&)>;
    using Failure = std::function<void(const QString& description)>;
    // Runs a command under the busy mark and a logger exchange; a failure goes to
    // onFailure with its description. Nothing runs while the panel or the link is busy.
    void Run(const QString& mark, const Command& command, const Failure& onFailure);
    void InstallFilters();
    void ConnectCommands();
    QLineEdit* CountBox(int index) const;
    // Stops recording before a write; says so once the write has run.
    bool StopRecording(pq71Logger& logger);
    void SayRecordingStopped();

    FrmMain& window_;
    std::unique_ptr<Ui::CalibratePanel> ui_;
    // The count of the last Read A/D that succeeded; none after a failed one.
    std::optional<long> lastAdCount_;
};
