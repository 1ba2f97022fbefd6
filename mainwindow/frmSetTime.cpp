/*
 * Shows the computer's clock beside the logger's and, in set mode, writes a new time to the
 * logger. Activation reads the logger and starts a scan timer; its ticks advance the shown time
 * themselves and read the logger again when a countdown runs out. Logger access goes through
 * Exchange, whose busy flag keeps ticks, writes and closing from cutting into a running exchange.
 * Setup must supply the logger before the dialog is shown, and closing gives it up again.
 */
#include "frmSetTime.h"

#include "DateValue.h"
#include "FormMetrics.h"
#include "ModuleError.h"
#include "mdlFormWidgets.h"
#include "mdlMain.h"
#include "pq71Logger.h"
#include "ui_frmSetTime.h"

#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStatusBar>

namespace {

constexpr int ScanMs = 995;
constexpr int WaitMs = 1000;
constexpr float BeforeWriteWait = 0.2f;
constexpr int WidthTwips = 4350;
constexpr int HeightTwips = 2220;

DateValue now()
{
    return DateValues::FromDateTime(QDateTime::currentDateTime());
}

// Stands for a clock that could not be read: Tick stores it after a failed reading and does not
// advance it.
DateValue unsetClock()
{
    return mdlMain::ParseDateTimeText(QStringLiteral("1/1/2000"));
}

void showIn(QDateTimeEdit* picker, DateValue value)
{
    picker->setDateTime(DateValues::ToDateTime(value));
}

}  // namespace

DateValue frmSetTime::EarliestTime()
{
    return DateValues::FromDateTime(QDate(2000, 1, 1), QTime(0, 0, 0));
}

DateValue frmSetTime::LatestTime()
{
    return DateValues::FromDateTime(QDate(2099, 12, 31), QTime(23, 59, 59));
}

// Adds one second to the chosen time: 12:00:00 becomes 12:00:01, while 31/12/2099 23:59:59 stays
// as it is.
DateValue frmSetTime::SetUpTime(DateValue picked)
{
    // A year past 2099 would be written as 00: the clock of a logger never set.
    return qMin(picked + mdlMain::OneSecond, LatestTime());
}

frmSetTime::frmSetTime(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmSetTime>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(FormFont());
    setModal(true);
    setFixedSize(TwipsToPixels(WidthTwips), TwipsToPixels(HeightTwips) - 28);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    ui_->fme1->setFrameShape(QFrame::NoFrame);
    // One blank between date and time where the calendar is not the Gregorian one.
    const QString format = mdlMain::GetYearOffset(now()) != 0 ? QStringLiteral(" dd/MM/yyyy HH:mm:ss")
                                                              : QStringLiteral(" dd/MM/yyyy  HH:mm:ss");
    for (QDateTimeEdit* picker : {ui_->dtpComTime, ui_->dtpLGTime}) {
        picker->setDisplayFormat(format);
        picker->setDateTimeRange(DateValues::ToDateTime(EarliestTime()), DateValues::ToDateTime(LatestTime()));
        picker->installEventFilter(this);
    }
    tmrScan.setObjectName(QStringLiteral("tmrScan"));
    tmrScan.setInterval(ScanMs);
    // As members, the timers are destroyed before the QObject base deletes its children, so the
    // parent does not delete them a second time.
    tmrScan.setParent(this);
    tmrWait.setObjectName(QStringLiteral("tmrWait"));
    tmrWait.setInterval(WaitMs);
    tmrWait.setParent(this);
    connect(&tmrScan, &QTimer::timeout, this, &frmSetTime::Tick);
    // Runs one interval after the focus has left the logger's picker, then stops itself. Until
    // then Tick leaves the picked time standing, which gives the user time to reach a button.
    connect(&tmrWait, &QTimer::timeout, this, [this] {
        tmrWait.stop();
        editing_ = false;
    });
    connect(ui_->cmdSetUp, &QPushButton::clicked, this, &frmSetTime::SetUp);
    connect(ui_->cmdSync, &QPushButton::clicked, this, &frmSetTime::Synchronize);
    connect(ui_->cmdExit, &QPushButton::clicked, this, &frmSetTime::reject);
}

frmSetTime::~frmSetTime() = default;

void frmSetTime::Setup(std::shared_ptr<pq71Logger> ktLogger, bool bReady)
{
    pq71Obj = std::move(ktLogger);
    setMode_ = bReady;
    closeAsked_ = false;
    // Zero makes the first tick read the logger instead of counting on.
    countdown_ = 0;
    // The dialog is kept between uses: nothing of the last one carries over.
    editing_ = false;
    statusCountdown_ = 0;
    ui_->stbSub->clearMessage();
    setWindowTitle(QStringLiteral(" PQ71 : ") + (bReady ? QStringLiteral("Set") : QStringLiteral("Show"))
                   + QStringLiteral(" Real Time Clock"));
    ui_->cmdSync->setVisible(bReady);
    ui_->cmdSetUp->setVisible(bReady);
}

// Disabling the logger's picker also suspends Tick, which tests it.
void frmSetTime::EnableClockControls(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(ui_->dtpLGTime), static_cast<QWidget*>(ui_->cmdSync),
                       static_cast<QWidget*>(ui_->cmdSetUp), static_cast<QWidget*>(ui_->cmdExit)})
        w->setEnabled(enabled);
}

void frmSetTime::ShowComputerTime()
{
    showIn(ui_->dtpComTime, now());
}

void frmSetTime::ShowLoggerTime()
{
    // Only the displayed value is limited to the picker's range; loggerTime_ keeps what was read.
    showIn(ui_->dtpLGTime, qBound(EarliestTime(), loggerTime_, LatestTime()));
}

void frmSetTime::ShowStatus(const QString& text)
{
    ui_->stbSub->showMessage(text);
    statusCountdown_ = StatusTicks;
}

// Runs one logger access at a time. False means that it was refused, because another is running or
// there is no logger, or that it threw; only the latter shows a status text.
bool frmSetTime::Exchange(const std::function<void(pq71Logger&)>& exchange)
{
    if (busy_ || !pq71Obj) return false;
    busy_ = true;
    bool done = true;
    try {
        exchange(*pq71Obj);
    } catch (const std::exception& e) {
        ShowStatus(FailureDescription(e));
        done = false;
    }
    busy_ = false;
    // A close asked for meanwhile is queued, so that the callers return before reject drops the
    // logger.
    if (closeAsked_) QMetaObject::invokeMethod(this, &frmSetTime::reject, Qt::QueuedConnection);
    return done;
}

// The logger is polled only while this window is the active one.
void frmSetTime::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        Activate();
    else
        tmrScan.stop();
}

void frmSetTime::Activate()
{
    if (!isVisible() || busy_) return;
    const bool read = Exchange([this](pq71Logger& logger) { loggerTime_ = logger.RTC(); });
    ShowComputerTime();
    // After a failed reading the scan is not started here; the next activation tries again.
    if (!read) return;
    ShowLoggerTime();
    tmrScan.start();
    ui_->dtpComTime->setFocus();
}

void frmSetTime::Tick()
{
    if (busy_ || !ui_->dtpLGTime->isEnabled()) return;
    bool failed = false;
    // With a countdown of n, the next n - 1 ticks add a second each and the nth reads the logger,
    // which corrects any drift.
    if (--countdown_ <= 0) {
        failed = !Exchange([this](pq71Logger& logger) { loggerTime_ = logger.RTC(); });
        countdown_ = failed ? TicksAfterFailure : TicksPerReading;
        if (failed) loggerTime_ = unsetClock();
    } else if (loggerTime_ != unsetClock()) {
        loggerTime_ += mdlMain::OneSecond;
    }
    // A failed tick leaves its new message alone; other ticks count it down and then clear it.
    if (!failed) {
        if (statusCountdown_ > 0)
            --statusCountdown_;
        else
            ui_->stbSub->clearMessage();
    }
    ShowComputerTime();
    // A failure overwrites even a time being edited, so the picker shows the unset clock.
    if (!editing_ || failed) ShowLoggerTime();
}

// The moment is evaluated inside the exchange, just before the wait, so Synchronize takes the
// current time then and not at the click. The controls come back even after a failed write, and
// the zero countdown makes the next tick read the logger back.
void frmSetTime::WriteClock(const std::function<DateValue()>& moment)
{
    if (busy_) return;
    ui_->stbSub->clearMessage();
    EnableClockControls(false);
    Exchange([this, &moment](pq71Logger& logger) {
        loggerTime_ = moment();
        mdlMain::Delay(BeforeWriteWait);
        logger.setRTC(loggerTime_);
    });
    EnableClockControls(true);
    countdown_ = 0;
}

void frmSetTime::SetUp()
{
    WriteClock([this] { return SetUpTime(DateValues::FromDateTime(ui_->dtpLGTime->dateTime())); });
}

void frmSetTime::Synchronize()
{
    WriteClock([] { return SetUpTime(now()); });
}

namespace {

// The keys a picker that only shows its clock lets through: moving between its fields and
// the dialog's own keys, Return and Enter too when withEnter.
bool PassesShownPicker(const QKeyEvent& key, bool withEnter)
{
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return withEnter;
    default:
        return false;
    }
}

}  // namespace

bool frmSetTime::ComputerKey(const QKeyEvent& key)
{
    // The computer's clock is shown, never changed.
    return !PassesShownPicker(key, true);
}

bool frmSetTime::LoggerKey(QKeyEvent& key)
{
    if (!setMode_) return !PassesShownPicker(key, false);
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // Tested before the picker is disabled: WriteClock returns at once when busy and would not
        // enable it again.
        if (busy_) return true;
        ui_->dtpLGTime->setEnabled(false);
        ui_->dtpComTime->setFocus();
        // The keypad flag is masked out, so Ctrl with the keypad's Enter synchronizes too.
        if ((key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
            Synchronize();
        else
            SetUp();
        return true;
    }
    DateValue none = 0.0;
    DateValue second = 0.0;
    DateValue present = 0.0;
    return mdlForm::DatePickerKeys(ui_->dtpLGTime, key, none, second, present);
}

// Returning true swallows a key before the picker sees it.
bool frmSetTime::eventFilter(QObject* watched, QEvent* event)
{
    const bool logger = watched == ui_->dtpLGTime;
    if (watched != ui_->dtpComTime && !logger) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return logger ? LoggerKey(*static_cast<QKeyEvent*>(event)) : ComputerKey(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (logger && setMode_) {
            // Coming back within the wait must cancel it, or it would end the new edit.
            tmrWait.stop();
            editing_ = true;
        }
        break;
    case QEvent::FocusOut:
        if (logger && setMode_) tmrWait.start();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSetTime::reject()
{
    // Closing waits for a clock exchange in progress: it returns into this dialog.
    if (busy_) {
        closeAsked_ = true;
        return;
    }
    Release();
    QDialog::reject();
}

void frmSetTime::closeEvent(QCloseEvent* event)
{
    if (busy_) {
        closeAsked_ = true;
        event->ignore();
        return;
    }
    Release();
    // QDialog::closeEvent calls reject on a visible dialog, so Release can run twice; the second
    // run finds the timers stopped and the pointer empty.
    QDialog::closeEvent(event);
}

void frmSetTime::Release()
{
    // Focus moves first, because leaving the logger's picker in set mode starts tmrWait, which is
    // then stopped below.
    ui_->dtpComTime->setFocus();
    tmrScan.stop();
    tmrWait.stop();
    closeAsked_ = false;
    pq71Obj.reset();
}
