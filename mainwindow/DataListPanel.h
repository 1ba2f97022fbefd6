#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class FrmMain;
class DataFileListModel;

namespace Ui {
class DataListPanel;
}

// The "Data File List" tab: the data files of a folder, sorted by a column, deleted, and
// opened into the window's record arrays with a double click or Enter.
class DataListPanel : public QWidget {
    Q_OBJECT

public:
    DataListPanel(FrmMain& window, QWidget* parent);
    ~DataListPanel() override;

    // The tab's frame while the tab is current; shown after a load into the listed folder
    // (DataFolder emptied), the folder is listed again.
    void ShowTab(bool show);
    // Load step of the window: the folder box.
    void SetFolderBox(const QString& folder);
    // The folder the list shows (txtDLPath), with a trailing "/".
    QString ListedFolder() const;
    // The rows of the list.
    const DataFileListModel& Files() const { return *files_; }

    // Load step of the window: the list's columns, widths and row height.
    void SetupFileListGrid();
    // Lists the data files of a folder (with a trailing "/") and makes it the listed
    // folder (DataFolder). A folder that cannot be read leaves one empty row.
    void ListDataFiles(const QString& folder);

    // Opens the file of a row into the window's record arrays and shows the "Data
    // Table" tab; a failure is shown and leaves no file on show.
    void OpenRow(int row);
    // Deletes the selected row's file after asking, and lists the folder again.
    void DeleteSelectedFile();
    // The folder chooser, starting at the listed folder; the folder is listed again.
    void ChooseFolder();
    // Opens the listed folder with the desktop's file manager.
    void OpenFolderInShell();
    // Sorts by a column as a click on its heading does: ascending first, then
    // alternating; the time columns sort by their hidden number columns.
    void SortByHeading(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectControls();
    int SelectedRow() const;
    QString FolderText() const;
    void ShowFolderState(bool holdsFiles);
    void ListFolderAgain();
    // Leaves no file on show after a failed open: closed, a fresh data-file object, empty
    // record arrays and caption label.
    void DiscardFailedFile();
    bool GridKey(int key);
    bool PathKey(int key);

    FrmMain& window_;
    std::unique_ptr<Ui::DataListPanel> ui_;
    DataFileListModel* files_ = nullptr;
    // Per column: the next sort on it is descending.
    std::array<bool, 7> descendingNext_{};
    bool listing_ = false;
    bool opening_ = false;  // a file is being opened ("Now Showing")
};
