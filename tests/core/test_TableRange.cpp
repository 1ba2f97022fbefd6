// The data table's rules without windows: normalising a range, the maximum and minimum
// with their hit rows, the time search, and the texts the table shows.
#include "TableRange.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <vector>

using TableRange::Range;

namespace {

// DateValue counts days, so a second is a fraction of one; Start + 90 * Second is 08:01:30.
constexpr double Second = 1.0 / DateValues::SecondsPerDay;
const DateValue Start = DateValues::FromDateTime(QDate(2024, 3, 1), QTime(8, 0, 0));

// Arrays of records 1..n with these values, one record a minute from Start (or at the
// given seconds after Start).
RecordArrays ArraysOf(const std::vector<float>& values, const std::vector<double>& seconds = {})
{
    // Record numbers index these arrays directly, so entry 0 of each is filler: values {1, 3} give
    // lRecords 2 and sValue[0] = {0, 1, 3}.
    RecordArrays r;
    r.lRecords = long(values.size());
    r.stTimeText.assign(values.size() + 1, QString());
    r.sValue.assign(1, std::vector<float>{0.0f});
    r.dTime.assign(1, 0.0);
    size_t i = 0;
    for (float v : values) {
        r.sValue[0].push_back(v);
        // Record n lies (n - 1) minutes after Start. A given list of seconds is indexed without a
        // check, so it needs at least as many entries as the values.
        r.dTime.push_back(Start + (seconds.empty() ? 60.0 * double(i) : seconds[i]) * Second);
        ++i;
    }
    return r;
}

struct NormaliseCase {
    long from, to, records;
    Range expected;
};

// googletest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type.
void PrintTo(const NormaliseCase& c, std::ostream* os)
{
    *os << c.from << ".." << c.to << " of " << c.records;
}

class Normalise : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(Normalise, SwapsAndClamps)
{
    const NormaliseCase& c = GetParam();
    const Range r = TableRange::Normalise(c.from, c.to, c.records);
    EXPECT_EQ(r.from, c.expected.from) << c.from << ".." << c.to << " of " << c.records;
    EXPECT_EQ(r.to, c.expected.to) << c.from << ".." << c.to << " of " << c.records;
}

// Reversed ends are swapped and each end is then held within 1..records, so 1200..1500 of 1000
// shrinks to the last record alone. With no records the result is {1, 0}, an end below its start,
// which stands for an empty range.
INSTANTIATE_TEST_SUITE_P(Table, Normalise,
                         ::testing::Values(NormaliseCase{500, 20, 1000, {20, 500}},
                                           NormaliseCase{0, 50, 1000, {1, 50}},
                                           NormaliseCase{10, 99999, 1000, {10, 1000}},
                                           NormaliseCase{99999, 10, 1000, {10, 1000}},
                                           NormaliseCase{7, 7, 1000, {7, 7}},
                                           NormaliseCase{1200, 1500, 1000, {1000, 1000}},
                                           NormaliseCase{0, 0, 1000, {1, 1}},
                                           NormaliseCase{-5, -3, 1000, {1, 1}},
                                           NormaliseCase{1, 1, 1, {1, 1}},
                                           NormaliseCase{3, 9, 0, {1, 0}}));

TEST(Normalise, NoRecordsIsEmpty)
{
    EXPECT_EQ(TableRange::Normalise(1, 5, 0).Rows(), 0);
    // ShownOf gets arrays that Measure never filled, and has to answer with a count of zero.
    const TableRange::Shown nothing = TableRange::ShownOf(RecordArrays{}, TableRange::Normalise(1, 5, 0));
    EXPECT_EQ(nothing.maxCount, 0);
}

struct MeasureCase {
    const char* name;
    std::vector<float> values;
    Range range;
    float maximum, minimum;
    std::vector<long> maxRows, minRows;  // table rows from 1
};

void PrintTo(const MeasureCase& c, std::ostream* os)
{
    *os << c.name;
}

class Measure : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(Measure, FindsExtremesAndEveryRowHoldingThem)
{
    const MeasureCase& c = GetParam();
    // Not const, because Measure writes its results into the arrays themselves; ShownOf reads them
    // back from there below.
    RecordArrays r = ArraysOf(c.values);
    TableRange::Measure(r, c.range);
    EXPECT_EQ(r.sngMax[0], c.maximum);
    EXPECT_EQ(r.sngMin[0], c.minimum);
    // These must stop the test on a mismatch: the comparisons below slice the hit lists by the
    // expected counts and could run past the end of a shorter list. The + 1 skips the unused entry
    // 0.
    ASSERT_EQ(r.lMaxCount[0], long(c.maxRows.size()));
    ASSERT_EQ(r.lMinCount[0], long(c.minRows.size()));
    EXPECT_EQ(std::vector<long>(r.lMaxRows[0].begin() + 1, r.lMaxRows[0].begin() + 1 + long(c.maxRows.size())),
              c.maxRows);
    EXPECT_EQ(std::vector<long>(r.lMinRows[0].begin() + 1, r.lMinRows[0].begin() + 1 + long(c.minRows.size())),
              c.minRows);
    const TableRange::Shown shown = TableRange::ShownOf(r, c.range);
    EXPECT_EQ(shown.range, c.range);
    EXPECT_EQ(shown.maximum, c.maximum);
    EXPECT_EQ(shown.minimum, c.minimum);
    EXPECT_EQ(shown.maxCount, long(c.maxRows.size()));
    EXPECT_EQ(shown.minCount, long(c.minRows.size()));
}

// LaterMaxResets runs through maxima 5, 6 and 7, and the rows noted for 5 and 6 must be forgotten,
// leaving row 4. In SubRange records 3..6 hold 2, 8, 2, 8, so the maximum sits in rows 2 and 4,
// which are records 4 and 6, and the 0 of record 1 does not count. Values are compared exactly:
// 1.0000001f is the next float above 1 and so a maximum of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, Measure,
    ::testing::Values(
        MeasureCase{"Repeated", {1, 3, 3, 2, 3}, {1, 5}, 3, 1, {2, 3, 5}, {1}},
        MeasureCase{"FirstIsBoth", {9, 1, 9}, {1, 3}, 9, 1, {1, 3}, {2}},
        MeasureCase{"LaterMaxResets", {5, 6, 5, 7, 4, 4}, {1, 6}, 7, 4, {4}, {5, 6}},
        // Rows count within the range, not from the file's first record.
        MeasureCase{"SubRange", {0, 7, 2, 8, 2, 8}, {3, 6}, 8, 2, {2, 4}, {1, 3}},
        MeasureCase{"Constant", {5, 5, 5}, {1, 3}, 5, 5, {1, 2, 3}, {1, 2, 3}},
        MeasureCase{"OneRecord", {4, 2.5f, 4}, {2, 2}, 2.5f, 2.5f, {1}, {1}},
        MeasureCase{"NegativeZeroEqualsZero", {0.0f, -0.0f, -1}, {1, 3}, 0, -1, {1, 2}, {3}},
        MeasureCase{"NearlyEqualSinglesDiffer", {1.0f, 1.0000001f, 1.0f}, {1, 3}, 1.0000001f, 1.0f, {2}, {1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Measure, KeepsEveryHitOfAWholeMemory)
{
    // Equal values make each record a hit for both extremes, so hit number n must be row n up to
    // the last one. A cap on the hit lists would show here; the sizes are one above the count for
    // entry 0.
    RecordArrays r;
    r.lRecords = 130528;
    r.stTimeText.resize(130529);
    r.dTime.resize(130529);
    r.sValue.assign(1, std::vector<float>(130529, 2.5f));
    TableRange::Measure(r, {1, 130528});
    EXPECT_EQ(r.lMaxCount[0], 130528);
    EXPECT_EQ(r.lMaxRows[0][130528], 130528);
    EXPECT_EQ(r.lMinRows[0][130528], 130528);
}

TEST(Measure, ArraysShorterThanTheirCountGiveNoStatistics)
{
    RecordArrays r = ArraysOf({1, 2, 3});
    // The count now claims ten records while the arrays hold three. Measure must give no hits at
    // all, neither reading past the arrays nor measuring just the three.
    r.lRecords = 10;
    EXPECT_EQ(TableRange::RecordsHeld(r), 3);
    TableRange::Measure(r, {1, 10});
    EXPECT_EQ(r.lMaxCount[0], 0);
    EXPECT_EQ(r.lMinCount[0], 0);
}

struct TimeCase {
    const char* name;
    // Above zero the record numbers are counted from the start time by this interval; zero or less
    // makes ForTimes search dTime.
    qint32 storeSeconds;
    double fromSeconds, toSeconds;  // after the start
    Range expected;
};

void PrintTo(const TimeCase& c, std::ostream* os)
{
    *os << c.name << " with " << c.storeSeconds << " s";
}

class ForTimes : public ::testing::TestWithParam<TimeCase> {};

// Records a minute apart, at 0, 60, ... 540 s: with a store interval of 60 s counted
// from the start, with none searched in the record times; both give the same records.
TEST_P(ForTimes, FromAtOrBeforeToAtOrAfter)
{
    const TimeCase& c = GetParam();
    const RecordArrays r = ArraysOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const Range got = TableRange::ForTimes(r, Start, c.storeSeconds, Start + c.fromSeconds * Second,
                                           Start + c.toSeconds * Second);
    EXPECT_EQ(got.from, c.expected.from);
    EXPECT_EQ(got.to, c.expected.to);
}

std::vector<TimeCase> TimeCases()
{
    // Record n lies at 60 * (n - 1) s, so 90 s falls between records 2 and 3: from takes the
    // earlier, to the later. For the same reason 180.6 s as an end gives record 5, while 180.0001
    // s still counts as record 4. The zero in the second column is replaced in the loop below.
    const TimeCase perInterval[] = {
        {"BetweenRecords", 0, 90, 90, {2, 3}},
        {"OnRecords", 0, 60, 120, {2, 3}},
        {"AtStart", 0, 0, 0, {1, 1}},
        {"AtLastRecord", 0, 540, 540, {10, 10}},
        // A date difference a hair short of a whole second is that second.
        {"JustShortOfARecord", 0, 120 - 1e-4, 180 - 1e-4, {3, 4}},
        {"JustPastARecord", 0, 120 + 1e-4, 180 + 1e-4, {3, 4}},
        {"HalfASecondPast", 0, 120.6, 180.6, {3, 5}},
    };
    std::vector<TimeCase> cases;
    for (qint32 store : {60, 0, -60}) {
        for (TimeCase c : perInterval) {
            c.storeSeconds = store;
            cases.push_back(c);
        }
    }
    // Counted by the interval the ends may lie beyond the file; the search stays inside.
    cases.push_back({"PastTheEndCounted", 60, 900, 900, {16, 16}});
    // Counted, 900 s gives 900 / 60 + 1 = 16 although only ten records exist, so a counted range
    // still needs Normalise; searched, it ends at record 10.
    cases.push_back({"PastTheEndSearched", 0, 900, 900, {10, 10}});
    cases.push_back({"BeforeTheStartSearched", 0, -100, -50, {1, 1}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, ForTimes, ::testing::ValuesIn(TimeCases()), [](const auto& info) {
    const qint32 s = info.param.storeSeconds;
    // googletest wants unique names made of letters, digits and underscores, so the interval's
    // sign is spelled out.
    return std::string(info.param.name) + (s > 0 ? "_Interval" : s == 0 ? "_NoInterval" : "_NegativeInterval");
});

TEST(ForTimes, SearchesUnevenRecordTimes)
{
    const RecordArrays r = ArraysOf({0, 1, 2, 3, 4}, {0, 10, 25, 25, 60});
    // From is the last record at or before its time, to the first at or after its own. For 25..25
    // two records share the time, so from is 4 and to is 3; callers must expect such a reversed
    // range, which Normalise puts in order.
    const struct {
        double from, to;
        Range expected;
    } cases[] = {{10, 25, {2, 3}}, {11, 26, {2, 5}}, {25, 25, {4, 3}}, {0, 60, {1, 5}}, {61, 90, {5, 5}}};
    for (const auto& c : cases) {
        const Range got = TableRange::ForTimes(r, Start, 0, Start + c.from * Second, Start + c.to * Second);
        EXPECT_EQ(got, c.expected) << c.from << ".." << c.to << " gave " << got.from << ".." << got.to;
    }
}

TEST(ForTimes, NoRecordsAndNoIntervalDoNotFail)
{
    const RecordArrays none;
    const Range got = TableRange::ForTimes(none, Start, 0, Start, Start + 60 * Second);
    // The raw range is left open; it only has to come out empty once normalised.
    EXPECT_EQ(TableRange::Normalise(got.from, got.to, 0).Rows(), 0);
}

TEST(PickerBounds, StartAfterStopStillInOrder)
{
    const TableRange::TimeBounds inOrder = TableRange::PickerBounds(Start, Start + 60 * Second);
    const TableRange::TimeBounds swapped = TableRange::PickerBounds(Start + 60 * Second, Start);
    EXPECT_EQ(inOrder.earliest, Start);
    EXPECT_EQ(swapped.earliest, Start);
    EXPECT_EQ(swapped.latest, Start + 60 * Second);
}

TEST(RecordNumberOf, Table)
{
    // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14. Reading skips leading blanks
    // and stops at the first character that does not fit, text without a number gives 0, and huge
    // values are held at 1e15.
    const struct {
        const char* text;
        long expected;
    } cases[] = {{"12", 12}, {"12.5", 12}, {"13.5", 14}, {"12.6", 13}, {"", 0}, {"abc", 0}, {" 7x", 7},
                 {"-3", -3}, {"1e3", 1000}, {"1e20", 1000000000000000L}};
    for (const auto& c : cases) EXPECT_EQ(TableRange::RecordNumberOf(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(DigitsOf, Table)
{
    const std::pair<long, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {999, 3}, {130528, 6}, {130560, 6}, {1000000, 7}};
    for (const auto& [records, digits] : cases) EXPECT_EQ(TableRange::DigitsOf(records), digits) << records;
}

TEST(StoreTimeText, Table)
{
    // Only the time of day is shown, so whole days fall away: 86405 - 86400 leaves 5 s, and -1
    // wraps to the last second of a day.
    const std::pair<qint32, const char*> cases[] = {{0, "00:00:00"},     {2, "00:00:02"},     {60, "00:01:00"},
                                                    {3661, "01:01:01"},  {43200, "12:00:00"}, {64800, "18:00:00"},
                                                    {86405, "00:00:05"}, {-1, "23:59:59"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TableRange::StoreTimeText(seconds), text) << seconds;
}

// Values carry "." and Latin digits whatever the locale writes.
TEST(ValueText, SameInEveryLocale)
{
    // The default locale belongs to the whole process, so it is put back at the end; otherwise
    // later tests would run under the last one of the list.
    const QLocale saved;
    // One decimal is always written and a second only if it is not zero after rounding: 9.999
    // rounds to 10.00 and shows as 10.0.
    const std::pair<float, const char*> cases[] = {{1.5f, "1.5"},  {2, "2.0"},     {1.234f, "1.23"},
                                                   {-0.5f, "-0.5"}, {9.999f, "10.0"}, {1234.5f, "1234.5"}};
    for (const char* locale : {"en_US", "de_DE", "ar_EG", "fa_IR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const auto& [value, text] : cases) EXPECT_EQ(TableRange::ValueText(value), text) << locale << " " << value;
    }
    QLocale::setDefault(saved);
}

}  // namespace
