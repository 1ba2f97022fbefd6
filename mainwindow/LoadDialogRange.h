#pragma once

#include "DateValue.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The rules of the load dialog's record range, without widgets: the time of a record of
// the range, the step keys and the clamps of the two record boxes, the check of OK and
// the percentage of the progress bar. Dialog record r stands for logger record
// dBegin + r - 1.
namespace LoadDialogRange {

// The time of dialog record r.
DateValue RecordTime(DateValue startTime, double dBegin, double r, long storeSeconds);
// FormatDateTimeText with two blanks, or "Unknown" for the date of an unset clock.
QString TimeText(DateValue time);
// The time text of a record box: its record's time, or "Out of Length" outside 1 to count.
QString RecordTimeText(const QString& boxText, double count, DateValue startTime, double dBegin, long storeSeconds);

enum class StepKey { Up, Down, PageUp, PageDown };

// The text of a record box after a step key (Shift alone or no modifier), then held
// within the other box and the record count.
QString StepText(const QString& boxText, StepKey key, bool shift, bool isStart, const QString& startText,
                 const QString& stopText, double count);

// The texts of the boxes when they lose the focus.
QString LeaveStartText(const QString& startText, const QString& stopText);
QString LeaveStopText(const QString& stopText, const QString& startText, double count);

// 1 <= start <= stop <= count, as OK requires.
bool IsRangeOffered(const QString& startText, const QString& stopText, double count);

// The bar's percentage of a progress value (halves to even); none when max equals min.
std::optional<int> Percent(qint32 value, qint32 min, qint32 max);

// The decimal text of a whole record number.
QString NumberText(double n);

}  // namespace LoadDialogRange
