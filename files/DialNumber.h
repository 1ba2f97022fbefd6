#pragma once

#include <QString>
#include <QStringView>

// The number a modem dials: the digits 0 to 9 of a text and nothing else, so neither a
// sign, a point nor an AT command character reaches "ATDT".
namespace DialNumber {

QString Digits(QStringView text);

}  // namespace DialNumber
