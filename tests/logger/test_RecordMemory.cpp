// The record memory without a port: a range mapped onto blocks of the banks, the record
// a position holds on a rolled memory, and the decoding of counts into values and times.
#include "RecordMemory.h"
#include "mdlMain.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace RecordMemory;
using LoggerCodecs::BankPointers;

namespace {

constexpr BankPointers Starts{1024, 0, 0, 0};
constexpr BankPointers AllFull{65520, 65520, 65520, 65520};
constexpr qint64 FullBytes = 261056;

struct PlanCase {
    const char* name;
    BankPointers ends;
    qint64 startByte;
    qint64 stopByte;
    bool wrap;
    RangeFault fault;
    std::vector<MemoryBlock> blocks;
};

void PrintTo(const PlanCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<PlanCase> planCases()
{
    return {
        // Records 1 to 2000 of a bank 0 filled to 5024: seven full blocks and one of 416.
        {"TwoThousandRecords", {5024, 0, 0, 0}, 0, 4000, false, RangeFault::None,
         {{0, 1024, 512}, {0, 1536, 512}, {0, 2048, 512}, {0, 2560, 512}, {0, 3072, 512}, {0, 3584, 512},
          {0, 4096, 512}, {0, 4608, 416}}},
        // A short block ends at 32768 and the next starts there.
        {"CrossesTheMiddleOfABank", {0x9000, 0, 0, 0}, 31644, 31944, false, RangeFault::None,
         {{0, 32668, 100}, {0, 32768, 200}}},
        {"EndsAtTheMiddle", {0x9000, 0, 0, 0}, 31744 - 600, 31744, false, RangeFault::None,
         {{0, 32168, 512}, {0, 32680, 88}}},
        {"SpansTheEndOfABank", AllFull, 64492, 64502, false, RangeFault::None, {{0, 65516, 4}, {1, 0, 6}}},
        {"StartsInBankTwo", {65520, 65520, 65520, 0}, 64496 + 65520 + 10, 64496 + 65520 + 1010, false,
         RangeFault::None, {{2, 10, 512}, {2, 522, 488}}},
        // A rolled memory read round: to the end of the data, then on from its start.
        {"RolledRangeInTwoPasses", {3072, 0, 0, 0}, 1000, 2048 + 200, true, RangeFault::None,
         {{0, 2024, 512}, {0, 2536, 512}, {0, 3048, 24}, {0, 1024, 200}}},
        {"RolledRangeWithoutWrap", {3072, 0, 0, 0}, 10, 20, true, RangeFault::None, {{0, 1034, 10}}},
        {"WholeRolledMemoryFromTheMiddle", {3072, 0, 0, 0}, 1024, 1024 + 2048, true, RangeFault::None,
         {{0, 2048, 512}, {0, 2560, 512}, {0, 1024, 512}, {0, 1536, 512}}},

        {"EveryBankEmpty", Starts, 0, 2, false, RangeFault::NoData, {}},
        // Ends below the bank start (max pointers never read) hold no data.
        {"EndsNeverRead", {0, 0, 0, 0}, 0, 2, true, RangeFault::NoData, {}},
        {"PastTheData", {5024, 0, 0, 0}, 0, 4002, false, RangeFault::PastData, {}},
        {"StartsPastTheData", {5024, 0, 0, 0}, 4000, 4002, false, RangeFault::PastData, {}},
        {"RolledStartPastTheData", {3072, 0, 0, 0}, 2048, 2050, true, RangeFault::PastData, {}},
        {"RolledRangeLongerThanTheMemory", {3072, 0, 0, 0}, 2, 2048 + 4, true, RangeFault::PastData, {}},
        {"FirstRecordZero", {5024, 0, 0, 0}, -2, 2, false, RangeFault::NotARange, {}},
        {"LastBeforeFirst", {5024, 0, 0, 0}, 10, 8, false, RangeFault::NotARange, {}},
    };
}

class Plan : public ::testing::TestWithParam<PlanCase> {};

}  // namespace

TEST_P(Plan, MapsTheRangeOntoBlocks)
{
    const PlanCase& c = GetParam();
    const BlockPlan plan = PlanBlocks(Starts, c.ends, c.startByte, c.stopByte, c.wrap);
    EXPECT_EQ(plan.fault, c.fault);
    EXPECT_EQ(plan.blocks, c.blocks);
}

INSTANTIATE_TEST_SUITE_P(Ranges, Plan, ::testing::ValuesIn(planCases()),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Every block within its bank's data, at most 512 bytes, on one side of 32768.
void ExpectWellFormed(const std::vector<MemoryBlock>& blocks)
{
    for (const MemoryBlock& b : blocks) {
        EXPECT_GT(b.count, 0);
        EXPECT_LE(b.count, BlockBytes);
        EXPECT_GE(b.address, Starts[b.bank]);
        EXPECT_LE(b.address + b.count, 65520);
        EXPECT_EQ(b.address < HalfBank, b.address + b.count <= HalfBank) << b.bank << " " << b.address;
    }
}

qint64 BytesOf(const std::vector<MemoryBlock>& blocks)
{
    qint64 bytes = 0;
    for (const MemoryBlock& b : blocks) bytes += b.count;
    return bytes;
}

}  // namespace

TEST(PlanBlocks, FullMemoryIs510Blocks)
{
    const BlockPlan plan = PlanBlocks(Starts, AllFull, 0, FullBytes, false);
    ASSERT_EQ(plan.fault, RangeFault::None);
    EXPECT_EQ(plan.dataBytes, FullBytes);
    EXPECT_EQ(plan.blocks.size(), 510u);
    EXPECT_EQ(BytesOf(plan.blocks), FullBytes);
    ExpectWellFormed(plan.blocks);
    EXPECT_EQ(plan.blocks.front(), (MemoryBlock{0, 1024, 512}));
    EXPECT_EQ(plan.blocks.back(), (MemoryBlock{3, 65024, 496}));
    EXPECT_EQ(NominalBlockCount(1, 130528, 2), 510);
}

// All bank ends at 65520, write position 1000 records, records 1001 to 131528.
TEST(PlanBlocks, RolledFullMemoryFromTheWritePosition)
{
    const BlockPlan plan = PlanBlocks(Starts, AllFull, 2000, 2 * 131528, true);
    ASSERT_EQ(plan.fault, RangeFault::None);
    ExpectWellFormed(plan.blocks);
    EXPECT_EQ(BytesOf(plan.blocks), FullBytes);
    EXPECT_EQ(plan.blocks.front(), (MemoryBlock{0, 3024, 512}));
    // The first pass ends with bank 3, the second reads bank 0 from 1024 to 3024.
    const auto second = std::find(plan.blocks.begin(), plan.blocks.end(), MemoryBlock{0, 1024, 512});
    ASSERT_NE(second, plan.blocks.end());
    EXPECT_EQ(*(second - 1), (MemoryBlock{3, 65024, 496}));
    EXPECT_EQ(std::vector<MemoryBlock>(second, plan.blocks.end()),
              (std::vector<MemoryBlock>{{0, 1024, 512}, {0, 1536, 512}, {0, 2048, 512}, {0, 2560, 464}}));
}

TEST(PlanBlocks, NominalCountOfTheProgress)
{
    EXPECT_EQ(NominalBlockCount(1, 2000, 2), 8);
    EXPECT_EQ(NominalBlockCount(1, 1, 2), 1);
    EXPECT_EQ(NominalBlockCount(1, 256, 2), 1);
    EXPECT_EQ(NominalBlockCount(1, 257, 2), 2);
    EXPECT_EQ(NominalBlockCount(1001, 131528, 2), 510);
}

// ---- the record at a position of a rolled memory ----

namespace {

struct HeldCase {
    qint64 position;
    qint64 lastRecord;
    qint64 fullRecord;
    qint64 record;
};

}  // namespace

TEST(RecordNumberAt, FindsTheRecordTheLoggerWroteThere)
{
    const HeldCase cases[] = {
        {1000, 131528, 130528, 1000},      // the write position: the oldest record
        {130527, 131528, 130528, 130527},  // the last position, written in the previous lap
        {0, 131528, 130528, 130528},       // the newest lap starts at position 0
        {999, 131528, 130528, 131527},     // the newest record, just before the write position
        {0, 261056, 130528, 130528},       // two laps exactly: the write position is 0
        {5, 100, 130528, 5},               // never went round
        {5, 100, 0, 5},
    };
    for (const HeldCase& c : cases) {
        EXPECT_EQ(RecordNumberAt(c.position, c.lastRecord, c.fullRecord), c.record)
            << c.position << " of " << c.lastRecord;
    }
}

// ---- decoding ----

namespace {

struct ValueCase {
    const char* name;
    float scaleMax;
    float scaleMin;
    int count10Bar;
    int count0Bar;
    float offset;
    quint16 raw;
    float value;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class Values : public ::testing::TestWithParam<ValueCase> {};

}  // namespace

TEST_P(Values, DecodeOnTheScale)
{
    const ValueCase& c = GetParam();
    Decoding d;
    d.scaleMax = c.scaleMax;
    d.scaleMin = c.scaleMin;
    d.count10Bar = c.count10Bar;
    d.count0Bar = c.count0Bar;
    d.offset = c.offset;
    const float value = RecordValue(d, c.raw);
    EXPECT_EQ(value, c.value);
    EXPECT_FALSE(std::signbit(value) && value == 0.0f) << "minus zero";
}

INSTANTIATE_TEST_SUITE_P(
    Counts, Values,
    ::testing::Values(ValueCase{"AtZeroBar", 10, 0, 0x0E66, 0x0199, 0, 0x0199, 0.0f},
                      ValueCase{"AtTenBar", 10, 0, 0x0E66, 0x0199, 0, 0x0E66, 10.0f},
                      ValueCase{"AtZeroBarWithOffset", 10, 0, 0x0E66, 0x0199, 0.25f, 0x0199, 0.25f},
                      ValueCase{"AtTenBarWithOffset", 10, 0, 0x0E66, 0x0199, -1.5f, 0x0E66, 8.5f},
                      ValueCase{"Halfway", 10, 0, 0x0E66, 0x0199, 0, 0x07FF, 5.0f},
                      ValueCase{"NegativeScale", 7.5f, -2.5f, 0x0E66, 0x0199, 0, 0x0199, -2.5f},
                      ValueCase{"BelowZeroBar", 10, 0, 3000, 1000, 0, 998, -0.01f},
                      ValueCase{"RoundsToTwoDecimals", 10, 0, 3000, 0, 0, 1000, 3.33f},
                      ValueCase{"RoundsUp", 10, 0, 3000, 0, 0, 2, 0.01f},
                      ValueCase{"MinusZeroIsZero", 10, 0, 4000, 1000, 0, 999, 0.0f},
                      ValueCase{"HighCountIsUnsigned", 10, 0, 0xFFFF, 0, 0, 0xFFFF, 10.0f},
                      ValueCase{"CountsTheOtherWayRound", 10, 0, 0x0199, 0x0E66, 0, 0x0199, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeAll, TakesEachCountHighByteFirstAndCoversEveryRecord)
{
    Decoding d;
    d.scaleMax = 65535;
    d.scaleMin = 0;
    d.count10Bar = 0xFFFF;
    d.count0Bar = 0;
    QByteArray data;
    const int count = 2500;  // more than one chunk
    for (int i = 0; i < count; ++i) {
        const quint16 raw = quint16(i * 7 + 0x0100);
        data.append(char(raw >> 8)).append(char(raw & 0xFF));
    }
    RecordTimes times{1.0, 2.0, 3.0};
    RecordValues values{{9.0f}, {9.0f}};
    qsizetype covered = 0;
    DecodeAll(data, d, times, values, [&](qsizetype from, qsizetype to) {
        EXPECT_EQ(from, covered);
        EXPECT_GT(to, from);
        covered = to;
    });
    EXPECT_EQ(covered, count);
    ASSERT_EQ(times.size(), size_t(count));
    ASSERT_EQ(values.size(), 1u);
    ASSERT_EQ(values[0].size(), size_t(count));
    for (int i = 0; i < count; ++i) ASSERT_EQ(values[0][size_t(i)], float(i * 7 + 0x0100)) << i;
}

// Times are whole seconds after the first, without overflow for long store times.
TEST(RecordTime, IsTheFirstTimePlusWholeStoreIntervals)
{
    const DateValue first = mdlMain::ParseDateTimeText(QStringLiteral("15/3/2008 12:00:00"));
    const qint64 firstSecond = std::llround(first * 86400.0);
    Decoding d;
    d.firstTime = first;
    struct Step {
        qint64 storeTime;
        qint64 record;
    };
    for (const Step s : {Step{2, 1}, Step{2, 130527}, Step{21600, 130527}, Step{64800, 130527}, Step{7, 99991}}) {
        d.storeTime = s.storeTime;
        const DateValue t = RecordTime(d, s.record);
        EXPECT_EQ(t, double(firstSecond + s.record * s.storeTime) / 86400.0) << s.storeTime << " " << s.record;
        EXPECT_EQ(std::nearbyint(t * 86400.0), double(firstSecond + s.record * s.storeTime));
    }
    // A first time a little off the second is taken at the nearest second.
    d.firstTime = first + 0.4 / 86400.0;
    d.storeTime = 2;
    EXPECT_EQ(RecordTime(d, 0), double(firstSecond) / 86400.0);
}
