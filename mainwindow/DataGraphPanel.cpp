#include "DataGraphPanel.h"

#include "FormMetrics.h"
#include "FrmMain.h"
#include "GraphControls.h"
#include "GraphSurface.h"
#include "ImlTool.h"
#include "frmAbout.h"
#include "ktFileData.h"
#include "ktGraph.h"
#include "ui_DataGraphPanel.h"

#include <algorithm>
#include <iterator>

namespace {

// Width of the readout panel.
constexpr int ReportWidthTwips = 2670;

}  // namespace

DataGraphPanel::DataGraphPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::DataGraphPanel>())
{
    ui_->setupUi(this);
    GraphControls::Widgets w;
    w.picGPBack = ui_->picGPBack;
    w.picGPFix = ui_->picGPFix;
    w.picGPMove1 = ui_->picGPMove1;
    w.picGPMove2 = ui_->picGPMove2;
    w.lnPointer = ui_->lnPointer;
    w.labGPLength = ui_->labGPLength;
    w.labGPDate = ui_->labGPDate;
    w.labGPTime = ui_->labGPTime;
    w.labGPValue[0] = ui_->labGPValue_0;
    w.labGPValue[1] = ui_->labGPValue_1;
    w.txtGPLine[0] = ui_->txtGPLine_0;
    w.txtGPLine[1] = ui_->txtGPLine_1;
    w.shpGPLine[0] = ui_->shpGPLine_0;
    w.shpGPLine[1] = ui_->shpGPLine_1;
    QLineEdit* boxes[] = {ui_->txtGPSet_0, ui_->txtGPSet_1, ui_->txtGPSet_2,
                          ui_->txtGPSet_3, ui_->txtGPSet_4, ui_->txtGPSet_5};
    std::copy(std::begin(boxes), std::end(boxes), w.txtGPSet);
    controls_ = std::make_unique<GraphControls>(w);
    ConnectCommands();
}

DataGraphPanel::~DataGraphPanel() = default;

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
    controls_->Bind(*Graph(), ImlTool::OpenHand(), ImlTool::ClosedHand(), &window_.AboutBox().sysArea());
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
    controls_->SetView(1, file->RecordShow);
    ApplyGraphSettings();
}

void DataGraphPanel::ApplyGraphSettings()
{
    if (window_.FileData() && Graph()) controls_->ApplyGraphSettings(*window_.FileData());
}

void DataGraphPanel::ShowRange(qint32 aFrom, qint32 aTo)
{
    ShowRangeEditor(false);
    controls_->SetView(aFrom, aTo);
    ApplyGraphSettings();
}

void DataGraphPanel::QuickSet()
{
    if (!Graph()) return;
    controls_->FillFromView();
    ShowRangeEditor(true);
}

void DataGraphPanel::Replot()
{
    if (!window_.FileData() || !Graph()) return;
    controls_->ReplotAndStore(*window_.FileData());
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
