#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class FrmMain;

namespace Ui {
class DataListPanel;
}

// The "Data File List" tab: the data files of a folder, opened with a double click.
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

    void SetupFileListGrid();
    // Lists the data files of a folder (with a trailing "/") and makes it the listed
    // folder (DataFolder).
    void ListDataFiles(const QString& folder);

private:
    [[maybe_unused]] FrmMain& window_;  // the shared state of the window
    std::unique_ptr<Ui::DataListPanel> ui_;
};
