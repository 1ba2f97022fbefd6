#pragma once

#include "ChannelScale.h"
#include "DateValue.h"
#include "RecordArrays.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

// The rules of the data table without widgets: which records a range covers, the
// maximum and minimum of a range with the rows that hold them, and which records a time
// range covers.
namespace TableRange {

// The hit lists show at most this many entries each (every hit is still coloured).
inline constexpr long HitListLimit = 100;

// A range of record numbers, both counted from 1. Empty when to < from.
struct Range {
    long from = 1;
    long to = 0;
    long Rows() const { return to >= from ? to - from + 1 : 0; }
    bool operator==(const Range&) const = default;
};

// The records the arrays really hold: lRecords, or fewer when an array is shorter.
long RecordsHeld(const RecordArrays& records);

// A range as the table shows it: reversed ends swapped, then clamped to 1..records;
// with no records it is empty.
Range Normalise(long from, long to, long records);

// Fills the table statistics of channel 0 (sngMax, sngMin, their counts and hit rows,
// rows counted from 1 within the range) over a normalised, non-empty range. The
// comparisons are in single precision; the first record counts as a hit of both.
void Measure(RecordArrays& records, Range range);

// What the table shows, as printing takes it: the range and channel 0's maximum and
// minimum over it with the number of records holding each.
struct Shown {
    Range range;
    float maximum = 0;
    float minimum = 0;
    long maxCount = 0;
    long minCount = 0;
};
// The statistics Measure left in the arrays, for the range it measured.
Shown ShownOf(const RecordArrays& records, Range range);

// The record shown in a row (from 1) of the range.
inline long RecordOfRow(Range range, long row)
{
    return range.from + row - 1;
}

// The records a time range covers: from the record at or before `from` to the record at
// or after `to`. With a store interval the records are counted from the file's start
// time (whole seconds, rounded to the nearest); without one (0 or less) the record times
// are searched. Not normalised: the caller shows the result through Normalise.
Range ForTimes(const RecordArrays& records, DateValue startTime, qint32 storeSeconds, DateValue from,
               DateValue to);

// The earliest and latest time a file's pickers offer: its start and stop time, in
// order even when the file's header has them the wrong way round.
struct TimeBounds {
    DateValue earliest = 0;
    DateValue latest = 0;
};
TimeBounds PickerBounds(DateValue startTime, DateValue stopTime);

// A record number typed into a box: the leading number, taken to the nearest whole
// number (halves to even); values beyond any record count are held at a large bound.
long RecordNumberOf(QStringView text);

// Digits of a record count: the most a record box takes.
int DigitsOf(long records);

// A store interval in seconds as "HH:mm:ss" (a time of day: whole days wrap).
QString StoreTimeText(qint32 seconds);

// A value, maximum or minimum as the table shows it ("0.0#", "." as the point).
QString ValueText(float value);

}  // namespace TableRange
