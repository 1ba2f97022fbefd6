// The Connection tab's settings file and its phone-book panel.
#include "ConnectionPanel.h"

#include "DialNumber.h"
#include "FormMetrics.h"
#include "FrmMain.h"
#include "InputFilter.h"
#include "MessageBoxService.h"
#include "PhoneBookFile.h"
#include "SettingsFile.h"
#include "ktFileData.h"
#include "mdlMain.h"
#include "ui_ConnectionPanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScrollBar>

namespace {

constexpr int NameColumnTwips = 2850;
// At 96 dpi, with 15 twips to the pixel, the two columns come to 190 and 182 pixels.
constexpr int NumberColumnTwips = 2730;
constexpr int NameColumn = 0;
constexpr int NumberColumn = 1;

// Printable single-byte characters, none that would split a line or a field of the file.
const QString PhoneNameCharacters = QStringLiteral("[\\x20-\\x2b\\x2d-\\x7e\\xa0-\\xff]*");

// Reading and writing both take the path from here, so the values saved at close are the ones
// found at the next load.
QString SettingsPath()
{
    return SettingsFile::PathIn(mdlMain::AppPath);
}

}  // namespace

void ConnectionPanel::SetUpPhoneControls()
{
    // Leaving the box reduces its text to what DialNumber::Digits keeps, the same function that
    // adding and picking an entry apply, so a number takes one form in the box and in the book.
    InputFilter::Install(ui_->txtPhone, mdlForm::FilterKind::UnsignedInt)
        .CleanOnFocusLost([](const QString& text) { return DialNumber::Digits(text); });
    // The pattern leaves out the comma (2C) and the control characters. The validator belongs to
    // the box and is deleted with it. It limits typing only; text put in with setText is not
    // checked.
    ui_->txtPhoneName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(PhoneNameCharacters), ui_->txtPhoneName));
    ui_->gridPhone->installEventFilter(this);
    connect(ui_->cmdPhoneAdd, &QPushButton::clicked, this, &ConnectionPanel::AddPhoneEntry);
    connect(ui_->cmdPhoneDel, &QPushButton::clicked, this, &ConnectionPanel::DeletePhoneEntry);
    connect(ui_->gridPhone, &QTableWidget::cellDoubleClicked, this, &ConnectionPanel::PickPhoneEntry);
}

// Returns true only for the keys it has acted on: Delete removes the current entry, and either
// Enter key copies it into the boxes. Every other key gives false.
bool ConnectionPanel::PhoneGridKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        DeletePhoneEntry();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PickPhoneEntry();
        return true;
    default:
        return false;
    }
}

// ---- the settings file ----

void ConnectionPanel::ReadSettingsFile()
{
    // Each value is optional. One that is absent leaves its control as it was, so a partial or
    // missing file still gives a usable tab.
    const SettingsFile::Values values = SettingsFile::Read(SettingsPath());
    // The port box's change handling keeps the number within 1 to 16.
    if (values.LoggerPort) ui_->cmbPort->setEditText(*values.LoggerPort);
    if (values.UseModem) ui_->chkModem->setChecked(*values.UseModem);
    if (values.BaudRate) {
        // findText gives -1 for a rate that the list does not hold; the current choice then stays
        // instead of the box going blank.
        const int entry = ui_->cmbBaud->findText(*values.BaudRate);
        if (entry >= 0) ui_->cmbBaud->setCurrentIndex(entry);
    }
    if (values.DialNumber) ui_->txtPhone->setText(*values.DialNumber);
}

void ConnectionPanel::WriteSettingsFile()
{
    // The values are listed by position: port, modem use, baud rate, dial number. Changing the
    // order would write them under the wrong settings.
    SettingsFile::Write(SettingsPath(), {ui_->cmbPort->currentText(), ui_->chkModem->isChecked(),
                                         ui_->cmbBaud->currentText(), ui_->txtPhone->text()});
}

// ---- the phone-book panel ----

void ConnectionPanel::SetupPhoneGrid()
{
    QTableWidget* grid = ui_->gridPhone;
    grid->setColumnCount(2);
    grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Phone Number")});
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnWidth(NameColumn, TwipsToPixels(NameColumnTwips));
    grid->setColumnWidth(NumberColumn, TwipsToPixels(NumberColumnTwips));
    // Both columns show whole, beside the scroll bar of a full book.
    grid->setMinimumWidth(TwipsToPixels(NameColumnTwips + NumberColumnTwips) + 2 * grid->frameWidth() +
                          grid->verticalScrollBar()->sizeHint().width());
    // One blank row is how an empty book looks. OnlyTheEmptyPhoneRow recognises it, and the first
    // added entry overwrites it.
    ShowPhoneRows({{}});
}

// The flag decides, not the widget's visibility. It starts true, so the first call closes the
// panel without reading the book. Each opening reads the book afresh and replaces all the rows of
// the grid.
void ConnectionPanel::TogglePhoneBook()
{
    if (phoneBookOpen_) {
        ui_->fmePhone->hide();
        phoneBookOpen_ = false;
        return;
    }
    QString clip;
    PhoneBook().GetPhoneBook(clip);
    ShowPhoneRows(PhoneBookFile::Rows(clip));
    ui_->fmePhone->show();
    phoneBookOpen_ = true;
}

bool ConnectionPanel::IsPhoneBookOpen() const
{
    return phoneBookOpen_;
}

ktFileData& ConnectionPanel::PhoneBook()
{
    // A reference to the window's own pointer: a new object assigned here is kept by the window.
    // With a copy of the pointer it would die on return and the result would dangle.
    std::shared_ptr<ktFileData>& fileData = window_.FileData();
    if (!fileData) fileData = std::make_shared<ktFileData>();
    return *fileData;
}

// The grid is the working copy of the book. Its rows are read back from the cells for the
// duplicate check and for saving; no separate list is kept in step.
std::vector<PhoneBookFile::Entry> ConnectionPanel::PhoneRows() const
{
    const QTableWidget* grid = ui_->gridPhone;
    std::vector<PhoneBookFile::Entry> rows;
    for (int row = 0; row < grid->rowCount(); ++row) rows.push_back({CellText(row, NameColumn), CellText(row, NumberColumn)});
    return rows;
}

void ConnectionPanel::ShowPhoneRows(const std::vector<PhoneBookFile::Entry>& rows)
{
    QTableWidget* grid = ui_->gridPhone;
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < grid->rowCount(); ++row) SetPhoneRow(row, rows[size_t(row)]);
    // "Add" is available only while there is room for another row. AddPhoneEntry and
    // DeletePhoneEntry keep the same rule after a change.
    ui_->cmdPhoneAdd->setEnabled(grid->rowCount() < PhoneBookFile::MaxEntries);
    grid->setCurrentCell(0, NameColumn);
}

void ConnectionPanel::SetPhoneRow(int row, const PhoneBookFile::Entry& entry)
{
    QTableWidget* grid = ui_->gridPhone;
    const auto set = [&](int column, const QString& text) {
        auto* cell = new QTableWidgetItem(text);
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The grid takes ownership of the new item and deletes the one it replaces, so a row can
        // be set again without freeing anything.
        grid->setItem(row, column, cell);
    };
    set(NameColumn, entry.Name);
    set(NumberColumn, entry.Number);
}

// A cell that never had an item set reads as empty text.
QString ConnectionPanel::CellText(int row, int column) const
{
    const QTableWidgetItem* cell = ui_->gridPhone->item(row, column);
    return cell ? cell->text() : QString();
}

bool ConnectionPanel::OnlyTheEmptyPhoneRow() const
{
    // Only the number counts: a single row with a name but no number is still taken as the empty
    // book.
    return ui_->gridPhone->rowCount() == 1 && CellText(0, NumberColumn).isEmpty();
}

bool ConnectionPanel::IsNewPhoneEntry(const PhoneBookFile::Entry& entry) const
{
    // Name and number must both match. The same number under a second name is a new entry.
    for (const PhoneBookFile::Entry& row : PhoneRows())
        if (row == entry) return false;
    return true;
}

void ConnectionPanel::SavePhoneBook()
{
    // The whole grid is written each time, so it must already hold the change when this is called.
    PhoneBook().LetPhoneBook(PhoneBookFile::Clip(PhoneRows()));
}

void ConnectionPanel::SelectPhoneRow(int row)
{
    QTableWidget* grid = ui_->gridPhone;
    // The current cell matters as well as the selection, because deleting and picking both act on
    // the grid's current row.
    grid->setCurrentCell(row, NameColumn);
    grid->selectRow(row);
}

void ConnectionPanel::AddPhoneEntry()
{
    const QString number = DialNumber::Digits(ui_->txtPhone->text());
    if (number.isEmpty()) return;
    QString name = ui_->txtPhoneName->text().trimmed();
    // PickPhoneEntry fills the name box with setText, which passes the validator by, so separators
    // are taken out again before the name can reach the file.
    name.removeIf(PhoneBookFile::IsNameSeparator);
    const PhoneBookFile::Entry entry{name, number};
    if (!IsNewPhoneEntry(entry)) return;
    QTableWidget* grid = ui_->gridPhone;
    // The blank row is filled instead of being left above the first entry. Otherwise a row is
    // appended, unless the book is full.
    if (OnlyTheEmptyPhoneRow()) {
        SetPhoneRow(0, entry);
    } else {
        if (grid->rowCount() >= PhoneBookFile::MaxEntries) return;
        grid->insertRow(grid->rowCount());
        SetPhoneRow(grid->rowCount() - 1, entry);
        if (grid->rowCount() >= PhoneBookFile::MaxEntries) ui_->cmdPhoneAdd->setEnabled(false);
    }
    SavePhoneBook();
    SelectPhoneRow(grid->rowCount() - 1);
}

void ConnectionPanel::DeletePhoneEntry()
{
    if (OnlyTheEmptyPhoneRow()) return;
    QTableWidget* grid = ui_->gridPhone;
    // currentRow is -1 when no cell is current; the first row is then offered. The question names
    // the entry before anything is removed.
    const int row = qMax(grid->currentRow(), 0);
    const QString text = QStringLiteral("Will you delete this telephone number ?\r\n\r\nName\t") +
                         CellText(row, NameColumn) + QStringLiteral("\r\nNumber\t") + CellText(row, NumberColumn);
    if (MessageBox::Show(text, MessageBox::Icon::Exclamation, MessageBox::Buttons::YesNo,
                         MessageBox::ProgramTitle() + QStringLiteral(", Delete Dial Number"),
                         1) != MessageBox::Answer::Yes)
        return;
    const bool last = row == grid->rowCount() - 1;
    // The last remaining row is blanked and not removed, so the grid keeps at least one row.
    if (grid->rowCount() == 1)
        SetPhoneRow(0, {});
    else
        grid->removeRow(row);
    ui_->cmdPhoneAdd->setEnabled(true);
    SavePhoneBook();
    // After a removal the same index holds the following entry. With rows 0 to 4, deleting row 2
    // selects the former row 3, while deleting row 4 selects row 3. Blanking a single row selects
    // row 0.
    SelectPhoneRow(last ? qMax(row - 1, 0) : row);
}

void ConnectionPanel::PickPhoneEntry()
{
    // No current row gives -1, and the boxes are left alone.
    const int row = ui_->gridPhone->currentRow();
    if (row < 0) return;
    ui_->txtPhoneName->setText(CellText(row, NameColumn));
    ui_->txtPhone->setText(DialNumber::Digits(CellText(row, NumberColumn)));
}
