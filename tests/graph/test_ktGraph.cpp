/*
 * Drives the whole graph engine through real Qt widgets and checks what it lays out, shows and
 * writes back. A GraphHost supplies the widgets and records; a test fills it, assigns lines to
 * axes, calls Replot and then sends mouse or key events. Results are read from the engine's scenes
 * of lines and texts, its view and draw ranges, the labels and the pane's position. The order
 * matters: filling again drops the old view, and a view has to be drawn before it can be dragged
 * or stepped.
 */
#include "GraphFixture.h"
#include "ModuleError.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <random>

namespace {

using SceneLine = ktGraph::SceneLine;

// Here x is in the pane's own coordinates, and the global position is worked out from where the
// pane stands now. Once a drag has moved the pane, the same x is therefore another point on the
// screen. sendEvent delivers at once, so the caller can check the effect on its next line.
void Mouse(QWidget* pane, QEvent::Type type, Qt::MouseButton button, double x)
{
    // Qt reports the buttons held after the event, so a release must no longer list its own
    // button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(x, 10), pane->mapToGlobal(QPointF(x, 10)), button, held, Qt::NoModifier);
    QApplication::sendEvent(pane, &event);
}

void Key(QWidget* back, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(back, &event);
}

// Picks out the ticks of one value axis: horizontal lines that start on the axis line at x. Width
// 2 selects the major ticks and width 1 the minor ones.
std::vector<SceneLine> LinesFrom(const ktGraph::Scene& scene, int x, int width)
{
    std::vector<SceneLine> lines;
    for (const SceneLine& l : scene.lines)
        if (l.from.x() == x && l.from.y() == l.to.y() && l.width == width) lines.push_back(l);
    return lines;
}

}  // namespace

// ---- degenerate files ----

TEST(Engine, NoRecordsDrawsTheAxesOnly)
{
    GraphHost host;
    host.Fill(0);
    host.graph.SetLine(0, 1, 9);
    // The range asked for comes back as 0 and 0, since there is no record it could be brought to.
    const auto [from, to] = host.Replot(5, 9);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
    EXPECT_FALSE(host.graph.IsDrawn());
    EXPECT_EQ(host.length->text(), " Graph Length = 0 ~ 0 / 0 ");
    EXPECT_TRUE(host.graph.TimeScene().texts.empty());
    EXPECT_FALSE(LinesFrom(host.graph.AxisScene(), host.graph.Frame().left - 1, 2).empty());  // left ticks
    // Keys and the mouse do nothing.
    Key(host.back, Qt::Key_End);
    Mouse(host.graph.DataPane(), QEvent::MouseMove, Qt::NoButton, 30);
    EXPECT_EQ(host.graph.PlotFrom(), 0);
    EXPECT_EQ(host.value1->text(), "");
}

TEST(Engine, OneRecordDrawsOnePointWithItsLabels)
{
    GraphHost host;
    host.Fill(1, [](long) { return 5.f; });
    host.graph.SetLine(0, 1, 12);
    const auto [from, to] = host.Replot(1, 50);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);
    EXPECT_TRUE(host.graph.IsDrawn());
    EXPECT_EQ(host.length->text(), " Graph Length = 1 ~ 1 / 1 ");
    const auto& texts = host.graph.TimeScene().texts;
    // Each time tick has two texts, the date and then the time, so one record gives two.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "01/02/2026");
    EXPECT_EQ(texts[1].text, "08:00:00");
    std::vector<QPointF> points;
    host.graph.LinePoints(0, 0, 100, points);
    ASSERT_EQ(points.size(), 1u);
    // The value 5 lies in the middle of an axis from 0 to 10.
    EXPECT_DOUBLE_EQ(points[0].y(), host.graph.Frame().paneHeight / 2.0);
    Mouse(host.graph.DataPane(), QEvent::MouseMove, Qt::NoButton, 0);
    EXPECT_EQ(host.value1->text(), "5");
    EXPECT_EQ(host.date->text(), "01/02/2026");
}

TEST(Engine, TwoRecordsSpanThePlot)
{
    GraphHost host;
    host.Show(2, 0, 0);
    EXPECT_EQ(host.graph.PlotFrom(), 1);
    EXPECT_EQ(host.graph.PlotTo(), 2);
    // Two records have one gap between them, and it takes the plot width less one pixel, so that
    // the second record falls on the last pixel.
    EXPECT_DOUBLE_EQ(host.graph.RecordPitch(), host.graph.Frame().plotWidth - 1.0);
    EXPECT_EQ(host.graph.TimeScene().texts.size(), 4u);
}

// ---- the range ----

struct RangeCase {
    qint32 from, to;
    qint32 shownFrom, shownTo;
};

class RangeTable : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTable, IsBroughtIntoTheRecordsAndWrittenBack)
{
    const RangeCase c = GetParam();
    GraphHost host;
    host.Fill(100);
    host.graph.SetLine(0, 1, 0);
    const auto [from, to] = host.Replot(c.from, c.to);
    EXPECT_EQ(from, c.shownFrom);
    EXPECT_EQ(to, c.shownTo);
    EXPECT_EQ(host.graph.PlotFrom(), c.shownFrom);
    EXPECT_EQ(host.graph.PlotTo(), c.shownTo);
}

// Zero stands for an open end: 0, 0 asks for everything. Limits are brought into 1..100 and then
// put in order, so 150, 10 becomes 100, 10 and then 10..100. With 150, 0 both ends land on 100;
// nothing follows record 100, so the view grows backwards to 99..100.
INSTANTIATE_TEST_SUITE_P(Ranges, RangeTable,
                         ::testing::Values(RangeCase{0, 0, 1, 100}, RangeCase{10, 20, 10, 20},
                                           RangeCase{20, 10, 10, 20},     // from above to
                                           RangeCase{150, 10, 10, 100},   // from past the records
                                           RangeCase{150, 0, 99, 100}));  // one record asked for: two shown

TEST(Engine, ARangeOfOneRecordChangesNothingOnceDrawn)
{
    GraphHost host;
    host.Show(100, 10, 30, 10, 0);
    auto [from, to] = host.Replot(40, 40, 50, 20);
    // The caller's values are left as they were, so after a refused range they no longer tell what
    // is shown; PlotFrom and PlotTo do.
    EXPECT_EQ(from, 40);
    EXPECT_EQ(host.graph.PlotFrom(), 10);
    EXPECT_EQ(host.graph.PlotTo(), 30);
    EXPECT_EQ(host.graph.AxisAt(ktGraph::AxisLeft).top, 10);  // the axis range too
}

TEST(Engine, ANewFileAskedForOneRecordShowsTwo)
{
    GraphHost host;
    host.Show(100, 1, 30);
    host.Fill(50);  // a new file: nothing of the old view stays
    EXPECT_FALSE(host.graph.IsDrawn());
    host.graph.SetLine(0, 1, 0);
    // On a drawn graph this request would be refused, as in the test before. Here nothing is drawn
    // yet, so it is widened to 1..2.
    const auto [from, to] = host.Replot(1, 1);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 2);
    EXPECT_TRUE(host.graph.IsDrawn());
}

// ---- value axes ----

TEST(Engine, AnAxisRangeIsTakenOnlyWhenTopIsAboveBottom)
{
    GraphHost host;
    host.Show(10, 0, 0, 10, 0);
    // Top equal to bottom is refused, and so is top 4 below bottom 6 further down. The record
    // range is given anew each time, but the axis stays at 0..10.
    host.Replot(2, 9, 5, 5);
    EXPECT_EQ(host.graph.AxisAt(ktGraph::AxisLeft).top, 10);
    host.Replot(3, 9, 4, 6);
    EXPECT_EQ(host.graph.AxisAt(ktGraph::AxisLeft).bottom, 0);
}

TEST(Engine, AUsedAxisWithoutSpanIsDrawnOneUnitHigh)
{
    GraphHost host;
    host.Fill(10);
    host.graph.SetLine(0, 1, 0);
    // Replot takes its arguments by reference and writes back to them, so they have to be
    // variables.
    float top = 3, bottom = 3, rt = 0, rb = 0;  // right axis unused and without a span
    qint32 from = 0, to = 0;
    host.graph.Replot(from, to, top, bottom, rt, rb);
    const ktGraph::Axis& left = host.graph.AxisAt(ktGraph::AxisLeft);
    EXPECT_EQ(left.bottom, 0);  // the range 3..3 was refused; the axis started at 0..0
    EXPECT_EQ(left.top, 1);
    // The scale is in pixels per unit, so an axis of one unit takes the full pane height. A span
    // of 0 would leave nothing to divide by.
    EXPECT_DOUBLE_EQ(left.scale, host.graph.Frame().paneHeight);
    EXPECT_EQ(host.graph.AxisAt(ktGraph::AxisRight).scale, 0);
    EXPECT_EQ(host.graph.AxisAt(ktGraph::AxisRight).used, 0);
}

TEST(Engine, ValueAxisTicksAndLabelsStandWhereTheLayoutSays)
{
    GraphHost host;  // 896 x 400
    host.Fill(10);
    host.graph.SetLine(0, 2, 0);  // right axis only
    host.graph.SetAxisRight(1, 2, 2);
    host.Replot(0, 0);
    const auto& f = host.graph.Frame();
    EXPECT_EQ(f.left, 32);
    EXPECT_EQ(f.width, 896 - 94);
    const int w = 896;
    // The right axis line stands where the frame ends: 32 + 802 = 834, which is 896 - 62.
    const std::vector<SceneLine> majors = LinesFrom(host.graph.AxisScene(), w - 62, 2);
    ASSERT_EQ(majors.size(), 6u);  // 0, 2, ... 10
    EXPECT_EQ(majors[0].from.y(), 21 + f.paneHeight + 1);
    EXPECT_EQ(majors[0].to.x(), w - 62 + 7);
    EXPECT_EQ(majors[5].from.y(), 22);
    const std::vector<SceneLine> minors = LinesFrom(host.graph.AxisScene(), w - 62, 1);
    // The minor setting 2 splits each major step of 2 into two, so there is a tick at every unit
    // from 0 to 10. Those on a major value are counted here too, which makes 11 and not 5.
    ASSERT_EQ(minors.size(), 11u);
    EXPECT_EQ(minors[1].to.x(), w - 62 + 5);
    // Labels 13 right of the axis line, their tops 6 above the tick... 
    std::vector<QString> labels;
    for (const auto& t : host.graph.AxisScene().texts) {
        EXPECT_EQ(t.topLeft.x(), w - 49);
        labels.push_back(t.text);
    }
    EXPECT_EQ(labels, (std::vector<QString>{"0", "2", "4", "6", "8", "10"}));
    EXPECT_EQ(host.graph.AxisScene().texts[0].topLeft.y(), 21 + f.paneHeight - 6);
    // The grid: four dotted lines across the pane, none on the top edge.
    int grid = 0;
    for (const SceneLine& l : host.graph.GridScene().lines) {
        EXPECT_TRUE(l.dotted);
        EXPECT_GT(l.from.y(), 0);
        ++grid;
    }
    // Lines at 2, 4, 6 and 8. The bottom and the top have none, and the time axis adds none
    // because its grid is off.
    EXPECT_EQ(grid, 4);
}

TEST(Engine, LeftLabelsEndTenLeftOfTheAxisLine)
{
    GraphHost host;
    host.Show(10, 0, 0);
    // Must be the font the labels are measured with, because they are aligned by their right ends:
    // text start plus width plus 10 reaches the axis line at 61.
    const QFontMetrics metrics(host.back->font());
    for (const auto& t : host.graph.AxisScene().texts)
        EXPECT_EQ(t.topLeft.x() + metrics.horizontalAdvance(t.text) + 10, 62 - 1) << t.text.toStdString();
}

// ---- time axis ----

TEST(Engine, TimeTicksAndLabelsFollowThePlotWidth)
{
    GraphHost host;
    host.Fill(100);
    host.graph.SetLine(0, 1, 0);
    host.graph.SetAxisTime(1, 19, 4);
    host.Replot(1, 96);  // 96 records: step 19 gives j = 0, 19, ... 95
    const auto& f = host.graph.Frame();
    // Time ticks divide the full plot width by the 95 gaps, while RecordPitch divides one pixel
    // less. The two spacings differ slightly, so they cannot stand in for each other in the checks
    // below.
    const double p = f.plotWidth / 95.0;
    std::vector<SceneLine> majors;
    for (const SceneLine& l : host.graph.TimeScene().lines)
        if (l.width == 2) majors.push_back(l);
    ASSERT_EQ(majors.size(), 6u);
    for (std::size_t i = 0; i < majors.size(); ++i) {
        EXPECT_EQ(majors[i].from, QPoint(static_cast<int>(std::nearbyint(f.left + 1 + p * 19 * i)), 400 - 40));
        EXPECT_EQ(majors[i].to.y(), 400 - 33);
    }
    const auto& texts = host.graph.TimeScene().texts;
    // Six ticks with a date and a time each. Even indexes are dates and odd ones times, so 2 and 3
    // belong to the second tick, at record 20.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[2].topLeft, QPoint(static_cast<int>(std::nearbyint(f.left - 25 + p * 19)), 400 - 30));
    EXPECT_EQ(texts[3].topLeft.x(), static_cast<int>(std::nearbyint(f.left - 20 + p * 19)));
    EXPECT_EQ(texts[2].text, "01/02/2026");
    // Records are a minute apart from 08:00:00, so record 20 is 19 minutes on.
    EXPECT_EQ(texts[3].text, "08:19:00");
    // The grid belongs to the pane, which holds the whole file: records 20, 39, ... 96
    // counted from the file's first record.
    std::vector<int> gridX;
    for (const SceneLine& l : host.graph.GridScene().lines)
        if (l.from.x() == l.to.x()) gridX.push_back(l.from.x());
    // Offsets 19, 38, 57, 76 and 95. Record 1 has no line, and the next would be record 115, past
    // the file's 100.
    ASSERT_EQ(gridX.size(), 5u);
    for (std::size_t i = 0; i < gridX.size(); ++i)
        EXPECT_EQ(gridX[i], static_cast<int>(std::nearbyint(host.graph.RecordPitch() * 19 * (i + 1))));
}

// ---- the 15000-pixel rule ----

struct WidthCase {
    long records;
    bool windowed;
};

class FullWidthTable : public ::testing::TestWithParam<WidthCase> {};

TEST_P(FullWidthTable, LongFilesAreDrawnAroundTheViewIntoTheOtherPane)
{
    GraphHost host(800 + 2 + 94, 400);  // plot width 800 with the left axis
    host.Fill(GetParam().records);
    host.graph.SetLine(0, 1, 0);
    // Draws the whole file first, so that the narrow view below has a pane in use to switch away
    // from.
    host.Replot(0, 0);
    ASSERT_EQ(host.graph.Frame().plotWidth, 800);
    GraphSurface* before = host.graph.DataPane();
    host.Replot(50, 59);
    EXPECT_EQ(host.graph.AllRecordsDrawn(), !GetParam().windowed);
    EXPECT_EQ(host.graph.DataPane() != before, GetParam().windowed);
    // isHidden looks only at the widget's own flag. isVisible would also need the window to be on
    // screen.
    EXPECT_TRUE(host.graph.DataPane()->isHidden() == false);
    EXPECT_LE(host.graph.DrawFrom(), 50);
    EXPECT_GE(host.graph.DrawTo(), 59);
    // The pane is shifted left by the records drawn before the view, which puts record 50 at the
    // left edge.
    EXPECT_EQ(host.graph.DataPane()->x(),
              static_cast<int>(std::nearbyint(-host.graph.RecordPitch() * (50 - host.graph.DrawFrom()))));
}

// Ten records over 800 pixels make 80 a record, so 200 records come to 16000 and 187 to 14960, one
// on each side of 15000.
INSTANTIATE_TEST_SUITE_P(Files, FullWidthTable, ::testing::Values(WidthCase{200, true}, WidthCase{187, false}));

// ---- setters and getters ----

TEST(Engine, GettersReturnOnlyWhatIsAskedFor)
{
    GraphHost host;
    host.Fill(20);
    host.graph.SetLine(0, 1, 0);
    host.graph.SetAxisLeft(1, 2, 4);
    host.graph.SetAxisTime(1, 5, 2);
    host.Replot(3, 12);
    float top = 0, bottom = 0, major = -1;
    qint16 grid = -1, minor = -1;
    // An argument passed as -1 is not asked for and comes back untouched; one passed as 0 is
    // filled in. The time axis below follows the same rule, so its grid is set to 0 before that
    // call.
    host.graph.GetAxisLeft(top, bottom, grid, major, minor);
    EXPECT_EQ(top, 10);
    EXPECT_EQ(grid, -1);
    EXPECT_EQ(major, -1);
    EXPECT_EQ(minor, -1);
    qint32 from = 0, to = 0;
    grid = 0;
    major = -1.0f;
    minor = -1;
    host.graph.GetAxisTime(grid, from, to, major, minor);
    EXPECT_EQ(grid, 1);
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 12);
    EXPECT_EQ(major, -1);
    EXPECT_EQ(minor, -1);
}

TEST(Engine, SettersKeepWhatTheyAreNotGiven)
{
    GraphHost host;
    host.Fill(20);
    host.graph.SetLine(0, 2, 7);
    host.graph.SetLine(0, 1, -1);
    EXPECT_EQ(host.graph.LineAt(0).axis, 1);
    EXPECT_EQ(host.graph.LineAt(0).color, 7);
    host.graph.SetAxisTime(0, 6, 3);
    // For the time axis, -1 as major and 0 as minor mean keep what is there. A major of 0 is a
    // real setting, as the next call shows.
    host.graph.SetAxisTime(0, -1, 0);
    EXPECT_EQ(host.graph.AxisAt(ktGraph::AxisTime).major, 6);
    EXPECT_EQ(host.graph.AxisAt(ktGraph::AxisTime).minor, 3);
    host.graph.SetAxisTime(0, 0, -1);
    EXPECT_EQ(host.graph.AxisAt(ktGraph::AxisTime).major, 0);
    // On a value axis a negative major is stored, so it must not be taken for the time axis's
    // "keep" sign.
    host.graph.SetAxisLeft(0, -0.5f, 0);
    EXPECT_EQ(host.graph.AxisAt(ktGraph::AxisLeft).major, -0.5f);
    // A line or an axis that does not exist is refused with an exception, not ignored.
    EXPECT_THROW(host.graph.SetLine(1, 1, 0), ModuleError);
    EXPECT_THROW(host.graph.SetLine(0, 3, 0), ModuleError);
}

// ---- readout ----

TEST(Engine, ReadoutShowsTheRecordUnderThePointer)
{
    GraphHost host;
    host.Fill(11, [](long r) { return r == 5 ? 4.5f : r == 6 ? 0.333f : static_cast<float>(r); });
    host.graph.SetLine(0, 1, 0);
    host.graph.ClearReport();
    EXPECT_EQ(host.value1->text(), "Value 1");
    EXPECT_EQ(host.date->text(), "Date");
    host.Replot(0, 0);
    const double pitch = host.graph.RecordPitch();
    QWidget* pane = host.graph.DataPane();
    Mouse(pane, QEvent::MouseMove, Qt::NoButton, pitch * 4 + 0.4);  // record 5
    EXPECT_EQ(host.value1->text(), "4.5");
    EXPECT_EQ(host.value2->text(), "--");  // a one-channel file
    EXPECT_EQ(host.time->text(), "08:04:00");
    // The pointer line stands where the mouse is; it does not jump to the record that is read.
    EXPECT_EQ(host.pointer->x(), static_cast<int>(std::nearbyint(pitch * 4 + 0.4)));
    Mouse(pane, QEvent::MouseMove, Qt::NoButton, pitch * 5);
    EXPECT_EQ(host.value1->text(), "0.33");
    Mouse(pane, QEvent::MouseMove, Qt::NoButton, pitch * 6);
    EXPECT_EQ(host.value1->text(), "7");
    Mouse(pane, QEvent::MouseMove, Qt::NoButton, pitch * 10.6);  // right of the last record
    // The offset 10.6 rounds to 11, which would be record 12 of 11. The value is emptied, but the
    // time still shows record 7, the last one read. An empty text thus means no record here, while
    // "--" means there is no line to read.
    EXPECT_EQ(host.value1->text(), "");
    EXPECT_EQ(host.time->text(), "08:06:00");
    host.graph.SetLine(0, -1, -1);  // hidden
    Mouse(pane, QEvent::MouseMove, Qt::NoButton, 0);
    EXPECT_EQ(host.value1->text(), "--");
}

// ---- dragging and keys ----

TEST(Engine, DraggingMovesTheViewInWholeRecordsWithinTheDrawnRange)
{
    GraphHost host;
    host.Show(100, 41, 50);
    // The figures below count from record 1 at the pane's left edge, which holds only while the
    // whole file is drawn.
    ASSERT_TRUE(host.graph.AllRecordsDrawn());
    QWidget* pane = host.graph.DataPane();
    const double pitch = host.graph.RecordPitch();
    Mouse(pane, QEvent::MouseButtonPress, Qt::LeftButton, 300);
    EXPECT_TRUE(host.pointer->isHidden());
    // The pane starts 40 records to the left. Moving 3.5 to the right gives -36.5, which is
    // rounded down to -37 whole records, so the view starts at record 38.
    Mouse(pane, QEvent::MouseMove, Qt::LeftButton, 300 + pitch * 3.5);  // data to the right: earlier records
    EXPECT_EQ(host.graph.PlotFrom(), 38);
    EXPECT_EQ(host.graph.PlotTo(), 47);
    EXPECT_EQ(pane->x(), static_cast<int>(std::nearbyint(-pitch * 37)));
    EXPECT_EQ(host.length->text(), " Graph Length = 38 ~ 47 / 100 ");
    // However far it goes, the view stays within the records.
    std::mt19937 random(3);
    for (int i = 0; i < 200; ++i) {
        // Up to 100000 pixels either way, against a pane of roughly 9000, so most moves run into a
        // limit.
        Mouse(pane, QEvent::MouseMove, Qt::LeftButton, std::uniform_real_distribution<double>(-1e5, 1e5)(random));
        ASSERT_GE(host.graph.PlotFrom(), 1);
        ASSERT_LE(host.graph.PlotTo(), 100);
        ASSERT_EQ(host.graph.ViewCount(), 10);
    }
    Mouse(pane, QEvent::MouseButtonRelease, Qt::LeftButton, 0);
    EXPECT_FALSE(host.graph.IsDragging());
    EXPECT_FALSE(host.pointer->isHidden());
}

TEST(Engine, ReleasingAWindowedDragDrawsAroundTheNewView)
{
    GraphHost host(800 + 2 + 94, 400);
    host.Show(5000, 2000, 2009);
    ASSERT_FALSE(host.graph.AllRecordsDrawn());
    // Taken before the drag, because the release changes both the drawn range and the pane in use.
    const long drawFrom = host.graph.DrawFrom();
    QWidget* pane = host.graph.DataPane();
    Mouse(pane, QEvent::MouseButtonPress, Qt::LeftButton, 400);
    Mouse(pane, QEvent::MouseMove, Qt::LeftButton, 400 + 1e6);
    // While the button is down nothing new is drawn, so the view stops at the first drawn record
    // although the file has earlier ones.
    EXPECT_EQ(host.graph.PlotFrom(), drawFrom);  // the edge of what is drawn
    Mouse(pane, QEvent::MouseButtonRelease, Qt::LeftButton, 0);
    EXPECT_LT(host.graph.DrawFrom(), drawFrom);  // drawn afresh around it
    EXPECT_NE(host.graph.DataPane(), pane);
}

TEST(Engine, AMiddleClickTogglesDragging)
{
    GraphHost host;
    host.Show(100, 41, 50);
    QWidget* pane = host.graph.DataPane();
    Mouse(pane, QEvent::MouseButtonPress, Qt::MiddleButton, 100);
    // Releasing the middle button does not end the drag as releasing the left one does, so the
    // move below works with no button held.
    Mouse(pane, QEvent::MouseButtonRelease, Qt::MiddleButton, 100);
    EXPECT_TRUE(host.graph.IsDragging());
    Mouse(pane, QEvent::MouseMove, Qt::NoButton, 100 - host.graph.RecordPitch() * 2.2);
    EXPECT_EQ(host.graph.PlotFrom(), 44);  // the pane's left at -42.2 records: 43 records left of record 1
    Mouse(pane, QEvent::MouseButtonPress, Qt::MiddleButton, 0);
    EXPECT_FALSE(host.graph.IsDragging());
}

TEST(Engine, KeysStepTheView)
{
    GraphHost host;
    host.Fill(100);
    host.graph.SetLine(0, 1, 0);
    host.graph.SetAxisTime(0, 3, 1);
    host.Replot(41, 50);
    Key(host.back, Qt::Key_Space);
    EXPECT_EQ(host.graph.PlotFrom(), 42);
    // The step is the time axis's major setting, 3 here: 42 becomes 45.
    Key(host.back, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(host.graph.PlotFrom(), 45);
    Key(host.back, Qt::Key_End);
    EXPECT_EQ(host.graph.PlotTo(), 100);
    // End shows 91..100, so 90 records lie to the left of the view.
    EXPECT_EQ(host.graph.DataPane()->x(), static_cast<int>(std::nearbyint(-host.graph.RecordPitch() * 90)));
    Key(host.back, Qt::Key_Home);
    EXPECT_EQ(host.graph.PlotFrom(), 1);
    EXPECT_EQ(host.length->text(), " Graph Length = 1 ~ 10 / 100 ");
}

TEST(Engine, ReplotLeavesNoHourglass)
{
    GraphHost host;
    host.Show(10, 0, 0);
    // Qt sets this attribute in setCursor and clears it in unsetCursor, so it tells whether the
    // frame still has a cursor of its own.
    EXPECT_FALSE(host.frame->testAttribute(Qt::WA_SetCursor));
}

// ---- one copy of the records, any number of engines ----

TEST(Engine, TwoEnginesDrawTheSameArrays)
{
    GraphHost first;
    first.Fill(500);
    first.graph.SetLine(0, 1, 0);
    first.Replot(0, 0);
    GraphHost second;
    // The engine points to these arrays instead of copying them, so their owner must outlive it.
    // Locals are destroyed in reverse order, so `second` goes before `first`.
    second.graph.SetData(first.records);
    second.graph.SetLine(0, 1, 0);
    second.Replot(0, 0);
    EXPECT_EQ(second.graph.Records(), &first.records);
    std::vector<QPointF> a, b;
    first.graph.LinePoints(0, 0, 900, a);
    second.graph.LinePoints(0, 0, 900, b);
    EXPECT_EQ(a, b);
}

TEST(Engine, TimeLabelsStayInsideTheBackBox)
{
    GraphHost host(500, 300);
    host.Show(100);
    const QFontMetrics metrics(host.back->font());
    const auto& texts = host.graph.TimeScene().texts;
    ASSERT_GE(texts.size(), 4u);
    for (const auto& t : texts) {
        EXPECT_GE(t.topLeft.x(), 0) << t.text.toStdString();
        EXPECT_LE(t.topLeft.x() + metrics.horizontalAdvance(t.text), 500) << t.text.toStdString();
    }
}

TEST(Engine, ANewSizeOfTheBackBoxLaysTheViewOutAgain)
{
    GraphHost host(500, 300);
    // Qt holds back resize events for a hidden widget until it is shown, so the window has to be
    // open for the new size to reach the engine.
    host.window.show();
    host.Show(100, 20, 40);
    host.back->resize(700, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.graph.Frame().width, 700 - 94);
    EXPECT_EQ(host.graph.Frame().paneHeight, 400 - 63);
    EXPECT_EQ(host.graph.PlotFrom(), 20);
    EXPECT_EQ(host.graph.PlotTo(), 40);
    // The frame widget is two pixels narrower than the layout's width, 604 against 606.
    EXPECT_EQ(host.frame->width(), 700 - 94 - 2);
}

TEST(Engine, SurfacesOutliveTheirEngine)
{
    QWidget window;
    auto* back = new GraphSurface(&window);
    back->setGeometry(0, 0, 400, 300);
    auto* frame = new QFrame(back);
    auto* pane1 = new GraphSurface(frame);
    auto* pane2 = new GraphSurface(frame);
    RecordArrays records;
    // Element 0 is filler here as well, in the texts and in the values, so this is a file of two
    // records.
    records.stTimeText = {QString(), QStringLiteral("01/02/2026  08:00:00"), QStringLiteral("01/02/2026  08:01:00")};
    records.sValue = {{0, 1, 2}};
    {
        // The inner block destroys the engine while the surfaces, which belong to the window, live
        // on. They must have dropped every link to it by then, or painting below would use a
        // destroyed object.
        ktGraph graph;
        graph.SetObject({back, frame, pane1, pane2, nullptr, std::nullopt, std::nullopt, nullptr});
        graph.SetData(records);
        graph.SetLine(0, 1, 0);
        qint32 from = 0, to = 0;
        float a = 10, b = 0, c = 0, d = 0;
        graph.Replot(from, to, a, b, c, d);
    }
    QImage image(back->size(), QImage::Format_RGB32);
    // Renders the child surfaces too, so the panes are painted without an engine as well. Getting
    // past this line is the whole check.
    back->render(&image);  // paints plain, no engine
    SUCCEED();
}
