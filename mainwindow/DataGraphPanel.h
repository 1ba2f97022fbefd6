#pragma once

#include <QWidget>
#include <QtGlobal>
#include <memory>

class FrmMain;
class GraphControls;
class ktGraph;

namespace Ui {
class DataGraphPanel;
}

// The "Data Graph" tab: the graph of the file on show with its readout and legend, the
// range editor and the buttons of the settings dialog and the full-screen window.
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
    // Binds the window's graph engine (created here on first use) to the tab's surfaces.
    void BindGraph();
    // Hands the file just opened (the window's record arrays and data file) to the graph
    // and shows records 1 to the file's RecordShow.
    void LoadGraphData();
    // Applies the file's graph settings and replots over the six range boxes.
    void ApplyGraphSettings();
    // Leaves the editor and shows records aFrom..aTo with the file's settings (what the
    // full-screen window hands back).
    void ShowRange(qint32 aFrom, qint32 aTo);

    // Commands of the tab.
    void QuickSet();
    void Replot();
    void CancelEdit();
    void OpenGraphSetting();
    void OpenFullScreen();

private:
    void ConnectCommands();
    // Shows the full-screen window modally over the view of this engine.
    void RunFullScreen(ktGraph& graph);
    ktGraph* Graph() const;

    FrmMain& window_;
    std::unique_ptr<Ui::DataGraphPanel> ui_;
    std::unique_ptr<GraphControls> controls_;
};
