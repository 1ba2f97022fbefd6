/*
 * Runs a full-screen dialog around one graph engine and the GraphControls that drive it. The
 * constructor builds the widgets once and remembers their first look; CopyGraph then starts each
 * showing by restoring that look, replacing the engine, binding the controls to it and loading
 * records and line settings. The button commands switch between viewing and range editing through
 * ShowRangeEditor, which also decides which buttons the keyboard acts on. Closing ends in done(),
 * which emits the range once per showing and releases the file, so CopyGraph has to run again
 * before the window is next shown.
 */
#include "pq71FullScreen.h"

#include "BusyPointer.h"
#include "GraphControls.h"
#include "GraphSurface.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "ktFileData.h"
#include "ktGraph.h"
#include "mdlForm.h"
#include "mdlFormWidgets.h"
#include "ui_pq71FullScreen.h"

#include <QKeyEvent>
#include <QPushButton>
#include <exception>

namespace {

// Width of the readout panel.
constexpr int ReportWidthTwips = 2670;

}  // namespace

pq71FullScreen::pq71FullScreen(QWidget* owner, Host host)
    : QDialog(owner), ui_(std::make_unique<Ui::pq71FullScreen>()), host_(std::move(host)),
      graph_(std::make_unique<ktGraph>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Caption);
    ui_->cmdGPSet->setIcon(host_.settingImage);
    ui_->cmdGPPrint->setIcon(host_.printImage);
    ui_->cmdGPNormal->setIcon(host_.normalImage);
    ui_->picGPReport->setFixedWidth(ReportWidthTwips / TwipsPerPixel);
    if (owner) setFont(owner->font());

    // Without an owner the screen is null and the font stays the dialog's own. An empty work area
    // leaves the size from the form in place, since a fixed size of nothing would make the window
    // unusable.
    workArea_.SetScreen(owner ? owner->screen() : nullptr);
    const QRect area = workArea_.WorkArea();
    if (!area.isEmpty()) {
        setFixedSize(area.size());
        move(area.topLeft());
    }
    // The controls take their widgets from the form, so this has to follow setupUi. They get their
    // engine later, from Bind in CopyGraph.
    controls_ = std::make_unique<GraphControls>(GraphControls::WidgetsOf(*ui_));
    ConnectCommands();
    KeepLoadedLook();
}

namespace {

QList<QLabel*> ReadoutLabels(Ui::pq71FullScreen& ui)
{
    return {ui.labGPDate, ui.labGPTime, ui.labGPValue_0, ui.labGPValue_1};
}

QList<QWidget*> LegendSquares(Ui::pq71FullScreen& ui)
{
    return {ui.shpGPLine_0, ui.shpGPLine_1};
}

}  // namespace

// Runs once, from the constructor: it appends to the lists, and ShowLoadedLook reads them by index
// in the same order as ReadoutLabels and LegendSquares give the widgets.
void pq71FullScreen::KeepLoadedLook()
{
    for (const QLabel* label : ReadoutLabels(*ui_)) loadedReadout_ << label->text();
    for (const QWidget* square : LegendSquares(*ui_)) loadedSquares_ << square->palette();
}

void pq71FullScreen::ShowLoadedLook()
{
    setWindowTitle(Caption);
    const QList<QLabel*> labels = ReadoutLabels(*ui_);
    for (qsizetype i = 0; i < labels.size(); ++i) labels[i]->setText(loadedReadout_.value(i));
    const QList<QWidget*> squares = LegendSquares(*ui_);
    for (qsizetype i = 0; i < squares.size(); ++i) squares[i]->setPalette(loadedSquares_.value(i));
}

pq71FullScreen::~pq71FullScreen() = default;

void pq71FullScreen::ConnectCommands()
{
    connect(ui_->cmdQuickSet, &QPushButton::clicked, this, &pq71FullScreen::QuickSet);
    connect(ui_->cmdGPReplot, &QPushButton::clicked, this, &pq71FullScreen::Replot);
    connect(ui_->cmdGPCancel, &QPushButton::clicked, this, &pq71FullScreen::CancelEdit);
    connect(ui_->cmdGPSet, &QPushButton::clicked, this, &pq71FullScreen::OpenGraphSetting);
    connect(ui_->cmdGPPrint, &QPushButton::clicked, this, &pq71FullScreen::PrintGraph);
    connect(ui_->cmdGPNormal, &QPushButton::clicked, this, &QDialog::reject);
    for (GraphSurface* pane : {ui_->picGPMove1, ui_->picGPMove2}) {
        connect(pane, &GraphSurface::DoubleClicked, this, [this] {
            // A double click closes the window only while the cmdGPNormal button is visible, so
            // the gesture is not available when the button is not.
            if (ui_->cmdGPNormal->isVisible()) reject();
        });
    }
}

// The file must not be null, because LoadGraphData reads it without a test. A reference obtained
// earlier from Graph() ends here with the old engine.
void pq71FullScreen::CopyGraph(std::shared_ptr<ktFileData> file, const RecordArrays& records, qint32 aFrom,
                               qint32 aTo)
{
    // Each showing starts with an engine of its own and nothing of the last one.
    ShowLoadedLook();
    graph_ = std::make_unique<ktGraph>();
    file_ = std::move(file);
    handedBack_ = false;
    givenFrom_ = aFrom;
    givenTo_ = aTo;
    try {
        // The controls still belong to the previous engine up to this call, so it comes before any
        // other use of them.
        controls_->Bind(*graph_, host_.openHand, host_.closedHand, &workArea_);
        ShowRangeEditor(false);
        controls_->SetView(aFrom, aTo);
        graph_->SetData(records);
        LoadGraphData();
        setWindowTitle(Caption + QStringLiteral(" | Data = ") + mdlForm::ShortenPath(file_->FileName, 1, 1));
    } catch (const std::exception& failure) {
        MessageBox::Show(FailureDescription(failure), MessageBox::Icon::Critical, MessageBox::Buttons::Ok,
                         MessageBox::ProgramTitle() + QStringLiteral(", Full Screen Failed"));
    }
}

void pq71FullScreen::LoadGraphData()
{
    BusyPointer busy(this);
    const int channels = std::clamp<int>(file_->Channels, 0, GraphControls::LegendSlots);
    for (qint16 ch = 0; ch < channels && ch < graph_->LineCount(); ++ch)
        graph_->SetLine(ch, file_->LineAxis(ch), file_->LineColor(ch));
    QLineEdit* legends[] = {ui_->txtGPLine_0, ui_->txtGPLine_1};
    QLabel* values[] = {ui_->labGPValue_0, ui_->labGPValue_1};
    for (int slot = channels; slot < GraphControls::LegendSlots; ++slot) {
        legends[slot]->setText(QStringLiteral("--"));
        values[slot]->setText(QStringLiteral("--"));
    }
    ShowRangeEditor(false);
    ApplyGraphSettings();
}

void pq71FullScreen::ApplyGraphSettings() { controls_->ApplyGraphSettings(*file_); }

// Records which buttons stand for the default and cancel keys in the chosen mode; keyPressEvent
// reads them. While editing they are cmdGPReplot and cmdGPCancel, otherwise cmdGPSet and
// cmdGPNormal.
void pq71FullScreen::ShowRangeEditor(bool bShow)
{
    controls_->ShowEditor(bShow, {ui_->cmdGPSet, ui_->cmdGPPrint, ui_->cmdGPNormal, ui_->picGPReport,
                                  ui_->cmdQuickSet});
    defaultButton_ = bShow ? ui_->cmdGPReplot : ui_->cmdGPSet;
    cancelButton_ = bShow ? ui_->cmdGPCancel : ui_->cmdGPNormal;
    defaultButton_->setDefault(true);
}

void pq71FullScreen::QuickSet()
{
    // The fields are filled from the current view before the editor appears, so editing starts
    // from what is on show.
    controls_->FillFromView();
    ShowRangeEditor(true);
}

void pq71FullScreen::Replot()
{
    // The file is null before the first CopyGraph and after done(); the editor is closed in either
    // case.
    if (file_) controls_->ReplotAndStore(*file_);
    ShowRangeEditor(false);
}

void pq71FullScreen::CancelEdit() { ShowRangeEditor(false); }

void pq71FullScreen::OpenGraphSetting()
{
    if (file_) controls_->EditSettings(*file_, host_.editGraphSettings);
}

void pq71FullScreen::PrintGraph()
{
    if (file_ && graph_->Records() && host_.printGraph) host_.printGraph(*graph_, *file_, *graph_->Records());
}

void pq71FullScreen::keyPressEvent(QKeyEvent* event)
{
    // Tried before the base class, because QDialog answers Escape by rejecting the dialog, which
    // would close the window when the key should only cancel the range editor.
    if (mdlForm::ClickKeyButton(*event, defaultButton_, cancelButton_)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void pq71FullScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui_->picGPBack->setFocus();
}

void pq71FullScreen::done(int result)
{
    // Guards against a second call in the same showing. The flag is set before the signal goes
    // out, so a slot that closes the window again cannot cause another hand-back.
    if (!handedBack_) {
        handedBack_ = true;
        BusyPointer busy(this);
        qint32 from = givenFrom_, to = givenTo_;
        // A drawn engine gives the range the user ended on; otherwise the range passed to
        // CopyGraph goes back unchanged.
        if (graph_->IsDrawn()) {
            from = static_cast<qint32>(graph_->PlotFrom());
            to = static_cast<qint32>(graph_->PlotTo());
        }
        ShowRangeEditor(false);
        emit GraphClosed(from, to);
        // Nothing of this showing is kept but the window: the next one binds anew.
        file_.reset();
    }
    QDialog::done(result);
}
