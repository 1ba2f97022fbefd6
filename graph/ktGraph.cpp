/*
 * Lays out and paints a graph of the records with its axes and grid, and moves its view by mouse
 * and keys. SetObject binds the widgets, SetData the arrays, SetLine and the axis setters the
 * looks; Replot then computes the layout and fills three scenes of lines and texts, which the
 * surfaces paint later on request. Two panes serve as one sliding strip: pData_ is the current
 * one, and it shows records drawFrom_ to drawTo_, of which plotFrom_ to plotTo_ are in view. Small
 * moves slide the pane; leaving the drawn part behind needs a new Replot.
 */
#include "ktGraph.h"

#include "BusyPointer.h"
#include "ColorPalette.h"
#include "GraphNavigation.h"
#include "GraphPolyline.h"
#include "GraphSurface.h"
#include "ModuleError.h"
#include "SysInfo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <cmath>

using GraphAxes::FrameLayout;

namespace {

// With view 1 to 200 of 5000 records, ShowLength joins these to " Graph Length = 1 ~ 200 / 5000 ".
const QString LengthParts[3] = {QStringLiteral(" Graph Length = "), QStringLiteral(" ~ "), QStringLiteral(" / ")};

// Tick lengths and the text places around the frame.
constexpr int MajorTick = 7;
constexpr int MinorTick = 5;
constexpr int MajorWidth = 2;
constexpr int LabelGap = 10;         // from a left label's end to the axis line
constexpr int RightLabelOffset = 13; // from the right axis line to its labels
constexpr int TimeLabelTop = 30;     // up from the back box's bottom
constexpr int DateLeft = 25;         // a date starts this far left of its tick
constexpr int TimeLeft = 20;         // its time this far
constexpr int LabelRaise = 6;        // a value label's top above its tick
constexpr int LoneRecordDot = 5;     // pen width of a line of one record

// Rounds a place to its pixel.
int Px(double v)
{
    // Converting a non-finite or very large double to int is undefined, so such values are caught
    // here and by the clamp below.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -1e7, 1e7)));
}

// The view that is drawn for from..to of a file of n records (n >= 1).
void ClampView(long n, qint32& from, qint32& to)
{
    // A to of 0 or less, or past the end, means the last record. For 100 records, 0..0 becomes
    // 1..100 and 80..20 becomes 20..80; both ends are in range before the swap.
    from = static_cast<qint32>(std::clamp<long>(from, 1, n));
    to = (to <= 0 || to > n) ? static_cast<qint32>(n) : to;
    if (from > to) std::swap(from, to);
}

}  // namespace

ktGraph::ktGraph(QObject* parent) : QObject(parent) {}

// The painters installed by SetObject capture this, so they must be replaced before the engine is
// gone.
ktGraph::~ktGraph()
{
    // The surfaces may outlive the engine: they paint plain from now on.
    for (GraphSurface* surface : {picParent_.data(), pane1_.data(), pane2_.data()})
        if (surface) surface->SetPainter({});
}

// ---- getters ----

namespace {

// grid, major and minor are asked for by their incoming values: a negative grid, a major of -1 or
// less or a minor of 0 or less is left untouched. top and bottom are always written.
void GetValueAxis(const ktGraph::Axis& a, float& top, float& bottom, qint16& grid, float& major, qint16& minor)
{
    top = a.top;
    bottom = a.bottom;
    if (grid >= 0) grid = a.grid;
    if (major > -1) major = a.major;
    if (minor > 0) minor = a.minor;
}

// The grid is always stored, while a major of -1 or less and a minor of 0 or less keep the old
// setting. Nothing is redrawn; the marks change with the next Replot or Relayout.
void SetValueAxis(ktGraph::Axis& a, qint16 grid, float major, qint16 minor)
{
    a.grid = grid;
    if (major > -1) a.major = major;
    if (minor > 0) a.minor = minor;
}

}  // namespace

void ktGraph::GetAxisLeft(float& top, float& bottom, qint16& grid, float& major, qint16& minor) const
{
    GetValueAxis(axes_[AxisLeft], top, bottom, grid, major, minor);
}

void ktGraph::GetAxisRight(float& top, float& bottom, qint16& grid, float& major, qint16& minor) const
{
    GetValueAxis(axes_[AxisRight], top, bottom, grid, major, minor);
}

// As with the value axes, an argument that comes in negative is not filled in; this holds for the
// view's two ends as well. A minor of 0 is also left alone.
void ktGraph::GetAxisTime(qint16& grid, qint32& plotFrom, qint32& plotTo, float& major, qint16& minor) const
{
    const Axis& a = axes_[AxisTime];
    if (grid >= 0) grid = a.grid;
    if (plotFrom >= 0) plotFrom = static_cast<qint32>(plotFrom_);
    if (plotTo >= 0) plotTo = static_cast<qint32>(plotTo_);
    if (major > -1) major = a.major;
    if (minor > 0) minor = a.minor;
}

// ---- binding ----

void ktGraph::SetLabel(QLabel* length, QLabel* date, QLabel* time, QLabel* value1, QLabel* value2)
{
    labLength_ = length;
    labDate_ = date;
    labTime_ = time;
    labValue1_ = value1;
    labValue2_ = value2;
    if (labLength_) labLength_->move(22, 4);
}

// Keeps a pointer to the arrays, so they must outlive their use here. The lines go back to their
// defaults, so SetLine has to be called again afterwards. Until the next Replot the panes paint no
// data, mouse and keys are ignored, and a resize does not lay out anew.
void ktGraph::SetData(const RecordArrays& records)
{
    records_ = &records;
    recordTotal_ = LiveRecords();
    lines_.assign(records.sValue.size(), Line{});
    drawn_ = false;
    laidOut_ = false;
    dragMode_ = false;
    axisScene_.Clear();
    timeScene_.Clear();
    gridScene_.Clear();
    if (picParent_) picParent_->update();
    if (pData_) pData_->update();
}

// Counts the records that the time texts and every line hold. Slot 0 is not a record, hence the -
// 1: 101 texts and a line of 91 values give 90. Empty arrays would give -1 and are raised to 0.
long ktGraph::LiveRecords() const
{
    if (!records_) return 0;
    long n = static_cast<long>(records_->stTimeText.size()) - 1;
    for (const auto& line : records_->sValue) n = std::min(n, static_cast<long>(line.size()) - 1);
    return std::max(0L, n);
}

// Binds the widgets. The parent, the axis box and both data panes must exist, as they are used
// without a test; the pointer line and the cursors may be missing.
void ktGraph::SetObject(const Surfaces& s)
{
    workArea_ = s.workArea;
    picParent_ = s.parent;
    picAxis_ = s.axis;
    pane1_ = s.data1;
    pane2_ = s.data2;
    pData_ = s.data1;
    pointer_ = s.pointer;
    cursorOpen_ = s.openHand;
    cursorClosed_ = s.closedHand;

    // The pointer line lies under the mouse; without this it would take the events that the pane
    // needs.
    if (pointer_) pointer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picParent_->SetPainter([this](QPainter& p, const QRect& r) { PaintBack(p, r); });
    picParent_->installEventFilter(this);
    picParent_->setFocusPolicy(Qt::StrongFocus);
    for (GraphSurface* pane : {s.data1, s.data2}) {
        pane->SetPainter([this, pane](QPainter& p, const QRect& r) { PaintPane(pane, p, r); });
        pane->installEventFilter(this);
        // Tracking delivers moves without a pressed button, which the readout depends on.
        pane->setMouseTracking(true);
        // The keyboard focus belongs to the back box, where eventFilter looks for key presses.
        pane->setFocusPolicy(Qt::NoFocus);
        if (cursorOpen_)
            pane->setCursor(*cursorOpen_);
        else
            pane->unsetCursor();
    }

    frame_ = GraphAxes::LayoutFrame(picParent_->width(), picParent_->height(), false, false);
    // A narrow provisional frame, which the first Replot replaces.
    frame_.width = 20;
    frame_.plotWidth = 18;
    picAxis_->setGeometry(frame_.left + 1, frame_.top + 1, frame_.plotWidth, frame_.paneHeight);
    for (GraphSurface* pane : {s.data1, s.data2}) pane->setGeometry(0, 0, pane->width(), frame_.paneHeight);
    if (pointer_) pointer_->setGeometry(0, 0, 1, frame_.paneHeight);
}

// ---- settings ----

void ktGraph::SetLine(int index, qint16 axis, qint16 color)
{
    // The check comes before any change, so a refused call leaves the lines as they were. An axis
    // of 0 or less is accepted and means that the line is not drawn; a negative color keeps the
    // present one.
    if (index < 0 || index >= LineCount() || axis > 2)
        throw ModuleError(ErrSubscriptOutOfRange, QStringLiteral("ktGraph"), QStringLiteral("Subscript out of range"));
    Line& line = lines_[static_cast<std::size_t>(index)];
    line.axis = axis;
    if (color >= 0) line.color = color;
}

void ktGraph::SetAxisLeft(qint16 grid, float major, qint16 minor) { SetValueAxis(axes_[AxisLeft], grid, major, minor); }

void ktGraph::SetAxisRight(qint16 grid, float major, qint16 minor) { SetValueAxis(axes_[AxisRight], grid, major, minor); }

// A major step of 0 is stored, and a negative one keeps the old step. The minor count is kept in
// 16 bits, so 40000 is stored as 32767.
void ktGraph::SetAxisTime(qint16 grid, qint32 major, qint32 minor)
{
    Axis& a = axes_[AxisTime];
    a.grid = grid;
    if (major >= 0) a.major = static_cast<float>(major);
    if (minor > 0) a.minor = static_cast<qint16>(std::min<qint32>(minor, INT16_MAX));
}

// Puts the pointer line back to the pane's left edge and the labels back to their placeholder
// texts.
void ktGraph::ClearReport()
{
    if (pointer_) pointer_->move(0, 0);
    if (labValue1_) labValue1_->setText(QStringLiteral("Value 1"));
    if (labValue2_) labValue2_->setText(QStringLiteral("Value 2"));
    if (labDate_) labDate_->setText(QStringLiteral("Date"));
    if (labTime_) labTime_->setText(QStringLiteral("Time"));
}

// ---- replot ----

void ktGraph::Replot(qint32& from, qint32& to, float& leftTop, float& leftBottom, float& rightTop, float& rightBottom)
{
    // from and to are corrected in place, so the caller gets back the view that is shown. The
    // record count is taken afresh, since the arrays may have changed since SetData.
    recordTotal_ = LiveRecords();
    const long n = recordTotal_;
    if (n == 0) {
        from = to = 0;
    } else {
        ClampView(n, from, to);
        if (from == to && n > 1) {
            // With a graph already on show, a one-record view is ignored and the picture stays.
            // Otherwise it is widened: 50..50 of 50 records becomes 49..50.
            if (drawn_) return;
            // A new file cannot be shown as one record: show two.
            if (to < n) ++to; else --from;
        }
    }
    // A range counts only when its top lies above its bottom, so callers that pass zeros keep the
    // present scale. Relayout, dragging and the keys rely on this.
    if (leftTop > leftBottom) {
        axes_[AxisLeft].top = leftTop;
        axes_[AxisLeft].bottom = leftBottom;
    }
    if (rightTop > rightBottom) {
        axes_[AxisRight].top = rightTop;
        axes_[AxisRight].bottom = rightBottom;
    }
    if (!picParent_) return;
    BusyPointer busy(picAxis_);
    laidOut_ = true;

    plotFrom_ = from;
    plotTo_ = to;
    // Axis use is counted anew from the lines, and it has to be known before LayoutFrame, which
    // takes both flags. The frame in turn gives ScaleAxes its pane height and the pitch its width.
    axes_[AxisLeft].used = axes_[AxisRight].used = 0;
    for (const Line& line : lines_) {
        if (line.axis > 0) axes_[line.axis].used = 1;
    }
    frame_ = GraphAxes::LayoutFrame(picParent_->width(), picParent_->height(), axes_[AxisLeft].used,
                                    axes_[AxisRight].used);
    picAxis_->setGeometry(frame_.left + 1, frame_.top + 1, frame_.plotWidth, frame_.paneHeight);
    if (labLength_) labLength_->move(frame_.left + 1, 4);
    ScaleAxes();
    const long view = ViewCount();
    // The first and last record in view lie on the outermost pixels: 101 records on 501 pixels are
    // 500 / 100 = 5 pixels apart. A single record has no distance, so the pitch is 0.
    recordPitch_ = (n > 0 && view > 1) ? (frame_.plotWidth - 1.0) / static_cast<double>(view - 1) : 0;
    DrawGraph();
}

// Rebuilds the layout for the present view after a change of size. The zero ranges leave the axis
// scales alone.
void ktGraph::Relayout()
{
    qint32 from = static_cast<qint32>(plotFrom_), to = static_cast<qint32>(plotTo_);
    float a = 0, b = 0, c = 0, d = 0;
    drawn_ = false;  // the same range draws again
    Replot(from, to, a, b, c, d);
}

// Sets span and scale, in pixels a unit, from each value axis's range. Both are 0 for an axis that
// no line uses.
void ktGraph::ScaleAxes()
{
    for (int i : {AxisLeft, AxisRight}) {
        Axis& a = axes_[i];
        double span = static_cast<double>(a.top) - a.bottom;
        if (a.used && !(span > 0 && std::isfinite(span))) {
            // An axis in use without a range is drawn from its bottom one unit up.
            if (!std::isfinite(a.bottom)) a.bottom = 0;
            // The relative part matters for large bottoms: near 5e7 neighbouring floats are 4
            // apart, so adding 1 could be lost in the float top, while a millionth of it, 50, is
            // kept.
            span = std::max(1.0, std::abs(static_cast<double>(a.bottom)) * 1e-6);
            a.top = static_cast<float>(a.bottom + span);
        }
        const bool scaled = a.used && span > 0 && std::isfinite(span);
        a.span = scaled ? static_cast<float>(span) : 0;
        a.scale = scaled ? frame_.paneHeight / span : 0;
    }
}

// Rebuilds the scenes in a fixed order: the drawn range decides the pane's width and place, and
// the grid lines need both. Nothing is painted here; the update calls at the end ask for that.
void ktGraph::DrawGraph()
{
    ShowPointer(false);
    ChooseDrawnRange();
    PlacePane();

    axisScene_.Clear();
    gridScene_.Clear();
    const FrameLayout& f = frame_;
    const int h = picParent_->height();
    // Frame border, time baseline and the axis lines.
    axisScene_.lines.push_back({{f.left, f.top}, {f.left + f.width - 1, f.top}});
    // Each border line starts where the one before it ended. PaintScene leaves out a line's end
    // point, so the corners are covered by the line that begins there.
    axisScene_.lines.push_back({{f.left + f.width - 1, f.top}, {f.left + f.width - 1, f.top + f.height - 1}});
    axisScene_.lines.push_back({{f.left + f.width - 1, f.top + f.height - 1}, {f.left, f.top + f.height - 1}});
    axisScene_.lines.push_back({{f.left, f.top + f.height - 1}, {f.left, f.top}});
    const int baseline = h - GraphAxes::BottomRoom;
    axisScene_.lines.push_back({{f.left + 1, baseline}, {f.left + 1 + f.plotWidth + 1, baseline}});
    if (axes_[AxisLeft].used) {
        axisScene_.lines.push_back({{f.left - 1, f.top}, {f.left - 1, f.top + f.paneHeight + 2}});
        DrawLeftAxis();
    }
    if (axes_[AxisRight].used) {
        const int x = f.left + f.plotWidth + 2;
        axisScene_.lines.push_back({{x, f.top}, {x, f.top + f.paneHeight + 2}});
        DrawRightAxis();
    }
    // Set before DrawTimeAxis, which marks no view and adds no grid while drawn_ is false.
    drawn_ = recordTotal_ > 0;
    DrawTimeAxis(true);

    // The pane used before is hidden, so that only the one chosen in ChooseDrawnRange shows.
    GraphSurface* other = pData_ == pane1_ ? pane2_.data() : pane1_.data();
    if (other) other->hide();
    pData_->show();
    pData_->update();
    ShowPointer(true);
    picParent_->update();
}

// The work area reports twips, which are converted to pixels. Without a work area, or with less
// than one pixel, the plot's width is used.
int ktGraph::WorkAreaWidth() const
{
    const int twips = workArea_ ? workArea_->WorkAreaWidth() : 0;
    const int pixels = twips / TwipsPerPixel;
    return pixels > 0 ? pixels : frame_.plotWidth;
}

// Decides which records the pane holds. With 500 pixels for a view of 100 out of 10000 records,
// the whole file would need a pane of 50000 pixels; above MaxFullWidth only a part around the view
// is held.
void ktGraph::ChooseDrawnRange()
{
    const long n = recordTotal_;
    const long view = std::max(1L, ViewCount());
    if (n > 0 && recordPitch_ > 0 &&
        static_cast<double>(frame_.plotWidth) * n / view > GraphAxes::MaxFullWidth) {
        // A long file: the view and one work-area width of records each side, into the
        // other pane.
        GraphSurface* other = pData_ == pane1_ ? pane2_.data() : pane1_.data();
        if (other) pData_ = other;
        // A work area of 1000 pixels at pitch 5 adds 200 records on each side, so view 1000..1100
        // draws 800..1300, cut to the file's ends.
        const double beyond = WorkAreaWidth() / recordPitch_;
        drawFrom_ = std::max(1L, static_cast<long>(std::nearbyint(plotFrom_ - beyond)));
        drawTo_ = std::min(n, static_cast<long>(std::nearbyint(plotTo_ + beyond)));
    } else {
        drawFrom_ = n > 0 ? 1 : 0;
        drawTo_ = n;
    }
    // Qt hides a widget when its parent changes; DrawGraph shows the pointer line again at its
    // end.
    if (pointer_ && pointer_->parentWidget() != pData_) pointer_->setParent(pData_);
}

// Shifts the pane left until the view's first record is at the plot's edge. At pitch 5, records
// 800..1300 make it 2501 pixels wide, and a view from 1000 puts its left at -1000.
void ktGraph::PlacePane()
{
    paneWidth_ = recordPitch_ * static_cast<double>(drawTo_ - drawFrom_) + 1;
    if (recordPitch_ <= 0) paneWidth_ = frame_.plotWidth;
    const int left = Px(-recordPitch_ * static_cast<double>(plotFrom_ - drawFrom_));
    pData_->setGeometry(left, 0, static_cast<int>(std::ceil(paneWidth_)), frame_.paneHeight);
    if (pointer_) pointer_->resize(1, frame_.paneHeight);
}

void ktGraph::DrawLeftAxis() { DrawValueAxis(AxisLeft, true); }

void ktGraph::DrawRightAxis() { DrawValueAxis(AxisRight, false); }

void ktGraph::DrawValueAxis(int axis, bool onLeft)
{
    const Axis& a = axes_[axis];
    const FrameLayout& f = frame_;
    const QFontMetrics metrics(picParent_->font());
    GraphAxes::ValueAxisInput in;
    in.bottom = a.bottom;
    in.span = a.span;
    in.major = a.major;
    in.minor = a.minor;
    in.scale = a.scale;
    in.labelGap = metrics.height();
    const GraphAxes::ValueAxisMarks marks = GraphAxes::MarkValueAxis(in);

    const int w = picParent_->width();
    const int x = onLeft ? f.left - 1 : w - 62;
    const int out = onLeft ? -1 : 1;
    // The marks are distances above the axis's bottom, not values: at 20 pixels a unit, 2.5 lies
    // 50 pixels above the base.
    const auto tickY = [&](double v) { return Px(f.top + f.paneHeight + 1 - v * a.scale); };
    for (double v : marks.majors)
        axisScene_.lines.push_back({{x, tickY(v)}, {x + out * MajorTick, tickY(v)}, MajorWidth});
    for (double v : marks.minors) axisScene_.lines.push_back({{x, tickY(v)}, {x + out * MinorTick, tickY(v)}});
    for (const GraphAxes::ValueLabel& label : marks.labels) {
        const int top = Px(f.top + f.paneHeight - LabelRaise - label.offset * a.scale);
        const int left = onLeft ? x - (metrics.horizontalAdvance(label.text) + LabelGap) : x + RightLabelOffset;
        axisScene_.texts.push_back({{left, top}, label.text});
    }
    if (a.grid == 1) {
        const int width = static_cast<int>(std::ceil(paneWidth_));
        for (double v : marks.grid) {
            // The same height as the tick's, in pane coordinates: the pane's box starts at f.top +
            // 1, which is the part missing here.
            const int y = Px(f.paneHeight - v * a.scale);
            if (onLeft)
                gridScene_.lines.push_back({{0, y}, {width, y}, 1, true});
            else
                gridScene_.lines.push_back({{width, y}, {0, y}, 1, true});
        }
    }
}

// withGrid is false when the view merely slides: the grid lines belong to the pane and move with
// it, and gridScene_ is not cleared here, so adding them again would double them.
void ktGraph::DrawTimeAxis(bool withGrid)
{
    timeScene_.Clear();
    const FrameLayout& f = frame_;
    const int w = picParent_->width();
    const int h = picParent_->height();
    const long view = drawn_ ? ViewCount() : 0;
    const double p = view > 1 ? f.plotWidth / static_cast<double>(view - 1) : 0;
    const QFontMetrics metrics(picParent_->font());

    GraphAxes::TimeAxisInput in;
    in.viewCount = view;
    in.major = static_cast<long>(axes_[AxisTime].major);
    in.minor = axes_[AxisTime].minor;
    in.pitch = p;
    // Room for one date, for the date starting further left than the time, and for two characters
    // between neighbours.
    in.labelGap = metrics.horizontalAdvance(QStringLiteral("00/00/0000")) + DateLeft - TimeLeft + metrics.averageCharWidth() * 2;
    const GraphAxes::TimeAxisMarks marks = GraphAxes::MarkTimeAxis(in);

    const int baseline = h - GraphAxes::BottomRoom;
    const auto tickX = [&](double j) { return Px(f.left + 1 + p * j); };
    for (long j : marks.majors)
        timeScene_.lines.push_back({{tickX(j), baseline}, {tickX(j), baseline + MajorTick}, MajorWidth});
    for (double s : marks.minors) timeScene_.lines.push_back({{tickX(s), baseline}, {tickX(s), baseline + MinorTick}});
    for (long j : marks.labels) {
        const QString text = RecordText(plotFrom_ + j);
        const qsizetype gap = text.indexOf(QStringLiteral("  "));
        // A record's text is a date, two spaces and a time. Without that gap, as in the empty text
        // of a record that does not exist, no label is placed.
        if (gap < 0) continue;
        const int top = h - TimeLabelTop;
        const QString date = text.left(gap), time = text.mid(gap + 2);
        // A label that would run off the back box is kept just inside it.
        const auto left = [&](int offset, const QString& label) {
            return std::clamp(Px(f.left - offset + p * j), 0, std::max(0, w - metrics.horizontalAdvance(label)));
        };
        timeScene_.texts.push_back({{left(DateLeft, date), top}, date});
        timeScene_.texts.push_back({{left(TimeLeft, time), top + metrics.height()}, time});
    }

    if (withGrid && drawn_ && axes_[AxisTime].grid == 1) {
        // The grid runs over all drawn records, not just the view, so that its lines are already
        // there when the pane slides.
        for (long j : GraphAxes::TimeGridOffsets(drawFrom_, drawTo_, marks.step, recordPitch_)) {
            const int x = Px(recordPitch_ * j);
            // Ends at -1 because PaintScene drops the end point; the top row, 0, is then still
            // drawn.
            gridScene_.lines.push_back({{x, f.paneHeight - 1}, {x, -1}, 1, true});
        }
    }
    ShowLength();
    // Only the strip below the baseline is repainted, which keeps a drag cheap.
    picParent_->update(QRect(0, baseline, picParent_->width(), GraphAxes::BottomRoom));
}

void ktGraph::ShowLength()
{
    if (!labLength_) return;
    labLength_->setText(LengthParts[0] + QString::number(plotFrom_) + LengthParts[1] + QString::number(plotTo_) +
                        LengthParts[2] + QString::number(recordTotal_) + QStringLiteral(" "));
    labLength_->adjustSize();
}

// Record 0 is refused as well, since records count from 1; the result is then empty.
QString ktGraph::RecordText(long record) const
{
    if (!records_ || record < 1 || record >= static_cast<long>(records_->stTimeText.size())) return QString();
    return records_->stTimeText[static_cast<std::size_t>(record)];
}

// Reads without a range check, so the caller must have tested line and record, as ShowReadout
// does.
float ktGraph::Value(int line, long record) const
{
    const auto& values = records_->sValue[static_cast<std::size_t>(line)];
    return values[static_cast<std::size_t>(record)];
}

// ---- painting ----

void ktGraph::PaintScene(QPainter& painter, const Scene& scene, const QColor& color) const
{
    // Without antialiasing, the one-pixel lines stay sharp and the dots stay separate.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const SceneLine& l : scene.lines) {
        QPen pen(color, l.width, Qt::SolidLine, Qt::FlatCap);
        if (l.dotted) pen.setDashPattern({1, 1});
        painter.setPen(pen);
        // The end point itself is not drawn.
        QPoint end = l.to;
        // Moves the end one pixel back towards the start, for each direction on its own: a line
        // from x 10 to 20 is drawn to 19, and an equal coordinate stays.
        if (end.x() != l.from.x()) end.rx() += end.x() > l.from.x() ? -1 : 1;
        if (end.y() != l.from.y()) end.ry() += end.y() > l.from.y() ? -1 : 1;
        painter.drawLine(l.from, end);
    }
    painter.setPen(color);
    for (const SceneText& t : scene.texts) {
        // The large rectangle only gives the text its corner and does not cut it off.
        painter.drawText(QRect(t.topLeft, QSize(10000, 1000)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         t.text);
    }
}

void ktGraph::PaintBack(QPainter& painter, const QRect&) const
{
    // The label places were computed with this font's metrics, so the texts must be painted in it
    // too.
    painter.setFont(picParent_->font());
    const QColor fore = picParent_->palette().color(QPalette::WindowText);
    PaintScene(painter, axisScene_, fore);
    PaintScene(painter, timeScene_, fore);
}

// Gives the points of one line for the pane strip x0 to x1, or none when the line is hidden or
// nothing is drawn.
void ktGraph::LinePoints(int line, double x0, double x1, std::vector<QPointF>& out) const
{
    out.clear();
    // The arrays may have become shorter since the last Replot, so the smaller count limits the
    // reading.
    const long n = std::min(recordTotal_, LiveRecords());
    if (!drawn_ || line < 0 || line >= LineCount() || n < 1) return;
    const Line& l = lines_[static_cast<std::size_t>(line)];
    if (l.axis <= 0) return;
    const Axis& a = axes_[l.axis];
    GraphPolyline::Mapping map;
    map.origin = drawFrom_;
    map.pitch = recordPitch_;
    map.baseY = frame_.paneHeight;
    map.bottom = a.bottom;
    map.scale = a.scale;
    long first = drawFrom_, last = std::min(drawTo_, n);
    if (recordPitch_ > 0) {
        // The range reaches a little past the strip so that segments crossing its edges are drawn
        // and cut-off columns fall outside. At pitch 5 from record 800, the strip 100 to 200 takes
        // records 818 to 842, at x 90 to 210.
        first = std::max(first, drawFrom_ + static_cast<long>(std::floor((std::floor(x0) - 1) / recordPitch_)) - 1);
        last = std::min(last, drawFrom_ + static_cast<long>(std::ceil((x1 + 2) / recordPitch_)) + 1);
    }
    GraphPolyline::Decimated(records_->sValue[static_cast<std::size_t>(line)].data(), first, last, map, out);
}

void ktGraph::PaintPane(const GraphSurface* pane, QPainter& painter, const QRect& exposed) const
{
    // The pane not in use has no layout of its own and keeps its plain background.
    if (pane != pData_ || !drawn_) return;
    const QColor gridColor = pointer_ ? pointer_->palette().color(QPalette::Window) : QColor(Qt::white);
    PaintScene(painter, gridScene_, gridColor);
    std::vector<QPointF> points;
    for (int i = 0; i < LineCount(); ++i) {
        // QRect's right() is the last pixel inside, so 1 is added to reach the strip's edge.
        LinePoints(i, exposed.left(), exposed.right() + 1, points);
        if (points.empty()) continue;
        const QColor color = ColorPalette::Color(lines_[static_cast<std::size_t>(i)].color);
        if (points.size() == 1) {
            // A lone record: a dot large enough to see.
            painter.setPen(QPen(color, LoneRecordDot, Qt::SolidLine, Qt::SquareCap));
            painter.drawPoint(points.front());
        } else {
            painter.setPen(QPen(color, 1));
            painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        }
    }
}

// ---- mouse and keys ----

bool ktGraph::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes count only after a Replot has laid out the present data. The mouse and resize events
    // return false and go on to the widget; a key press is held back only when KeyDown used it.
    if (watched == picParent_ && event->type() == QEvent::Resize && laidOut_) {
        Relayout();
        return false;
    }
    if (watched == picParent_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return KeyDown(key->key(), key->modifiers());
    }
    if (watched != pane1_ && watched != pane2_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Mouse places are in the pane's own coordinates, which shift as the pane moves during a
        // drag.
        MouseDown(mouse->button(), mouse->position().x());
        return false;
    }
    case QEvent::MouseMove:
        MouseMove(static_cast<QMouseEvent*>(event)->position().x());
        return false;
    case QEvent::MouseButtonRelease:
        MouseUp(static_cast<QMouseEvent*>(event)->button());
        return false;
    default:
        return false;
    }
}

// Changes the current pane's cursor only; if the wanted cursor was not given, the present one
// stays.
void ktGraph::SetPaneCursor(bool closed)
{
    const std::optional<QCursor>& cursor = closed ? cursorClosed_ : cursorOpen_;
    if (pData_ && cursor) pData_->setCursor(*cursor);
}

void ktGraph::ShowPointer(bool visible)
{
    if (pointer_) pointer_->setVisible(visible);
}

// The left button drags while it is held, and the middle button turns dragging on with one click
// and off with the next. Starting either way notes the grabbed place and the view's first record.
void ktGraph::MouseDown(Qt::MouseButton button, double x)
{
    if (!drawn_) return;
    if (button == Qt::MiddleButton) {
        dragMode_ = !dragMode_;
        SetPaneCursor(dragMode_);
        if (!dragMode_) {
            // Only a moved view of a partly drawn file needs a Replot, which centres the drawn
            // records on the new view.
            if (plotFrom_ != dragStartFrom_ && !AllRecordsDrawn()) {
                qint32 from = static_cast<qint32>(plotFrom_), to = static_cast<qint32>(plotTo_);
                float a = 0, b = 0, c = 0, d = 0;
                Replot(from, to, a, b, c, d);
            }
            ShowPointer(true);
            return;
        }
    } else if (button == Qt::LeftButton) {
        dragMode_ = true;
        SetPaneCursor(true);
    } else {
        return;
    }
    dragStartX_ = x;
    ShowPointer(false);
    dragStartFrom_ = plotFrom_;
}

void ktGraph::MouseMove(double x)
{
    if (!drawn_) return;
    if (!dragMode_) {
        ShowReadout(x);
        return;
    }
    GraphNavigation::DragInput in;
    // Keeps the grabbed point under the pointer. Grabbed at 1200 with the pane at -1000, a move of
    // 15 to the left gives 1185 - 1200 - 1000 = -1015, which at pitch 5 is three records on.
    in.paneLeft = x - dragStartX_ + pData_->x();
    in.paneWidth = paneWidth_;
    in.plotWidth = frame_.plotWidth;
    in.pitch = recordPitch_;
    in.drawFrom = drawFrom_;
    in.drawTo = drawTo_;
    in.plotFrom = plotFrom_;
    in.viewCount = ViewCount();
    const long from = GraphNavigation::DragFrom(in);
    if (from == plotFrom_) return;
    MoveView(from);
}

// Slides the pane to another first record without rebuilding its lines, so the new view must lie
// within the drawn records. The record count is read before plotFrom_ changes and stays the same.
void ktGraph::MoveView(long from)
{
    const long view = ViewCount();
    plotFrom_ = from;
    plotTo_ = from + view - 1;
    pData_->move(Px(-recordPitch_ * static_cast<double>(plotFrom_ - drawFrom_)), 0);
    DrawTimeAxis(false);
}

void ktGraph::MouseUp(Qt::MouseButton button)
{
    if (button == Qt::LeftButton && dragMode_) {
        dragMode_ = false;
        // The open hand comes back before the Replot below, which may switch pData_ and would
        // leave the closed hand on the other pane.
        SetPaneCursor(false);
        ShowPointer(true);
        if (plotFrom_ == dragStartFrom_) return;
        if (!AllRecordsDrawn()) {
            qint32 from = static_cast<qint32>(plotFrom_), to = static_cast<qint32>(plotTo_);
            float a = 0, b = 0, c = 0, d = 0;
            Replot(from, to, a, b, c, d);
        }
    }
    if (picParent_) picParent_->setFocus();
}

// The result says whether the key was used. A step key at the file's end changes nothing but still
// returns true, so the key goes no further.
bool ktGraph::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!drawn_) return false;
    const auto view = GraphNavigation::KeyStep(key, modifiers, recordTotal_, static_cast<long>(axes_[AxisTime].major),
                                               {plotFrom_, plotTo_});
    if (!view) return false;
    if (view->from == plotFrom_) return true;
    // A step may leave the drawn records when only part of the file is drawn, so it replots; with
    // the whole file in the pane, sliding is enough.
    if (!AllRecordsDrawn()) {
        qint32 from = static_cast<qint32>(view->from), to = static_cast<qint32>(view->to);
        float a = 0, b = 0, c = 0, d = 0;
        Replot(from, to, a, b, c, d);
    } else {
        MoveView(view->from);
    }
    picParent_->setFocus();
    return true;
}

// Moves the pointer line to the mouse and shows the record below it. Where there is no record, the
// date and time keep their last texts.
void ktGraph::ShowReadout(double x)
{
    if (pointer_) pointer_->move(Px(x), 0);
    const std::optional<long> record = GraphNavigation::RecordUnder(x, recordPitch_, drawFrom_, drawTo_);
    // Guards the unchecked read in Value, against both the last count and the arrays' present
    // size.
    const bool exists = record && *record >= 1 && *record <= std::min(recordTotal_, LiveRecords());
    if (exists) {
        const QString text = RecordText(*record);
        const qsizetype gap = text.indexOf(QStringLiteral("  "));
        if (gap >= 0) {
            if (labDate_) labDate_->setText(text.left(gap));
            if (labTime_) labTime_->setText(text.mid(gap + 2));
        }
    }
    QLabel* values[2] = {labValue1_, labValue2_};
    for (int i = 0; i < 2; ++i) {
        if (!values[i]) continue;
        // A line that is missing or not drawn shows "--"; a drawn line without a record here shows
        // nothing.
        if (i >= LineCount() || lines_[static_cast<std::size_t>(i)].axis <= 0)
            values[i]->setText(QStringLiteral("--"));
        else if (!exists)
            values[i]->clear();
        else
            values[i]->setText(GraphAxes::ReadoutValueText(Value(i, *record)));
    }
}
