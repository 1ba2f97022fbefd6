/*
 * Shows a folder's data files in a grid and turns clicks, keys and buttons into listing, sorting,
 * opening and deleting. The folder box holds the folder for all of these; its text is joined
 * directly to a file name, so it has to end in "/". ListDataFiles fills the model, and OpenRow
 * loads one file into the data-file object and record arrays that the window shares with the table
 * and graph panels, then has those two panels refresh. The flags listing_ and opening_ keep a key
 * or click from starting work on top of a running listing or open.
 */
#include "DataListPanel.h"

#include "DataFileListModel.h"
#include "DataGraphPanel.h"
#include "DataTablePanel.h"
#include "DesktopLinks.h"
#include "FormMetrics.h"
#include "FrmMain.h"
#include "InputFilter.h"
#include "NoFocusDelegate.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "OverrideCursor.h"
#include "frmSplit.h"
#include "ktFileData.h"
#include "mdlForm.h"
#include "mdlFormWidgets.h"
#include "mdlMain.h"
#include "ui_DataListPanel.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <exception>

namespace {

constexpr int RowHeight = 18;
// Room beside a cell's text for the cell's margins.
constexpr int CellPadding = 12;
const QColor AlternateRow(240, 240, 240);
const QColor EmptyFolderText(255, 0, 0);
const QString FolderTitle = QStringLiteral("Please select folder that contain 'PQ71' data file (*.csv) .");
// A data file whose times run backwards would break the table's and the graph's ranges.
constexpr long ErrTimesReversed = 5;

// The subject brings its own separator, as in ", Delete Data File", because it is appended to the
// program title unchanged.
QString Caption(const char* subject)
{
    return MessageBox::ProgramTitle() + QString::fromLatin1(subject);
}

void RequireTimesInOrder(const ktFileData& file)
{
    // Equal times pass; only a start later than the stop is refused. The exception ends up in
    // OpenRow's handler, which discards the file.
    if (file.StartTime() > file.StopTime())
        throw ModuleError(ErrTimesReversed, QStringLiteral("FrmMain"),
                          QStringLiteral("Damaged data file : its begin time is after its end time ."));
}

}  // namespace

DataListPanel::DataListPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::DataListPanel>())
{
    ui_->setupUi(this);
    // The view does not take ownership of its model or delegate, so each gets a Qt parent that
    // deletes it.
    files_ = new DataFileListModel(this);
    ui_->gridDL->setModel(files_);
    ui_->gridDL->setItemDelegate(new NoFocusDelegate(ui_->gridDL));
    ConnectControls();
}

// Defined here because the header only forward-declares Ui::DataListPanel, and the unique_ptr
// needs the complete type to destroy it.
DataListPanel::~DataListPanel() = default;

void DataListPanel::ConnectControls()
{
    QTableView* grid = ui_->gridDL;
    grid->installEventFilter(this);
    InputFilter::Install(ui_->txtDLPath, mdlForm::FilterKind::ReadOnly).SelectAllOnFocus();
    // Qt runs the filter installed last first, so PathKey sees F5 and Enter before the input
    // filter does.
    ui_->txtDLPath->installEventFilter(this);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { OpenRow(index.row()); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataListPanel::SortByHeading);
    connect(ui_->cmdDLPath, &QPushButton::clicked, this, &DataListPanel::ChooseFolder);
    connect(ui_->cmdDLExp, &QPushButton::clicked, this, &DataListPanel::OpenFolderInShell);
    connect(ui_->cmdDLDelete, &QPushButton::clicked, this, &DataListPanel::DeleteSelectedFile);
    // The split dialog over the selected file of the listed folder; the button is never shown.
    connect(ui_->cmdDLSplit, &QPushButton::clicked, this, [this] {
        // Without a selection the row is -1, and this relies on FileName answering that with an
        // empty name.
        const QString name = files_->FileName(SelectedRow());
        if (name.isEmpty()) return;
        frmSplit::SplitListedFile(this, FolderText(), name);
        ListDataFiles(FolderText());
    });
}

void DataListPanel::SetupFileListGrid()
{
    QTableView* grid = ui_->gridDL;
    grid->setUpdatesEnabled(false);
    files_->SetEntries({});
    grid->setFont(FormFont());
    QPalette palette = grid->palette();
    palette.setColor(QPalette::AlternateBase, AlternateRow);
    grid->setPalette(palette);
    grid->setMouseTracking(true);  // hot tracking

    QHeaderView* header = grid->horizontalHeader();
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSortIndicatorShown(false);
    // The widths are those of Tahoma; a wider font of the system widens a column to its texts.
    const QFontMetrics metrics(grid->font());
    for (int column = 0; column < DataFileListModel::Columns; ++column) {
        const int width = DataFileListModel::Width(column);
        if (width == 0) continue;
        // The wider of sample text and heading counts, plus padding. With a set width of 100 and a
        // widest text of 95 pixels, fitting is 107 and the column becomes 107.
        const int fitting = qMax(metrics.horizontalAdvance(DataFileListModel::WidestText(column)),
                                 metrics.horizontalAdvance(DataFileListModel::Heading(column))) + CellPadding;
        grid->setColumnWidth(column, qMax(width, fitting));
    }
    grid->setColumnHidden(DataFileListModel::ColBeginValue, true);
    grid->setColumnHidden(DataFileListModel::ColEndValue, true);

    QHeaderView* rows = grid->verticalHeader();
    // A style's minimum section height can exceed 18 pixels, so the minimum is set along with the
    // default.
    rows->setMinimumSectionSize(RowHeight);
    rows->setDefaultSectionSize(RowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    grid->setUpdatesEnabled(true);
}

// ---- listing ----

void DataListPanel::ListDataFiles(const QString& folder)
{
    // While this is set, GridKey swallows every key, so F5, Delete or Enter cannot act on rows
    // that are being replaced.
    listing_ = true;
    DataFileListModel::Listing listing;
    {
        // The inner block ends the busy cursor before the message box for a missing folder
        // appears.
        const OverrideCursor busy(Qt::BusyCursor);
        window_.TabArea().setEnabled(false);
        listing = DataFileListModel::ListFolder(folder);
        ShowFolderState(listing.holdsFiles);
        // A folder that cannot be read leaves one empty row, never the rows of the last one.
        files_->SetEntries(std::move(listing.entries));
        // Replacing the entries drops the old selection; the first row is selected so that Enter
        // and Delete have a target.
        ui_->gridDL->selectRow(0);
        window_.TabArea().setEnabled(true);
    }
    // Set even when the folder was not found. ShowTab lists again only while this is empty, so a
    // bad folder does not bring up its message at each return to the tab.
    mdlMain::DataFolder = folder;
    listing_ = false;
    if (!listing.folderFound)
        MessageBox::Show(QStringLiteral("Path not found : %1").arg(QDir::toNativeSeparators(folder)),
                         MessageBox::Icon::Critical, MessageBox::Buttons::Ok, Caption(", Show Data Error"));
}

void DataListPanel::ShowFolderState(bool holdsFiles)
{
    QPalette palette = ui_->txtDLPath->palette();
    palette.setColor(QPalette::Text, holdsFiles ? QColor(Qt::black) : EmptyFolderText);
    ui_->txtDLPath->setPalette(palette);
}

QString DataListPanel::FolderText() const
{
    return ui_->txtDLPath->text();
}

QString DataListPanel::ListedFolder() const
{
    return FolderText();
}

void DataListPanel::ListFolderAgain()
{
    ListDataFiles(FolderText());
}

int DataListPanel::SelectedRow() const
{
    // The selection model is asked, not the current cell, since a current cell can exist without a
    // selected row.
    const QModelIndexList rows = ui_->gridDL->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void DataListPanel::SortByHeading(int column)
{
    const int by = DataFileListModel::SortColumnFor(column);
    // The upper bound protects descendingNext_, which has one flag for each of seven columns.
    if (by < 0 || by >= int(descendingNext_.size())) return;
    const OverrideCursor busy;
    // The flag belongs to the column actually sorted by. A first click finds false, sorts
    // ascending and stores true; the second sorts descending and stores false. Sorting by another
    // column in between leaves it as it was.
    bool& descending = descendingNext_[size_t(by)];
    files_->sort(by, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    descending = !descending;
}

// ---- opening ----

void DataListPanel::OpenRow(int row)
{
    const QString name = files_->FileName(row);
    // A second double click or Enter during a running open ends here, before anything is touched.
    if (opening_ || name.isEmpty()) return;
    opening_ = true;
    const OverrideCursor busy;
    window_.TabArea().setEnabled(false);
    const QString path = FolderText() + name;
    // A reference to the window's own pointer, so an object created here is at once the one the
    // other panels use.
    std::shared_ptr<ktFileData>& file = window_.FileData();
    if (!file) file = std::make_shared<ktFileData>();

    QString failure;
    // A file that is already open is not read again; control drops through to showing its table.
    if (!(file->FileName == path && file->IsOpen())) {
        try {
            window_.setWindowTitle(FrmMain::MainCaption + QStringLiteral(" | Now Opening Data ..."));
            // The old file is closed and its tabs disabled before the new one is touched, so a
            // failure midway cannot leave old data on offer.
            file->CloseFile();
            window_.EnableDataTabs(false);
            ui_->fmeDL->setEnabled(false);
            file->OpenFile(path);
            // The order matters: the times are checked before the records are read, and both
            // panels draw on the arrays that ReadOpenedFile fills.
            RequireTimesInOrder(*file);
            window_.ReadOpenedFile();
            mdlMain::DataFileLabel = mdlForm::ShortenPath(path, 0, 1);
            window_.DataTable().ShowFileInfo();
            window_.DataGraph().LoadGraphData();
        } catch (const std::exception& e) {
            // The text is only kept here. The message waits until the failed file is discarded and
            // the caption renewed, so the window behind it no longer names that file.
            failure = FailureDescription(e);
        } catch (...) {
            failure = QStringLiteral("Unknown failure");
        }
    }
    if (!failure.isEmpty()) DiscardFailedFile();
    window_.ShowCaption();
    if (!failure.isEmpty()) MessageBox::Show(failure, MessageBox::Icon::Critical);

    window_.TabArea().setEnabled(true);
    ui_->fmeDL->setEnabled(true);
    window_.EnableDataTabs(failure.isEmpty());
    opening_ = false;
    if (failure.isEmpty()) {
        window_.SelectTab(FrmMain::TabDataTable);
        window_.activateWindow();
    }
}

void DataListPanel::DiscardFailedFile()
{
    // Closed explicitly before being replaced: another holder of the shared pointer could
    // otherwise keep the old object, and with it the file, open.
    if (std::shared_ptr<ktFileData>& file = window_.FileData()) file->CloseFile();
    window_.FileData() = std::make_shared<ktFileData>();
    window_.Records() = RecordArrays{};
    mdlMain::DataFileLabel.clear();
}

// ---- deleting ----

void DataListPanel::DeleteSelectedFile()
{
    const QString name = files_->FileName(SelectedRow());
    if (name.isEmpty()) return;
    const QString path = FolderText() + name;
    if (MessageBox::Show(QStringLiteral("Are you sure to delete this data file :\r\n\r\n'") +
                             QDir::toNativeSeparators(path) + QStringLiteral("' ?"),
                         MessageBox::Icon::Exclamation, MessageBox::Buttons::OkCancel,
                         Caption(", Delete Data File"), 2) != MessageBox::Answer::Ok)
        return;
    try {
        std::shared_ptr<ktFileData>& file = window_.FileData();
        if (!file) file = std::make_shared<ktFileData>();
        // The file on show is closed before deletion, as some systems refuse to delete an open
        // file. Its tabs and caption go with it.
        if (file->FileName == path) {
            file->CloseFile();
            window_.EnableDataTabs(false);
            mdlMain::DataFileLabel.clear();
            window_.ShowCaption();
        }
        file->DeleteFile(path);
        // Reached only when the deletion did not throw; after a failure the rows stay as they
        // were.
        ListFolderAgain();
    } catch (const std::exception& e) {
        MessageBox::Show(FailureDescription(e), MessageBox::Icon::Critical);
    }
}

// ---- the folder ----

void DataListPanel::ChooseFolder()
{
    QString folder = mdlForm::BrowseForFolder(&window_, FolderText(), FolderTitle, false, true);
    // A cancelled chooser returns nothing, so the present folder is kept and simply listed again.
    if (folder.isEmpty()) folder = FolderText();
    // "D:/data" becomes "D:/data/", so that adding "a.csv" gives "D:/data/a.csv".
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    ui_->txtDLPath->setText(folder);
    ListFolderAgain();
}

void DataListPanel::OpenFolderInShell()
{
    const QString folder = FolderText();
    // The empty text needs its own test, because QDir takes an empty path as the current
    // directory, which exists.
    if (folder.isEmpty() || !QDir(folder).exists()) return;
    window_.TabArea().setEnabled(false);
    {
        const OverrideCursor busy;
        DesktopLinks::Open(QUrl::fromLocalFile(folder));
    }
    window_.TabArea().setEnabled(true);
}

// ---- keys ----

bool DataListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true ends the key press here; false passes it on to the grid, which keeps
        // arrow keys and scrolling working.
        if (watched == ui_->gridDL) return GridKey(key);
        if (watched == ui_->txtDLPath) return PathKey(key);
    }
    return QWidget::eventFilter(watched, event);
}

bool DataListPanel::GridKey(int key)
{
    if (listing_) return true;
    switch (key) {
    case Qt::Key_F5:
        ListFolderAgain();
        return true;
    case Qt::Key_Delete:
        if (files_->IsEmpty()) return true;
        DeleteSelectedFile();
        // The question box and the new listing can both move the focus, so it is put back for the
        // next key.
        ui_->gridDL->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!files_->IsEmpty()) OpenRow(SelectedRow());
        return true;
    default:
        return false;
    }
}

bool DataListPanel::PathKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        ListFolderAgain();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts like the folder button: the focus moves there and the chooser opens, as the
        // box itself takes no typing.
        ui_->cmdDLPath->setFocus();
        ChooseFolder();
        return true;
    default:
        return false;
    }
}

void DataListPanel::ShowTab(bool show)
{
    ui_->fmeDL->setVisible(show);
    // A load into the listed folder left the list stale.
    if (show && mdlMain::DataFolder.isEmpty()) ListDataFiles(ui_->txtDLPath->text());
}

void DataListPanel::SetFolderBox(const QString& folder)
{
    // Only the text changes; the list follows with the next ListDataFiles.
    ui_->txtDLPath->setText(folder);
}
