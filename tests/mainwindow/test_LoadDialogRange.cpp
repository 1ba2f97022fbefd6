// The load dialog's range rules without a window: step keys, the clamps of the record
// boxes, the check of OK, the time texts and the progress percentage.
#include "LoadDialogRange.h"

#include "mdlMain.h"

#include <gtest/gtest.h>

using LoadDialogRange::StepKey;

namespace {

// One key press in one of the two record boxes. isStart tells which box has the focus, box is the
// text in it, and start and stop are the texts of both boxes. The record count is not in the row:
// the test passes 2000 for each.
struct StepCase {
    const char* name;
    const char* box;
    StepKey key;
    bool shift;
    bool isStart;
    const char* start;
    const char* stop;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class StepKeys : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepKeys, GiveTheNumberHeldWithinTheRange)
{
    const StepCase& c = GetParam();
    const QString box = QString::fromLatin1(c.box);
    EXPECT_EQ(LoadDialogRange::StepText(box, c.key, c.shift, c.isStart, QString::fromLatin1(c.start),
                                  QString::fromLatin1(c.stop), 2000),
              c.expected);
}

// Plain steps are counted and then held: 5 with Shift+Up gives 5 + 100 = 105, and 50 with
// Shift+Down would give -50 and is held at 1. Shift+PageUp in the start box and Shift+PageDown in
// the stop box copy the other box's text, so "0120" and "070" keep their leading zeros. The row
// from 15000 shows that a step down is also held by the count.
INSTANTIATE_TEST_SUITE_P(
    Table, StepKeys,
    ::testing::Values(StepCase{"UpInStart", "5", StepKey::Up, false, true, "5", "2000", "6"},
                      StepCase{"ShiftUpInStart", "5", StepKey::Up, true, true, "5", "2000", "105"},
                      StepCase{"UpInStartAtStopStays", "30", StepKey::Up, false, true, "30", "30", "30"},
                      StepCase{"DownAtOneStays", "1", StepKey::Down, false, true, "1", "30", "1"},
                      StepCase{"ShiftDownBelowOne", "50", StepKey::Down, true, true, "50", "2000", "1"},
                      StepCase{"PageUpPastTheRecords", "5", StepKey::PageUp, false, false, "1", "5", "2000"},
                      StepCase{"ShiftPageUpInStopIsTheCount", "7", StepKey::PageUp, true, false, "1", "7", "2000"},
                      StepCase{"ShiftPageUpInStartIsTheStopText", "7", StepKey::PageUp, true, true, "7", "0120", "0120"},
                      StepCase{"ShiftPageDownInStartIsOne", "700", StepKey::PageDown, true, true, "700", "900", "1"},
                      StepCase{"ShiftPageDownInStopIsTheStartText", "900", StepKey::PageDown, true, false, "070", "900", "070"},
                      StepCase{"PageDownInStopStillPastTheCount", "15000", StepKey::PageDown, false, false, "1", "15000", "2000"},
                      StepCase{"DownInStopAtStartStays", "40", StepKey::Down, false, false, "40", "40", "40"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    const char* start;
    const char* stop;
    const char* startAfter;  // the start box left first, then the stop box
    const char* stopAfter;
    bool offered;  // OK takes the range after both clamps
};

void PrintTo(const LeaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class Clamps : public ::testing::TestWithParam<LeaveCase> {};

// The start is clamped against the stop as typed, then the stop against the start already clamped.
// With 500 and 20 the start falls to 20 first, so the stop can stay at 20.
TEST_P(Clamps, OfLeavingBothBoxesAndOK)
{
    const LeaveCase& c = GetParam();
    const QString start = LoadDialogRange::LeaveStartText(QString::fromLatin1(c.start), QString::fromLatin1(c.stop));
    const QString stop = LoadDialogRange::LeaveStopText(QString::fromLatin1(c.stop), start, 2000);
    EXPECT_EQ(start, c.startAfter);
    EXPECT_EQ(stop, c.stopAfter);
    EXPECT_EQ(LoadDialogRange::IsRangeOffered(start, stop, 2000), c.offered);
}

// A start of 0 is raised to 1 unless the stop is lower still: with both at 0 it stays "0" and OK
// refuses the range. An empty start becomes "0", while an empty stop stays empty.
INSTANTIATE_TEST_SUITE_P(Table, Clamps,
                         ::testing::Values(LeaveCase{"AsOffered", "1", "2000", "1", "2000", true},
                                           LeaveCase{"StartZero", "0", "2000", "1", "2000", true},
                                           LeaveCase{"StartAfterStop", "500", "20", "20", "20", true},
                                           LeaveCase{"StopPastTheRecords", "3", "99999", "3", "2000", true},
                                           LeaveCase{"BothZero", "0", "0", "0", "0", false},
                                           LeaveCase{"Empty", "", "", "0", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadDialogRange, OKNeedsOneToStartToStopToTheCount)
{
    // One record is the smallest range that OK takes; start, stop and count may all be equal.
    EXPECT_TRUE(LoadDialogRange::IsRangeOffered("1", "1", 1));
    EXPECT_FALSE(LoadDialogRange::IsRangeOffered("0", "5", 10));
    EXPECT_FALSE(LoadDialogRange::IsRangeOffered("6", "5", 10));
    EXPECT_FALSE(LoadDialogRange::IsRangeOffered("1", "11", 10));
    EXPECT_FALSE(LoadDialogRange::IsRangeOffered("1", "5", 0));
}

TEST(LoadDialogRange, PercentHalvesToEven)
{
    // 5 of 1000 is 0.5 percent and gives 0, 15 is 1.5 and gives 2, 25 is 2.5 and gives 2. Rounding
    // halves upwards would give 1, 2 and 3.
    EXPECT_EQ(LoadDialogRange::Percent(5, 0, 1000), 0);
    EXPECT_EQ(LoadDialogRange::Percent(15, 0, 1000), 2);
    EXPECT_EQ(LoadDialogRange::Percent(25, 0, 1000), 2);
    EXPECT_EQ(LoadDialogRange::Percent(1000, 0, 1000), 100);
    // Progress counts from the first bound: (60 - 10) of (110 - 10) is 50 percent. When both
    // bounds are equal there is nothing to divide by, and the result is empty.
    EXPECT_EQ(LoadDialogRange::Percent(60, 10, 110), 50);
    EXPECT_EQ(LoadDialogRange::Percent(3, 7, 7), std::nullopt);
}

TEST(LoadDialogRange, TimeTexts)
{
    const DateValue start = mdlMain::ParseDateTimeText(QStringLiteral("15/3/2008 12:00:00"));
    EXPECT_EQ(LoadDialogRange::RecordTimeText("1", 2000, start, 1, 2), "15/03/2008  12:00:00");
    // Record n lies n - 1 intervals after the start: 1999 * 2 s = 3998 s, or 1:06:38. With dBegin
    // 1001 the first record is 1000 * 2 s = 33:20 after it.
    EXPECT_EQ(LoadDialogRange::RecordTimeText("2000", 2000, start, 1, 2), "15/03/2008  13:06:38");
    // dBegin 1001: record 1 of the range is the logger's record 1001.
    EXPECT_EQ(LoadDialogRange::RecordTimeText("1", 2000, start, 1001, 2), "15/03/2008  12:33:20");
    // Valid record numbers run from 1 to the count, so 0 and 2001 are the nearest ones outside.
    EXPECT_EQ(LoadDialogRange::RecordTimeText("0", 2000, start, 1, 2), "Out of Length");
    EXPECT_EQ(LoadDialogRange::RecordTimeText("2001", 2000, start, 1, 2), "Out of Length");
    // This date counts as no known time and gives a word in place of a date.
    EXPECT_EQ(LoadDialogRange::TimeText(mdlMain::ParseDateTimeText(QStringLiteral("30/11/1999"))), "Unknown");
    EXPECT_EQ(LoadDialogRange::TimeText(start), "15/03/2008  12:00:00");
}

}  // namespace
