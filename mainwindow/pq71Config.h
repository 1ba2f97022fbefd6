#pragma once

#include "ConfigFile.h"

#include <QDialog>
#include <QString>
#include <memory>

class FrmMain;
class QKeyEvent;

namespace Ui {
class pq71Config;
}

// The configuration-file manager: the Logger tab's eight settings in boxes of its own,
// the configuration files of a folder in a list under a built-in default row, and Save,
// Delete, OK (the settings back into the Logger tab) and Cancel. Loaded once, hidden
// between showings; it keeps its folder, list, boxes and the name of the file last
// chosen.
//
// Rows of gridCF: the column titles are its header, table row 0 is the default row and
// table row k (from 1) the k-th listed file; GridRow numbers count the title row as 0,
// so the default row is 1 and files start at 2.
class pq71Config : public QDialog {
    Q_OBJECT

public:
    explicit pq71Config(FrmMain& window);
    ~pq71Config() override;

    Ui::pq71Config& ui() { return *ui_; }

    // Copies the Logger tab's settings into the boxes; the caller then shows the dialog.
    void GetConfig();
    // The name of the file last loaded from the list or saved (no extension; "" for the
    // default row).
    const QString& ConfigName() const { return stConfigName_; }

    // Lists the configuration files of a folder (with a trailing "/") below the default
    // row.
    void ListConfigFiles(const QString& folder);
    // Double click or Enter on a row: the whole row into the boxes, or nothing when a
    // value of it does not fit.
    void LoadRow(int gridRow);
    // The Delete button and key: asks, then deletes the file of a file row.
    void DeleteRow(int gridRow);
    // The current row in GridRow numbers (0 when none).
    int CurrentGridRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc, Cancel and the close button: the dialog hides without applying.
    void reject() override;

private:
    void InstallFilters();
    void ConnectControls();
    void PlaceOnScreen();
    void InitConfigGrid();
    void WriteGridRow(int tableRow, const ConfigFile::Row& row);
    void CheckStoreInterval();
    void ShowSamplingRate(bool bVisible);
    bool OnGridKey(const QKeyEvent& key);
    bool OnPathKey(const QKeyEvent& key);
    void ChooseFolder();

    // The boxes and the store picker cleaned and clamped as on leaving them; the file name
    // too when asked.
    void CleanBoxes(bool bWithFileName);
    // The checks of OK and Save; false after showing what is wrong.
    bool CheckNames();
    bool CheckScales();
    ConfigFile::Settings Fields() const;
    QString Folder() const;

    void OnOK();
    void OnSave();
    void ApplyConfig();

    FrmMain& window_;
    std::unique_ptr<Ui::pq71Config> ui_;
    QString stConfigName_;
    const ConfigFile::Row stDefaultRow_ = ConfigFile::DefaultRow();
    // The store interval for which the sampling-rate list was last built.
    long lLastStoreSpan_ = 0;
    // A listing is running: the list takes no keys.
    bool bListing_ = false;
};
