#include "DataGraphPanel.h"

#include "FormMetrics.h"
#include "FrmMain.h"
#include "ui_DataGraphPanel.h"

namespace {

// Width of the readout panel.
constexpr int ReportWidthTwips = 2670;

}  // namespace

DataGraphPanel::DataGraphPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::DataGraphPanel>())
{
    ui_->setupUi(this);
}

DataGraphPanel::~DataGraphPanel() = default;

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

void DataGraphPanel::BindGraph()
{
    // The graph engine is bound to picGPBack, picGPFix, the two panes, lnPointer, the
    // hand cursors (ImlTool) and the readout labels with the graph engine.
}

void DataGraphPanel::LoadGraphData()
{
    // Filled with the graph engine.
}

void DataGraphPanel::ShowTab(bool show)
{
    ui_->fmeGP->setVisible(show);
    ShowRangeEditor(false);
}
