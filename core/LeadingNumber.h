#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The leading-number parse that every reader of a number in a text uses: blanks, tabs
// and line feeds are skipped wherever they stand; the number is the longest run from the
// start that forms a decimal number (sign, digits, one ".", an exponent), or after the
// prefix "&H" a run of hexadecimal digits. A text without such a run gives 0.
double LeadingNumber(QStringView text);
double LeadingNumber(const QByteArray& text);

// The leading number as a single-precision value; 0 when no single-precision number
// holds it ("1E999", "1E39"), as for a text without a number.
float LeadingSingle(QStringView text);
float LeadingSingle(const QByteArray& text);

// The value of the longest run of hexadecimal digits at the start of the text (blanks
// skipped as above), read as an unsigned number. More than eight digits keep the last
// eight, as a 32-bit register would.
quint32 LeadingHexNumber(QStringView text);
quint32 LeadingHexNumber(const QByteArray& text);
