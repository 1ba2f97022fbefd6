#pragma once

#include <QWidget>
#include <memory>

class FrmMain;

namespace Ui {
class DataGraphPanel;
}

// The "Data Graph" tab: the graph of the file on show with its readout, the range editor
// and the buttons of the settings dialog and the full-screen window.
class DataGraphPanel : public QWidget {
    Q_OBJECT

public:
    DataGraphPanel(FrmMain& window, QWidget* parent);
    ~DataGraphPanel() override;

    // The graph frame while the tab is current; the range editor is closed either way.
    void ShowTab(bool show);

    // Switches the top bar between the view (readout and buttons) and the range editor;
    // the graph takes no mouse input while the editor is open. Sets the window's Enter
    // and Escape buttons for the mode.
    void ShowRangeEditor(bool bShow);

    // Load steps of the window.
    void ArrangeControls();
    void BindGraph();
    // Hands the file just opened (the window's record arrays and data file) to the graph.
    void LoadGraphData();

private:
    FrmMain& window_;
    std::unique_ptr<Ui::DataGraphPanel> ui_;
};
