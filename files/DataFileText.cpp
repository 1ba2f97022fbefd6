/*
 * Converts single fields between values and the bytes of a data file. The Write... functions put
 * their characters at a caller's pointer and return the new end without a closing NUL, so calls
 * can be chained; Number and DateTime wrap them with a local buffer. The parsers trim blanks,
 * check the form and the range, and set their output only on success. Nothing here keeps state
 * between calls.
 */
#include "DataFileText.h"

#include <charconv>
#include <cmath>

namespace DataFileText {

namespace {

// 1/1/100 and 31/12/9999 23:59:59 as date values.
constexpr double FirstDate = -657434.0;
// The last whole second of the day, 86399 of 86400, so rounding cannot carry a clamped value into
// the year 10000.
constexpr double LastDate = 2958465.0 + 86399.0 / DateValues::SecondsPerDay;
// Days from 1/1/1970 back to the date values' day 0, 30/12/1899.
constexpr qint64 EpochFrom1970 = -25569;

struct CivilDate {
    qint64 year;
    int month;
    int day;
};

// The Gregorian date of a day counted from 1/1/1970 (H. Hinnant's civil_from_days).
CivilDate civilFromDays(qint64 z)
{
    // Moves day 0 to 1 March of year 0, which puts a leap day at the end of its counted year. For
    // 1/1/1970 (0): z = 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, giving day 1, month 1
    // and year 369 + 1600 + 1 = 1970.
    z += 719468;
    // An era is 400 years, or 146097 days. The subtraction for negative days makes the division
    // round down instead of toward zero, which keeps doe from 0 to 146096.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the year counted from March, so they belong to the next calendar
    // year.
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Takes 0 to 99; zero still gives one digit.
char* writeUnpadded(char* out, int v)
{
    if (v >= 10) *out++ = static_cast<char>('0' + v / 10);
    *out++ = static_cast<char>('0' + v % 10);
    return out;
}

char* writeTwoDigits(char* out, int v)
{
    *out++ = static_cast<char>('0' + v / 10);
    *out++ = static_cast<char>('0' + v % 10);
    return out;
}

// Takes 0 to 9999 and pads with zeros: year 100 becomes "0100".
char* writeFourDigits(char* out, int v)
{
    out = writeTwoDigits(out, v / 100);
    return writeTwoDigits(out, v % 100);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Removes spaces and tabs only; a CR or LF stays and makes the parsers fail.
QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front())) text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back())) text.chop(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when the whole text is one decimal number: sign, digits, one ".", an exponent.
bool isDecimalNumber(QByteArrayView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(s[i])) { ++i; ++digits; }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) { ++i; ++digits; }
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." does not.
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        qsizetype expDigits = 0;
        while (i < n && isDigit(s[i])) { ++i; ++expDigits; }
        if (expDigits == 0) return false;
    }
    return i == n;
}

// A run of one to nine digits and nothing else.
bool parseDigits(QByteArrayView s, int* value)
{
    // Nine digits reach 999999999 at most, which fits an int, so the sum below cannot overflow.
    if (s.isEmpty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (!isDigit(c)) return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

}  // namespace

char* WriteNumber(char* out, float value)
{
    // Covers negative zero too, which to_chars would write as "-0".
    if (value == 0.0f) {
        *out++ = '0';
        return out;
    }
    // The longest finite result has 13 characters, such as "-1.234568e+07", so it fits
    // MaxNumberChars and the error code is not looked at.
    const auto result = std::to_chars(out, out + MaxNumberChars, value,
                                      std::chars_format::general, 7);
    for (char* p = out; p != result.ptr; ++p) {
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    }
    return result.ptr;
}

QByteArray Number(float value)
{
    char buffer[MaxNumberChars];
    return QByteArray(buffer, WriteNumber(buffer, value) - buffer);
}

char* WriteDateTime(char* out, DateValue value)
{
    double v = value;
    if (!(v >= FirstDate)) v = FirstDate;  // NaN too
    if (v > LastDate) v = LastDate;
    // Rounds the whole value before it is split, so that a carry runs through minutes, hours and
    // the date.
    const qint64 totalSeconds = static_cast<qint64>(std::nearbyint(v * DateValues::SecondsPerDay));
    qint64 day = totalSeconds / 86400;
    qint64 second = totalSeconds % 86400;
    // Division truncates toward zero, so a time before day 0 leaves a negative rest. For -0.25 the
    // total is -21600, which becomes second 64800 of day -1: "29/12/1899,18:00:00".
    if (second < 0) {
        second += 86400;
        --day;
    }
    const CivilDate date = civilFromDays(day + EpochFrom1970);
    out = writeUnpadded(out, date.day);
    *out++ = '/';
    out = writeUnpadded(out, date.month);
    *out++ = '/';
    out = writeFourDigits(out, static_cast<int>(date.year));
    *out++ = ',';
    const int s = static_cast<int>(second);
    out = writeUnpadded(out, s / 3600);
    *out++ = ':';
    out = writeTwoDigits(out, s / 60 % 60);
    *out++ = ':';
    return writeTwoDigits(out, s % 60);
}

QByteArray DateTime(DateValue value)
{
    char buffer[MaxDateTimeChars];
    return QByteArray(buffer, WriteDateTime(buffer, value) - buffer);
}

QByteArray Interval(qint32 seconds)
{
    // The second modulo brings negative input into the day: -1 gives 86399, "23:59:59", and 86400
    // gives "00:00:00".
    const int s = (seconds % 86400 + 86400) % 86400;
    char buffer[8];
    char* p = writeTwoDigits(buffer, s / 3600);
    *p++ = ':';
    p = writeTwoDigits(p, s / 60 % 60);
    *p++ = ':';
    p = writeTwoDigits(p, s % 60);
    return QByteArray(buffer, p - buffer);
}

bool ParseInterval(QByteArrayView text, qint32* seconds)
{
    text = trimmed(text);
    const qsizetype first = text.indexOf(':');
    if (first < 0) return false;
    // This position counts from behind the first colon. In "1:02:03" first is 1 and second is 2,
    // so the seconds start at 1 + 2 + 2 = 5. A third colon ends up in the seconds part and fails
    // there.
    const qsizetype second = text.sliced(first + 1).indexOf(':');
    if (second < 0) return false;
    int h = 0, m = 0, s = 0;
    if (!parseDigits(text.first(first), &h)
        || !parseDigits(text.sliced(first + 1, second), &m)
        || !parseDigits(text.sliced(first + 2 + second), &s)) {
        return false;
    }
    if (h > 23 || m > 59 || s > 59) return false;
    *seconds = h * 3600 + m * 60 + s;
    return true;
}

bool ParseWhole(QByteArrayView text, qint64 min, qint64 max, qint64* value)
{
    text = trimmed(text);
    // Also keeps out "inf" and "nan", which from_chars would accept.
    if (!isDecimalNumber(text)) return false;
    // from_chars takes a leading minus but no plus.
    if (text.front() == '+') text = text.sliced(1);
    double v = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), v);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    // Rounding comes before the range check: with max 10, "10.4" is accepted as 10.
    v = std::nearbyint(v);
    if (!(v >= static_cast<double>(min) && v <= static_cast<double>(max))) return false;
    *value = static_cast<qint64>(v);
    return true;
}

QByteArray TextField(const QString& text)
{
    QByteArray bytes = text.toLatin1();
    for (char& c : bytes) {
        if (c == ',' || c == '\r' || c == '\n') c = ' ';
    }
    return bytes;
}

}  // namespace DataFileText
