#pragma once

#include "DateValue.h"
#include "ktFileData.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class frmSplit;
}

// The split dialog: a data file read into arrays, a target file chosen and the time of a
// start record shown. It splits nothing: OK has no action and Cancel closes it. No
// visible control opens it; the data file list's hidden button does.
class frmSplit : public QDialog {
    Q_OBJECT

public:
    explicit frmSplit(QWidget* parent = nullptr);
    ~frmSplit() override;

    Ui::frmSplit& ui() { return *ui_; }

    // The hidden button's handler: the dialog over a file of the listed folder (with a
    // trailing "/"), shown modally. A file that cannot be read is reported instead.
    static void SplitListedFile(QWidget* owner, const QString& folder, const QString& fileName);

    // Reads the source file (kept open by the dialog's data-file object) into the arrays
    // and puts its name into txtFile. A file that cannot be read raises its ModuleError.
    void OpenData(const QString& stFullFile);
    // The folder the target chooser starts in; empties and unlocks txtFile.
    void Setup(const QString& folder);

    qint32 RecordCount() const { return static_cast<qint32>(dates_.size()); }
    // Record n (from 1): its date value and its value of a channel.
    DateValue RecordTime(qint32 n) const { return dates_.at(size_t(n - 1)); }
    float RecordValue(qint32 n, int channel) const { return values_.at(size_t(n - 1)).at(size_t(channel)); }

    // What the target chooser shows: the chosen path, "" when cancelled. Tests answer it;
    // an empty chooser restores the file dialog. Returns the chooser it replaces.
    using TargetChooser = std::function<QString(QWidget* owner, const QString& folder)>;
    static TargetChooser InstallTargetChooser(TargetChooser chooser);

private:
    void ShowStartTime();
    // The name of a target file: relative to the folder when it lies inside it, else the
    // full path; "" when cancelled. An existing file is replaced only when confirmed.
    QString ChooseSplitTarget(const QString& folder);

    std::unique_ptr<Ui::frmSplit> ui_;
    ktFileData file_;
    std::vector<DateValue> dates_;
    std::vector<std::vector<float>> values_;
    QString folder_;
};
