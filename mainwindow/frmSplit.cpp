/*
 * Reads a data file into two parallel arrays, one date and one row of channel values per record,
 * and shows the time of the record whose number is typed as the start. SplitListedFile drives the
 * order: Setup clears the target name, OpenData fills the arrays and puts the source's name there,
 * and the dialog is shown only if that raised nothing. The target file comes from a chooser
 * function shared by the dialogs of this class, with a file dialog used while none is installed.
 */
#include "frmSplit.h"

#include "FormMetrics.h"
#include "InputFilter.h"
#include "LeadingNumber.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "mdlMain.h"
#include "ui_frmSplit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScrollBar>
#include <cmath>

namespace {

constexpr int NameLimit = 25;
const QString DataSuffix = QStringLiteral(".csv");

// A function-local static, built on first use. It starts as an empty function, which
// ChooseSplitTarget takes as the sign to show the file dialog.
frmSplit::TargetChooser& installedChooser()
{
    static frmSplit::TargetChooser chooser;
    return chooser;
}

QString ShowTargetDialog(QWidget* owner, const QString& folder)
{
    QFileDialog dialog(owner, QStringLiteral("Open Data File"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile accepts a name that does not exist yet. With AcceptOpen the dialog does not ask
    // about replacing a file, so ChooseSplitTarget asks.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("All File(*.*)"), QStringLiteral("Tovak Sarnbek Data (*.csv)")});
    dialog.selectNameFilter(QStringLiteral("Tovak Sarnbek Data (*.csv)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// An up-down control beside its text box: its value is the box's number.
void Pair(QScrollBar* upDown, QLineEdit* box, int lowest, int highest)
{
    upDown->setRange(lowest, highest);
    upDown->setValue(static_cast<int>(LeadingNumber(box->text())));
    // Connected after setValue, so the first value does not rewrite the box: with a range from 1
    // and a box holding 0, the control stands at 1 and the box keeps 0 until the control moves.
    // Typing in the box does not move the control.
    QObject::connect(upDown, &QScrollBar::valueChanged, box, [box](int value) { box->setText(QString::number(value)); });
}

}  // namespace

frmSplit::frmSplit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui_(std::make_unique<Ui::frmSplit>())
{
    ui_->setupUi(this);
    setFont(FormFont());
    InputFilter::Install(ui_->txtFile, mdlForm::FilterKind::Name, NameLimit)
        .SelectAllOnFocus()
        .CleanNameOnFocusLost(NameLimit, DataSuffix);
    InputFilter::Install(ui_->txtTimeStart, mdlForm::FilterKind::ReadOnly);
    Pair(ui_->udFileCount, ui_->txtFileCount, 1, 999);
    Pair(ui_->udRecord, ui_->txtRecord, 2, 999999);
    for (int column = 0; column < ui_->lsvPreview->columnCount(); ++column) ui_->lsvPreview->setColumnWidth(column, 70);
    connect(ui_->txtStart, &QLineEdit::textChanged, this, &frmSplit::ShowStartTime);
    connect(ui_->cmdFile, &QPushButton::clicked, this, [this] { ui_->txtFile->setText(ChooseSplitTarget(folder_)); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmSplit::~frmSplit() = default;

void frmSplit::SplitListedFile(QWidget* owner, const QString& folder, const QString& fileName)
{
    frmSplit dialog(owner);
    dialog.Setup(folder);
    try {
        dialog.OpenData(folder + fileName);
    } catch (const ModuleError& failure) {
        MessageBox::Show(failure.Description(), MessageBox::Icon::Critical);
        return;
    }
    dialog.exec();
}

void frmSplit::Setup(const QString& folder)
{
    folder_ = folder;
    ui_->txtFile->clear();
    ui_->txtFile->setReadOnly(false);
}

void frmSplit::OpenData(const QString& stFullFile)
{
    // Emptied before the file is opened, so when OpenFile raises, no records of an earlier file
    // remain.
    dates_.clear();
    values_.clear();
    file_.OpenFile(stFullFile);
    const int channels = file_.Channels;
    const qint32 count = file_.RecordCount();
    QString clip;
    if (count >= 1) file_.GetData(1, count, clip);
    // A file that holds fewer lines than it claims gives the records it holds.
    const QStringList lines = clip.split(u'\r');
    for (qint32 k = 1; k <= count && k <= lines.size(); ++k) {
        const QStringList fields = lines[k - 1].split(u',');
        // A field missing from a short line reads as empty text, so each row still gets one value
        // per channel. Fields 0 and 1 are the date and the time; channel 0 is field 2.
        const auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };
        dates_.push_back(mdlMain::ParseDateTimeText(field(0) + u' ' + field(1)));
        std::vector<float> values;
        for (int ch = 0; ch < channels; ++ch) values.push_back(LeadingSingle(field(ch + 2)));
        values_.push_back(std::move(values));
    }
    ui_->txtFile->setText(QFileInfo(stFullFile).fileName());
    // Called directly because a new file changes the records but not the text of txtStart, whose
    // signal would otherwise do it.
    ShowStartTime();
}

void frmSplit::ShowStartTime()
{
    const double n = std::nearbyint(LeadingNumber(ui_->txtStart->text()));
    // Compared as a double, before the cast, so a huge number typed in never reaches qint32. With
    // no records loaded, every number is out of range.
    if (n < 1 || n > RecordCount()) {
        ui_->txtTimeStart->setText(QStringLiteral("Out of range"));
        return;
    }
    DateValue time = RecordTime(static_cast<qint32>(n));
    ui_->txtTimeStart->setText(mdlMain::FormatDateTimeText(time, 2));
}

frmSplit::TargetChooser frmSplit::InstallTargetChooser(TargetChooser chooser)
{
    // Hands back the previous chooser, so a caller can reinstall it afterwards.
    return std::exchange(installedChooser(), std::move(chooser));
}

QString frmSplit::ChooseSplitTarget(const QString& folder)
{
    for (;;) {
        const TargetChooser& chooser = installedChooser();
        const QString path = chooser ? chooser(this, folder) : ShowTargetDialog(this, folder);
        if (path.isEmpty()) return {};
        const QFileInfo chosen(path);
        if (!chosen.exists()) {
            const QString relative = folder.isEmpty() ? QString() : QDir(folder).relativeFilePath(path);
            // Inside the folder means a relative path that does not climb out: from /data,
            // /data/sub/a.csv gives sub/a.csv, while /other/a.csv gives ../other/a.csv and so the
            // full path is returned. The last test catches a path on another drive, which stays
            // absolute.
            const bool inside = !relative.isEmpty() && relative != u".." && !relative.startsWith(u"../") &&
                                QDir::isRelativePath(relative);
            return inside ? relative : path;
        }
        const QString question = QStringLiteral("'") + QDir::toNativeSeparators(path) +
                                 QStringLiteral("' data file already exists\r\n\r\nDo you want to replace it ?");
        switch (MessageBox::Show(question, MessageBox::Icon::Exclamation, MessageBox::Buttons::YesNoCancel,
                                 QStringLiteral("Save Data"), 2)) {
        case MessageBox::Answer::Yes: return chosen.fileName();
        // Continues the for loop, not the switch: the chooser opens again for another name.
        case MessageBox::Answer::No: continue;
        default: return {};
        }
    }
}
