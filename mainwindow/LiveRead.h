#pragma once

#include <QObject>
#include <array>

class FrmMain;
class LoggerPanel;
class QAction;
class QActionGroup;
class QTimer;

// The live read of the Logger tab: "Read Pi" on reads the logger's offset and channel
// value once ("Read Once") or every 1 to 10 seconds, and shows their sum. A read in
// flight is marked by the timer's tag "Reading"; a command that finds it waits and runs
// about 100 ms after it.
class LiveRead : public QObject {
    Q_OBJECT

public:
    static constexpr int LongestIntervalSeconds = 10;

    // The window's live-read timer, its "Read Pi" menu entry and the interval entries
    // ("Read Once", then "Every 1 Sec" to "Every 10 Sec").
    LiveRead(FrmMain& window, LoggerPanel& panel, QTimer& timer, QAction& readEntry, QAction& once,
             const std::array<QAction*, LongestIntervalSeconds>& everySeconds);

    // A read of the offset and the value; nothing while the Logger tab is not shown, the
    // "Logger" menu is locked, a read is in flight or (unless nested inside the exchange
    // of a command) another exchange runs.
    void Tick(bool nested = false);
    bool InFlight() const;
    // The timer running again after a command stopped it (never for "Read Once").
    void Resume();
    // The interval in seconds, 0 for "Read Once".
    int IntervalSeconds() const { return intervalSeconds_; }
    void ChooseInterval(int seconds);
    // The last value read successfully.
    double LastValue() const { return lastValue_; }

private:
    void Switched(bool on);
    void ReadOnce();

    FrmMain& window_;
    LoggerPanel& panel_;
    QTimer& timer_;
    QAction& readEntry_;
    QActionGroup* intervals_;
    QAction& once_;
    std::array<QAction*, LongestIntervalSeconds> everySeconds_;
    int intervalSeconds_ = 0;
    double lastValue_ = 0;
};
