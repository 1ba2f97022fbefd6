#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// A date value: whole days since 30 December 1899, the time of day as the fraction.
using DateValue = double;

namespace DateValues {

inline constexpr double SecondsPerDay = 86400.0;

// The date value of a calendar day and time of day.
DateValue FromDateTime(const QDate& date, const QTime& time = QTime(0, 0));
DateValue FromDateTime(const QDateTime& dateTime);

// The calendar day and time of a date value, to the nearest second.
QDateTime ToDateTime(DateValue value);

// The same without a time zone (and without its cost).
struct DayAndTime {
    QDate date;
    QTime time;
};
DayAndTime Split(DateValue value);

// The value moved by a number of seconds (may be large: no overflow).
DateValue AddSeconds(DateValue value, double seconds);

}  // namespace DateValues
