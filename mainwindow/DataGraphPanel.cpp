#include "DataGraphPanel.h"

#include "ColorPalette.h"
#include "DataFileText.h"
#include "FormMetrics.h"
#include "FrmMain.h"
#include "GraphSurface.h"
#include "ImlTool.h"
#include "InputFilter.h"
#include "LeadingNumber.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "frmAbout.h"
#include "ktFileData.h"
#include "ktGraph.h"
#include "ui_DataGraphPanel.h"

#include <algorithm>
#include <cmath>

namespace {

// Width of the readout panel.
constexpr int ReportWidthTwips = 2670;
// Plot colours from this palette number on get a black pointer line, below it white.
constexpr int FirstLightPlotColor = 9;
// Places in the legend, from its box's left edge: the colour square and the value of a
// line on the left axis, and of one on the right axis.
constexpr int SquareLeft = 1;
constexpr int SquareRightFromEnd = 18;
constexpr int ValueLeft = 24;
constexpr int ValueLeftOfRightAxis = 5;
constexpr int LegendSlots = 2;

// A box's text as a whole number (halves to even), within the 32-bit range.
qint32 WholeOf(const QString& text)
{
    const double v = std::nearbyint(LeadingNumber(text));
    return static_cast<qint32>(std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

qint32 WholeOf(float v)
{
    if (!std::isfinite(v)) return 0;
    return static_cast<qint32>(std::clamp(std::nearbyint(static_cast<double>(v)), static_cast<double>(INT32_MIN),
                                          static_cast<double>(INT32_MAX)));
}

QString TextOf(float v) { return QString::fromLatin1(DataFileText::Number(v)); }

void SetWindowColor(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, color);
    w->setPalette(palette);
    w->update();
}

}  // namespace

DataGraphPanel::DataGraphPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::DataGraphPanel>())
{
    ui_->setupUi(this);
    InstallRangeFilters();
    ConnectCommands();
}

DataGraphPanel::~DataGraphPanel() = default;

QLineEdit* DataGraphPanel::Box(RangeBox box) const
{
    QLineEdit* boxes[RangeBoxes] = {ui_->txtGPSet_0, ui_->txtGPSet_1, ui_->txtGPSet_2,
                                    ui_->txtGPSet_3, ui_->txtGPSet_4, ui_->txtGPSet_5};
    return boxes[box];
}

QString DataGraphPanel::RangeText(RangeBox box) const { return Box(box)->text(); }

void DataGraphPanel::SetRangeText(RangeBox box, const QString& text) { Box(box)->setText(text); }

void DataGraphPanel::InstallRangeFilters()
{
    for (RangeBox box : {BoxFrom, BoxTo})
        InputFilter::Install(Box(box), mdlForm::FilterKind::UnsignedInt).SelectAllOnFocus();
    for (RangeBox box : {BoxLeftTop, BoxLeftBottom, BoxRightTop, BoxRightBottom})
        InputFilter::Install(Box(box), mdlForm::FilterKind::SignedDecimal).SelectAllOnFocus();
}

void DataGraphPanel::ConnectCommands()
{
    connect(ui_->cmdQuickSet, &QPushButton::clicked, this, &DataGraphPanel::QuickSet);
    connect(ui_->cmdGPReplot, &QPushButton::clicked, this, &DataGraphPanel::Replot);
    connect(ui_->cmdGPCancel, &QPushButton::clicked, this, &DataGraphPanel::CancelEdit);
    connect(ui_->cmdGPSet, &QPushButton::clicked, this, &DataGraphPanel::OpenGraphSetting);
    connect(ui_->cmdGPFull, &QPushButton::clicked, this, &DataGraphPanel::OpenFullScreen);
    for (GraphSurface* pane : {ui_->picGPMove1, ui_->picGPMove2}) {
        connect(pane, &GraphSurface::DoubleClicked, this, [this] {
            if (ui_->cmdGPFull->isVisible()) OpenFullScreen();
        });
    }
}

void DataGraphPanel::ShowRangeEditor(bool bShow)
{
    for (QWidget* viewPart : {static_cast<QWidget*>(ui_->cmdGPSet), static_cast<QWidget*>(ui_->cmdGPFull),
                              static_cast<QWidget*>(ui_->picGPReport), static_cast<QWidget*>(ui_->cmdQuickSet)})
        viewPart->setVisible(!bShow);
    ui_->fmeGPSet->setVisible(bShow);
    ui_->picGPFix->setEnabled(!bShow);
    if (bShow)
        ui_->picGPBack->setCursor(Qt::ForbiddenCursor);
    else
        ui_->picGPBack->unsetCursor();
    window_.SetDefaultButton(bShow ? ui_->cmdGPReplot : ui_->cmdGPSet);
    window_.SetCancelButton(bShow ? ui_->cmdGPCancel : ui_->cmdGPFull);
}

void DataGraphPanel::ArrangeControls()
{
    // The readout sits in the middle of the bar (its spacers centre it).
    ui_->picGPReport->setFixedWidth(TwipsToPixels(ReportWidthTwips));
}

ktGraph* DataGraphPanel::Graph() const { return window_.Graph().get(); }

void DataGraphPanel::BindGraph()
{
    if (!window_.Graph()) window_.Graph() = std::make_shared<ktGraph>();
    ktGraph::Surfaces surfaces;
    surfaces.parent = ui_->picGPBack;
    surfaces.axis = ui_->picGPFix;
    surfaces.data1 = ui_->picGPMove1;
    surfaces.data2 = ui_->picGPMove2;
    surfaces.pointer = ui_->lnPointer;
    surfaces.openHand = ImlTool::OpenHand();
    surfaces.closedHand = ImlTool::ClosedHand();
    surfaces.workArea = &window_.AboutBox().sysArea();
    Graph()->SetObject(surfaces);
    Graph()->SetLabel(ui_->labGPLength, ui_->labGPDate, ui_->labGPTime, ui_->labGPValue_0, ui_->labGPValue_1);
}

void DataGraphPanel::LoadGraphData()
{
    ktFileData* file = window_.FileData().get();
    ktGraph* graph = Graph();
    if (!file || !graph) return;
    graph->SetData(window_.Records());
    if (graph->LineCount() > 0) graph->SetLine(0, file->LineAxis(0), file->LineColor(0));
    graph->ClearReport();
    ShowRangeEditor(false);
    SetRangeText(BoxFrom, QStringLiteral("1"));
    SetRangeText(BoxTo, QString::number(file->RecordShow));
    ApplyGraphSettings();
}

void DataGraphPanel::ShowLegend(int channel, const QString& text, qint16 axis, qint16 color)
{
    QLineEdit* legend[LegendSlots] = {ui_->txtGPLine_0, ui_->txtGPLine_1};
    QWidget* square[LegendSlots] = {ui_->shpGPLine_0, ui_->shpGPLine_1};
    QWidget* value[LegendSlots] = {ui_->labGPValue_0, ui_->labGPValue_1};
    QLineEdit* box = legend[channel];
    box->setText(text);
    const bool right = axis == ktGraph::AxisRight;
    const int squareLeft = right ? box->x() + box->width() - SquareRightFromEnd : box->x() + SquareLeft;
    square[channel]->move(squareLeft, square[channel]->y());
    SetWindowColor(square[channel], ColorPalette::Color(color));
    value[channel]->move(box->x() + (right ? ValueLeftOfRightAxis : ValueLeft), value[channel]->y());
}

void DataGraphPanel::ApplyGraphSettings()
{
    ktFileData* file = window_.FileData().get();
    ktGraph* graph = Graph();
    if (!file || !graph) return;

    const QColor plot = ColorPalette::Color(file->PlotColor);
    for (QWidget* w : {static_cast<QWidget*>(ui_->picGPFix), static_cast<QWidget*>(ui_->picGPMove1),
                       static_cast<QWidget*>(ui_->picGPMove2)})
        SetWindowColor(w, plot);
    SetWindowColor(ui_->lnPointer, file->PlotColor < FirstLightPlotColor ? Qt::white : Qt::black);

    const int channels = std::clamp<int>(file->Channels, 0, LegendSlots);
    for (qint16 ch = 0; ch < channels; ++ch) {
        const qint16 axis = file->LineAxis(ch);
        const qint16 color = file->LineColor(ch);
        if (ch < graph->LineCount()) graph->SetLine(ch, axis, color);
        ShowLegend(ch, file->LineName(ch) + QStringLiteral(" (") + file->LineUnit(ch) + QStringLiteral(")"), axis,
                   color);
    }

    SetRangeText(BoxLeftTop, TextOf(file->AxisTop(ktFileData::AxisLeft)));
    SetRangeText(BoxLeftBottom, TextOf(file->AxisBottom(ktFileData::AxisLeft)));
    SetRangeText(BoxRightTop, TextOf(file->AxisTop(ktFileData::AxisRight)));
    SetRangeText(BoxRightBottom, TextOf(file->AxisBottom(ktFileData::AxisRight)));

    const auto minorOf = [&](qint16 axis) {
        return static_cast<qint16>(std::clamp<qint32>(WholeOf(file->AxisMinor(axis)), INT16_MIN, INT16_MAX));
    };
    graph->SetAxisTime(file->AxisGrid(ktFileData::AxisTime), WholeOf(file->AxisMajor(ktFileData::AxisTime)),
                       WholeOf(file->AxisMinor(ktFileData::AxisTime)));
    graph->SetAxisLeft(file->AxisGrid(ktFileData::AxisLeft), file->AxisMajor(ktFileData::AxisLeft),
                       minorOf(ktFileData::AxisLeft));
    graph->SetAxisRight(file->AxisGrid(ktFileData::AxisRight), file->AxisMajor(ktFileData::AxisRight),
                        minorOf(ktFileData::AxisRight));
    ReplotFromBoxes();
}

void DataGraphPanel::ReplotFromBoxes()
{
    qint32 from = WholeOf(RangeText(BoxFrom));
    qint32 to = WholeOf(RangeText(BoxTo));
    float leftTop = LeadingSingle(RangeText(BoxLeftTop));
    float leftBottom = LeadingSingle(RangeText(BoxLeftBottom));
    float rightTop = LeadingSingle(RangeText(BoxRightTop));
    float rightBottom = LeadingSingle(RangeText(BoxRightBottom));
    Graph()->Replot(from, to, leftTop, leftBottom, rightTop, rightBottom);
    SetRangeText(BoxFrom, QString::number(from));
    SetRangeText(BoxTo, QString::number(to));
}

void DataGraphPanel::ShowRange(qint32 aFrom, qint32 aTo)
{
    ShowRangeEditor(false);
    SetRangeText(BoxFrom, QString::number(aFrom));
    SetRangeText(BoxTo, QString::number(aTo));
    ApplyGraphSettings();
}

void DataGraphPanel::QuickSet()
{
    ktGraph* graph = Graph();
    if (!graph) return;
    float top = 0, bottom = 0, major = -1;
    qint16 grid = -1, minor = -1;
    graph->GetAxisLeft(top, bottom, grid, major, minor);
    SetRangeText(BoxLeftTop, TextOf(top));
    SetRangeText(BoxLeftBottom, TextOf(bottom));
    graph->GetAxisRight(top, bottom, grid, major, minor);
    SetRangeText(BoxRightTop, TextOf(top));
    SetRangeText(BoxRightBottom, TextOf(bottom));
    qint32 from = 0, to = 0;
    graph->GetAxisTime(grid, from, to, major, minor);
    SetRangeText(BoxFrom, QString::number(from));
    SetRangeText(BoxTo, QString::number(to));
    ShowRangeEditor(true);
}

bool DataGraphPanel::StoreGraphRange()
{
    ktFileData& file = *window_.FileData();
    const ktGraph& graph = *Graph();
    bool changed = false;
    const auto store = [&changed](auto& field, auto value) {
        if (field != value) changed = true;
        field = value;
    };
    store(file.RecordShow, static_cast<qint32>(graph.ViewCount()));
    for (qint16 axis : {ktFileData::AxisLeft, ktFileData::AxisRight}) {
        const ktGraph::Axis& a = graph.AxisAt(axis);
        if (file.AxisTop(axis) != a.top || file.AxisBottom(axis) != a.bottom) changed = true;
        file.setAxisTop(axis, a.top);
        file.setAxisBottom(axis, a.bottom);
    }
    return changed;
}

void DataGraphPanel::Replot()
{
    if (!window_.FileData() || !Graph()) return;
    ReplotFromBoxes();
    if (Graph()->IsDrawn() && StoreGraphRange()) {
        try {
            window_.FileData()->SaveConfig();
        } catch (const ModuleError& failure) {
            MessageBox::Show(failure.Description(), MessageBox::Icon::Critical, MessageBox::Buttons::Ok,
                             MessageBox::ProgramTitle() + QStringLiteral(", Save Graph Setting Failed"));
        }
    }
    ShowRangeEditor(false);
}

void DataGraphPanel::CancelEdit() { ShowRangeEditor(false); }

void DataGraphPanel::OpenGraphSetting()
{
    // Opens the graph settings dialog; it comes with the dialog.
}

void DataGraphPanel::OpenFullScreen()
{
    // Opens the full-screen window; it comes with the window.
}

void DataGraphPanel::ShowTab(bool show)
{
    ui_->fmeGP->setVisible(show);
    ShowRangeEditor(false);
}
