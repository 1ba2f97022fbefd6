/*
 * Checks the arithmetic that moves a graph's view over its records, without a widget or an engine.
 * KeyStep turns a key and a view into the next view, DragFrom turns the position of a dragged pane
 * into the first record to show, and RecordUnder turns a pointer position into a record. Records
 * count from 1, and a View includes both its ends. Tables hold the worked cases, while a seeded
 * random test tries drags over many sizes.
 */
#include "GraphNavigation.h"

#include <random>
#include <gtest/gtest.h>

using GraphNavigation::View;

namespace {

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

}  // namespace

struct KeyCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    long step;
    View before;
    // No value means the key is not one that steps the view. A key that does, but has nowhere to
    // go, gives the view it was given, as in SpaceEnd.
    std::optional<View> after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace;
// without it a failure prints the struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

// 100 records, 10 in view, the time axis's step 3.
TEST_P(KeyTable, StepsTheView)
{
    const KeyCase& c = GetParam();
    const std::optional<View> after = GraphNavigation::KeyStep(c.key, c.modifiers, 100, c.step, c.before);
    ASSERT_EQ(after.has_value(), c.after.has_value());
    if (after) {
        EXPECT_EQ(after->from, c.after->from);
        EXPECT_EQ(after->to, c.after->to);
    }
}

constexpr View Start{1, 10}, Middle{41, 50}, End{91, 100};

// Space moves by 1, Shift+Space by the axis step, and Ctrl+Space by one less than the view holds,
// so one record stays in sight: 1..10 becomes 10..19. Backspace goes the other way. PageUp leads
// to later records and PageDown to earlier ones, also by 9. A step too long is cut short, not
// refused: 90..99 plus 3 would end at 102, so the view stops at 91..100. Plus counts only with the
// keypad modifier.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        KeyCase{"SpaceStart", Qt::Key_Space, None, 3, Start, View{2, 11}},
        KeyCase{"SpaceEnd", Qt::Key_Space, None, 3, End, End},
        KeyCase{"BackspaceStart", Qt::Key_Backspace, None, 3, Start, Start},
        KeyCase{"BackspaceMiddle", Qt::Key_Backspace, None, 3, Middle, View{40, 49}},
        KeyCase{"ShiftSpaceMiddle", Qt::Key_Space, Shift, 3, Middle, View{44, 53}},
        KeyCase{"ShiftSpaceNearEnd", Qt::Key_Space, Shift, 3, View{90, 99}, End},
        KeyCase{"ShiftBackspaceMiddle", Qt::Key_Backspace, Shift, 3, Middle, View{38, 47}},
        KeyCase{"CtrlSpaceStart", Qt::Key_Space, Ctrl, 3, Start, View{10, 19}},
        KeyCase{"CtrlSpaceEnd", Qt::Key_Space, Ctrl, 3, End, End},
        KeyCase{"CtrlBackspaceMiddle", Qt::Key_Backspace, Ctrl, 3, Middle, View{32, 41}},
        KeyCase{"CtrlBackspaceStart", Qt::Key_Backspace, Ctrl, 3, View{5, 14}, Start},
        KeyCase{"KeypadPlusMiddle", Qt::Key_Plus, Keypad, 3, Middle, View{42, 51}},
        KeyCase{"KeypadPlusEnd", Qt::Key_Plus, Keypad, 3, End, End},
        KeyCase{"KeypadMinusStart", Qt::Key_Minus, Keypad, 3, Start, Start},
        KeyCase{"PlusOffTheKeypad", Qt::Key_Plus, None, 3, Middle, std::nullopt},
        KeyCase{"RightMiddle", Qt::Key_Right, None, 3, Middle, View{44, 53}},
        KeyCase{"LeftStart", Qt::Key_Left, None, 3, Start, Start},
        KeyCase{"LeftMiddle", Qt::Key_Left, None, 3, Middle, View{38, 47}},
        KeyCase{"RightStepZero", Qt::Key_Right, None, 0, Middle, Middle},
        KeyCase{"LeftStepZero", Qt::Key_Left, None, 0, Middle, Middle},
        KeyCase{"PageUpMiddle", Qt::Key_PageUp, None, 3, Middle, View{50, 59}},
        KeyCase{"PageDownMiddle", Qt::Key_PageDown, None, 3, Middle, View{32, 41}},
        KeyCase{"PageUpEnd", Qt::Key_PageUp, None, 3, End, End},
        KeyCase{"HomeMiddle", Qt::Key_Home, None, 3, Middle, Start},
        KeyCase{"EndMiddle", Qt::Key_End, None, 3, Middle, End},
        KeyCase{"UpArrow", Qt::Key_Up, None, 3, Middle, std::nullopt},
        KeyCase{"DownArrow", Qt::Key_Down, None, 3, Middle, std::nullopt},
        KeyCase{"AltSpace", Qt::Key_Space, Qt::AltModifier, 3, Middle, std::nullopt},
        KeyCase{"CtrlShiftSpace", Qt::Key_Space, Ctrl | Shift, 3, Middle, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyStep, AViewOfTheWholeFileStaysWhole)
{
    // With all 100 records in view the only start that fits is 1, so each of these keys must give
    // a view, and the same one.
    const View whole{1, 100};
    for (int key : {Qt::Key_Space, Qt::Key_Backspace, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
        const auto after = GraphNavigation::KeyStep(key, None, 100, 3, whole);
        ASSERT_TRUE(after);
        EXPECT_EQ(*after, whole);
    }
}

TEST(KeyStep, NoRecordsNoStep)
{
    EXPECT_FALSE(GraphNavigation::KeyStep(Qt::Key_Home, None, 0, 3, {0, 0}));
}

// Wherever the pointer goes, the view stays inside the drawn records and keeps its size.
TEST(DragProperty, TheViewNeverLeavesTheDrawnRecords)
{
    std::mt19937 random(71);
    for (int trial = 0; trial < 20000; ++trial) {
        GraphNavigation::DragInput in;
        const long n = std::uniform_int_distribution<long>(2, 140000)(random);
        // At least two in view keeps the divisor of the pitch, viewCount - 1, above zero. The
        // draws below then leave room for a whole view between drawFrom and drawTo.
        in.viewCount = std::uniform_int_distribution<long>(2, n)(random);
        in.drawFrom = std::uniform_int_distribution<long>(1, n - in.viewCount + 1)(random);
        in.drawTo = std::uniform_int_distribution<long>(in.drawFrom + in.viewCount - 1, n)(random);
        in.plotWidth = std::uniform_int_distribution<int>(2, 2000)(random);
        in.pitch = (in.plotWidth - 1.0) / (in.viewCount - 1);
        in.paneWidth = in.pitch * (in.drawTo - in.drawFrom) + 1;
        in.plotFrom = in.drawFrom;
        in.paneLeft = std::uniform_real_distribution<double>(-in.paneWidth * 1.5, in.plotWidth)(random);
        const long from = GraphNavigation::DragFrom(in);
        ASSERT_GE(from, in.drawFrom);
        ASSERT_LE(from + in.viewCount - 1, in.drawTo) << "trial " << trial;
        ASSERT_GE(from, 1);
        ASSERT_LE(from + in.viewCount - 1, n);
    }
}

TEST(Drag, FarRightShowsTheFirstDrawnRecordFarLeftTheLast)
{
    GraphNavigation::DragInput in;
    in.viewCount = 10;
    in.drawFrom = 5;
    in.drawTo = 200;
    in.plotWidth = 100;
    in.pitch = 11;
    in.paneWidth = 11 * 195 + 1;
    in.paneLeft = 30;
    EXPECT_EQ(GraphNavigation::DragFrom(in), 5);
    in.paneLeft = -1e6;
    // The last start that still fills the view: 200 - 10 + 1.
    EXPECT_EQ(GraphNavigation::DragFrom(in), 191);
    in.paneLeft = -11 * 7 - 3;  // seven whole records and a part: floor gives 8
    EXPECT_EQ(GraphNavigation::DragFrom(in), 5 + 8);
}

struct UnderCase {
    double x, pitch;
    long drawFrom, drawTo;
    std::optional<long> record;
};

class RecordUnderTable : public ::testing::TestWithParam<UnderCase> {};

TEST_P(RecordUnderTable, NearestDrawnRecord)
{
    const UnderCase& c = GetParam();
    EXPECT_EQ(GraphNavigation::RecordUnder(c.x, c.pitch, c.drawFrom, c.drawTo), c.record);
}

// The offset x / pitch is rounded and added to drawFrom: 1.5 and 2.5 both round to 2, hence record
// 3 twice. At x = 1000 the offset 100 would mean record 101, which is not drawn. Pitch 0 can name
// a record only when a single one is drawn, and only close to it.
INSTANTIATE_TEST_SUITE_P(Places, RecordUnderTable,
                         ::testing::Values(UnderCase{0, 10, 1, 100, 1}, UnderCase{14, 10, 1, 100, 2},
                                           UnderCase{16, 10, 1, 100, 3}, UnderCase{15, 10, 1, 100, 3},  // halves to even
                                           UnderCase{25, 10, 1, 100, 3}, UnderCase{990, 10, 1, 100, 100},
                                           UnderCase{1000, 10, 1, 100, std::nullopt},
                                           UnderCase{5, 0, 1, 100, std::nullopt},  // not drawn yet
                                           UnderCase{0.5, 0, 1, 1, 1}, UnderCase{5, 0, 1, 1, std::nullopt}));
