/*
 * Works out what the load dialog's two record boxes may hold and which times belong to them. The
 * functions take the box texts and the record count as arguments and return new text, so the
 * caller keeps the state. Texts are turned into numbers through NumberOf, and corrected numbers go
 * back through NumberText. Stepping and leaving a box clamp the value, while IsRangeOffered only
 * tests it.
 */
#include "LoadDialogRange.h"

#include "LeadingNumber.h"
#include "mdlMain.h"

#include <cmath>

namespace LoadDialogRange {

namespace {

double NumberOf(const QString& text)
{
    return LeadingNumber(text);
}

}  // namespace

QString NumberText(double n)
{
    // In the default rounding mode halves go to the even number, so 2.5 gives "2" and 3.5 gives
    // "4".
    return QString::number(static_cast<qint64>(std::nearbyint(n)));
}

DateValue RecordTime(DateValue startTime, double dBegin, double r, long storeSeconds)
{
    // Both numbers count from 1, hence the 2. With dBegin 101, r 5 and 60 seconds per record, (5 +
    // 101 - 2) * 60 = 6240 seconds after the start.
    return DateValues::AddSeconds(startTime, (r + dBegin - 2.0) * double(storeSeconds));
}

QString TimeText(DateValue time)
{
    static const DateValue unsetClock = mdlMain::ParseDateTimeText(QStringLiteral("30/11/1999"));
    if (time == unsetClock) return QStringLiteral("Unknown");
    return mdlMain::FormatDateTimeText(time, 2);
}

QString RecordTimeText(const QString& boxText, double count, DateValue startTime, double dBegin, long storeSeconds)
{
    const double r = NumberOf(boxText);
    if (r < 1 || r > count) return QStringLiteral("Out of Length");
    DateValue time = RecordTime(startTime, dBegin, r, storeSeconds);
    return mdlMain::FormatDateTimeText(time, 2);
}

QString StepText(const QString& boxText, StepKey key, bool shift, bool isStart, const QString& startText,
                 const QString& stopText, double count)
{
    const double value = NumberOf(boxText);
    double n = value;
    switch (key) {
    case StepKey::Up:
        n = value + (shift ? 100 : 1);
        break;
    case StepKey::Down:
        n = value - (shift ? 100 : 1);
        break;
    case StepKey::PageUp:
        n = shift ? count : value + 10000;
        break;
    case StepKey::PageDown:
        n = shift ? 1 : value - 10000;
        break;
    }
    // The other box is checked before the count, and its text is returned as it stands. Start at
    // 95 with Shift+Up becomes 195; with stop at 150 the result is "150".
    if (isStart && n > NumberOf(stopText)) return stopText;
    if (n > count) return NumberText(count);
    // The same for the stop box: 500 with PageDown becomes -9500, and a start of 20 brings it back
    // to "20".
    if (!isStart && n < NumberOf(startText)) return startText;
    if (n < 1) return QStringLiteral("1");
    return NumberText(n);
}

QString LeaveStartText(const QString& startText, const QString& stopText)
{
    QString text = startText;
    if (NumberOf(text) < 1) text = QStringLiteral("1");
    // The stop text has the last word, even over the lower limit of 1 applied before.
    if (NumberOf(text) > NumberOf(stopText)) text = NumberText(NumberOf(stopText));
    return text;
}

QString LeaveStopText(const QString& stopText, const QString& startText, double count)
{
    QString text = stopText;
    if (NumberOf(text) < NumberOf(startText)) text = NumberText(NumberOf(startText));
    // The count is applied last and wins: stop 10, start 50 and count 40 give first 50, then 40.
    if (NumberOf(text) > count) text = NumberText(count);
    return text;
}

bool IsRangeOffered(const QString& startText, const QString& stopText, double count)
{
    const double s = NumberOf(startText);
    const double e = NumberOf(stopText);
    // The floor comparisons refuse fractions, so a start of 2.5 is not offered even when it lies
    // in the range.
    return s >= 1 && s <= e && e <= count && s == std::floor(s) && e == std::floor(e);
}

std::optional<int> Percent(qint32 value, qint32 min, qint32 max)
{
    // An empty span would divide by zero. Otherwise 1 of 0 to 8 is 12.5 and gives 12, while 3 of 8
    // is 37.5 and gives 38.
    if (max == min) return std::nullopt;
    return int(std::nearbyint(double(value - min) / double(max - min) * 100.0));
}

}  // namespace LoadDialogRange
