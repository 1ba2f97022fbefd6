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

    Ui::DataListPanel& ui() { return *ui_; }

    void SetupFileListGrid();
    // Lists the data files of a folder (with a trailing "/") and makes it the listed
    // folder (DataFolder).
    void ListDataFiles(const QString& folder);

private:
    [[maybe_unused]] FrmMain& window_;  // the shared state of the window
    std::unique_ptr<Ui::DataListPanel> ui_;
};
