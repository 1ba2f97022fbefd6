#include "DataTablePanel.h"

#include "FrmMain.h"
#include "ui_DataTablePanel.h"

#include <QHeaderView>

namespace {

// Rows of the information grid that hold the range editors.
constexpr int ViewRow = 4;
constexpr int FromRow = 5;
constexpr int ToRow = 6;
constexpr int InfoRows = 8;

}  // namespace

DataTablePanel::DataTablePanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::DataTablePanel>())
{
    ui_->setupUi(this);
    PlaceRangeEditors();
}

DataTablePanel::~DataTablePanel() = default;

void DataTablePanel::PlaceRangeEditors()
{
    QTableWidget* grid = ui_->gridTBFile;
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setCellWidget(ViewRow, 1, ui_->cellTBView);
    grid->setCellWidget(FromRow, 1, ui_->cellTBFrom);
    grid->setCellWidget(ToRow, 1, ui_->cellTBTo);
    const int rowHeight = ui_->cellTBView->sizeHint().height() + 2;
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setFixedHeight(rowHeight * InfoRows + 2 * grid->frameWidth());
}

void DataTablePanel::SetupTableView()
{
    // The record table's columns and the pickers' display format come with the data
    // table.
}

void DataTablePanel::ShowFileInfo()
{
    // Filled with the data table.
}

void DataTablePanel::ShowTab(bool show)
{
    for (QWidget* panel : {static_cast<QWidget*>(ui_->picTBFile), static_cast<QWidget*>(ui_->tabTB),
                           static_cast<QWidget*>(ui_->fmeTBView)})
        panel->setVisible(show);
}
