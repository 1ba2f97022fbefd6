#include "CalibratePanel.h"

#include "FrmMain.h"
#include "ui_CalibratePanel.h"

CalibratePanel::CalibratePanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::CalibratePanel>())
{
    ui_->setupUi(this);
}

CalibratePanel::~CalibratePanel() = default;
