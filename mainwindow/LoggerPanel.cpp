#include "LoggerPanel.h"

#include "FrmMain.h"
#include "ui_LoggerPanel.h"

LoggerPanel::LoggerPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::LoggerPanel>())
{
    ui_->setupUi(this);
    // The frames that come and go with the link keep their place, so the tab does not
    // jump when they show.
    for (QWidget* frame : {static_cast<QWidget*>(ui_->fmeLGCmd), static_cast<QWidget*>(ui_->fmeLGMonitor),
                           static_cast<QWidget*>(ui_->fmeLGLoad)}) {
        QSizePolicy policy = frame->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        frame->setSizePolicy(policy);
    }
    // The memory bar lies under the status text.
    ui_->shpLGRecords->lower();
}

LoggerPanel::~LoggerPanel() = default;

void LoggerPanel::SizeSamplingList()
{
    // The drop-down height of cmbLGSampling comes with the logger settings panel.
}
