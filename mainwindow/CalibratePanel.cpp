#include "CalibratePanel.h"

#include "FrmMain.h"
#include "ui_CalibratePanel.h"

CalibratePanel::CalibratePanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::CalibratePanel>())
{
    ui_->setupUi(this);
}

CalibratePanel::~CalibratePanel() = default;

void CalibratePanel::ShowTab(bool show)
{
    ui_->tabCBAi->setVisible(show);
    ui_->fmeCBBatt->setVisible(show);
}
