#include "DataListPanel.h"

#include "FrmMain.h"
#include "frmSplit.h"
#include "mdlMain.h"
#include "ui_DataListPanel.h"

DataListPanel::DataListPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::DataListPanel>())
{
    ui_->setupUi(this);
    // The split dialog over the selected file of the listed folder; the button is never shown.
    connect(ui_->cmdDLSplit, &QPushButton::clicked, this, [this] {
        const QTableWidgetItem* selected = ui_->gridDL->item(ui_->gridDL->currentRow(), 0);
        if (!selected) return;
        const QString folder = ui_->txtDLPath->text();
        frmSplit::SplitListedFile(this, folder, selected->text());
        ListDataFiles(folder);
    });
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
