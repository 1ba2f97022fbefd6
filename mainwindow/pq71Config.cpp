/*
 * Moves one set of logger settings between the boxes of this dialog, the main window's Logger tab
 * and the configuration files of a folder. GetConfig fills the boxes from the tab and LoadRow from
 * a list row; OK and Save both clean and check the boxes first, then write to the tab or to a
 * file. The text of txtCFPath is the current folder, read through Folder() whenever a path is
 * built. stConfigName_ follows the file last loaded or saved: ApplyConfig makes the caption's
 * label from it, and reject sets it back from that label.
 */
#include "pq71Config.h"

#include "FormMetrics.h"
#include "FrmMain.h"
#include "InputFilter.h"
#include "LeadingNumber.h"
#include "LoggerPanel.h"
#include "MessageBoxService.h"
#include "mdlForm.h"
#include "mdlFormWidgets.h"
#include "mdlMain.h"
#include "ui_pq71Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>

using mdlForm::FilterKind;

namespace {

constexpr int WidthTwips = 8010;
constexpr int HeightTwips = 7320;

const QColor EvenRowColor(0xF0, 0xF0, 0xF0);
const QColor NameColumnColor(0xE8, 0xE8, 0xE8);

// The list's columns: title, width in twips and alignment.
struct GridColumn {
    const char* title;
    int widthTwips;
    Qt::Alignment alignment;
};
// The order must match the ConfigFile::Col indices, because WriteGridRow uses one index for both
// the alignment here and the text of the row. A column added to ConfigFile without an entry here
// would have a null title and no width.
constexpr GridColumn Columns[ConfigFile::Columns] = {
    {"File Name", 1960, Qt::AlignLeft},    {"Logger Name", 1500, Qt::AlignLeft}, {"Record Mode", 990, Qt::AlignLeft},
    {"Store Time", 810, Qt::AlignHCenter}, {"Average", 660, Qt::AlignRight},     {"Sampling Rate", 700, Qt::AlignRight},
    {"Pi Name", 1500, Qt::AlignLeft},      {"Max Scale", 900, Qt::AlignHCenter}, {"Min Scale", 900, Qt::AlignHCenter},
};

const QString Incomplete = QStringLiteral("Configuration Not Complete");

// Error 1000, incomplete input.
void ShowIncomplete(const QString& text)
{
    MessageBox::Show(text, MessageBox::Icon::Critical, MessageBox::Buttons::Ok, Incomplete);
}

QString Caption(const QString& subject)
{
    return MessageBox::ProgramTitle() + QStringLiteral(", ") + subject;
}

// Text of spaces alone counts as blank.
bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

}  // namespace

pq71Config::pq71Config(FrmMain& window)
    : QDialog(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      window_(window),
      ui_(std::make_unique<Ui::pq71Config>())
{
    ui_->setupUi(this);
    setFont(FormFont());
    setWindowTitle(QStringLiteral("PQ71 : Config"));
    setFixedSize(TwipsToPixels(WidthTwips), TwipsToPixels(HeightTwips));
    for (QWidget* part : {static_cast<QWidget*>(ui_->labLGSampling), static_cast<QWidget*>(ui_->cmbLGSampling)}) {
        QSizePolicy policy = part->sizePolicy();
        // The hidden sampling-rate label and list keep their place in the layout, so the other
        // controls do not shift when averaging is switched on or off.
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    // An entry the picker cannot accept goes to the nearest valid value instead of back to the
    // previous one.
    ui_->dtpLGStore->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // The toggled signal comes only when the check box changes, so the starting state is set here.
    ShowSamplingRate(false);
    InstallFilters();
    ConnectControls();
    mdlForm::SetDropDownHeight(ui_->cmbLGSampling, mdlForm::SamplingListHeight);
    // Must come before ListConfigFiles, which writes only from table row 1 on and relies on the
    // columns and the default row being there.
    InitConfigGrid();
    // Listing does not write the path box, so it is filled here; later listings, deletions and
    // saves take their folder from it.
    ui_->txtCFPath->setText(mdlMain::ConfigFolder);
    ListConfigFiles(mdlMain::ConfigFolder);
    PlaceOnScreen();
}

pq71Config::~pq71Config() = default;

void pq71Config::InstallFilters()
{
    for (QLineEdit* name : {ui_->txtLGFile, ui_->txtLGName, ui_->txtAiName_0}) mdlForm::InstallNameBox(name);
    for (QLineEdit* scale : {ui_->txtAiMax_0, ui_->txtAiMin_0}) mdlForm::InstallScaleBox(scale);
    mdlForm::InstallSamplingRateBox(ui_->cmbLGSampling);
    InputFilter::Install(ui_->txtAiType, FilterKind::ReadOnly);
    InputFilter::Install(ui_->txtCFPath, FilterKind::ReadOnly).SelectAllOnFocus();
    // Installed after the read-only filter, so F5 and Enter reach this dialog first.
    for (QObject* watched : {static_cast<QObject*>(ui_->txtCFPath), static_cast<QObject*>(ui_->gridCF),
                             static_cast<QObject*>(ui_->dtpLGStore)})
        watched->installEventFilter(this);
}

void pq71Config::ConnectControls()
{
    connect(ui_->chkLGAverage, &QCheckBox::toggled, this, &pq71Config::ShowSamplingRate);
    connect(ui_->cmdOK, &QPushButton::clicked, this, &pq71Config::OnOK);
    connect(ui_->cmdSave, &QPushButton::clicked, this, &pq71Config::OnSave);
    connect(ui_->cmdDelete, &QPushButton::clicked, this, [this] { DeleteRow(CurrentGridRow()); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &pq71Config::reject);
    connect(ui_->cmdCFPath, &QPushButton::clicked, this, &pq71Config::ChooseFolder);
    // The signal carries a table row, and LoadRow takes a GridRow number: table row 0, the default
    // row, becomes 1.
    connect(ui_->gridCF, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { LoadRow(row + 1); });
}

void pq71Config::PlaceOnScreen()
{
    if (const QScreen* screen = window_.screen()) {
        const QRect area = screen->geometry();
        // Centres on the whole screen that holds the main window. The screen's own origin is added
        // for a second monitor: with left 1920, width 1920 and a dialog 500 wide, x is 1920 + 710
        // = 2630. The size was fixed earlier in the constructor, so width() and height() are final
        // here.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void pq71Config::ShowSamplingRate(bool bVisible)
{
    ui_->labLGSampling->setVisible(bVisible);
    ui_->cmbLGSampling->setVisible(bVisible);
}

void pq71Config::CheckStoreInterval()
{
    mdlForm::CheckStoreInterval(ui_->dtpLGStore, ui_->cmbLGSampling, lLastStoreSpan_);
}

// ---- the list ----

void pq71Config::InitConfigGrid()
{
    QTableWidget* grid = ui_->gridCF;
    grid->clear();
    grid->setColumnCount(ConfigFile::Columns);
    grid->setRowCount(1);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < ConfigFile::Columns; ++c) {
        auto* title = new QTableWidgetItem(QString::fromLatin1(Columns[c].title));
        title->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->setHorizontalHeaderItem(c, title);
        grid->setColumnWidth(c, TwipsToPixels(Columns[c].widthTwips));
    }
    // The default row is written once; listings resize the table around it and never rewrite it.
    WriteGridRow(0, stDefaultRow_);
}

void pq71Config::WriteGridRow(int tableRow, const ConfigFile::Row& row)
{
    for (int c = 0; c < ConfigFile::Columns; ++c) {
        // The table takes ownership of the item and deletes the one it replaces, so each write
        // needs a new one.
        auto* cell = new QTableWidgetItem(row[c]);
        cell->setTextAlignment(Columns[c].alignment | Qt::AlignVCenter);
        // GridRow numbers start at 1 for the default row: even ones are shaded.
        if ((tableRow + 1) % 2 == 0) cell->setBackground(EvenRowColor);
        // Set after the shading, so the name column keeps its own colour in shaded rows too. The
        // first listed file, table row 1, is GridRow 2 and therefore shaded.
        if (c == ConfigFile::ColFileName) cell->setBackground(NameColumnColor);
        ui_->gridCF->setItem(tableRow, c, cell);
    }
}

void pq71Config::ListConfigFiles(const QString& folder)
{
    const ConfigFile::Listing listing = ConfigFile::ListConfigFiles(folder);
    QPalette palette = ui_->txtCFPath->palette();
    palette.setColor(QPalette::Text, listing.hasFiles ? Qt::black : Qt::red);
    ui_->txtCFPath->setPalette(palette);
    if (!listing.folderRead) {
        MessageBox::Show(listing.error, MessageBox::Icon::Critical, MessageBox::Buttons::Ok,
                         Caption(QStringLiteral("Show Config Error")));
        return;
    }

    QTableWidget* grid = ui_->gridCF;
    // While this is set, OnGridKey swallows the keys, so no row is loaded or deleted while the
    // rows are being rewritten. Both this flag and the updates must be switched back on before
    // returning.
    bListing_ = true;
    grid->setCursor(Qt::BusyCursor);
    grid->setUpdatesEnabled(false);
    // Resizing keeps the rows that still fit, so the default row survives and surplus rows of a
    // longer listing are dropped: three files give four rows.
    grid->setRowCount(1 + static_cast<int>(listing.rows.size()));
    for (int i = 0; i < listing.rows.size(); ++i) WriteGridRow(i + 1, listing.rows[i]);
    grid->setUpdatesEnabled(true);
    grid->scrollToTop();
    grid->unsetCursor();
    bListing_ = false;
}

int pq71Config::CurrentGridRow() const
{
    // Without a current row Qt gives -1, which becomes 0 here; LoadRow and DeleteRow both refuse
    // that number.
    return ui_->gridCF->currentRow() + 1;
}

void pq71Config::LoadRow(int gridRow)
{
    const int tableRow = gridRow - 1;
    // Turns away both the 0 of an empty selection and a number past the end of the list.
    if (tableRow < 0 || tableRow >= ui_->gridCF->rowCount()) return;
    ConfigFile::Row row;
    for (int c = 0; c < ConfigFile::Columns; ++c) {
        const QTableWidgetItem* cell = ui_->gridCF->item(tableRow, c);
        row[c] = cell ? cell->text() : QString();
    }
    // Every value is checked first: a row that does not fit changes nothing.
    const int mode = ui_->cmbLGMode->findText(row[ConfigFile::ColRecordMode]);
    const qint32 span = ConfigFile::StoreSpanOf(row[ConfigFile::ColStoreTime]);
    // A record mode that the list does not offer gives -1, and a negative span marks a store time
    // that does not fit. Both are tested before the first box is written.
    if (mode < 0 || span < 0) return;

    // File rows show the name with its extension, which is cut off because OnSave adds it again.
    // The default row is no file, so it empties the name box.
    const QString file = gridRow > 1 ? row[ConfigFile::ColFileName].chopped(ConfigFile::Extension.size()) : QString();
    ui_->txtLGFile->setText(file);
    ui_->txtLGName->setText(row[ConfigFile::ColLoggerName]);
    ui_->cmbLGMode->setCurrentIndex(mode);
    // The picker holds the interval as an offset from its minimum: a span of 90 sets it 90 seconds
    // after that moment.
    ui_->dtpLGStore->setDateTime(ui_->dtpLGStore->minimumDateTime().addSecs(span));
    // Has to come before the sampling rate is written, since it may rebuild the list of rates that
    // the text belongs to.
    CheckStoreInterval();
    // A change here also shows or hides the sampling-rate controls through the toggled signal.
    ui_->chkLGAverage->setChecked(row[ConfigFile::ColAverage] == u"Yes");
    ui_->cmbLGSampling->setEditText(row[ConfigFile::ColSamplingRate]);
    ui_->txtAiName_0->setText(row[ConfigFile::ColChannelName]);
    ui_->txtAiMax_0->setText(row[ConfigFile::ColMaxScale]);
    ui_->txtAiMin_0->setText(row[ConfigFile::ColMinScale]);
    // Called for their effect on the boxes, so scales from a file are cleaned in the same way as
    // typed ones.
    mdlForm::CleanedText(ui_->txtAiMax_0);
    mdlForm::CleanedText(ui_->txtAiMin_0);
    // Taken from the box, so the remembered name is the text the box really holds.
    stConfigName_ = ui_->txtLGFile->text();
}

void pq71Config::DeleteRow(int gridRow)
{
    // Files start at GridRow 2, so the default row can't be deleted.
    if (gridRow < 2 || gridRow > ui_->gridCF->rowCount()) return;
    const QTableWidgetItem* cell = ui_->gridCF->item(gridRow - 1, ConfigFile::ColFileName);
    if (!cell || cell->text().isEmpty()) return;
    const QString path = Folder() + cell->text();
    const QString question = QStringLiteral("Are you sure to delete this config file :\r\n\r\n'") +
                             QDir::toNativeSeparators(path) + QStringLiteral("' ?");
    if (MessageBox::Show(question, MessageBox::Icon::Exclamation, MessageBox::Buttons::OkCancel,
                         Caption(QStringLiteral("Delete Config File")), 2) != MessageBox::Answer::Ok)
        return;
    QFile file(path);
    if (!file.remove()) {
        MessageBox::Show(file.errorString(), MessageBox::Icon::Critical);
        return;
    }
    // Lists the folder again instead of removing one row, which keeps the shading and the row
    // numbers in step with the files.
    ListConfigFiles(Folder());
}

// ---- copying in and out ----

void pq71Config::GetConfig()
{
    const ConfigFile::Settings fields = window_.LoggerTab().ConfigFields();
    ui_->txtLGName->setText(fields.loggerName);
    ui_->cmbLGMode->setCurrentIndex(fields.recordMode);
    ui_->dtpLGStore->setDateTime(ui_->dtpLGStore->minimumDateTime().addSecs(fields.storeSpan));
    // In the same place as in LoadRow: after the picker is set and before the rate text is
    // written.
    CheckStoreInterval();
    ui_->chkLGAverage->setChecked(fields.average);
    ui_->cmbLGSampling->setEditText(fields.samplingRate);
    ui_->txtAiName_0->setText(fields.channelName);
    ui_->txtAiMax_0->setText(fields.maxScale);
    ui_->txtAiMin_0->setText(fields.minScale);
    // The tab's settings carry no file name, so the box shows the one remembered here, empty for
    // the default row.
    ui_->txtLGFile->setText(stConfigName_);
}

// Takes the boxes as they stand, with the rate and the scales still as text. OnOK and OnSave call
// CleanBoxes and the checks first, so what they pass on is cleaned.
ConfigFile::Settings pq71Config::Fields() const
{
    ConfigFile::Settings fields;
    fields.loggerName = ui_->txtLGName->text();
    fields.recordMode = ui_->cmbLGMode->currentIndex();
    fields.storeSpan = mdlForm::StoreSpan(ui_->dtpLGStore);
    fields.average = ui_->chkLGAverage->isChecked();
    fields.samplingRate = ui_->cmbLGSampling->currentText();
    fields.channelName = ui_->txtAiName_0->text();
    fields.maxScale = ui_->txtAiMax_0->text();
    fields.minScale = ui_->txtAiMin_0->text();
    return fields;
}

QString pq71Config::Folder() const
{
    return ui_->txtCFPath->text();
}

// Needed because Enter can press the default button while a box still has the focus, so the
// cleaning done on leaving that box has not run yet.
void pq71Config::CleanBoxes(bool bWithFileName)
{
    // The picker's check first: it may rebuild the sampling-rate list the rate snaps to.
    CheckStoreInterval();
    if (bWithFileName) mdlForm::CleanedText(ui_->txtLGFile);
    for (QWidget* box : {static_cast<QWidget*>(ui_->txtLGName), static_cast<QWidget*>(ui_->txtAiName_0),
                         static_cast<QWidget*>(ui_->cmbLGSampling), static_cast<QWidget*>(ui_->txtAiMax_0),
                         static_cast<QWidget*>(ui_->txtAiMin_0)})
        mdlForm::CleanedText(box);
}

// Stops at the first blank name, so one message appears at a time.
bool pq71Config::CheckNames()
{
    if (IsBlank(ui_->txtLGName->text())) {
        ShowIncomplete(QStringLiteral("You didn't fill Logger's name, please do it first ."));
        return false;
    }
    if (IsBlank(ui_->txtAiName_0->text())) {
        ShowIncomplete(QStringLiteral("You didn't fill Channel's name, please do it first ."));
        return false;
    }
    return true;
}

bool pq71Config::CheckScales()
{
    // Compares the numbers the texts begin with, and equal scales fail as well: 0 and 0 is
    // refused, 0 and 100 passes. The focus then goes to the Max box for correction.
    if (LeadingNumber(ui_->txtAiMin_0->text()) < LeadingNumber(ui_->txtAiMax_0->text())) return true;
    MessageBox::Show(QStringLiteral("At least you should set Max scale value more than Min scale value ."),
                     MessageBox::Icon::Critical, MessageBox::Buttons::Ok, QStringLiteral("Configuration Not Correct"));
    ui_->txtAiMax_0->setFocus(Qt::OtherFocusReason);
    return false;
}

void pq71Config::OnOK()
{
    CleanBoxes(true);
    // Names are checked before scales, and a failure leaves the dialog open with nothing applied.
    // The file name is not checked, since settings can be applied without being saved.
    if (!CheckNames() || !CheckScales()) return;
    ApplyConfig();
    accept();
}

void pq71Config::ApplyConfig()
{
    window_.LoggerTab().SetConfigFields(Fields());
    // Uses the remembered name, not the name box, so a name typed but never saved does not reach
    // the caption. The file name must remain the last part of the label, because reject reads it
    // back from there.
    mdlMain::ConfigFileLabel = stConfigName_.isEmpty() ? ConfigFile::DefaultName
                                                       : mdlForm::ShortenPath(Folder() + stConfigName_, 0, 2);
    window_.setWindowTitle(FrmMain::MainCaption + QStringLiteral(" | Config = ") + mdlMain::ConfigFileLabel);
}

void pq71Config::OnSave()
{
    CleanBoxes(true);
    const QString name = ui_->txtLGFile->text().trimmed();
    if (name.isEmpty()) {
        ShowIncomplete(QStringLiteral("You didn't fill File's name, please do it first ."));
        return;
    }
    // Checked before any path is built, as the name is joined directly to the folder below.
    if (!ConfigFile::IsSafeFileName(name)) {
        ShowIncomplete(QStringLiteral("'") + name + QStringLiteral("' cannot be a file's name, please choose another ."));
        return;
    }
    if (!CheckNames() || !CheckScales()) return;

    const QString fileName = name + ConfigFile::Extension;
    if (QFileInfo::exists(Folder() + fileName)) {
        const QString question = QStringLiteral("This folder already contains a file named '") + fileName +
                                 QStringLiteral("'.\r\n\r\nWould you like to replace the existing file?");
        // Any answer but Yes leaves the existing file and the remembered name as they were, with
        // the dialog still open.
        if (MessageBox::Show(question, MessageBox::Icon::Exclamation, MessageBox::Buttons::YesNo,
                             Caption(QStringLiteral("File Already Exist")), 2) != MessageBox::Answer::Yes)
            return;
    }
    const bool written = ConfigFile::WriteConfigFile(Folder(), name, Fields());
    // Only a successful write changes the remembered name. Saving neither applies the settings to
    // the Logger tab nor closes the dialog.
    if (written) stConfigName_ = name;
    // Runs after a failed write too, so the list already shows what the folder holds when the
    // message appears.
    ListConfigFiles(Folder());
    if (!written)
        MessageBox::Show(QStringLiteral("An error occured while saving config, file cannot save"),
                         MessageBox::Icon::Critical, MessageBox::Buttons::Ok,
                         Caption(QStringLiteral("Save Config Failed")));
}

void pq71Config::reject()
{
    // The name the caption shows: the text after the label's last "/".
    const QString& label = mdlMain::ConfigFileLabel;
    // Undoes the name changes of rows loaded or files saved since the last OK. A label
    // "configs/site1" gives "site1", a label without "/" is taken whole, and the default label
    // gives an empty name.
    stConfigName_ = label.isEmpty() || label == ConfigFile::DefaultName ? QString() : label.section(u'/', -1);
    QDialog::reject();
}

// ---- folder ----

void pq71Config::ChooseFolder()
{
    QString folder = mdlForm::BrowseForFolder(this, Folder(),
                                              QStringLiteral("Please select folder that contain 'PQ71' config file (*") +
                                                  ConfigFile::Extension + QStringLiteral(") ."),
                                              false, true);
    // No folder chosen: the path and the list stay as they are.
    if (folder.isEmpty()) return;
    // Paths are built as Folder() plus a file name, so the separator must be there: "/data/cfg"
    // and "a" would otherwise join to "/data/cfga".
    if (!folder.endsWith(u'/')) folder += u'/';
    ui_->txtCFPath->setText(folder);
    ListConfigFiles(folder);
}

// ---- keys and focus ----

bool pq71Config::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == ui_->dtpLGStore) {
        // The result decides whether the picker still gets the key: true stops it here, false lets
        // the picker handle it.
        if (type == QEvent::KeyPress) return mdlForm::StoreIntervalKeys(ui_->dtpLGStore, *static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Opening a popup or switching to another window is not leaving the picker, so a
            // half-finished entry is not corrected then.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) CheckStoreInterval();
        }
    } else if (watched == ui_->gridCF || watched == ui_->txtCFPath) {
        // Enter belongs to the box while it has the focus, not to OK.
        if (type == QEvent::FocusIn) ui_->cmdOK->setDefault(false);
        // Pairs with the FocusIn above; without it OK would no longer answer Enter from the other
        // boxes.
        if (type == QEvent::FocusOut) ui_->cmdOK->setDefault(true);
        if (type == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            return watched == ui_->gridCF ? OnGridKey(key) : OnPathKey(key);
        }
    }
    // Reached by every event not returned above, including the focus events, so the watched
    // controls still get their own focus handling.
    return QDialog::eventFilter(watched, event);
}

bool pq71Config::OnGridKey(const QKeyEvent& key)
{
    // True swallows the key, so the table itself does not act on it either.
    if (bListing_) return true;
    switch (key.key()) {
    case Qt::Key_F5: ListConfigFiles(Folder()); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: LoadRow(CurrentGridRow()); return true;
    case Qt::Key_Delete: DeleteRow(CurrentGridRow()); return true;
    // Other keys, such as the arrows, go on to the table, which moves the current row that
    // CurrentGridRow reads.
    default: return false;
    }
}

bool pq71Config::OnPathKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_F5) {
        ListConfigFiles(Folder());
        return true;
    }
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    // The focus moves before the click, so the path box has been left by the time ChooseFolder
    // opens its folder dialog.
    ui_->cmdCFPath->setFocus(Qt::OtherFocusReason);
    ui_->cmdCFPath->click();
    // Enter is used up here and does not travel on to the read-only filter or the dialog.
    return true;
}
