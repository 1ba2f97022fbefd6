#pragma once

#include <QWidget>
#include <memory>

class FrmMain;

namespace Ui {
class DataTablePanel;
}

// The "Data Table" tab: the file's information with the range editors, the record table
// and the side panel with the maximum and minimum.
class DataTablePanel : public QWidget {
    Q_OBJECT

public:
    DataTablePanel(FrmMain& window, QWidget* parent);
    ~DataTablePanel() override;

    // The file box, the tab set and the view frame while the tab is current.
    void ShowTab(bool show);

    // Load step of the window: the columns of the record table and the pickers' format.
    void SetupTableView();
    // Shows the facts and the records of the file just opened (the window's record arrays
    // and data file).
    void ShowFileInfo();

private:
    void PlaceRangeEditors();

    [[maybe_unused]] FrmMain& window_;  // the shared state of the window
    std::unique_ptr<Ui::DataTablePanel> ui_;
};
