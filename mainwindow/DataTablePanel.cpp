/*
 * Shows the opened file's facts, a chosen range of its records and that range's maximum and
 * minimum. A range comes from two record boxes or two time pickers; ApplyRange turns times into
 * record numbers, so both end in ShowTableRange, which normalises, measures, fills the table and
 * statistics, and finally writes the range back into the editors. The window's record arrays are
 * shared state, indexed from record 1, while the table model counts rows from 0. Each editor's tag
 * keeps the text last shown, which is how Enter tells an edited range from an unchanged one.
 * SetupTableView has to run before file facts are shown, since it gives the grid its labels and
 * widths.
 */
#include "DataTablePanel.h"

#include "ControlTag.h"
#include "FormMetrics.h"
#include "FrmMain.h"
#include "InputFilter.h"
#include "NoFocusDelegate.h"
#include "RecordTableModel.h"
#include "ktFileData.h"
#include "mdlMain.h"
#include "ui_DataTablePanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

using TableRange::Range;

namespace {

// Rows of the information grid.
enum InfoRow { NameRow, StoreTimeRow, RecordsRow, BeginRow, ViewRow, FromRow, ToRow, EndRow, InfoRows };
// Widths in twips go through TwipsToPixels before use, unlike the pixel widths of the record table
// below.
constexpr int LabelColumnTwips = 930;
constexpr int ValueColumnTwips = 1800;
constexpr int RecordBoxTwips = 1770;

// The record table: column widths in pixels, the widest text of each column (a font
// wider than the form's widens its column) and the row height.
constexpr int ColumnWidths[] = {45, 65, 55, 90};
// Indexed by model column together with ColumnWidths, so both arrays need an entry for every
// column of RecordTableModel.
const char* const WidestTexts[] = {"130560", "00/00/0000", "00:00:00", "-00000.00"};
constexpr int CellMargins = 12;
constexpr int RecordRowHeight = 18;
const QColor GridLines(224, 224, 224);
const QColor SecondRows(240, 240, 240);

// These are positions in the view combo box, whose entries must stay in this order because ByTime
// compares the current index.
enum ViewChoice { ViewByRecord = 0, ViewByTime = 1 };

// The two formats differ only in the blanks between date and time; SetupTableView picks one by the
// year offset.
const QString PickerFormatTwoBlanks = QStringLiteral(" dd/MM/yyyy  HH:mm:ss");
const QString PickerFormatOneBlank = QStringLiteral(" dd/MM/yyyy HH:mm:ss");

// Pickers run in UTC, so every record time exists on them (no clock change skips one).
QDateTime PickerTime(DateValue value)
{
    const QDateTime dt = DateValues::ToDateTime(value);
    // Date and time are relabelled as UTC, not converted: 02:30 stays 02:30 even on a night when
    // local clocks skip that hour.
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

DateValue PickerValue(const QDateTimeEdit* picker)
{
    // Reads the date and time as displayed, the reverse of PickerTime, so no zone shift enters on
    // the way back.
    return DateValues::FromDateTime(picker->date(), picker->time());
}

// A picker's value as its tag holds it.
QString PickerText(const QDateTimeEdit* picker)
{
    DateValue value = PickerValue(picker);
    return mdlMain::FormatDateTimeText(value, 1);
}

QString DateTimeText(DateValue value)
{
    return mdlMain::FormatDateTimeText(value, 2);
}

bool IsShifted(const QKeyEvent& key)
{
    // Exactly Shift: Ctrl+Shift or Alt+Shift does not count. The keypad modifier is masked out, so
    // keypad Page Up and Page Down work too.
    return (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
}

bool IsEnter(const QKeyEvent& key)
{
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The hourglass over the window while a fill runs.
class BusyPointer {
public:
    explicit BusyPointer(QWidget& window) : window_(window) { window_.setCursor(Qt::BusyCursor); }
    // This removes the window's own cursor and does not restore an earlier one, so two of these
    // must not be nested on one window.
    ~BusyPointer() { window_.unsetCursor(); }
    // A copy would unset the cursor when it is destroyed, while the original fill is still
    // running.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    QWidget& window_;
};


}  // namespace

DataTablePanel::DataTablePanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::DataTablePanel>())
{
    ui_->setupUi(this);
    // Filled before ConnectControls, which loops over it. Box number n stands at position n - 1
    // and governs table column n - 1.
    columnBoxes_ = {ui_->chkTBView_1, ui_->chkTBView_2, ui_->chkTBView_3,
                    ui_->chkTBView_4, ui_->chkTBView_5, ui_->chkTBView_6};
    PlaceRangeEditors();
    SetupRecordTable();
    InstallFilters();
    ConnectControls();
}

DataTablePanel::~DataTablePanel() = default;

void DataTablePanel::PlaceRangeEditors()
{
    QTableWidget* grid = ui_->gridTBFile;
    grid->horizontalHeader()->setStretchLastSection(true);
    // The table takes ownership of a cell widget and moves it into the cell, so these three
    // editors now live and die with the grid.
    grid->setCellWidget(ViewRow, 1, ui_->cellTBView);
    grid->setCellWidget(FromRow, 1, ui_->cellTBFrom);
    grid->setCellWidget(ToRow, 1, ui_->cellTBTo);
    const int rowHeight = ui_->cellTBView->sizeHint().height() + 2;
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Room for all eight rows and both frame edges. With a size hint of 22 and a frame width of 1,
    // a row is 24 pixels and the grid 24 * 8 + 2 = 194.
    grid->setFixedHeight(rowHeight * InfoRows + 2 * grid->frameWidth());
}

void DataTablePanel::SetupRecordTable()
{
    QTableView* table = ui_->gridTB;
    model_ = new RecordTableModel(window_.Records(), this);
    table->setModel(model_);
    table->setItemDelegate(new NoFocusDelegate(table));
    table->setFont(FormFont());
    table->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(GridLines.name()));
    QPalette palette = table->palette();
    palette.setColor(QPalette::AlternateBase, SecondRows);
    table->setPalette(palette);
    QHeaderView* header = table->horizontalHeader();
    // Headings do not react to clicks: hits are located by row position, which relies on rows
    // staying in record order.
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    // Uniform rows: a whole memory scrolls without measuring any row.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setWordWrap(false);
    table->setCornerButtonEnabled(false);
}

void DataTablePanel::InstallFilters()
{
    // No file is open yet, so the boxes start with a limit of 0; ShowFileInfo installs them again
    // with the real count.
    InstallRecordBoxFilters(0);
    InputFilter::Install(ui_->txtTBCh_0, mdlForm::FilterKind::ReadOnly);
    for (QLineEdit* shown : {ui_->lnkTBMax_0, ui_->lnkTBMin_0, ui_->txtTBMax_0, ui_->txtTBMin_0})
        InputFilter::Install(shown, mdlForm::FilterKind::None).SelectAllOnFocus();
    for (QDateTimeEdit* picker : {ui_->dtpTBFrom, ui_->dtpTBTo}) {
        // The pickers must use the same time spec as the values from PickerTime, or Qt would
        // convert the times on setting them.
        picker->setTimeSpec(Qt::UTC);
        picker->installEventFilter(this);
    }
}

void DataTablePanel::InstallRecordBoxFilters(long records)
{
    // Runs again for each opened file, since digits and upper limit depend on its record count.
    // The limit passes through a float, which is exact for whole numbers up to 16777216.
    for (QLineEdit* box : {ui_->txtTBFrom, ui_->txtTBTo}) {
        InputFilter::Install(box, mdlForm::FilterKind::UnsignedInt, TableRange::DigitsOf(records))
            .SelectAllOnFocus()
            .ClampNumberOnFocusLost(QStringLiteral("0"), float(records), 1.0f);
        // After the filter, so Enter and Shift+Page Up/Down reach the panel first.
        box->installEventFilter(this);
    }
}

void DataTablePanel::ConnectControls()
{
    connect(ui_->cmbTBView, &QComboBox::currentIndexChanged, this, &DataTablePanel::ChooseView);
    connect(ui_->cmdTBView, &QPushButton::clicked, this, &DataTablePanel::ApplyRange);
    // Box numbers start at 1. The index is captured by value, because the loop variable is gone
    // when the handler runs.
    for (int index = 1; index <= int(columnBoxes_.size()); ++index)
        connect(ColumnBox(index), &QCheckBox::toggled, this, [this, index] { ShowColumn(index); });
    for (QListWidget* list : {ui_->lstTBMax_0, ui_->lstTBMin_0}) {
        const bool maxima = list == ui_->lstTBMax_0;
        connect(list, &QListWidget::currentRowChanged, this, [this, maxima](int item) { ShowHit(maxima, item); });
        // A click on the chosen entry brings its row back into view.
        connect(list, &QListWidget::itemClicked, this,
                [this, maxima, list] { ShowHit(maxima, list->currentRow()); });
    }
}

// ---- set-up ----

void DataTablePanel::SetupTableView()
{
    const DateValue today = DateValues::FromDateTime(QDateTime::currentDateTime());
    const QString format = mdlMain::GetYearOffset(today) == 0 ? PickerFormatTwoBlanks : PickerFormatOneBlank;
    for (QDateTimeEdit* picker : {ui_->dtpTBFrom, ui_->dtpTBTo}) picker->setDisplayFormat(format);

    QTableWidget* grid = ui_->gridTBFile;
    const QString labels[InfoRows] = {QStringLiteral("Name"),          QStringLiteral("Store Time"),
                                      QStringLiteral("Records"),       QStringLiteral("Begin"),
                                      QStringLiteral("View Data"),     QStringLiteral("       : From"),
                                      QStringLiteral("       : To"),   QStringLiteral("End")};
    for (int row = 0; row < InfoRows; ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(labels[row]));
        // The first call creates the value cell; later calls only change its text.
        SetInfoValue(row, QString());
    }
    // Has to follow the loop, as item() returns null until SetInfoValue has created the cell.
    for (int row : {FromRow, ToRow}) grid->item(row, 1)->setBackground(Qt::white);
    // The labels stay whole in a font wider than the form's.
    grid->resizeColumnToContents(0);
    grid->setColumnWidth(0, std::max(grid->columnWidth(0), TwipsToPixels(LabelColumnTwips)));
    grid->setColumnWidth(1, TwipsToPixels(ValueColumnTwips));
    for (QLineEdit* box : {ui_->txtTBFrom, ui_->txtTBTo}) box->setMinimumWidth(TwipsToPixels(RecordBoxTwips));

    QTableView* table = ui_->gridTB;
    // An empty range leaves the table without rows until a file is shown.
    model_->ShowRange(Range{}, QString());
    QHeaderView* header = table->horizontalHeader();
    const QFontMetrics metrics(table->font());
    for (int column = 0; column < RecordTableModel::Columns; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        // A column grows only if its sample needs it: a date measuring 60 pixels needs 72, which
        // beats the set 65, while one measuring 50 needs 62 and leaves 65.
        const int needed = metrics.horizontalAdvance(QString::fromLatin1(WidestTexts[column])) + CellMargins;
        table->setColumnWidth(column, std::max(ColumnWidths[column], needed));
    }
    table->setColumnHidden(RecordTableModel::ColValue, true);
    table->verticalHeader()->setDefaultSectionSize(RecordRowHeight);
}

void DataTablePanel::SetInfoValue(int row, const QString& value)
{
    QTableWidget* grid = ui_->gridTBFile;
    QTableWidgetItem* cell = grid->item(row, 1);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->setItem(row, 1, cell);
    }
    // The leading blank keeps the text off the cell edge; an empty value stays empty and does not
    // turn into a blank.
    cell->setText(value.isEmpty() ? QString() : QLatin1Char(' ') + value);
}

// ---- a newly opened file ----

void DataTablePanel::ShowFileInfo()
{
    const ktFileData* file = window_.FileData().get();
    if (!file) return;
    // The range limits use the count of records held in the arrays, whereas the "Records" row
    // shows lRecords; the two are obtained separately.
    const long records = TableRange::RecordsHeld(window_.Records());
    ShowFileFacts(*file, window_.Records().lRecords);
    // Must come before ShowTableRange, which sets the pickers: they confine a time to their
    // bounds, and those of the previous file would cut it off.
    SetPickerBounds(file->StartTime(), file->StopTime());
    InstallRecordBoxFilters(records);

    // Variables, not literals, because ShowTableRange takes references and writes the normalised
    // range back.
    long from = 1;
    long to = records;
    ShowTableRange(from, to);
    {
        // The signal is blocked and ChooseView called by hand, so it runs exactly once, also when
        // the box already stood on this entry and would send nothing.
        const QSignalBlocker quiet(ui_->cmbTBView);
        ui_->cmbTBView->setCurrentIndex(ViewByRecord);
    }
    ChooseView();
    ui_->tabTB->setCurrentIndex(0);
    for (int index = 1; index <= RecordTableModel::Columns; ++index) ColumnBox(index)->setChecked(true);
}

void DataTablePanel::ShowFileFacts(const ktFileData& file, long records)
{
    SetInfoValue(NameRow, file.LoggerName);
    SetInfoValue(StoreTimeRow, TableRange::StoreTimeText(file.StoreTime()));
    SetInfoValue(RecordsRow, QString::number(records));
    SetInfoValue(BeginRow, DateTimeText(file.StartTime()));
    SetInfoValue(EndRow, DateTimeText(file.StopTime()));
}

void DataTablePanel::SetPickerBounds(DateValue startTime, DateValue stopTime)
{
    const TableRange::TimeBounds bounds = TableRange::PickerBounds(startTime, stopTime);
    // Both bounds are set in one call; set singly, a new minimum above the old maximum would shift
    // the maximum for a moment.
    for (QDateTimeEdit* picker : {ui_->dtpTBFrom, ui_->dtpTBTo})
        picker->setDateTimeRange(PickerTime(bounds.earliest), PickerTime(bounds.latest));
}

// ---- filling ----

void DataTablePanel::ShowTableRange(long& lFrom, long& lTo)
{
    RecordArrays& records = window_.Records();
    const Range range = TableRange::Normalise(lFrom, lTo, TableRange::RecordsHeld(records));
    // The caller's numbers are overwritten with the normalised ones, so it knows what is really on
    // show.
    lFrom = range.from;
    lTo = range.to;

    const BusyPointer busy(window_);
    QTableView* table = ui_->gridTB;
    table->setUpdatesEnabled(false);
    // Measuring comes before the model and the statistics are updated, as both work from the hits
    // and extremes of the new range.
    TableRange::Measure(records, range);
    const ktFileData* file = window_.FileData().get();
    const QString name = file ? file->LineName(0) : QString();
    model_->ShowRange(range, name);
    ShowStatistics(range, name, file ? file->LineUnit(0) : QString());
    table->setUpdatesEnabled(true);
    // Comes last, because the editors take their numbers from the range the model now holds.
    SyncRangeEditors();
}

void DataTablePanel::ShowStatistics(Range range, const QString& name, const QString& unit)
{
    const RecordArrays& records = window_.Records();
    QListWidget* lists[] = {ui_->lstTBMax_0, ui_->lstTBMin_0};
    for (QListWidget* list : lists) {
        list->hide();
        // Clearing a list changes its current row, which would otherwise call ShowHit in the
        // middle of the refill.
        const QSignalBlocker quiet(list);
        list->clear();
    }
    const float maximum = records.sngMax[0];
    const float minimum = records.sngMin[0];
    ui_->txtTBCh_0->setText(name + QStringLiteral(" (") + unit + QStringLiteral(")"));
    for (QLineEdit* box : {ui_->lnkTBMax_0, ui_->txtTBMax_0}) box->setText(TableRange::ValueText(maximum));
    for (QLineEdit* box : {ui_->lnkTBMin_0, ui_->txtTBMin_0}) box->setText(TableRange::ValueText(minimum));
    // The labels give the full number of hits, even where the list below them is cut at its limit.
    ui_->labTBMaxCnt_0->setText(QString::number(records.lMaxCount[0]));
    ui_->labTBMinCnt_0->setText(QString::number(records.lMinCount[0]));
    // A constant range lists and colours nothing (the model colours every hit).
    if (maximum != minimum) {
        FillHitList(ui_->lstTBMax_0, records.lMaxRows[0], records.lMaxCount[0], range);
        FillHitList(ui_->lstTBMin_0, records.lMinRows[0], records.lMinCount[0], range);
    }
    for (QListWidget* list : lists) list->show();
}

void DataTablePanel::FillHitList(QListWidget* list, const std::vector<long>& rows, long count, Range range)
{
    const std::vector<QString>& timeTexts = window_.Records().stTimeText;
    QStringList entries;
    // At most HitListLimit entries are listed, which bounds the work when a value occurs in a
    // great many records.
    const long listed = std::min(count, TableRange::HitListLimit);
    // Hit rows start at element 1, so list entry 0 stands for rows[1]. They are rows within the
    // range, and RecordOfRow turns them into the record numbers that index the time texts.
    for (long n = 1; n <= listed; ++n) entries.append(timeTexts[size_t(TableRange::RecordOfRow(range, rows[size_t(n)]))]);
    const QSignalBlocker quiet(list);
    list->addItems(entries);
}

void DataTablePanel::SyncRangeEditors()
{
    const Range range = model_->ShownRange();
    const RecordArrays& records = window_.Records();
    // The model may still hold a range from before the arrays were emptied or replaced by fewer
    // records; without this test dTime would be read past its end.
    if (range.Rows() == 0 || range.to > TableRange::RecordsHeld(records)) return;
    const std::pair<QLineEdit*, long> boxes[] = {{ui_->txtTBFrom, range.from}, {ui_->txtTBTo, range.to}};
    for (const auto& [box, record] : boxes) {
        box->setText(QString::number(record));
        // The tag records what the program wrote, so OnRecordBoxKey can tell whether the user has
        // changed it since.
        SetTag(box, box->text());
    }
    const std::pair<QDateTimeEdit*, long> pickers[] = {{ui_->dtpTBFrom, range.from}, {ui_->dtpTBTo, range.to}};
    for (const auto& [picker, record] : pickers) {
        picker->setDateTime(PickerTime(records.dTime[size_t(record)]));
        // Taken from the picker after setting it, not from the record: if the picker confines or
        // rounds the time, that difference does not look like an edit.
        SetTag(picker, PickerText(picker));
    }
}

TableRange::Shown DataTablePanel::ShownTable() const
{
    return TableRange::ShownOf(window_.Records(), model_->ShownRange());
}

// ---- the controls ----

bool DataTablePanel::ByTime() const
{
    return ui_->cmbTBView->currentIndex() == ViewByTime;
}

void DataTablePanel::ChooseView()
{
    // Both editors go back to the range on show, so numbers or times typed but not applied are
    // dropped when the view changes.
    SyncRangeEditors();
    const bool byTime = ByTime();
    ui_->txtTBFrom->setVisible(!byTime);
    ui_->txtTBTo->setVisible(!byTime);
    ui_->fmeTBFrom->setVisible(byTime);
    ui_->fmeTBTo->setVisible(byTime);
}

void DataTablePanel::ApplyRange()
{
    if (ByTime()) {
        const ktFileData* file = window_.FileData().get();
        const RecordArrays& records = window_.Records();
        const bool hasRecords = TableRange::RecordsHeld(records) > 0;
        // Without a file, the time of record 1 serves as the start, or 0 if the arrays hold
        // nothing.
        const DateValue start = file ? file->StartTime() : (hasRecords ? records.dTime[1] : 0);
        // Takes over text still being typed, which a picker may not yet have turned into its
        // value.
        for (QDateTimeEdit* picker : {ui_->dtpTBFrom, ui_->dtpTBTo}) picker->interpretText();
        const Range wanted = TableRange::ForTimes(records, start, file ? file->StoreTime() : 0,
                                                  PickerValue(ui_->dtpTBFrom), PickerValue(ui_->dtpTBTo));
        // The times become record numbers in the hidden boxes, so the lines below serve both
        // views.
        ui_->txtTBFrom->setText(QString::number(wanted.from));
        ui_->txtTBTo->setText(QString::number(wanted.to));
    }
    long from = TableRange::RecordNumberOf(ui_->txtTBFrom->text());
    long to = TableRange::RecordNumberOf(ui_->txtTBTo->text());
    ShowTableRange(from, to);
}

void DataTablePanel::ShowColumn(int index)
{
    // There are more tick boxes than table columns may need; a box beyond the last column has
    // nothing to show or hide.
    if (index > RecordTableModel::Columns) return;
    const bool anyTicked = std::any_of(columnBoxes_.begin(), columnBoxes_.end(),
                                       [](const QCheckBox* box) { return box->isChecked(); });
    // "No." stays when the last box is cleared (its own handler shows it).
    if (!anyTicked) ColumnBox(1)->setChecked(true);
    QTableView* table = ui_->gridTB;
    table->setUpdatesEnabled(false);
    // The box is read again here, as the line above may just have ticked it. If "No." was the last
    // one cleared, it is on again by now and its column stays visible.
    table->setColumnHidden(index - 1, !ColumnBox(index)->isChecked());
    table->setUpdatesEnabled(true);
}

void DataTablePanel::ShowHit(bool maxima, int item)
{
    const RecordArrays& records = window_.Records();
    const auto& hits = maxima ? records.lMaxRows : records.lMinRows;
    // Item -1 arrives when a list has no current entry. The + 1 allows for the unused element 0,
    // so item 4 needs at least six elements.
    if (hits.empty() || item < 0 || size_t(item) + 1 >= hits[0].size()) return;
    const std::vector<long>& rows = hits[0];
    const long row = rows[size_t(item) + 1];
    // The row must exist in the table as it now stands; the model then counts from 0, so hit row
    // 37 becomes model row 36.
    if (row < 1 || row > model_->rowCount()) return;
    const QModelIndex cell = model_->index(int(row - 1), RecordTableModel::ColValue);
    ui_->gridTB->scrollTo(cell);
    ui_->gridTB->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
}

bool DataTablePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == ui_->txtTBFrom || watched == ui_->txtTBTo)
            return OnRecordBoxKey(static_cast<QLineEdit*>(watched), key);
        if (watched == ui_->dtpTBFrom || watched == ui_->dtpTBTo)
            return OnPickerKey(static_cast<QDateTimeEdit*>(watched), key);
    }
    return QWidget::eventFilter(watched, event);
}

bool DataTablePanel::OnRecordBoxKey(QLineEdit* box, const QKeyEvent& key)
{
    if (IsEnter(key)) {
        // Enter refills the table only if either box differs from its tag; the key is consumed in
        // both cases.
        if (ui_->txtTBFrom->text() != TagOf(ui_->txtTBFrom) || ui_->txtTBTo->text() != TagOf(ui_->txtTBTo))
            ApplyRange();
        return true;
    }
    if (!IsShifted(key) || (key.key() != Qt::Key_PageUp && key.key() != Qt::Key_PageDown)) return false;
    const long records = TableRange::RecordsHeld(window_.Records());
    // Page Up enters the last record and Page Down the first. The table does not change until
    // Enter or the view button applies it.
    box->setText(key.key() == Qt::Key_PageUp ? QString::number(records) : QStringLiteral("1"));
    box->selectAll();
    return true;
}

bool DataTablePanel::OnPickerKey(QDateTimeEdit* picker, const QKeyEvent& key)
{
    if (IsEnter(key)) {
        // Through the button and back: what was typed becomes the value.
        ui_->cmdTBView->setFocus(Qt::OtherFocusReason);
        picker->setFocus(Qt::OtherFocusReason);
        picker->interpretText();
        // Both pickers are compared, as the other one may have been edited earlier without Enter.
        if (PickerText(ui_->dtpTBFrom) != TagOf(ui_->dtpTBFrom) || PickerText(ui_->dtpTBTo) != TagOf(ui_->dtpTBTo))
            ApplyRange();
        return true;
    }
    if (!IsShifted(key) || (key.key() != Qt::Key_PageUp && key.key() != Qt::Key_PageDown)) return false;
    // The ends are the bounds set by SetPickerBounds for the opened file; as with the record
    // boxes, nothing is applied yet.
    picker->setDateTime(key.key() == Qt::Key_PageUp ? picker->maximumDateTime() : picker->minimumDateTime());
    return true;
}

void DataTablePanel::ShowTab(bool show)
{
    // The casts give the braced list a single element type, which the loop needs in order to
    // deduce it.
    for (QWidget* panel : {static_cast<QWidget*>(ui_->picTBFile), static_cast<QWidget*>(ui_->tabTB),
                           static_cast<QWidget*>(ui_->fmeTBView)})
        panel->setVisible(show);
}
