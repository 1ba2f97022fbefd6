/*
 * Turns the logger's answers into the texts, colours and bar lengths of the status area. Read
 * collects the facts from the logger, and Of computes the status from those facts alone, so it can
 * be run without a logger. Of works in a fixed order: state and caption first, then capacity and
 * scale, then the counts, which may alter all of these, and last the values derived from the final
 * counts.
 */
#include "LoggerStatus.h"

#include "mdlForm.h"
#include "mdlMain.h"
#include "pq71Logger.h"

#include <algorithm>
#include <cmath>

namespace {

const QString NoCount = QStringLiteral("--");
const QString Unknown = QStringLiteral("Unknown");

QString TimeText(DateValue value)
{
    return mdlMain::FormatDateTimeText(value, 2);
}

// A fraction as a percentage with one or two decimals and " %".
QString PercentText(double fraction)
{
    return mdlForm::FormatDouble(fraction * 100.0, QStringLiteral("0.0#")) + QStringLiteral(" %");
}

QString CountText(double count)
{
    return QString::number(static_cast<qint64>(count));
}

// Ready wins when both flags are set. It leaves barColor empty, so the bar keeps its colour.
void SetState(LoggerStatus& s, const LoggerStatus::Facts& f)
{
    using State = LoggerStatus::State;
    if (f.ready) {
        s.state = State::ReadyToStart;
        s.caption = QStringLiteral("Ready to Start");
        s.boxColor = LoggerStatus::ReadyBox;
    } else if (f.recording) {
        s.state = State::Recording;
        s.caption = QStringLiteral("Recording");
        s.barColor = LoggerStatus::RecordingBar;
        s.boxColor = LoggerStatus::RecordingBox;
    } else {
        s.state = State::RecordStop;
        s.caption = QStringLiteral("Record Stop");
        s.barColor = LoggerStatus::StoppedBar;
        s.boxColor = LoggerStatus::StoppedBox;
    }
}

// Needs caption, capacity and scale already set, because it appends to the first and adjusts the
// others. In mode 1 the count comes from lastRecord instead of recordCount.
void SetKnownCounts(LoggerStatus& s, const LoggerStatus::Facts& f)
{
    double n = f.recordCount;
    if (f.recordMode == 1) {
        if (f.rolled) {
            s.caption += QStringLiteral(" (Fulled)");
            if (f.recording) s.capacity -= 1;
        }
        n = f.lastRecord;
    }
    s.records = n;
    // A capacity of 0 (nothing known) leaves the scale as it was.
    if (s.capacity > 0) s.scale = s.capacity;
    s.countText = CountText(n);
    s.barRecords = std::min(n, s.capacity);
    // The first record falls on the start time itself, hence n - 1: with a store time of 10
    // seconds, record 4 is 30 seconds after the start.
    s.latestText = n > 0 ? TimeText(DateValues::AddSeconds(f.startTime, f.storeTime * (n - 1))) : NoCount;
}

void SetUnknownCounts(LoggerStatus& s)
{
    s.caption = Unknown;
    // One more than half, so that Of places the status text inside the bar: a capacity of 100
    // gives 51, which is above 50.
    s.records = s.capacity / 2 + 1;
    s.barAtHalf = true;
    s.barRecords = s.scale / 2;
    s.latestText = Unknown;
    s.countText = NoCount;
}

}  // namespace

LoggerStatus::Facts LoggerStatus::Read(pq71Logger& logger)
{
    Facts f;
    f.recording = logger.ReadRecordEnabled();
    f.startTime = logger.StartTime();
    f.ready = logger.IsReady();
    f.fullRecord = static_cast<double>(logger.FullRecord());
    f.dataValid = logger.DataValid();
    f.recordMode = logger.RecordMode();
    f.rolled = logger.Rolled();
    f.recordCount = static_cast<double>(logger.RecordCount());
    f.lastRecord = logger.LastRecord();
    f.storeTime = static_cast<double>(logger.StoreTime());
    f.percentBatt = logger.PercentBatt();
    return f;
}

LoggerStatus LoggerStatus::Of(const Facts& f, double previousScale)
{
    LoggerStatus s;
    s.startText = TimeText(f.startTime);
    SetState(s, f);
    s.capacity = f.fullRecord;
    s.scale = previousScale;
    if (f.dataValid)
        SetKnownCounts(s, f);
    else
        SetUnknownCounts(s);
    // Taken after the counts, since a rolled memory that is recording has lowered capacity by one.
    const double full = s.capacity;
    s.statusMargin = std::floor(full / 50);
    s.statusInsideBar = s.records > full / 2;
    s.totalText = CountText(full);
    // A logger whose capacity is not known has no share to show.
    s.memoryUsedTip = QStringLiteral("Memory used  ") +
                      (full <= 0 ? NoCount : PercentText(s.records >= full ? 1.0 : s.records / full));
    s.batteryText = PercentText(f.percentBatt);
    return s;
}
