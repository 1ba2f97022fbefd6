#include "DataListPanel.h"

#include "FrmMain.h"
#include "mdlMain.h"
#include "ui_DataListPanel.h"

DataListPanel::DataListPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::DataListPanel>())
{
    ui_->setupUi(this);
}

DataListPanel::~DataListPanel() = default;

void DataListPanel::SetupFileListGrid()
{
    // The list's columns come with the data file list.
}

void DataListPanel::ListDataFiles(const QString& folder)
{
    // The rows (one per data file of the folder) come with the data file list.
    mdlMain::DataFolder = folder;
}
