/*
 * Runs the graph tab: it ties the graph to the tab's controls, loads the records into it, and
 * switches between the normal buttons and the range editor. The graph, the data file and the
 * records are held by the window and fetched anew at each use, so most actions first check that
 * they exist. BindGraph must run before LoadGraphData, which does nothing without a graph. The
 * full-screen view gets the same records and the time range now shown.
 */
#include "DataGraphPanel.h"

#include "FormMetrics.h"
#include "FrmMain.h"
#include "GraphControls.h"
#include "GraphSurface.h"
#include "ImlTool.h"
#include "frmAbout.h"
#include "ktFileData.h"
#include "ktGraph.h"
#include "pq71FullScreen.h"
#include "ui_DataGraphPanel.h"

namespace {

// Width of the readout panel.
constexpr int ReportWidthTwips = 2670;

}  // namespace

DataGraphPanel::DataGraphPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::DataGraphPanel>())
{
    ui_->setupUi(this);
    // The widgets exist only after setupUi, so the controls object is made after it.
    controls_ = std::make_unique<GraphControls>(GraphControls::WidgetsOf(*ui_));
    ConnectCommands();
}

// Defaulted here, where the types behind the unique pointers are complete and can be deleted.
DataGraphPanel::~DataGraphPanel() = default;

void DataGraphPanel::ConnectCommands()
{
    connect(ui_->cmdQuickSet, &QPushButton::clicked, this, &DataGraphPanel::QuickSet);
    connect(ui_->cmdGPReplot, &QPushButton::clicked, this, &DataGraphPanel::Replot);
    connect(ui_->cmdGPCancel, &QPushButton::clicked, this, &DataGraphPanel::CancelEdit);
    connect(ui_->cmdGPSet, &QPushButton::clicked, this, &DataGraphPanel::OpenGraphSetting);
    connect(ui_->cmdGPFull, &QPushButton::clicked, this, &DataGraphPanel::OpenFullScreen);
    for (GraphSurface* pane : {ui_->picGPMove1, ui_->picGPMove2}) {
        connect(pane, &GraphSurface::DoubleClicked, this, [this] {
            // The button's visibility is the guard: a double click on the graph does nothing while
            // "full screen" is not on offer.
            if (ui_->cmdGPFull->isVisible()) OpenFullScreen();
        });
    }
}

// The window's default and cancel buttons change together with the editor: Replot and Cancel while
// it is open, the settings and full-screen buttons otherwise. Changing the editor without them
// would leave the keyboard on the wrong commands.
void DataGraphPanel::ShowRangeEditor(bool bShow)
{
    controls_->ShowEditor(bShow, {ui_->cmdGPSet, ui_->cmdGPFull, ui_->picGPReport, ui_->cmdQuickSet});
    window_.SetDefaultButton(bShow ? ui_->cmdGPReplot : ui_->cmdGPSet);
    window_.SetCancelButton(bShow ? ui_->cmdGPCancel : ui_->cmdGPFull);
}

void DataGraphPanel::ArrangeControls()
{
    // The readout sits in the middle of the bar (its spacers centre it).
    ui_->picGPReport->setFixedWidth(TwipsToPixels(ReportWidthTwips));
}

ktGraph* DataGraphPanel::Graph() const { return window_.Graph().get(); }

void DataGraphPanel::BindGraph()
{
    // A graph the window already has is kept; only a missing one is created, and the window holds
    // it.
    if (!window_.Graph()) window_.Graph() = std::make_shared<ktGraph>();
    controls_->Bind(*Graph(), ImlTool::OpenHand(), ImlTool::ClosedHand(), &window_.AboutBox().sysArea());
}

void DataGraphPanel::LoadGraphData()
{
    ktFileData* file = window_.FileData().get();
    ktGraph* graph = Graph();
    if (!file || !graph) return;
    graph->SetData(window_.Records());
    if (graph->LineCount() > 0) graph->SetLine(0, file->LineAxis(0), file->LineColor(0));
    graph->ClearReport();
    ShowRangeEditor(false);
    // Records count from 1, so the first view runs from record 1 to the file's RecordShow.
    controls_->SetView(1, file->RecordShow);
    ApplyGraphSettings();
}

void DataGraphPanel::ApplyGraphSettings()
{
    if (window_.FileData() && Graph()) controls_->ApplyGraphSettings(*window_.FileData());
}

// The editor is closed first, so a range set from elsewhere does not leave it open with older
// values.
void DataGraphPanel::ShowRange(qint32 aFrom, qint32 aTo)
{
    ShowRangeEditor(false);
    controls_->SetView(aFrom, aTo);
    ApplyGraphSettings();
}

void DataGraphPanel::QuickSet()
{
    if (!Graph()) return;
    // The fields are filled before the editor appears, so editing starts from the range on view.
    controls_->FillFromView();
    ShowRangeEditor(true);
}

void DataGraphPanel::Replot()
{
    if (!window_.FileData() || !Graph()) return;
    // The new range is applied and stored with the data file before the editor closes; Cancel
    // closes it without either step.
    controls_->ReplotAndStore(*window_.FileData());
    ShowRangeEditor(false);
}

void DataGraphPanel::CancelEdit() { ShowRangeEditor(false); }

void DataGraphPanel::OpenGraphSetting()
{
    // Opens the graph settings dialog; it comes with the dialog.
}

void DataGraphPanel::OpenFullScreen()
{
    ktGraph* graph = Graph();
    if (!window_.FileData() || !graph) return;
    RunFullScreen(*graph);
    ui_->picGPBack->setFocus();  // its keys drive the graph
}

void DataGraphPanel::RunFullScreen(ktGraph& graph)
{
    // The main window keeps the hourglass and hides its tabs while the full-screen window
    // is open, and gets both back on every way out.
    struct WhileOpen {
        FrmMain& window;
        explicit WhileOpen(FrmMain& w) : window(w) { window.setCursor(Qt::WaitCursor); }
        // Runs on a normal return and on an exception. The guard is declared before the
        // full-screen window and so is destroyed after it: the tabs come back once that window is
        // gone.
        ~WhileOpen()
        {
            window.TabArea().show();
            window.unsetCursor();
        }
        WhileOpen(const WhileOpen&) = delete;
        WhileOpen& operator=(const WhileOpen&) = delete;
    } whileOpen(window_);
    qint16 grid = -1, minor = -1;
    qint32 from = 0, to = 0;
    float major = -1;
    // Only from and to are used below; the grid and step values are fetched because the call
    // returns them all together.
    graph.GetAxisTime(grid, from, to, major, minor);

    pq71FullScreen::Host host;
    host.openHand = ImlTool::OpenHand();
    host.closedHand = ImlTool::ClosedHand();
    host.settingImage = ui_->cmdGPSet->icon();
    host.printImage = ImlTool::Image(QStringLiteral("Print"));
    host.normalImage =
        QIcon::fromTheme(QStringLiteral("view-restore"), QIcon(QStringLiteral(":/icons/window-mode.svg")));
    // The settings dialog and printing lend their commands when they come.
    pq71FullScreen fullScreen(&window_, host);
    // Connected before exec, which does not return until the full-screen window has closed.
    connect(&fullScreen, &pq71FullScreen::GraphClosed, &window_, &FrmMain::CopyGraph);
    window_.TabArea().hide();
    // The window receives its data and range before it is run, so it opens on the part of the
    // graph shown in the tab.
    fullScreen.CopyGraph(window_.FileData(), window_.Records(), from, to);
    fullScreen.exec();
}

void DataGraphPanel::ShowTab(bool show)
{
    ui_->fmeGP->setVisible(show);
    // The editor is closed on leaving the tab as well as on entering it, so the tab starts with
    // its normal buttons.
    ShowRangeEditor(false);
}
