/*
 * Keeps a store interval within its limits and matches typed sampling rates to the ones an
 * interval allows.
 */
#include "StoreInterval.h"

#include "LeadingNumber.h"
#include "mdlForm.h"

#include <cmath>

namespace StoreInterval {

namespace {

// The leading number of a text rounded half to even, as a whole-number reader takes it.
double WholeNumber(const QString& text)
{
    return std::nearbyint(LeadingNumber(text));
}

}  // namespace

qint32 Clamp(qint32 seconds)
{
    if (seconds >= Longest) return Longest;
    if (seconds < Shortest) return Shortest;
    return seconds;
}

SamplingList BuildSamplingList(qint32 span, const QString& typedRate)
{
    SamplingList list{mdlForm::ListDivisors(span), QString()};
    double rate = WholeNumber(typedRate);
    if (rate <= 0) rate = span;
    // A span of 60 keeps a typed 12, but 7 leaves a remainder and gives "". Comparing with span
    // first keeps the cast within qint32.
    if (rate <= span && span % static_cast<qint32>(rate) == 0) list.text = QString::number(qint32(rate));
    return list;
}

int SnapSamplingRate(const QStringList& items, const QString& typedRate)
{
    if (items.isEmpty()) return -1;
    const double typed = WholeNumber(typedRate);
    // Searching from the end finds the largest fitting entry only while the list ascends: in 1, 2,
    // 5, 10 a typed 7 gives index 2.
    for (qsizetype i = items.size() - 1; i >= 1; --i) {
        if (LeadingNumber(items[i]) <= typed) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace StoreInterval
