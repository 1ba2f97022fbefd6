/*
 * Filters character by character; digits of other scripts are dropped too.
 */
#include "DialNumber.h"

namespace DialNumber {

QString Digits(QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') digits += c;
    return digits;
}

}  // namespace DialNumber
