// The graph engine's print of its current view, in centimetres on a page surface.
#include "ktGraph.h"

#include "ColorPalette.h"
#include "GraphAxes.h"
#include "GraphPolyline.h"
#include "ModuleError.h"
#include "PrintSurface.h"

#include <cmath>

namespace {

// ---- page geometry, centimetres ----
constexpr double PageMargin = 1.5;
// Subtracted from the page width after the left side is laid out, so it bounds the room for the
// right axis and its labels.
constexpr double PageRightMargin = 1.2;
constexpr double AxisRoom = 1.1;        // beside the plot, and more for a value axis in use
constexpr double PlotBottomRoom = 1.2 + 1.3;
constexpr double PlotBelowHeader = 0.7;
constexpr double MajorTick = 0.2;
constexpr double MinorTick = 0.14;
constexpr double LabelRaise = 0.22;     // a value label's top above its tick
constexpr double RightLabelGap = 0.4;
constexpr double LeftLabelGap = 0.35;
constexpr double TimeLabelDrop = 0.3;
constexpr double DateLeftOfTick = 0.8;
constexpr double TimeLeftOfTick = 0.65;
constexpr double MinTickGap = 0.04;     // ticks closer than this are thinned
constexpr double LoneRecordDot = 0.06;
// The lines are decimated by columns of this width.
constexpr double ColumnsPerCentimetre = 200.0;

// ---- draw widths (1/600 inch) ----
constexpr int GridWidth = 1;
constexpr int MinorWidth = 5;
constexpr int LineWidth = 5;
constexpr int MajorWidth = 10;
constexpr int FrameWidth = 10;

const QString TwoBlanks = QStringLiteral("  ");

// Raised both for a view without valid records and for a page too small to hold a plot, so callers
// get the same error for the two.
[[noreturn]] void failNoView()
{
    throw ModuleError(ktGraph::ErrSubscriptOutOfRange, QStringLiteral("ktGraph"),
                      QStringLiteral("The graph shows no records to print ."));
}

// The plot on the page.
struct PlotBox {
    double x0;  // left
    double yB;  // bottom
    double w;
    double h;
    double Right() const { return x0 + w; }
    // Page y grows downward, so the top has the smaller value: yB 27.2 and h 21.5 give 5.7.
    double Top() const { return yB - h; }
};

}  // namespace

void ktGraph::CheckPrintableView() const
{
    // The smaller count is the bound, so an accepted plotTo_ stays within both.
    const long n = std::min(recordTotal_, LiveRecords());
    // Records count from 1, and a view of one record, with plotFrom_ equal to plotTo_, passes.
    if (!drawn_ || !records_ || plotFrom_ < 1 || plotTo_ < plotFrom_ || plotTo_ > n) failNoView();
}

// Draws from the surface's current y down to the bottom margin, so the caller has to set that
// position first. No font is set here either: text is measured and drawn in the size the caller
// left in force.
void ktGraph::PrintGraph(PrintSurface& s) const
{
    CheckPrintableView();
    const bool leftUsed = axes_[AxisLeft].used == 1;
    const bool rightUsed = axes_[AxisRight].used == 1;
    PlotBox plot;
    // The plot starts at 1.5 + 1.1 = 2.6 cm, or at 3.7 when the left axis is in use and needs room
    // for its labels.
    plot.x0 = PageMargin + AxisRoom + (leftUsed ? AxisRoom : 0.0);
    plot.yB = s.Height() - PlotBottomRoom;
    plot.w = s.Width() - plot.x0 - PageRightMargin - AxisRoom - (rightUsed ? AxisRoom : 0.0);
    plot.h = plot.yB - s.CurrentY() - PlotBelowHeader;
    // Written as a negated test so that a size that is not a number fails as well.
    if (!(plot.w > 0 && plot.h > 0)) failNoView();
    const long view = ViewCount();
    // A view of n records has n - 1 gaps: 101 records across 13.9 cm stand 0.139 cm apart. A lone
    // record gets pitch 0, which avoids a division by zero and puts it at the left edge.
    const double pitch = view > 1 ? plot.w / static_cast<double>(view - 1) : 0.0;
    // Cm a value unit of each value axis in use; the screen has made every span above 0.
    double scale[3] = {0, 0, 0};
    for (int i : {AxisLeft, AxisRight}) {
        // An axis left at scale 0 gets no ticks or labels, because the loop below skips it.
        if (axes_[i].used && axes_[i].span > 0) scale[i] = plot.h / axes_[i].span;
    }

    // Value axes: ticks, grid, labels.
    for (const int axis : {AxisRight, AxisLeft}) {
        const Axis& a = axes_[axis];
        if (!a.used || !(scale[axis] > 0)) continue;
        const bool onLeft = axis == AxisLeft;
        GraphAxes::ValueAxisInput in;
        in.bottom = a.bottom;
        in.span = a.span;
        in.major = a.major;
        in.minor = a.minor;
        in.scale = scale[axis];
        in.minTickGap = MinTickGap;
        in.labelGap = s.TextHeight();
        const GraphAxes::ValueAxisMarks marks = GraphAxes::MarkValueAxis(in);
        const double x = onLeft ? plot.x0 : plot.Right();
        // Ticks point away from the plot, to the left of the left axis and to the right of the
        // right one.
        const double out = onLeft ? -1.0 : 1.0;
        // Marks are offsets from the axis bottom, not values: at 0.4 cm a unit, offset 10 lies 4
        // cm above the baseline.
        auto y = [&](double v) { return plot.yB - v * scale[axis]; };
        s.SetDrawWidth(MajorWidth);
        for (double v : marks.majors) s.Line({x, y(v)}, {x + out * MajorTick, y(v)}, Qt::black);
        if (a.grid == 1) {
            s.SetDrawWidth(GridWidth);
            for (double v : marks.grid) s.Line({plot.x0, y(v)}, {plot.Right(), y(v)}, Qt::black);
        }
        s.SetDrawWidth(MinorWidth);
        for (double v : marks.minors) s.Line({x, y(v)}, {x + out * MinorTick, y(v)}, Qt::black);
        for (const GraphAxes::ValueLabel& label : marks.labels) {
            // Left labels are aligned by their right edge, so their measured width is taken off;
            // right labels simply start at a fixed gap.
            const double left = onLeft ? x - LeftLabelGap - s.TextWidth(label.text) : x + RightLabelGap;
            s.Text({left, y(label.offset) - LabelRaise}, label.text);
        }
    }

    // Time axis marks, counted in records from the view's first.
    GraphAxes::TimeAxisInput in;
    in.viewCount = view;
    in.major = static_cast<long>(axes_[AxisTime].major);
    in.minor = axes_[AxisTime].minor;
    in.pitch = pitch;
    in.minTickGap = MinTickGap;
    in.labelGap = s.TextWidth(QStringLiteral("00/00/0000")) + 0.2;
    const GraphAxes::TimeAxisMarks time = GraphAxes::MarkTimeAxis(in);
    auto timeX = [&](double j) { return plot.x0 + j * pitch; };
    if (axes_[AxisTime].grid == 1) {
        s.SetDrawWidth(GridWidth);
        for (long j : time.majors) {
            // The mark at 0 would fall on the left side of the frame, so it gets no grid line.
            if (j > 0) s.Line({timeX(j), plot.yB}, {timeX(j), plot.Top()}, Qt::black);
        }
    }

    // The lines, decimated by column and clipped to the plot.
    s.SetDrawWidth(LineWidth);
    // Values outside the axis range would otherwise be drawn across the labels and the header.
    s.SetClip(QRectF(plot.x0, plot.Top(), plot.w, plot.h));
    std::vector<QPointF> points;
    for (int i = 0; i < LineCount(); ++i) {
        const Line& line = lines_[static_cast<std::size_t>(i)];
        // A line whose axis is zero or negative is hidden, and one without a stored value series
        // is passed over.
        if (line.axis <= 0 || static_cast<std::size_t>(i) >= records_->sValue.size()) continue;
        const Axis& a = axes_[line.axis];
        GraphPolyline::Mapping map;
        map.origin = plotFrom_;
        // Decimation works in columns, not centimetres: a pitch of 0.139 cm becomes 27.8 columns a
        // record, while 0.001 cm becomes 0.2, so that five records share a column.
        map.pitch = pitch * ColumnsPerCentimetre;
        map.baseY = plot.yB * ColumnsPerCentimetre;
        map.bottom = a.bottom;
        map.scale = scale[line.axis] * ColumnsPerCentimetre;
        GraphPolyline::Decimated(records_->sValue[static_cast<std::size_t>(i)].data(), plotFrom_, plotTo_, map, points);
        const QColor color = ColorPalette::Color(line.color);
        // Back to centimetres. Only x is shifted, since baseY already carried the plot's place on
        // the page.
        for (QPointF& p : points) p = QPointF(plot.x0, 0) + p / ColumnsPerCentimetre;
        // One point makes no segment, so the loop below would draw nothing for it.
        if (points.size() == 1) {
            const QPointF& p = points.front();
            s.FilledBox(QRectF(p.x() - LoneRecordDot / 2, p.y() - LoneRecordDot / 2, LoneRecordDot, LoneRecordDot),
                        color);
        }
        for (std::size_t k = 1; k < points.size(); ++k) s.Line(points[k - 1], points[k], color);
    }
    // The ticks and labels that follow lie outside the plot and would be cut off if the clip
    // stayed.
    s.SetClip(QRectF());

    // Time ticks and labels below the plot.
    s.SetDrawWidth(MajorWidth);
    for (long j : time.majors) s.Line({timeX(j), plot.yB}, {timeX(j), plot.yB + MajorTick}, Qt::black);
    s.SetDrawWidth(MinorWidth);
    for (double j : time.minors) s.Line({timeX(j), plot.yB}, {timeX(j), plot.yB + MinorTick}, Qt::black);
    for (long j : time.labels) {
        const QString text = RecordText(plotFrom_ + j);
        // The first pair of blanks parts date from clock: found at 10, the date is the first 10
        // characters and the clock starts at 12. Without it the whole text is the date and the
        // second row stays empty.
        const qsizetype gap = text.indexOf(TwoBlanks);
        const QString date = gap < 0 ? text : text.left(gap);
        const QString clock = gap < 0 ? QString() : text.mid(gap + TwoBlanks.size());
        const double top = plot.yB + TimeLabelDrop;
        s.Text({timeX(j) - DateLeftOfTick, top}, date);
        s.Text({timeX(j) - TimeLeftOfTick, top + s.TextHeight()}, clock);
    }

    // The frame; its sides are the value axes' lines.
    s.SetDrawWidth(FrameWidth);
    // Drawn last, so it covers the ends of the grid and of the lines where they meet the edge.
    s.Box(QRectF(QPointF(plot.x0, plot.Top()), QPointF(plot.Right(), plot.yB)), Qt::black);
}
