/*
 * Ties the range boxes, legend and readout to a graph engine that this object points to but does
 * not own. Settings flow from the data file through the line table, axes and boxes into the
 * engine, and the ranges the engine ends up with flow back into the file. The six boxes are the
 * shared middle: a replot reads its ranges from their text, so they have to be filled first. Bind
 * has to come before any call that plots, applies settings or reads the view.
 */
#include "GraphControls.h"

#include "ColorPalette.h"
#include "DataFileText.h"
#include "GraphSurface.h"
#include "InputFilter.h"
#include "LeadingNumber.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "ktFileData.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Plot colours from this palette number on get a black pointer line, below it white.
constexpr int FirstLightPlotColor = 9;
// Places in the legend, from its box's left edge: the colour square and the value of a
// line on the left axis, and of one on the right axis.
constexpr int SquareLeft = 1;
constexpr int SquareRightFromEnd = 18;
constexpr int ValueLeft = 24;
constexpr int ValueLeftOfRightAxis = 5;

qint32 WholeOf(double v)
{
    if (!std::isfinite(v)) return 0;
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined. Halves go to the even neighbour under the default rounding mode: 2.5 gives 2, 3.5
    // gives 4.
    return static_cast<qint32>(
        std::clamp(std::nearbyint(v), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

// A box's text as a whole number (halves to even), within the 32-bit range.
qint32 WholeOf(const QString& text) { return WholeOf(LeadingNumber(text)); }

qint16 ShortOf(float v) { return static_cast<qint16>(std::clamp<qint32>(WholeOf(v), INT16_MIN, INT16_MAX)); }

QString TextOf(float v) { return QString::fromLatin1(DataFileText::Number(v)); }

void SetWindowColor(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, color);
    w->setPalette(palette);
    w->update();
}

}  // namespace

// Only the pointers are copied, so the widgets have to outlive this object.
GraphControls::GraphControls(const Widgets& widgets) : w_(widgets)
{
    // A box's length limits what is typed, never what the program writes into it (an
    // axis of the file may take more characters).
    auto install = [this](RangeBox box, mdlForm::FilterKind kind) {
        InputFilter::InstallTypingLimit(w_.txtGPSet[box], kind).SelectAllOnFocus();
    };
    for (RangeBox box : {BoxFrom, BoxTo}) install(box, mdlForm::FilterKind::UnsignedInt);
    for (RangeBox box : {BoxLeftTop, BoxLeftBottom, BoxRightTop, BoxRightBottom})
        install(box, mdlForm::FilterKind::SignedDecimal);
}

void GraphControls::Bind(ktGraph& graph, std::optional<QCursor> openHand, std::optional<QCursor> closedHand,
                         const SysInfo* workArea)
{
    graph_ = &graph;
    ktGraph::Surfaces surfaces;
    surfaces.parent = w_.picGPBack;
    surfaces.axis = w_.picGPFix;
    surfaces.data1 = w_.picGPMove1;
    surfaces.data2 = w_.picGPMove2;
    surfaces.pointer = w_.lnPointer;
    surfaces.openHand = std::move(openHand);
    surfaces.closedHand = std::move(closedHand);
    surfaces.workArea = workArea;
    graph.SetObject(surfaces);
    graph.SetLabel(w_.labGPLength, w_.labGPDate, w_.labGPTime, w_.labGPValue[0], w_.labGPValue[1]);
}

void GraphControls::ShowEditor(bool show, std::initializer_list<QWidget*> viewParts)
{
    for (QWidget* part : viewParts) part->setVisible(!show);
    w_.fmeGPSet->setVisible(show);
    w_.picGPFix->setEnabled(!show);
    // Closing drops the back box's own pointer, so it shows its parent's again, not one that was
    // set before the editor opened.
    if (show)
        w_.picGPBack->setCursor(Qt::ForbiddenCursor);
    else
        w_.picGPBack->unsetCursor();
}

QString GraphControls::RangeText(RangeBox box) const { return w_.txtGPSet[box]->text(); }

void GraphControls::SetRangeText(RangeBox box, const QString& text) { w_.txtGPSet[box]->setText(text); }

void GraphControls::SetView(qint32 from, qint32 to)
{
    SetRangeText(BoxFrom, QString::number(from));
    SetRangeText(BoxTo, QString::number(to));
}

void GraphControls::ShowLegend(int slot, const QString& text, qint16 axis, qint16 color)
{
    QLineEdit* box = w_.txtGPLine[slot];
    box->setText(text);
    const bool right = axis == ktGraph::AxisRight;
    QWidget* square = w_.shpGPLine[slot];
    // For a box at x 100, 120 wide, the square goes to 101 and the value to 124 on the left axis,
    // to 202 and 105 on the right.
    square->move(right ? box->x() + box->width() - SquareRightFromEnd : box->x() + SquareLeft, square->y());
    SetWindowColor(square, ColorPalette::Color(color));
    QWidget* value = w_.labGPValue[slot];
    value->move(box->x() + (right ? ValueLeftOfRightAxis : ValueLeft), value->y());
}

void GraphControls::ApplyGraphSettings(ktFileData& file)
{
    const QColor plot = ColorPalette::Color(file.PlotColor);
    for (QWidget* w : {w_.picGPFix, static_cast<QWidget*>(w_.picGPMove1), static_cast<QWidget*>(w_.picGPMove2)})
        SetWindowColor(w, plot);
    // Gray (8) gets a white line, Blue (9) a black one. Numbers outside the palette fit their
    // clamped plot colour: -1 plots Black and gets white.
    SetWindowColor(w_.lnPointer, file.PlotColor < FirstLightPlotColor ? Qt::white : Qt::black);

    // Bounds the index into the two-slot widget arrays, whatever channel count the file holds.
    const int channels = std::clamp<int>(file.Channels, 0, LegendSlots);
    for (qint16 ch = 0; ch < channels; ++ch) {
        const qint16 axis = file.LineAxis(ch);
        const qint16 color = file.LineColor(ch);
        if (ch < graph_->LineCount()) graph_->SetLine(ch, axis, color);
        ShowLegend(ch, file.LineName(ch) + QStringLiteral(" (") + file.LineUnit(ch) + QStringLiteral(")"), axis,
                   color);
    }

    // The replot below takes its axis ranges from these boxes. The view boxes are not written
    // here, so the From and To they already hold stay in force.
    SetRangeText(BoxLeftTop, TextOf(file.AxisTop(ktFileData::AxisLeft)));
    SetRangeText(BoxLeftBottom, TextOf(file.AxisBottom(ktFileData::AxisLeft)));
    SetRangeText(BoxRightTop, TextOf(file.AxisTop(ktFileData::AxisRight)));
    SetRangeText(BoxRightBottom, TextOf(file.AxisBottom(ktFileData::AxisRight)));

    graph_->SetAxisTime(file.AxisGrid(ktFileData::AxisTime), WholeOf(file.AxisMajor(ktFileData::AxisTime)),
                        WholeOf(file.AxisMinor(ktFileData::AxisTime)));
    graph_->SetAxisLeft(file.AxisGrid(ktFileData::AxisLeft), file.AxisMajor(ktFileData::AxisLeft),
                        ShortOf(file.AxisMinor(ktFileData::AxisLeft)));
    graph_->SetAxisRight(file.AxisGrid(ktFileData::AxisRight), file.AxisMajor(ktFileData::AxisRight),
                         ShortOf(file.AxisMinor(ktFileData::AxisRight)));
    ReplotFromBoxes();
}

void GraphControls::ReplotFromBoxes()
{
    qint32 from = WholeOf(RangeText(BoxFrom));
    qint32 to = WholeOf(RangeText(BoxTo));
    float leftTop = LeadingSingle(RangeText(BoxLeftTop));
    float leftBottom = LeadingSingle(RangeText(BoxLeftBottom));
    float rightTop = LeadingSingle(RangeText(BoxRightTop));
    float rightBottom = LeadingSingle(RangeText(BoxRightBottom));
    // Takes variables, since the engine may change from and to; the axis boxes keep the text they
    // had.
    graph_->Replot(from, to, leftTop, leftBottom, rightTop, rightBottom);
    SetView(from, to);
}

void GraphControls::FillFromView()
{
    float top = 0, bottom = 0, major = -1;
    qint16 grid = -1, minor = -1;
    graph_->GetAxisLeft(top, bottom, grid, major, minor);
    SetRangeText(BoxLeftTop, TextOf(top));
    SetRangeText(BoxLeftBottom, TextOf(bottom));
    // Reuses top and bottom, so the left boxes must be filled before this call.
    graph_->GetAxisRight(top, bottom, grid, major, minor);
    SetRangeText(BoxRightTop, TextOf(top));
    SetRangeText(BoxRightBottom, TextOf(bottom));
    qint32 from = 0, to = 0;
    graph_->GetAxisTime(grid, from, to, major, minor);
    SetView(from, to);
}

bool GraphControls::StoreGraphRange(ktFileData& file) const
{
    // Compared before the assignments below overwrite the old values. The engine's figures are
    // used, not the box text, so the file gets what the engine holds.
    bool changed = file.RecordShow != graph_->ViewCount();
    file.RecordShow = static_cast<qint32>(graph_->ViewCount());
    for (qint16 axis : {ktFileData::AxisLeft, ktFileData::AxisRight}) {
        // One axis number indexes both the file and the engine, so the two numberings have to
        // agree.
        const ktGraph::Axis& a = graph_->AxisAt(axis);
        if (file.AxisTop(axis) != a.top || file.AxisBottom(axis) != a.bottom) changed = true;
        file.setAxisTop(axis, a.top);
        file.setAxisBottom(axis, a.bottom);
    }
    return changed;
}

void GraphControls::ReplotAndStore(ktFileData& file)
{
    ReplotFromBoxes();
    // The order matters: with nothing drawn StoreGraphRange is not called, and the file keeps its
    // ranges.
    if (!graph_->IsDrawn() || !StoreGraphRange(file)) return;
    SaveSettings(file);
}

namespace {

// What the settings dialog edits in a file, to tell whether OK changed any of it; empty
// when a setting cannot be read.
std::vector<float> EditableSettings(const ktFileData& file)
{
    try {
        // These two entries make a successful list non-empty, so an empty one can stand for a
        // failed read.
        std::vector<float> settings{static_cast<float>(file.PlotColor), static_cast<float>(file.RecordShow)};
        for (qint16 axis = ktFileData::AxisTime; axis <= ktFileData::AxisRight; ++axis) {
            for (float value : {static_cast<float>(file.AxisGrid(axis)), file.AxisMajor(axis), file.AxisMinor(axis),
                                file.AxisTop(axis), file.AxisBottom(axis)})
                settings.push_back(value);
        }
        for (qint16 ch = 0; ch < file.Channels; ++ch) {
            settings.push_back(file.LineAxis(ch));
            settings.push_back(file.LineColor(ch));
        }
        return settings;
    } catch (const ModuleError&) {
        return {};
    }
}

}  // namespace

void GraphControls::EditSettings(ktFileData& file, const std::function<bool(ktFileData&)>& edit)
{
    const std::vector<float> before = EditableSettings(file);
    if (!edit || !edit(file)) return;
    const std::vector<float> after = EditableSettings(file);
    // With no earlier list there is nothing to compare, so the file is saved; a failed read after
    // the edit also differs from a filled list and saves.
    if (before.empty() || after != before) SaveSettings(file);
    // Has to precede ApplyGraphSettings, whose replot reads the view boxes; the view starts again
    // at record 1.
    SetView(1, file.RecordShow);
    ApplyGraphSettings(file);
}

void GraphControls::SaveSettings(ktFileData& file)
{
    try {
        file.SaveConfig();
    } catch (const ModuleError& failure) {
        // A ModuleError ends here, so callers carry on: EditSettings still applies the edited
        // settings to the graph.
        MessageBox::Show(failure.Description(), MessageBox::Icon::Critical, MessageBox::Buttons::Ok,
                         MessageBox::ProgramTitle() + QStringLiteral(", Save Graph Setting Failed"));
    }
}
