#pragma once

#include "DateValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// The field forms of a data file. Every form uses "." "/" ":" whatever the locale, and
// works on the file's single-byte text.
namespace DataFileText {

// Room that one Write... call below may need.
inline constexpr int MaxNumberChars = 16;
inline constexpr int MaxDateTimeChars = 20;

// A single-precision value with at most seven significant digits, trailing zeros
// dropped, exponent form ("1E-05", "1.234568E+07") below 1E-04 and from 1E+07 on.
// Zero of either sign is "0".
char* WriteNumber(char* out, float value);
QByteArray Number(float value);

// "d/M/yyyy,H:mm:ss" of a date value rounded to the nearest second (a date and a time
// field). Values outside 1/1/100 to 31/12/9999 are taken at that range's ends.
char* WriteDateTime(char* out, DateValue value);
QByteArray DateTime(DateValue value);

// A store interval in seconds as "HH:mm:ss" (counted within one day).
QByteArray Interval(qint32 seconds);
// The seconds of an "H:mm:ss" text; false when the text is no time of day.
bool ParseInterval(QByteArrayView text, qint32* seconds);

// A whole-number field: a decimal number (blanks around it allowed) rounded half to even
// and within [min, max]; false when the field is empty, not a number or out of range.
bool ParseWhole(QByteArrayView text, qint64 min, qint64 max, qint64* value);

// A text field as written: Latin-1, with "," CR and LF written as blanks so that the
// field cannot split the line.
QByteArray TextField(const QString& text);

}  // namespace DataFileText
