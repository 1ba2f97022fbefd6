/*
 * Drives the periodic or single read of the logger's value. The panel's switch reaches Switched,
 * which starts or stops the timer and reads at once; each timeout then calls Tick, which checks
 * whether a read may run and leaves the reading to ReadOnce. The timer's tag is the shared mark of
 * a read in progress, which InFlight reports. The interval is 0 for a single read, and in that
 * case Tick turns the switch off again.
 */
#include "LiveRead.h"

#include "ChannelScale.h"
#include "ControlTag.h"
#include "FrmMain.h"
#include "LoggerPanel.h"
#include "mdlForm.h"
#include "pq71Logger.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <exception>

namespace {

const QString ReadingTag = QStringLiteral("Reading");

QString ValueText(double value)
{
    return mdlForm::FormatDouble(value, ValuePattern);
}

}  // namespace

LiveRead::LiveRead(FrmMain& window, LoggerPanel& panel, QTimer& timer, QAction& readEntry, QAction& once,
                   const std::array<QAction*, LongestIntervalSeconds>& everySeconds)
    : QObject(&window),
      window_(window),
      panel_(panel),
      timer_(timer),
      readEntry_(readEntry),
      intervals_(new QActionGroup(this)),
      once_(once),
      everySeconds_(everySeconds)
{
    intervals_->setExclusive(true);
    once_.setCheckable(true);
    intervals_->addAction(&once_);
    for (QAction* entry : everySeconds_) {
        entry->setCheckable(true);
        intervals_->addAction(entry);
    }
    once_.setChecked(true);
    // QAction emits triggered when the user activates an entry, not on setChecked, so the
    // setChecked calls in ChooseInterval do not lead back into it.
    connect(&once_, &QAction::triggered, this, [this] { ChooseInterval(0); });
    for (int n = 1; n <= LongestIntervalSeconds; ++n)
        connect(everySeconds_[n - 1], &QAction::triggered, this, [this, n] { ChooseInterval(n); });

    readEntry_.setCheckable(true);
    connect(&readEntry_, &QAction::triggered, this, [this] {
        // The menu entry flips the switch, with the Logger tab in front.
        if (window_.CurrentTab() != FrmMain::TabLogger) window_.SelectTab(FrmMain::TabLogger);
        panel_.SetReadSwitch(!panel_.ReadSwitchOn());
    });
    connect(&panel_, &LoggerPanel::ReadSwitchToggled, this, &LiveRead::Switched);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void LiveRead::Switched(bool on)
{
    readEntry_.setChecked(on);
    // "Read Once" never runs the timer: one read at the switch.
    if (on && intervalSeconds_ > 0)
        timer_.start(intervalSeconds_ * 1000);
    else
        timer_.stop();
    // The first value appears at once instead of after a full interval; with an interval of 0 this
    // is the one read.
    if (on) Tick();
}

void LiveRead::ChooseInterval(int seconds)
{
    if (seconds == intervalSeconds_) {
        (seconds == 0 ? &once_ : everySeconds_[seconds - 1])->setChecked(true);
        return;
    }
    // Restarting a running timer drops the time already waited: going from 2 to 5 seconds puts the
    // next timeout 5000 ms from now.
    intervalSeconds_ = seconds;
    (seconds == 0 ? &once_ : everySeconds_[seconds - 1])->setChecked(true);
    if (seconds == 0)
        timer_.stop();
    else if (timer_.isActive() || panel_.ReadSwitchOn())
        timer_.start(seconds * 1000);
}

bool LiveRead::InFlight() const
{
    return TagOf(&timer_) == ReadingTag;
}

void LiveRead::Resume()
{
    if (intervalSeconds_ > 0 && panel_.ReadSwitchOn()) timer_.start(intervalSeconds_ * 1000);
}

// The checks come before the cursor, the tag and the panel are touched, so a skipped tick leaves
// no trace.
void LiveRead::Tick(bool nested)
{
    if (window_.CurrentTab() != FrmMain::TabLogger || !window_.LoggerMenu().menuAction()->isEnabled()) return;
    if (InFlight() || !window_.Logger()) return;
    // Another exchange on the link: this tick reads nothing.
    if (window_.IsExchangeRunning() && !nested) return;
    FrmMain::LoggerExchange exchange(window_);
    window_.setCursor(Qt::WaitCursor);
    // The tag must be set before the link is used and cleared after it. ReadOnce catches the
    // std::exception of a failed read, so the clearing below is still reached.
    SetTag(&timer_, ReadingTag);
    ReadOnce();
    SetTag(&timer_, QString());
    if (intervalSeconds_ == 0) {
        timer_.stop();
        panel_.SetReadSwitch(false);
    }
    window_.unsetCursor();
    // A command that arrived during the read was held in iPendingCmd; the wait timer is started
    // only now that the tag is cleared, as the command would otherwise be held again.
    if (window_.vars.iPendingCmd != 0) window_.WaitReadTimer().start();
}

void LiveRead::ReadOnce()
{
    panel_.ShowLiveValue(QStringLiteral("Reading..."));
    try {
        pq71Logger& logger = *window_.Logger();
        const double offset = logger.ReadOffset(0);
        const double value = offset + logger.AiValue(0);
        // Stored after both reads have succeeded, so a failed read keeps the previous value. An
        // offset of 0.25 and a channel value of 4.5 give 4.75.
        lastValue_ = value;
        panel_.ShowLiveValue(ValueText(value));
        panel_.ShowOffset(ValueText(offset));
    } catch (const std::exception&) {
        panel_.ShowLiveValue(QStringLiteral("Error !"));
        QApplication::beep();
    }
}
