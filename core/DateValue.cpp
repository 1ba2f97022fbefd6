#include "DateValue.h"

#include <cmath>

namespace {

// Julian day number of 30 December 1899 (a constant, so no start-up order matters).
constexpr qint64 EpochJulianDay = 2415019;

}  // namespace

namespace DateValues {

DateValue FromDateTime(const QDate& date, const QTime& time)
{
    const double days = static_cast<double>(date.toJulianDay() - EpochJulianDay);
    const double seconds = time.isValid() ? time.msecsSinceStartOfDay() / 1000.0 : 0.0;
    return days + seconds / SecondsPerDay;
}

DateValue FromDateTime(const QDateTime& dateTime)
{
    return FromDateTime(dateTime.date(), dateTime.time());
}

DayAndTime Split(DateValue value)
{
    // Whole seconds from the epoch; the time of day counts forward from midnight.
    const double totalSeconds = std::nearbyint(value * SecondsPerDay);
    const qint64 secs = static_cast<qint64>(totalSeconds);
    qint64 day = secs / 86400;
    qint64 rest = secs % 86400;
    if (rest < 0) { rest += 86400; --day; }
    return {QDate::fromJulianDay(EpochJulianDay + day), QTime(0, 0).addSecs(static_cast<int>(rest))};
}

QDateTime ToDateTime(DateValue value)
{
    const DayAndTime split = Split(value);
    return QDateTime(split.date, split.time);
}

DateValue AddSeconds(DateValue value, double seconds)
{
    return value + seconds / SecondsPerDay;
}

}  // namespace DateValues
