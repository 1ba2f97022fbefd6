// The records Load Data offers and the positions a range of them maps to: plain,
// rolled, rolled while recording, and the ranges refused.
#include "DownloadRange.h"

#include <gtest/gtest.h>

using namespace DownloadRange;

namespace {

constexpr qint64 Full = 130528;

LoggerState fullStop(qint64 records)
{
    return {records, records, false, 0, false, false};
}

// A Roll Over memory that holds its Full newest of `written` records.
LoggerState wrapped(qint64 written, bool recording = false, bool due = false)
{
    return {Full, written, true, 1, recording, due};
}

struct MapCase {
    const char* name;
    LoggerState logger;
    qint64 first;
    qint64 last;
    std::optional<Positions> positions;
};

}  // namespace

namespace DownloadRange {
void PrintTo(const Positions& p, std::ostream* os)
{
    *os << "LoadData(" << p.vStart << ", " << p.vStop << ", " << p.bRoll << ")";
}
}  // namespace DownloadRange

namespace {

void PrintTo(const MapCase& c, std::ostream* os)
{
    *os << c.name;
}

class RangeMapping : public ::testing::TestWithParam<MapCase> {};

}  // namespace

TEST_P(RangeMapping, GivesThePositionsLoadDataReads)
{
    const MapCase& c = GetParam();
    EXPECT_EQ(Map(c.first, c.last, OfferedRecords(c.logger), c.logger), c.positions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeMapping,
    ::testing::Values(
        MapCase{"FullStopWhole", fullStop(2000), 1, 2000, Positions{1, 2000, 0}},
        MapCase{"FullStopPart", fullStop(2000), 5, 9, Positions{5, 9, 0}},
        // A Roll Over memory that has not wrapped yet is read straight.
        MapCase{"RollOverNotWrapped", {2000, 2000, false, 1, false, false}, 1, 2000, Positions{1, 2000, 0}},
        // Record 1 offered is logger record 1001; read round from position 1001.
        MapCase{"WrappedWhole", wrapped(131528), 1, Full, Positions{1001, 131528, 1}},
        MapCase{"WrappedFirstTwo", wrapped(131528), 1, 2, Positions{1001, 1002, 1}},
        // Records offered 129528 on lie past the end of the memory: position 1 on.
        MapCase{"WrappedTailOnly", wrapped(131528), 129529, Full, Positions{1, 1000, 1}},
        // The next record drops the oldest one before it is read.
        MapCase{"RecordingNextRecordLater", wrapped(131528, true, false), 1, Full - 1, Positions{1002, 131528, 1}},
        MapCase{"RecordingNextRecordDue", wrapped(131528, true, true), 1, Full - 1, Positions{1001, 131527, 1}},
        // Only a range from record 1 keeps the oldest record for a record due at once.
        MapCase{"RecordingDueFromRecordTwo", wrapped(131528, true, true), 2, 3, Positions{1003, 1004, 1}},
        // L a multiple of the records held: position RC, not 0.
        MapCase{"WindowAtTheLastPosition", wrapped(2 * Full - 1), 1, 1, Positions{Full, Full, 1}},
        MapCase{"WindowJustPastTheEnd", wrapped(2 * Full - 1), 2, 3, Positions{1, 2, 1}},
        // Outside 1 to the records offered: refused, never taken modulo.
        MapCase{"WrappedOnePastTheLast", wrapped(131528), Full, Full + 1, std::nullopt},
        MapCase{"WrappedWhollyPastTheLast", wrapped(131528), Full + 1, Full + 1, std::nullopt},
        MapCase{"WrappedFarPast", wrapped(131528), 32200, 2 * Full, std::nullopt},
        MapCase{"FullStopPastTheLast", fullStop(2000), 1990, 2001, std::nullopt},
        MapCase{"FirstRecordZero", fullStop(2000), 0, 10, std::nullopt},
        MapCase{"LastBeforeFirst", wrapped(131528), 10, 9, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordsOffered, StartAtTheOldestRecordHeldOnAWrappedRollOverMemory)
{
    struct Case {
        const char* name;
        LoggerState logger;
        Offered offered;
    };
    const Case cases[] = {
        {"full stop", fullStop(2000), {1, 2000}},
        {"wrapped roll over", wrapped(131528), {1001, 131528}},
        {"wrapped many times", wrapped(5 * Full + 7), {4 * Full + 8, 5 * Full + 7}},
        // A rolled memory in Full Stop mode keeps its record numbers.
        {"rolled full stop", {Full, Full, true, 0, false, false}, {1, Full}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OfferedRecords(c.logger), c.offered);
    }
    EXPECT_EQ(OfferedRecords(wrapped(131528)).Count(), Full);
}
