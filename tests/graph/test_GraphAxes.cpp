/*
 * Checks the arithmetic behind the graph's axes, from frame size to tick positions and label
 * texts, with plain numbers and no window. Most rules are tables of cases fed to one parameterized
 * test, while thinning and edge cases have tests of their own. Value marks are offsets from the
 * bottom of the axis in value units, time marks are offsets in records, and a scale or pitch in
 * pixels per unit decides how many of them fit. The tests share no state except the default
 * locale, which the last one changes and puts back.
 */
#include "GraphAxes.h"

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

using namespace GraphAxes;

namespace {

QStringList Texts(const ValueAxisMarks& marks)
{
    QStringList texts;
    for (const ValueLabel& l : marks.labels) texts << l.text;
    return texts;
}

// Builds the input from the two ends of the axis. The scale is pixels per value unit, so 0 to 10
// on the default 400 pixels gives 40. Top and bottom must differ, as the scale divides by the
// span.
ValueAxisMarks Mark(float bottom, float top, float major, int minor = 1, int paneHeight = 400)
{
    ValueAxisInput in;
    in.bottom = bottom;
    in.span = static_cast<double>(top) - bottom;
    in.major = major;
    in.minor = minor;
    in.scale = paneHeight / in.span;
    return MarkValueAxis(in);
}

}  // namespace

// ---- the frame for the four axis combinations ----
struct FrameCase {
    bool left, right;
    // widthLess is what the frame takes off a back box 800 pixels wide.
    int frameLeft, widthLess;
};

class FrameTable : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTable, LeftAndWidthFollowTheAxesInUse)
{
    const FrameCase c = GetParam();
    const FrameLayout f = LayoutFrame(800, 400, c.left, c.right);
    EXPECT_EQ(f.left, c.frameLeft);
    EXPECT_EQ(f.width, 800 - c.widthLess);
    EXPECT_EQ(f.top, 21);
    EXPECT_EQ(f.height, 400 - 61);
    EXPECT_EQ(f.plotWidth, f.width - 2);
    EXPECT_EQ(f.paneHeight, 400 - 63);
}

// An axis in use adds 30 pixels to its side: the left edge moves from 32 to 62 for the left axis
// only, while the width loses 64 with none, 94 with one and 124 with both.
INSTANTIATE_TEST_SUITE_P(Axes, FrameTable,
                         ::testing::Values(FrameCase{true, false, 62, 94}, FrameCase{false, true, 32, 94},
                                           FrameCase{true, true, 62, 124}, FrameCase{false, false, 32, 64}));

// The margins alone, 124 across and 63 down, exceed the box, so the plain subtraction would give
// negative sizes.
TEST(Frame, ATinyBackBoxKeepsAFrameOfOneInnerPixel)
{
    const FrameLayout f = LayoutFrame(10, 10, true, true);
    EXPECT_EQ(f.plotWidth, 1);
    EXPECT_EQ(f.paneHeight, 1);
}

// ---- value labels ----
struct LabelCase {
    float bottom, top, major;
    QStringList expected;  // every label when `all`, else labels that must be there
    bool all;
};

class LabelTable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelTable, LabelsReadAsTheSettingsSay)
{
    const LabelCase c = GetParam();
    const QStringList texts = Texts(Mark(c.bottom, c.top, c.major));
    if (c.all) {
        EXPECT_EQ(texts, c.expected);
    } else {
        for (const QString& t : c.expected) EXPECT_TRUE(texts.contains(t)) << t.toStdString() << " in " << texts.join(u' ').toStdString();
    }
}

// Labels start at the bottom value and not at a multiple of the step, hence -0.5, 0.5, 1.5. One
// fractional setting gives every label a decimal: by 2 the axis reads "2", by 2.5 it reads "5.0".
// The top is labelled even off the step: six steps of 999.99 reach 5999.94, ten reach 9999.9. A
// step of 0 or less, or one not below the span, leaves just the two ends.
INSTANTIATE_TEST_SUITE_P(
    Settings, LabelTable,
    ::testing::Values(
        LabelCase{0, 10, 2, {"0", "2", "4", "6", "8", "10"}, true},
        LabelCase{0, 10, 2.5f, {"0.0", "2.5", "5.0", "7.5", "10.0"}, true},
        LabelCase{-0.5f, 3.5f, 1, {"-0.5", "0.5", "1.5", "2.5", "3.5"}, true},
        LabelCase{0, 2, 0.2f, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0"}, true},
        LabelCase{0, 9999.9f, 999.99f, {"0.0", "5999.94", "9999.9"}, false},
        LabelCase{0, 10, 0, {"0", "10"}, true},        // major 0: bottom and top only
        LabelCase{0, 10, -3, {"0", "10"}, true},       // below 0
        LabelCase{0, 10, 10, {"0", "10"}, true},       // the whole span
        LabelCase{0, 10, 25, {"0", "10"}, true},       // more than the span
        LabelCase{-1, 1, 0.5f, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}, true}));

// 0.1f is slightly more than a tenth, so a hundred steps land just above 10. The tick and label at
// the top must survive that rounding, giving 101 and not 100.
TEST(ValueAxis, TenByATenthEndsWithTen)
{
    ValueAxisInput in;
    in.span = 10;
    in.major = 0.1f;
    in.scale = 5000 / 10.0;  // room for every label
    const ValueAxisMarks marks = MarkValueAxis(in);
    ASSERT_EQ(marks.labels.size(), 101u);
    EXPECT_EQ(marks.labels.back().text, "10.0");
    EXPECT_EQ(marks.majors.size(), 101u);
}

// Ten steps of 0.3f also end a hair past 3. Ticks include both edges, 11 in all, while the grid
// drops the first and the last, leaving 9.
TEST(ValueAxis, NoGridLineOnTheTopEdge)
{
    const ValueAxisMarks marks = Mark(0, 3, 0.3f);
    ASSERT_EQ(marks.majors.size(), 11u);
    ASSERT_EQ(marks.grid.size(), 9u);  // 0.3 to 2.7: neither the bottom nor the top
    EXPECT_LT(marks.grid.back(), 3 * (1 - 1e-7));
    EXPECT_NEAR(marks.grid.front(), 0.3, 1e-6);
}

// Unthinned, this would be 300000 major steps on 400 pixels. At 2 pixels or more apart at most 201
// ticks fit, and at 14 pixels a label at most 29 labels.
TEST(ValueAxis, ATinyStepEndsWithBoundedWork)
{
    const ValueAxisMarks marks = Mark(0, 300, 0.001f, 99);
    EXPECT_TRUE(marks.minors.empty());           // far closer than 2 pixels
    EXPECT_LE(marks.majors.size(), 201u);        // thinned to 2 pixels at least
    EXPECT_LE(marks.labels.size(), 400u / 14 + 1);
    EXPECT_EQ(marks.labels.front().text, "0.0");
    for (std::size_t i = 1; i < marks.majors.size(); ++i)
        EXPECT_GE((marks.majors[i] - marks.majors[i - 1]) * 400 / 300, 2 - 1e-9);
}

// Here minor is the number of parts in a major step: 2 / 4 = 0.5, so 10 / 0.5 + 1 = 21 ticks. They
// lie 20 pixels apart, too far for thinning to interfere.
TEST(ValueAxis, MinorTicksDivideEachMajorStep)
{
    const ValueAxisMarks marks = Mark(0, 10, 2, 4);
    ASSERT_EQ(marks.minors.size(), 21u);  // 0, 0.5, ... 10
    EXPECT_DOUBLE_EQ(marks.minors[1], 0.5);
    EXPECT_DOUBLE_EQ(marks.minors.back(), 10);
}

TEST(ValueAxis, OverlappingLabelsAreThinnedToTheirHeight)
{
    // 0..100 by 1 on 200 pixels: a label every 2 pixels would overlap; each shown label
    // is at least a text height from the next.
    const ValueAxisMarks marks = Mark(0, 100, 1, 1, 200);
    ASSERT_GE(marks.labels.size(), 2u);
    // One unit is 2 pixels here, hence the factor 2.
    for (std::size_t i = 1; i < marks.labels.size(); ++i)
        EXPECT_GE((marks.labels[i].offset - marks.labels[i - 1].offset) * 2, 14);
    // A 14-pixel label needs at least 7 units, yet the next label is 10: the thinned step goes to
    // a round number.
    EXPECT_EQ(marks.labels[1].text, "10");
}

TEST(ValueAxis, NoSpanGivesNoMarks)
{
    // Built by hand because Mark would divide by the zero span.
    ValueAxisInput in;
    in.span = 0;
    in.scale = 1;
    EXPECT_TRUE(MarkValueAxis(in).majors.empty());
}

// ---- label and readout texts ----
struct TextCase {
    double value;
    bool whole;
    const char* text;
};

class LabelTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(LabelTextTable, FormatsFromSevenDigits)
{
    EXPECT_EQ(ValueLabelText(GetParam().value, GetParam().whole), QString::fromLatin1(GetParam().text));
}

// The long decimals are what the floats 9999.9 and 5999.94 become as doubles; rounding to seven
// digits hides the tail. At most four decimals stay, so 0.12345678 reads 0.1235, and a tiny
// negative remainder must not show as "-0.0".
INSTANTIATE_TEST_SUITE_P(
    Values, LabelTextTable,
    ::testing::Values(TextCase{9999.89990234375, false, "9999.9"}, TextCase{5999.93994140625, false, "5999.94"},
                      TextCase{2.5, false, "2.5"}, TextCase{10, false, "10.0"}, TextCase{0.12345678, false, "0.1235"},
                      TextCase{-1e-17, false, "0.0"}, TextCase{10, true, "10"}, TextCase{-3, true, "-3"},
                      TextCase{1e10, true, "10000000000"}));

struct ReadoutCase {
    float value;
    const char* text;
};

class ReadoutTable : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(ReadoutTable, WholeValuesAsNumbersOthersWithUpToTwoDecimals)
{
    EXPECT_EQ(ReadoutValueText(GetParam().value), QString::fromLatin1(GetParam().text));
}

// A half rounds away from zero, so 0.125 gives 0.13. 2.999 is not whole and keeps a decimal after
// rounding, "3.0", while a true 5 reads "5". The eight digits of 12345678 exceed seven and switch
// to an exponent.
INSTANTIATE_TEST_SUITE_P(Values, ReadoutTable,
                         ::testing::Values(ReadoutCase{5, "5"}, ReadoutCase{-3, "-3"}, ReadoutCase{4.5f, "4.5"},
                                           ReadoutCase{0.333f, "0.33"}, ReadoutCase{0.125f, "0.13"},
                                           ReadoutCase{2.999f, "3.0"}, ReadoutCase{-0.25f, "-0.25"},
                                           ReadoutCase{0, "0"}, ReadoutCase{12345678, "1.234568E+07"}));

// ---- time axis ----
struct TimeStepCase {
    // view is the number of records shown, major the step asked for.
    long view, major, expected;
};

class TimeStepTable : public ::testing::TestWithParam<TimeStepCase> {};

TEST_P(TimeStepTable, MajorStep)
{
    EXPECT_EQ(TimeMajorStep(GetParam().view, GetParam().major), GetParam().expected);
}

// Views of up to five records get step 1 whatever was asked. Beyond that a step from 1 to view - 1
// is kept, and any other becomes view - 1, the distance from first to last record: 100 asked of
// 100 records gives 99.
INSTANTIATE_TEST_SUITE_P(Views, TimeStepTable,
                         ::testing::Values(TimeStepCase{3, 10, 1}, TimeStepCase{5, 0, 1}, TimeStepCase{6, 0, 5},
                                           TimeStepCase{6, 2, 2}, TimeStepCase{6, 6, 5}, TimeStepCase{100, 19, 19},
                                           TimeStepCase{100, -1, 99}, TimeStepCase{100, 100, 99},
                                           TimeStepCase{1, 0, 1}));

// The step of 50 is larger than the view and is replaced by 1. At 400 pixels a record no label
// needs thinning.
TEST(TimeAxis, ThreeRecordsGetATickAndALabelEach)
{
    TimeAxisInput in;
    in.viewCount = 3;
    in.major = 50;
    in.pitch = 400;
    const TimeAxisMarks marks = MarkTimeAxis(in);
    EXPECT_EQ(marks.majors, (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(marks.labels, (std::vector<long>{0, 1, 2}));
}

// Step 0 becomes 5, the distance from the first record to the last. Five minor parts of that step
// are one record each, giving ticks 0 to 5.
TEST(TimeAxis, SixRecordsWithStepZeroMarkTheEndsOnly)
{
    TimeAxisInput in;
    in.viewCount = 6;
    in.major = 0;
    in.minor = 5;
    in.pitch = 100;
    const TimeAxisMarks marks = MarkTimeAxis(in);
    EXPECT_EQ(marks.majors, (std::vector<long>{0, 5}));
    EXPECT_EQ(marks.labels, (std::vector<long>{0, 5}));
    EXPECT_EQ(marks.minors.size(), 6u);  // every record
}

// A label needs 80 pixels and ticks are 19 apart, so at least five ticks, 50 records or 95 pixels,
// lie between labels. All 101 ticks remain; a label off a multiple of 10 would have no tick under
// it.
TEST(TimeAxis, CrowdedLabelsAreThinnedButStayOnTicks)
{
    TimeAxisInput in;
    in.viewCount = 1001;
    in.major = 10;
    in.pitch = 1.9;  // a tick every 19 pixels, a label needs 80
    const TimeAxisMarks marks = MarkTimeAxis(in);
    EXPECT_EQ(marks.majors.size(), 101u);
    ASSERT_GE(marks.labels.size(), 2u);
    for (std::size_t i = 1; i < marks.labels.size(); ++i) {
        EXPECT_GE((marks.labels[i] - marks.labels[i - 1]) * in.pitch, in.labelGap);
        EXPECT_EQ(marks.labels[i] % 10, 0);
    }
}

// With one record there is no distance to divide into steps, yet its tick and label must still
// appear.
TEST(TimeAxis, OneRecordGetsOneTickAndLabel)
{
    TimeAxisInput in;
    in.viewCount = 1;
    const TimeAxisMarks marks = MarkTimeAxis(in);
    EXPECT_EQ(marks.majors, std::vector<long>{0});
    EXPECT_EQ(marks.labels, std::vector<long>{0});
}

struct GridCase {
    long drawFrom, drawTo, step;
    std::vector<long> expected;
};

class TimeGridTable : public ::testing::TestWithParam<GridCase> {};

// Lines stand on records 1 + k * step of the file, so they stay on the same records when the view
// moves. The results are offsets from drawFrom: for 2 to 12 by 3, records 4, 7 and 10 become 2, 5
// and 8. Neither edge of the view gets a line.
TEST_P(TimeGridTable, GridCountsFromTheFilesFirstRecord)
{
    const GridCase c = GetParam();
    EXPECT_EQ(TimeGridOffsets(c.drawFrom, c.drawTo, c.step, 10), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, TimeGridTable,
                         ::testing::Values(GridCase{1, 10, 3, {3, 6}},      // records 4, 7 (10 is the edge)
                                           GridCase{2, 12, 3, {2, 5, 8}},   // records 4, 7, 10
                                           GridCase{5, 5, 1, {}},
                                           GridCase{1, 3, 5, {}}));

TEST(TimeGrid, LinesCloserThanTwoPixelsAreThinned)
{
    // A record takes about 0.0146 pixels, so 2 pixels need some 138 records. The next round stride
    // is 200, about 2.9 pixels, which leaves around 650 lines. As the view starts at record 1, the
    // offsets themselves are multiples of 200.
    const std::vector<long> offsets = TimeGridOffsets(1, 130528, 1, 1900.0 / 130527);
    ASSERT_FALSE(offsets.empty());
    EXPECT_LE(offsets.size(), 1000u);
    for (long j : offsets) EXPECT_EQ(j % 200, 0);  // a multiple of a nice stride of records
}

// Labels and readouts carry "." and Latin digits whatever the locale.
TEST(AxisTexts, AreTheSameUnderEveryLocale)
{
    // The default locale belongs to the whole process, so it is kept here and restored at the end
    // for the tests that follow. The checks are EXPECT, which carry on after a failure, so the
    // restore is still reached.
    const QLocale before;
    // German writes a decimal comma, and the Arabic and Persian locales can bring digits of their
    // own; any of them would show up in a text formatted through the default locale.
    for (const char* name : {"en_US", "de_DE", "ar_EG", "fa_IR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        EXPECT_EQ(ValueLabelText(2.5, false), "2.5") << name;
        EXPECT_EQ(ValueLabelText(-1250, true), "-1250") << name;
        EXPECT_EQ(ReadoutValueText(4.5f), "4.5") << name;
        EXPECT_EQ(ReadoutValueText(12345678), "1.234568E+07") << name;
        EXPECT_EQ(Texts(Mark(0, 1, 0.25f)), (QStringList{"0.0", "0.25", "0.5", "0.75", "1.0"})) << name;
    }
    QLocale::setDefault(before);
}
