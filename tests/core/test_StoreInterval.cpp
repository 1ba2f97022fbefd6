// The store interval's limits and the sampling-rate list built and snapped for it.
#include "StoreInterval.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreInterval, Clamp)
{
    struct Case {
        qint32 seconds, clamped;
    };
    // The limits are 2 and 64800 seconds (18 hours): 64799 passes unchanged, while 66600 is
    // brought down to 64800.
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3600, 3600}, Case{64799, 64799},
                          Case{64800, 64800}, Case{66600, 64800}, Case{86399, 64800}})
        EXPECT_EQ(StoreInterval::Clamp(c.seconds), c.clamped) << c.seconds;
}

TEST(StoreInterval, SamplingListKeepsARateThatDividesTheInterval)
{
    struct Case {
        qint32 span;
        const char* typed;
        QStringList items;
        const char* text;
    };
    // The whole divisors of 12 from 2 upwards; 1 is not offered.
    const QStringList twelve{"2", "3", "4", "6", "12"};
    // A typed rate stays only when it is in the list: 4 is kept, while 5 and 24 leave the text
    // blank. Zero or a negative rate selects the span itself, and 3.6 is rounded to 4 before the
    // test. A prime span such as 7 offers only itself.
    for (const Case& c : {Case{12, "4", twelve, "4"}, Case{12, "5", twelve, ""}, Case{12, "", twelve, "12"},
                          Case{12, "0", twelve, "12"}, Case{12, "-3", twelve, "12"}, Case{12, "24", twelve, ""},
                          Case{12, "3.6", twelve, "4"}, Case{7, "4", {"7"}, ""}, Case{2, "86400", {"2"}, ""}}) {
        const StoreInterval::SamplingList list = StoreInterval::BuildSamplingList(c.span, QString::fromLatin1(c.typed));
        EXPECT_EQ(list.items, c.items) << c.span << " " << c.typed;
        EXPECT_EQ(list.text, c.text) << c.span << " " << c.typed;
    }
}

TEST(StoreInterval, TypedRateSnapsToTheLargestListedRateNotAboveIt)
{
    const QStringList twelve{"2", "3", "4", "6", "12"};
    struct Case {
        const char* typed;
        int chosen;
    };
    // The result is an index into the list: 5 gives 2, the place of "4". Rates below the first
    // entry give index 0, and 99 gives the last.
    for (const Case& c : {Case{"5", 2}, Case{"1", 0}, Case{"0", 0}, Case{"", 0}, Case{"12", 4}, Case{"99", 4},
                          Case{"6", 3}, Case{"2", 0}})
        EXPECT_EQ(StoreInterval::SnapSamplingRate(twelve, QString::fromLatin1(c.typed)), c.chosen) << c.typed;
    // An empty list has no entry to choose, which -1 reports.
    EXPECT_EQ(StoreInterval::SnapSamplingRate({}, QStringLiteral("5")), -1);
    // One hour, 7 typed: 6.
    const QStringList hour = StoreInterval::BuildSamplingList(3600, QString()).items;
    EXPECT_EQ(hour[StoreInterval::SnapSamplingRate(hour, QStringLiteral("7"))], "6");
}

}  // namespace
