/*
 * Checks that opening a data file brings out-of-range graph settings back into range. Each case
 * swaps one piece of a valid file for another; the test writes the result to a temporary folder,
 * opens it with ktFileData, runs the case's own check on the object and then asks
 * GraphSettingRanges about the object as a whole. Plot colour, line axis and minor go to the
 * nearest bound, while a top that is not above its bottom is replaced.
 */
#include "DataFileTestSupport.h"
#include "GraphSettingRanges.h"
#include "ModuleError.h"
#include "ktFileData.h"

#include <functional>

using namespace DataFileTest;

namespace {

// A case finds its text here by exact match. QByteArray::replace changes nothing when the text is
// absent, so an edit to this constant must be carried over to the cases, or they open the intact
// file.
const QByteArray GoodFile(
    "Tovak,PQ71 Data\r\n"
    "Version,1\r\n"
    "Logger Name,Tank 3,,,Plot Color,7\r\n"
    "Channel,1,,,Record in Graph,20\r\n"
    "Store Time,00:10:00,,,Axis,Grid,Major,Minor,Top,Bottom\r\n"
    "Record Count,3,,,Time,1,5,4,,\r\n"
    "Begin Time,5/3/2008,14:07:09,,Left,1,2.5,2,10,-2.5\r\n"
    "End Time,5/3/2008,14:27:09,,Right,0,10,2,100,0\r\n"
    "\r\n"
    "Data Name,Unit,Axis,Color,Max,Max Count,Min,Min Count\r\n"
    "Pi,bar,-2,12,10,1,-0.5,1\r\n"
    "\r\n"
    "Date,Time,Pi\r\n"
    "5/3/2008,14:07:09,1.25\r\n"
    "5/3/2008,14:17:09,-0.5\r\n"
    "5/3/2008,14:27:09,10");

struct CleanCase {
    const char* name;
    const char* from;
    const char* to;
    std::function<void(const ktFileData&)> check;
};

void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class GraphSettingClean : public ::testing::TestWithParam<CleanCase> {
protected:
    QTemporaryDir dir_;
};

// Opening a file brings its graph settings into the ranges the graph draws.
TEST_P(GraphSettingClean, OpenFileBringsTheSettingIntoRange)
{
    const CleanCase& c = GetParam();
    const QString path = dir_.filePath("file.csv");
    WriteBytes(path, QByteArray(GoodFile).replace(c.from, c.to));
    ktFileData f;
    f.OpenFile(path);
    c.check(f);
    // The case's own check sees one or a few fields; this covers a change that put another field
    // out of range. It also has to hold for LineAxisNoNumber, whose axis cell stays unreadable.
    EXPECT_TRUE(GraphSettingRanges::InRange(f));
    f.CloseFile();
}

// The cases pin the bounds 0 to 15 for the plot colour, -2 to 2 for a line's axis and 1 to 99 for
// minor.
INSTANTIATE_TEST_SUITE_P(
    Fields, GraphSettingClean,
    ::testing::Values(
        CleanCase{"InRangeStaysAsItIs", "", "",
                  [](const ktFileData& f) {
                      EXPECT_EQ(f.PlotColor, 7);
                      EXPECT_EQ(f.LineAxis(0), -2);
                      EXPECT_EQ(f.LineColor(0), 12);
                      EXPECT_EQ(f.AxisMinor(0), 4);
                      EXPECT_EQ(f.AxisTop(1), 10);
                      EXPECT_EQ(f.AxisBottom(1), -2.5f);
                  }},
        CleanCase{"PlotColorAbove15", "Plot Color,7", "Plot Color,99", [](const ktFileData& f) { EXPECT_EQ(f.PlotColor, 15); }},
        CleanCase{"PlotColorBelow0", "Plot Color,7", "Plot Color,-4", [](const ktFileData& f) { EXPECT_EQ(f.PlotColor, 0); }},
        CleanCase{"LineAxis3", "Pi,bar,-2,12", "Pi,bar,3,12", [](const ktFileData& f) { EXPECT_EQ(f.LineAxis(0), 2); }},
        CleanCase{"LineAxisMinus9", "Pi,bar,-2,12", "Pi,bar,-9,12", [](const ktFileData& f) { EXPECT_EQ(f.LineAxis(0), -2); }},
        CleanCase{"LineColor40", "Pi,bar,-2,12", "Pi,bar,1,40", [](const ktFileData& f) { EXPECT_EQ(f.LineColor(0), 15); }},
        CleanCase{"MinorOfAMillion", "Time,1,5,4,,", "Time,1,5,1000000,,", [](const ktFileData& f) { EXPECT_EQ(f.AxisMinor(0), 99); }},
        CleanCase{"MinorZero", "Left,1,2.5,2,", "Left,1,2.5,0,", [](const ktFileData& f) { EXPECT_EQ(f.AxisMinor(1), 1); }},
        CleanCase{"MinorNegative", "Right,0,10,2,", "Right,0,10,-3,", [](const ktFileData& f) { EXPECT_EQ(f.AxisMinor(2), 1); }},
        CleanCase{"TopEqualsBottom", "Left,1,2.5,2,10,-2.5", "Left,1,2.5,2,4,4",
                  [](const ktFileData& f) {
                      EXPECT_EQ(f.AxisBottom(1), 4);
                      // The bottom is kept and the top becomes bottom + 1: 4 and 4 give 4 and 5.
                      EXPECT_EQ(f.AxisTop(1), 5);
                  }},
        CleanCase{"TopBelowBottom", "Right,0,10,2,100,0", "Right,0,10,2,-1,3",
                  [](const ktFileData& f) {
                      EXPECT_EQ(f.AxisBottom(2), 3);
                      EXPECT_EQ(f.AxisTop(2), 4);
                  }},
        // A cell without a number is left to fail where it is read, as before.
        CleanCase{"LineAxisNoNumber", "Pi,bar,-2,12", "Pi,bar,up,12",
                  [](const ktFileData& f) { EXPECT_THROW(f.LineAxis(0), ModuleError); }},
        CleanCase{"HugeBottom", "Right,0,10,2,100,0", "Right,0,10,2,3E38,3E38",
                  [](const ktFileData& f) {
                      // 3E38 fits a single, but adding 1 to it is lost in rounding, so bottom + 1
                      // would still equal the bottom. This pair falls back to 0 and 1.
                      EXPECT_EQ(f.AxisBottom(2), 0);
                      EXPECT_EQ(f.AxisTop(2), 1);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });
