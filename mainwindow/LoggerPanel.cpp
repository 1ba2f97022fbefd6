/*
 * Drives the logger tab: button clicks go to the window as logger commands, settings move between
 * the entry boxes and a logger or a configuration, and the logger's status is drawn with its
 * memory bar. A status passes through ShowLoggerStatus to DrawStatus, which stores the bar's
 * measures in bar_ as records; PlaceRecordBar turns them into pixels, again after a resize.
 * CheckStoreInterval and BuildSamplingList share lLastStoreSpan_ to keep the sampling rates in
 * step with the store time. The live-read button itself holds the on/off state, and offsetEdited_
 * keeps live values from replacing a typed offset.
 */
#include "LoggerPanel.h"

#include "ChannelScale.h"
#include "ControlTag.h"
#include "DesktopLinks.h"
#include "FrmMain.h"
#include "InputFilter.h"
#include "LeadingNumber.h"
#include "LoggerCommandTable.h"
#include "mdlForm.h"
#include "mdlFormWidgets.h"
#include "mdlMain.h"
#include "StoreInterval.h"
#include "pq71Logger.h"
#include "ui_LoggerPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

using mdlForm::FilterKind;

namespace {

QColor ColorOf(const LoggerStatus::Rgb& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The battery label's text while no status is shown: a dash.
const QString NoBatteryText = QStringLiteral("\u2013");

// Bounds the offset in both directions: the offset box gets it as its upper limit and its negative
// as its lower one.
constexpr float LargestOffset = 10.0f;
const QString BrowseTitle = QStringLiteral("Please select folder that want to save data file .");
const QString OffsetBusyTag = QStringLiteral("Writing");
// The bar's distance from the box's inner edges, in pixels.
constexpr int BarInset = 2;

// The leading number of a text rounded half to even, as a whole-number reader takes it.
double WholeNumber(const QString& text)
{
    // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(LeadingNumber(text));
}

// Limits the value before the cast, because converting a double that does not fit the integer type
// is undefined. The 32-bit limits hold whatever the width of long: 3000000000 becomes 2147483647.
long ToLong(double value)
{
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return static_cast<long>(std::clamp(value, lowest, highest));
}

// BarShowsRecording reads the bar's colour back from this same palette role, so the two must keep
// using the same one.
void SetColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

}  // namespace

LoggerPanel::LoggerPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::LoggerPanel>())
{
    ui_->setupUi(this);
    // The frames that come and go with the link, and the sampling rate that comes with
    // averaging, keep their place, so the tab does not jump when they show.
    for (QWidget* part : {static_cast<QWidget*>(ui_->fmeLGCmd), static_cast<QWidget*>(ui_->fmeLGMonitor),
                          static_cast<QWidget*>(ui_->fmeLGLoad), static_cast<QWidget*>(ui_->labLGSampling),
                          static_cast<QWidget*>(ui_->cmbLGSampling)}) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    // The memory bar lies under the status text.
    ui_->shpLGRecords->lower();
    // Lets eventFilter see the box's resize and lay the bar and status text out again.
    ui_->picLGRecords->installEventFilter(this);
    // The picker takes any time of its day while it is edited (a time edit refuses a key
    // that would leave its range, so 18:30 could not even be typed); the store-interval
    // check then brings the value into 2 seconds to 18 hours.
    ui_->dtpLGStore->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    InstallFilters();
    ConnectCommands();
    connect(ui_->chkLGAverage, &QCheckBox::toggled, this, &LoggerPanel::ShowSamplingRate);
    // A store time set while the user is not editing the picker (a configuration shown,
    // a file chosen) rebuilds the rates at once; an edit rebuilds them when it is left.
    connect(ui_->dtpLGStore, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // The picker accepts times outside the allowed interval, so the span is clamped before the
        // rates are built from it.
        if (!ui_->dtpLGStore->hasFocus()) BuildSamplingList(StoreInterval::Clamp(static_cast<qint32>(StoreSpan())));
    });
    PlaceRecordBar();
    // The rates of the initial store time, so the box never offers one it does not allow.
    CheckStoreInterval();
}

void LoggerPanel::ConnectCommands()
{
    // A button's place in this list is the number handed to CommandOfButton. FocusCommandButton
    // repeats the list, so both must stay in the same order.
    const QList<QPushButton*> buttons = {ui_->cmdLGConfig_0, ui_->cmdLGConfig_1, ui_->cmdLGConfig_2,
                                         ui_->cmdLGConfig_3, ui_->cmdLGConfig_4, ui_->cmdLGConfig_5};
    for (int i = 0; i < buttons.size(); ++i)
        connect(buttons[i], &QPushButton::clicked, this, [this, i] { window_.RunLoggerCommand(CommandOfButton(i)); });
    connect(ui_->cmdLoadData, &QPushButton::clicked, this,
            [this] { window_.RunLoggerCommand(LoggerCommand::LoadData); });
    connect(ui_->cmdLGOffset, &QPushButton::clicked, this,
            [this] { window_.RunLoggerCommand(LoggerCommand::SetOffset); });
    connect(ui_->cmdLGPath, &QPushButton::clicked, this, &LoggerPanel::ChooseLoadFolder);
    connect(ui_->cmdLGExp, &QPushButton::clicked, this, &LoggerPanel::OpenLoadFolder);
    // The toggled signal also follows changes made by code, so SwitchReadOff, SetReadSwitch and
    // the Enter key reach the same handler as a click. Setting the state the button already has
    // emits nothing.
    connect(ui_->chkLGReadVal, &QPushButton::toggled, this, &LoggerPanel::ReadSwitchToggled);
    // textEdited comes from the user's typing and not from setText, so ShowOffset can fill the box
    // without marking it as edited.
    connect(ui_->txtLGOffset_0, &QLineEdit::textEdited, this, [this] { offsetEdited_ = true; });
}

// Defined here, where ui_LoggerPanel.h is included, because the unique_ptr needs the complete Ui
// type to delete it.
LoggerPanel::~LoggerPanel() = default;

// Qt calls the event filter installed last first. For a box watched by both an input filter and
// this panel, the order of installation therefore decides who sees a key first.
void LoggerPanel::InstallFilters()
{
    for (QLineEdit* name : {ui_->txtLGName, ui_->txtAiName_0}) mdlForm::InstallNameBox(name);
    for (QLineEdit* scale : {ui_->txtAiMax_0, ui_->txtAiMin_0}) mdlForm::InstallScaleBox(scale);
    mdlForm::InstallSamplingRateBox(ui_->cmbLGSampling);
    for (QLineEdit* shown : {ui_->txtAiType, ui_->txtLGNowRec, ui_->txtLGTotalRec})
        InputFilter::Install(shown, FilterKind::ReadOnly);
    for (QLineEdit* shown : {ui_->txtLGStart, ui_->txtLGStop, ui_->txtLGPath})
        InputFilter::Install(shown, FilterKind::ReadOnly).SelectAllOnFocus();
    InputFilter::Install(ui_->txtLGOffset_0, FilterKind::SignedDecimal)
        .ClampNumberOnFocusLost(ValuePattern, LargestOffset, -LargestOffset);
    for (QLineEdit* shown : {ui_->txtLGReadVal_0, ui_->txtLGReadVal_1, ui_->txtLGReadVal_2})
        InputFilter::Install(shown, FilterKind::ReadOnly);
    ui_->chkLGReadVal->installEventFilter(this);
    // Installed after the read-only filter, so Enter reaches this panel first.
    ui_->txtLGPath->installEventFilter(this);
    ui_->dtpLGStore->installEventFilter(this);
}

void LoggerPanel::SizeSamplingList()
{
    mdlForm::SetDropDownHeight(ui_->cmbLGSampling, mdlForm::SamplingListHeight);
}

// Returning true ends the handling of an event. The focus and resize branches do their work and
// fall through instead, so the widgets still get those events.
bool LoggerPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == ui_->dtpLGStore && type == QEvent::KeyPress) return OnStoreKey(*static_cast<QKeyEvent*>(event));
    if (watched == ui_->dtpLGStore && type == QEvent::FocusOut) {
        // A list or another window taking over leaves the picker in use.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) CheckStoreInterval();
    }
    if (watched == ui_->txtLGPath && type == QEvent::KeyPress) return OnPathKey(*static_cast<QKeyEvent*>(event));
    if (watched == ui_->chkLGReadVal && type == QEvent::KeyPress) {
        // Enter flips "Read Pi".
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main key as Key_Return and the keypad key as Key_Enter, so both are
        // tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui_->chkLGReadVal->toggle();
            return true;
        }
    }
    if (watched == ui_->picLGRecords && type == QEvent::Resize) PlaceRecordBar();
    return QWidget::eventFilter(watched, event);
}

bool LoggerPanel::OnStoreKey(const QKeyEvent& key)
{
    return mdlForm::StoreIntervalKeys(ui_->dtpLGStore, key);
}

// Enter in the path box acts as a click on the browse button, which runs ChooseLoadFolder. Other
// keys return false and go on to the box.
bool LoggerPanel::OnPathKey(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    ui_->cmdLGPath->setFocus(Qt::OtherFocusReason);
    ui_->cmdLGPath->click();
    return true;
}

void LoggerPanel::ShowSamplingRate(bool bVisible)
{
    ui_->labLGSampling->setVisible(bVisible);
    ui_->cmbLGSampling->setVisible(bVisible);
}

// ---- store interval and sampling rate ----

long LoggerPanel::StoreSpan() const
{
    return mdlForm::StoreSpan(ui_->dtpLGStore);
}

// Hands over the same lLastStoreSpan_ as BuildSamplingList, so a rebuild from either place works
// against one remembered span.
void LoggerPanel::CheckStoreInterval()
{
    mdlForm::CheckStoreInterval(ui_->dtpLGStore, ui_->cmbLGSampling, lLastStoreSpan_);
}

void LoggerPanel::BuildSamplingList(long span)
{
    mdlForm::ShowSamplingList(ui_->cmbLGSampling, static_cast<qint32>(span), lLastStoreSpan_);
}

// ---- settings ----

void LoggerPanel::StoreLoggerSettings(pq71Logger& logger)
{
    // Runs before the values are read, so the store time and rate below are the ones left after
    // the interval check, even if the picker was never left.
    CheckStoreInterval();
    logger.setName(mdlForm::CleanedText(ui_->txtLGName));
    logger.setRecordMode(ui_->cmbLGMode->currentIndex());
    logger.setStoreTime(StoreSpan());
    logger.setAverageEnabled(ui_->chkLGAverage->isChecked());
    // The box is editable, so its text goes through three steps: leading number, rounding,
    // limiting to 32 bits. A text of 12.5 is stored as 12.
    logger.setSamplingRate(ToLong(WholeNumber(mdlForm::CleanedText(ui_->cmbLGSampling))));
    logger.setChName(0, mdlForm::CleanedText(ui_->txtAiName_0));
    logger.setChMax(0, LeadingSingle(mdlForm::CleanedText(ui_->txtAiMax_0)));
    logger.setChMin(0, LeadingSingle(mdlForm::CleanedText(ui_->txtAiMin_0)));
}

void LoggerPanel::ShowLoggerSettings(pq71Logger& logger)
{
    ui_->txtLGName->setText(logger.Name());
    ui_->cmbLGMode->setCurrentIndex(logger.RecordMode());
    // The picker shows a span as its distance in seconds from its minimum: 3600 stands one hour
    // after it. StoreTime must therefore be in seconds.
    ui_->dtpLGStore->setDateTime(ui_->dtpLGStore->minimumDateTime().addSecs(logger.StoreTime()));
    CheckStoreInterval();
    ui_->chkLGAverage->setChecked(logger.AverageEnabled());
    // Set after the picker and the interval check, both of which can rebuild the rate list, so the
    // logger's own rate is the last text put into the box.
    ui_->cmbLGSampling->setEditText(QString::number(logger.SamplingRate()));
    ui_->txtAiName_0->setText(logger.ChName(0));
    // Seven significant digits suit a single-precision value and hide the noise of widening it:
    // 0.1 held as a float is about 0.10000000149 as a double, and still shows as 0.1.
    ui_->txtAiMax_0->setText(QString::number(double(logger.ChMax(0)), 'g', 7));
    ui_->txtAiMin_0->setText(QString::number(double(logger.ChMin(0)), 'g', 7));
    // Called for its effect on the box; the returned text is not needed here.
    mdlForm::CleanedText(ui_->txtAiMax_0);
    mdlForm::CleanedText(ui_->txtAiMin_0);
    if (window_.CurrentTab() != FrmMain::TabLogger) window_.SelectTab(FrmMain::TabLogger);
    ShowLoggerStatus(logger);
    // The boxes now show the logger's settings, so the configuration file's label and the caption
    // no longer name a file.
    mdlMain::ConfigFileLabel.clear();
    window_.setWindowTitle(FrmMain::MainCaption);
}

// Rate and scales are taken as the texts in the boxes, without the cleaning and number conversion
// that StoreLoggerSettings applies.
ConfigFile::Settings LoggerPanel::ConfigFields()
{
    ConfigFile::Settings fields;
    fields.loggerName = ui_->txtLGName->text();
    fields.recordMode = ui_->cmbLGMode->currentIndex();
    fields.storeSpan = StoreSpan();
    fields.average = ui_->chkLGAverage->isChecked();
    fields.samplingRate = ui_->cmbLGSampling->currentText();
    fields.channelName = ui_->txtAiName_0->text();
    fields.maxScale = ui_->txtAiMax_0->text();
    fields.minScale = ui_->txtAiMin_0->text();
    return fields;
}

// The counterpart of ConfigFields. The store time goes in before the rate because its change
// signal can rebuild the rate list.
void LoggerPanel::SetConfigFields(const ConfigFile::Settings& fields)
{
    ui_->txtLGName->setText(fields.loggerName);
    ui_->cmbLGMode->setCurrentIndex(fields.recordMode);
    ui_->dtpLGStore->setDateTime(ui_->dtpLGStore->minimumDateTime().addSecs(fields.storeSpan));
    ui_->chkLGAverage->setChecked(fields.average);
    ui_->cmbLGSampling->setEditText(fields.samplingRate);
    ui_->txtAiName_0->setText(fields.channelName);
    ui_->txtAiMax_0->setText(fields.maxScale);
    ui_->txtAiMin_0->setText(fields.minScale);
}

// ---- status ----

void LoggerPanel::ShowLoggerStatus(pq71Logger& logger)
{
    // The scale of the previous drawing goes into the new status, and DrawStatus then stores the
    // scale that comes out, so it carries over from one status to the next.
    DrawStatus(LoggerStatus::Of(LoggerStatus::Read(logger), bar_.scale));
    window_.EnableLoggerCommands(true);
}

void LoggerPanel::DrawStatus(const LoggerStatus& status)
{
    ui_->txtLGStart->setText(status.startText);
    ui_->labLGStatus->setText(status.caption);
    SetTag(ui_->labLGStatus, status.Tag());
    // A status without a bar colour leaves the old one in place, and BarShowsRecording then keeps
    // its previous answer.
    if (status.barColor) SetColor(ui_->shpLGRecords, ColorOf(*status.barColor));
    SetColor(ui_->picLGRecords, ColorOf(status.boxColor));
    // Must be set before the width, since BarWidthOf works out its margin from bar_.scale.
    bar_.scale = status.scale;
    bar_.width = status.barAtHalf ? status.barRecords : BarWidthOf(status.barRecords);
    // The text sits right of a short bar and at the left inside a long one.
    bar_.statusLeft = status.statusInsideBar ? status.statusMargin : bar_.width + status.statusMargin;
    PlaceRecordBar();
    ui_->txtLGStop->setText(status.latestText);
    ui_->txtLGNowRec->setText(status.countText);
    ui_->txtLGTotalRec->setText(status.totalText);
    ui_->txtLGNowRec->setToolTip(status.memoryUsedTip);
    ui_->labLGBatt->setText(status.batteryText);
    shown_ = status;
}

void LoggerPanel::ClearStatus()
{
    // Emptied before the live read is switched off, so whatever the switch's signal runs finds no
    // status on show.
    shown_.reset();
    SwitchReadOff();
    SetColor(ui_->shpLGRecords, ColorOf(LoggerStatus::ClearedBar));
    SetColor(ui_->picLGRecords, Qt::white);
    ui_->labLGStatus->setText(QStringLiteral("Record Status"));
    SetTag(ui_->labLGStatus, QString());
    ui_->txtLGStart->clear();
    ui_->txtLGStop->clear();
    ui_->labLGBatt->setText(NoBatteryText);
    // The box carries its idle text in its own tag, so clearing restores that text rather than
    // leaving the box blank.
    ui_->txtLGReadVal_0->setText(TagOf(ui_->txtLGReadVal_0));
    ResetRecordBar();
    ui_->txtLGNowRec->clear();
    ui_->txtLGTotalRec->clear();
}

// ---- what the window asks of the tab ----

void LoggerPanel::ShowTab(bool show)
{
    ui_->fmeLG->setVisible(show);
}

// The constructor makes these frames keep their space when hidden, so switching them does not move
// the rest of the tab.
void LoggerPanel::ShowCommandFrames(bool bVisible)
{
    for (QWidget* frame : {static_cast<QWidget*>(ui_->fmeLGCmd), static_cast<QWidget*>(ui_->fmeLGMonitor),
                           static_cast<QWidget*>(ui_->fmeLGLoad)})
        frame->setVisible(bVisible);
}

void LoggerPanel::ChooseFirstRecordMode()
{
    ui_->cmbLGMode->setCurrentIndex(0);
}

// Takes the folder as given, so a caller passes it with its closing separator. After a download
// this text is compared as a plain string with the data list's folder.
void LoggerPanel::SetLoadFolder(const QString& folder)
{
    ui_->txtLGPath->setText(folder);
}

QString LoggerPanel::LoadFolder() const
{
    return ui_->txtLGPath->text();
}

void LoggerPanel::SetReadIntervalMenu(QMenu* menu)
{
    ui_->tbrLGReadVal->setMenu(menu);
}

// Works through the button, so its toggled signal ends the read the same way as a click by the
// user.
void LoggerPanel::SwitchReadOff()
{
    if (ui_->chkLGReadVal->isChecked()) ui_->chkLGReadVal->setChecked(false);
}

void LoggerPanel::EnableStatusCommands(bool bEnabled)
{
    for (QWidget* control : {static_cast<QWidget*>(ui_->cmdLGConfig_2), static_cast<QWidget*>(ui_->chkLGReadVal),
                             static_cast<QWidget*>(ui_->cmdLGOffset), static_cast<QWidget*>(ui_->cmdLoadData)})
        control->setEnabled(bEnabled);
    // These two also depend on the logger's state, so enabling the group is not enough for them.
    // Disabling turns them off in any case.
    ui_->cmdLGConfig_3->setEnabled(bEnabled && CanStartRecord());
    ui_->cmdLGConfig_5->setEnabled(bEnabled && CanClearData());
}

// Draws a half-filled bar with the text near the left edge, keeping the current scale. A scale of
// 1000 gives a width of 500 and a text start of 20.
void LoggerPanel::ResetRecordBar()
{
    bar_.width = bar_.scale / 2;
    bar_.statusLeft = std::floor(std::nearbyint(bar_.scale) / 50);
    PlaceRecordBar();
}

// Takes the gap at both ends off the bar, converted from pixels to records. In a box 200 pixels
// wide with a scale of 1000, 2 pixels are 10 records, so a full 1000 becomes 980, or 196 pixels.
// Counts smaller than both gaps give 0, and a box without width has no gap taken off.
double LoggerPanel::BarWidthOf(double records) const
{
    const int inner = ui_->picLGRecords->contentsRect().width();
    const double inset = inner > 0 ? BarInset * bar_.scale / inner : 0;
    return std::max(0.0, records - 2 * inset);
}

// The only place where records become pixels, so it must run after any change to bar_. A scale of
// 0 gives 0 pixels instead of a division by zero, and the limits keep the bar from a negative size
// in a very small box.
void LoggerPanel::PlaceRecordBar()
{
    const QRect inner = ui_->picLGRecords->contentsRect();
    const auto pixels = [&](double records) {
        return bar_.scale > 0 ? static_cast<int>(std::lround(records * inner.width() / bar_.scale)) : 0;
    };
    ui_->shpLGRecords->setGeometry(inner.left() + BarInset, inner.top() + BarInset,
                                   std::clamp(pixels(bar_.width), 0, std::max(0, inner.width() - 2 * BarInset)),
                                   std::max(0, inner.height() - 2 * BarInset));
    // A long text right of a bar near the middle moves left rather than out of the box.
    QLabel* status = ui_->labLGStatus;
    const QSize text = status->sizeHint();
    // In a box 200 pixels wide, a text of 120 wanted at 110 moves to 80, where it just fits. The
    // outer max comes last, so a text wider than the box starts at the left edge.
    const int left = std::max(0, std::min(pixels(bar_.statusLeft), inner.width() - text.width()));
    status->setGeometry(inner.left() + left, inner.top() + (inner.height() - text.height()) / 2, text.width(),
                        text.height());
}

// The bar's colour serves as the state here: LoadData asks this to decide whether to refresh the
// settings and status after its run.
bool LoggerPanel::BarShowsRecording() const
{
    return ui_->shpLGRecords->palette().color(QPalette::Window) == ColorOf(LoggerStatus::RecordingBar);
}

// ---- what the logger commands ask of the tab ----

bool LoggerPanel::ReadSwitchOn() const
{
    return ui_->chkLGReadVal->isChecked();
}

void LoggerPanel::FocusCommandButton(int index)
{
    const QList<QPushButton*> buttons = {ui_->cmdLGConfig_0, ui_->cmdLGConfig_1, ui_->cmdLGConfig_2,
                                         ui_->cmdLGConfig_3, ui_->cmdLGConfig_4, ui_->cmdLGConfig_5};
    // An index outside the list is ignored and the focus stays where it is.
    if (index >= 0 && index < buttons.size()) buttons[index]->setFocus(Qt::OtherFocusReason);
}

void LoggerPanel::FocusScaleMax()
{
    ui_->txtAiMax_0->setFocus(Qt::OtherFocusReason);
}

// Cleans the boxes in place through CleanedText and drops the returned texts, so code that reads
// the boxes directly afterwards gets the tidied content.
void LoggerPanel::TidySettings()
{
    for (QWidget* box : {static_cast<QWidget*>(ui_->txtLGName), static_cast<QWidget*>(ui_->txtAiName_0),
                         static_cast<QWidget*>(ui_->cmbLGSampling), static_cast<QWidget*>(ui_->txtAiMax_0),
                         static_cast<QWidget*>(ui_->txtAiMin_0)})
        mdlForm::CleanedText(box);
}

QString LoggerPanel::LoggerNameText() const
{
    return ui_->txtLGName->text();
}

QString LoggerPanel::ChannelNameText() const
{
    return ui_->txtAiName_0->text();
}

QString LoggerPanel::ScaleMaxText() const
{
    return ui_->txtAiMax_0->text();
}

QString LoggerPanel::ScaleMinText() const
{
    return ui_->txtAiMin_0->text();
}

// Changes the displayed count alone; shown_ and the memory bar stay as the last status left them.
void LoggerPanel::SetRecordCountText(const QString& text)
{
    ui_->txtLGNowRec->setText(text);
}

double LoggerPanel::OffsetForWrite()
{
    const double offset = LeadingNumber(mdlForm::CleanedText(ui_->txtLGOffset_0));
    // The typed value has been taken over, so ShowOffset may fill the box again once it has no
    // focus.
    offsetEdited_ = false;
    return offset;
}

// The busy state lives in the button's tag, and any text there counts as busy.
bool LoggerPanel::OffsetBusy() const
{
    return !TagOf(ui_->cmdLGOffset).isEmpty();
}

void LoggerPanel::SetOffsetBusy(bool busy)
{
    SetTag(ui_->cmdLGOffset, busy ? OffsetBusyTag : QString());
}

// ---- the live read ----

void LoggerPanel::ShowLiveValue(const QString& text)
{
    ui_->txtLGReadVal_0->setText(text);
}

void LoggerPanel::ShowOffset(const QString& text)
{
    // The focus test alone would not do: clicking the offset button can take the focus from the
    // box, and a live value could then replace the typed number before it is read. The edited flag
    // covers that gap until OffsetForWrite clears it.
    if (ui_->txtLGOffset_0->hasFocus() || offsetEdited_) return;
    ui_->txtLGOffset_0->setText(text);
}

void LoggerPanel::SetReadSwitch(bool on)
{
    ui_->chkLGReadVal->setChecked(on);
}

// ---- load folder ----

void LoggerPanel::ChooseLoadFolder()
{
    const QString folder = mdlForm::BrowseForFolder(&window_, ui_->txtLGPath->text(), BrowseTitle, false, true);
    // An empty result leaves the present folder in the box.
    if (!folder.isEmpty()) ui_->txtLGPath->setText(folder);
    // The folder ends with the separator, as the program keeps every folder.
    if (!ui_->txtLGPath->text().endsWith(QLatin1Char('/'))) ui_->txtLGPath->setText(ui_->txtLGPath->text() + QLatin1Char('/'));
}

void LoggerPanel::OpenLoadFolder()
{
    const QString folder = ui_->txtLGPath->text();
    // An empty path or one that is not an existing folder is passed over without a message.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    // The tab area is disabled while the folder is being opened, so its controls take no clicks
    // meanwhile. Both this and the cursor are undone below.
    window_.TabArea().setEnabled(false);
    window_.setCursor(Qt::WaitCursor);
    DesktopLinks::Open(QUrl::fromLocalFile(folder));
    window_.unsetCursor();
    window_.TabArea().setEnabled(true);
}
