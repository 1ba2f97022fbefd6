#pragma once

#include "DateValue.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QDateTimeEdit;
class QKeyEvent;
class pq71Logger;

namespace Ui {
class frmSetTime;
}

// The clock dialog: the computer's clock and the logger's, both advancing once a second;
// when the logger is ready to record (set mode) the logger's clock is set to a picked
// moment (Set Up) or to the computer's time (Synchronize). Failures show in the status
// bar only. One clock exchange at a time: a tick during one returns at once, Set Up and
// Synchronize are refused meanwhile, and a close asked for then happens once it returns.
class frmSetTime : public QDialog {
    Q_OBJECT

public:
    // The first and last moment both pickers take.
    static DateValue EarliestTime();
    static DateValue LatestTime();
    // Ticks between two readings of the logger's clock; after a failed reading.
    static constexpr int TicksPerReading = 15;
    static constexpr int TicksAfterFailure = 3;
    // Ticks a status message stays.
    static constexpr int StatusTicks = 2;

    explicit frmSetTime(QWidget* parent = nullptr);
    ~frmSetTime() override;

    // The logger and the mode (set mode when bReady).
    void Setup(std::shared_ptr<pq71Logger> ktLogger, bool bReady);
    std::shared_ptr<pq71Logger> pq71Obj;  // released when the dialog closes

    // The moment that Set Up writes for a picked one: a second later, at most LatestTime.
    static DateValue SetUpTime(DateValue picked);

public slots:
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Activate();
    void Tick();
    void SetUp();
    void Synchronize();
    // Writes a moment to the logger's clock, the controls off meanwhile.
    void WriteClock(const std::function<DateValue()>& moment);
    // Runs one clock exchange; false when one runs already or the exchange failed (its
    // description then shows in the status bar).
    bool Exchange(const std::function<void(pq71Logger&)>& exchange);
    void EnableClockControls(bool enabled);
    void ShowComputerTime();
    void ShowLoggerTime();
    void ShowStatus(const QString& text);
    bool ComputerKey(const QKeyEvent& key);
    bool LoggerKey(QKeyEvent& key);
    void Release();

    std::unique_ptr<Ui::frmSetTime> ui_;
    QTimer tmrScan;
    QTimer tmrWait;
    bool setMode_ = false;
    bool editing_ = false;
    bool busy_ = false;          // a clock exchange runs
    bool closeAsked_ = false;    // closing waits for it
    int countdown_ = 0;          // ticks to the next reading of the logger's clock
    int statusCountdown_ = 0;
    DateValue loggerTime_ = 0.0;
};
