#include "TableRange.h"

#include "LeadingNumber.h"
#include "mdlForm.h"

#include <algorithm>
#include <cmath>

namespace TableRange {

namespace {

// Beyond any record count or second count a file can have; keeps casts defined.
constexpr double LargeBound = 1e15;

long long WholeSecondsBetween(DateValue from, DateValue to)
{
    const double seconds = (to - from) * DateValues::SecondsPerDay;
    if (!std::isfinite(seconds)) return 0;
    return std::llround(std::clamp(seconds, -LargeBound, LargeBound));
}

// The first record in 1..n for which `after` holds, n + 1 when none; `after` turns
// from false to true along the records (times in order).
template <class Predicate>
long FirstRecordWhere(long n, Predicate after)
{
    long low = 1;
    long high = n + 1;
    while (low < high) {
        const long middle = low + (high - low) / 2;
        if (after(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

template <class T>
void EnsureSize(std::vector<T>& array, size_t size)
{
    if (array.size() < size) array.resize(size);
}

}  // namespace

long RecordsHeld(const RecordArrays& records)
{
    if (records.lRecords < 1 || records.sValue.empty()) return 0;
    const size_t held = std::min({records.stTimeText.size(), records.dTime.size(), records.sValue[0].size()});
    return held == 0 ? 0 : std::min<long>(records.lRecords, long(held - 1));
}

Range Normalise(long from, long to, long records)
{
    if (records < 1) return Range{1, 0};
    if (to < from) std::swap(from, to);
    if (from < 1) from = 1;
    if (to > records) to = records;
    if (to < from) from = to;
    // Both ends before the first record: the first record.
    if (to < 1) from = to = 1;
    return Range{from, to};
}

void Measure(RecordArrays& records, Range range)
{
    EnsureSize(records.sngMax, 1);
    EnsureSize(records.sngMin, 1);
    EnsureSize(records.lMaxCount, 1);
    EnsureSize(records.lMinCount, 1);
    EnsureSize(records.lMaxRows, 1);
    EnsureSize(records.lMinRows, 1);
    std::vector<long>& maxRows = records.lMaxRows[0];
    std::vector<long>& minRows = records.lMinRows[0];
    EnsureSize(maxRows, size_t(range.Rows()) + 1);
    EnsureSize(minRows, size_t(range.Rows()) + 1);

    records.lMaxCount[0] = 0;
    records.lMinCount[0] = 0;
    if (range.Rows() == 0 || range.to > RecordsHeld(records)) {
        records.sngMax[0] = records.sngMin[0] = 0;
        return;
    }
    const std::vector<float>& values = records.sValue[0];
    float maximum = values[size_t(range.from)];
    float minimum = maximum;
    long maxCount = 0;
    long minCount = 0;
    maxRows[1] = minRows[1] = 1;
    for (long i = range.from; i <= range.to; ++i) {
        const long row = i - range.from + 1;
        const float v = values[size_t(i)];
        if (v > maximum) {
            maximum = v;
            maxCount = 1;
            maxRows[1] = row;
        } else if (v == maximum) {
            maxRows[size_t(++maxCount)] = row;
        }
        if (v < minimum) {
            minimum = v;
            minCount = 1;
            minRows[1] = row;
        } else if (v == minimum) {
            minRows[size_t(++minCount)] = row;
        }
    }
    records.sngMax[0] = maximum;
    records.sngMin[0] = minimum;
    records.lMaxCount[0] = maxCount;
    records.lMinCount[0] = minCount;
}

Shown ShownOf(const RecordArrays& records, Range range)
{
    Shown shown{range};
    if (range.Rows() == 0 || records.sngMax.empty() || records.sngMin.empty() || records.lMaxCount.empty() ||
        records.lMinCount.empty())
        return shown;
    shown.maximum = records.sngMax[0];
    shown.minimum = records.sngMin[0];
    shown.maxCount = records.lMaxCount[0];
    shown.minCount = records.lMinCount[0];
    return shown;
}

Range ForTimes(const RecordArrays& records, DateValue startTime, qint32 storeSeconds, DateValue from, DateValue to)
{
    const long long a = WholeSecondsBetween(startTime, from);
    const long long b = WholeSecondsBetween(startTime, to);
    if (storeSeconds > 0) {
        const long long s = storeSeconds;
        return Range{long(a / s + 1), long(b / s + 1 + (b % s != 0 ? 1 : 0))};
    }
    // No interval to count by: the record times themselves.
    const long n = RecordsHeld(records);
    const auto secondsOf = [&](long i) { return WholeSecondsBetween(startTime, records.dTime[size_t(i)]); };
    const long firstAfterFrom = FirstRecordWhere(n, [&](long i) { return secondsOf(i) > a; });
    const long firstAtOrAfterTo = FirstRecordWhere(n, [&](long i) { return secondsOf(i) >= b; });
    return Range{std::max(firstAfterFrom - 1, 1L), std::min(firstAtOrAfterTo, std::max(n, 1L))};
}

TimeBounds PickerBounds(DateValue startTime, DateValue stopTime)
{
    return TimeBounds{std::min(startTime, stopTime), std::max(startTime, stopTime)};
}

long RecordNumberOf(QStringView text)
{
    const double whole = std::nearbyint(LeadingNumber(text));
    if (std::isnan(whole)) return 0;
    return long(std::clamp(whole, -LargeBound, LargeBound));
}

int DigitsOf(long records)
{
    int digits = 1;
    for (long rest = records / 10; rest > 0; rest /= 10) ++digits;
    return digits;
}

QString StoreTimeText(qint32 seconds)
{
    constexpr qint32 Day = 86400;
    const qint32 ofDay = ((seconds % Day) + Day) % Day;
    return QStringLiteral("%1:%2:%3")
        .arg(ofDay / 3600, 2, 10, QLatin1Char('0'))
        .arg(ofDay / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(ofDay % 60, 2, 10, QLatin1Char('0'));
}

QString ValueText(float value)
{
    return mdlForm::FormatNumber(value, ValuePattern);
}

}  // namespace TableRange
