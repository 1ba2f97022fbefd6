#include "ModemDialer.h"

#include "DateValue.h"
#include "DialNumber.h"
#include "MessageBoxService.h"
#include "mscPort.h"

#include <QDateTime>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <exception>

namespace {

double timeFactor = 1.0;

int Scaled(int ms)
{
    return std::max(1, static_cast<int>(ms * timeFactor));
}

const QString CommunicationCaption = QStringLiteral("Communication Status     ");
const QString ModemCaption = QStringLiteral("Modem Status     ");
const QString NotConnected = QStringLiteral("Not Connect");
const QString ClosedTag = QStringLiteral("0");
// iDialState of a GSM modem (1: a plain modem).
constexpr int GsmModem = 2;

// The result codes that end a dial attempt without a call.
constexpr const char* FailedDialCodes[] = {"OK", "BUSY", "NO CARRIER", "NO ANSWER", "NO DIALTONE", "ERROR"};

QByteArray WithoutCrLf(QByteArray text)
{
    return text.replace("\r\n", "");
}

void ShowFailureBox(const QString& text, const QString& subject)
{
    MessageBox::Show(text, MessageBox::Icon::Critical, MessageBox::Buttons::Ok, MessageBox::ProgramTitle() + subject);
}

}  // namespace

void ModemDialer::SetTimeFactor(double factor)
{
    timeFactor = factor;
}

ModemDialer::Timings ModemDialer::CurrentTimings()
{
    const Timings base;
    return {Scaled(base.replyWindowMs),  Scaled(base.quietMs),        Scaled(base.dialWindowMs),
            Scaled(base.retryPauseMs),   Scaled(base.hangUpWindowMs), Scaled(base.escapePauseMs),
            Scaled(base.diallingTickMs), Scaled(base.hangUpTickMs),   Scaled(base.connectedTickMs)};
}

ModemDialer::ModemDialer(Link link, QObject* parent) : QObject(parent), link_(std::move(link))
{
    connect(&link_.timer, &QTimer::timeout, this, &ModemDialer::Tick);
}

QString ModemDialer::StepName(Step step)
{
    switch (step) {
    case CheckType: return QStringLiteral("Check Modem Type");
    case Reset: return QStringLiteral("Reset Modem");
    case Initialise: return QStringLiteral("Initial Modem");
    default: return QStringLiteral("Contact Destination Modem");
    }
}

QString ModemDialer::ConnectedText(qint64 elapsedMs)
{
    const qint64 seconds = std::max<qint64>(0, elapsedMs / 1000);
    const qint64 rest = seconds % 86400;
    return QStringLiteral("Connected  (%1 day, %2:%3:%4)")
        .arg(seconds / 86400)
        .arg(rest / 3600, 2, 10, QLatin1Char('0'))
        .arg(rest / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(rest % 60, 2, 10, QLatin1Char('0'));
}

void ModemDialer::Start(const QString& number)
{
    number_ = DialNumber::Digits(number);
    link_.iDialState = 1 - (link_.iDialState > 0 ? 1 : link_.iDialState < 0 ? -1 : 0);
    inUse_ = true;
    step_ = CheckType;
    phase_ = Phase::Due;
    hangUp_ = HangUp::None;
    tries_ = 0;
    failedDial_ = false;
    reply_.clear();
    sent_.clear();
    deadline_ = QDeadlineTimer(0);
    link_.timer.setInterval(CurrentTimings().diallingTickMs);
    link_.timer.start();
}

void ModemDialer::Stop()
{
    inUse_ = false;
    link_.timer.stop();
    link_.timer.setInterval(CurrentTimings().diallingTickMs);
    emit CaptionChanged(CommunicationCaption);
    emit StatusChanged(NotConnected);
}

// ---- one tick ----

void ModemDialer::Tick()
{
    // A box or a wait inside a tick runs the timer's events: the tick does not run again
    // inside itself.
    if (ticking_ || !inUse_) return;
    const QScopedValueRollback<bool> ticking(ticking_, true);
    try {
        RunTick();
    } catch (const std::exception&) {
        // The port failed under the dialogue: the use ends.
        CleanUp();
    }
}

void ModemDialer::RunTick()
{
    // The link was shut down meanwhile (a Close between a failure and its clean-up).
    if (!link_.port.PortOpen()) {
        CleanUp();
        return;
    }
    if (hangUp_ != HangUp::None) {
        HangUpTick();
        return;
    }
    if (link_.iDialState == 0) {
        BeginHangUp();
        return;
    }
    if (step_ == Connected) {
        ConnectedTick();
        return;
    }
    if (!deadline_.hasExpired()) {
        PollReply();
        return;
    }
    switch (phase_) {
    case Phase::Awaiting:
        WindowOver();
        break;
    case Phase::RetryPause:
        DialNext();
        break;
    case Phase::Due:
        if (step_ == Dial)
            DialNext();
        else
            SendStep();
        break;
    }
}

// ---- the steps ----

void ModemDialer::ShowModemCaption()
{
    emit CaptionChanged(step_ == CheckType ? CommunicationCaption
                                           : (link_.iDialState == GsmModem ? QStringLiteral("GSM ") : QString()) + ModemCaption);
}

void ModemDialer::SendStep()
{
    ShowModemCaption();
    const Timings t = CurrentTimings();
    switch (step_) {
    case CheckType:
        emit StatusChanged(QStringLiteral("Checking..."));
        Send("AT+CMGF=?\r", t.replyWindowMs);
        break;
    case Reset:
        emit StatusChanged(QStringLiteral("Resetting..."));
        Send("ATZ\r", t.replyWindowMs);
        break;
    default: {
        emit StatusChanged(QStringLiteral("Initializing..."));
        const QByteArray settings = link_.iDialState == GsmModem ? "e0v1x4&d0" : "e0q0v1x4&d0&k0";
        Send("AT" + settings + "s7=" + "60" + "\r", t.replyWindowMs);
        break;
    }
    }
}

void ModemDialer::DialNext()
{
    ++tries_;
    emit StatusChanged(QStringLiteral("Try #%1 Connecting to ... %2").arg(tries_).arg(number_));
    Send("ATDT" + number_.toLatin1() + "\r", CurrentTimings().dialWindowMs);
}

void ModemDialer::Send(const QByteArray& command, int windowMs)
{
    if (link_.port.InBufferCount() > 0) link_.port.setInBufferCount(0);
    reply_.clear();
    sent_ = command;
    link_.port.Output(command);
    deadline_ = QDeadlineTimer(windowMs);
    phase_ = Phase::Awaiting;
}

bool ModemDialer::ReadReply()
{
    if (link_.port.InBufferCount() <= 0) return false;
    reply_ += link_.port.Input();
    return true;
}

QByteArray ModemDialer::Answer() const
{
    if (reply_.startsWith(sent_)) return reply_.mid(sent_.size());
    // The echo is still arriving.
    if (sent_.startsWith(reply_)) return {};
    return reply_;
}

void ModemDialer::PollReply()
{
    if (!ReadReply()) return;
    if (phase_ == Phase::Awaiting && step_ == Dial) {
        DialReply(Answer());
        return;
    }
    // Text goes on arriving: the step waits for a quiet time after it.
    deadline_ = QDeadlineTimer(CurrentTimings().quietMs);
    if (phase_ == Phase::Awaiting) StepReply(Answer());
}

void ModemDialer::StepReply(const QByteArray& answer)
{
    if (step_ == CheckType && answer.contains("+CMGF:")) {
        // A GSM modem; the reset goes out once its reply has ended.
        link_.iDialState = GsmModem;
        step_ = Reset;
        phase_ = Phase::Due;
        return;
    }
    if (answer.contains("OK")) {
        deadline_ = QDeadlineTimer(0);
        step_ = static_cast<Step>(step_ + 1);
        phase_ = Phase::Due;
        return;
    }
    if (!answer.contains("ERROR")) return;
    phase_ = Phase::Due;
    if (step_ == CheckType) {
        // A plain modem knows no text mode.
        deadline_ = QDeadlineTimer(0);
        step_ = Reset;
        return;
    }
    ShowFailureBox(StepName(step_) + QStringLiteral(" Error"), QStringLiteral(", Connecting via Modem Failed"));
    CleanUp();
}

void ModemDialer::DialReply(const QByteArray& answer)
{
    if (answer.contains("CONNECT")) {
        Connect();
        return;
    }
    // Anything else is awaited until a final result code or the end of the dial's window.
    for (const char* code : FailedDialCodes) {
        if (answer.contains(code)) {
            WindowOver();
            return;
        }
    }
}

void ModemDialer::WindowOver()
{
    const QByteArray answer = WithoutCrLf(Answer());
    const QString text = QString::fromLatin1(answer);
    if (step_ == Dial && tries_ < DialAttempts) {
        const QString shown = text.trimmed().isEmpty() ? QStringLiteral("No Response") : text.trimmed();
        emit StatusChanged(shown + QStringLiteral(", Waiting for retry #%1").arg(tries_ + 1));
        phase_ = Phase::RetryPause;
        deadline_ = QDeadlineTimer(CurrentTimings().retryPauseMs);
        return;
    }
    ShowFailureBox(StepName(step_) + QStringLiteral(" : ") + (text.isEmpty() ? QStringLiteral("Timeout") : text),
                   QStringLiteral(", Use Modem Failed"));
    // The next tick hangs up after a failed dial, or cleans up.
    failedDial_ = step_ == Dial;
    link_.iDialState = 0;
    link_.timer.setInterval(CurrentTimings().diallingTickMs);
}

void ModemDialer::Connect()
{
    step_ = Connected;
    phase_ = Phase::Due;
    // From here on the modem's own texts are only a dropped call's.
    reply_.clear();
    link_.port.setTag(QString::number(DateValues::FromDateTime(QDateTime::currentDateTime()), 'g', 15));
    connectedFor_.start();
    link_.timer.setInterval(CurrentTimings().connectedTickMs);
    link_.iLinkState = link_.iDialState + 1;
    emit StatusChanged(ConnectedText(0));
    emit LinkConnected();
}

void ModemDialer::ConnectedTick()
{
    emit StatusChanged(ConnectedText(connectedFor_.elapsed()));
    // While no logger command owns the port, whatever arrives is the modem's: a dropped
    // call says "NO CARRIER".
    if (link_.portInUse && link_.portInUse()) return;
    if (!ReadReply()) return;
    if (!reply_.contains("NO CARRIER")) {
        // Stray bytes; the code may still be arriving.
        reply_ = reply_.right(16);
        return;
    }
    CleanUp();
    emit CarrierLost(QStringLiteral("NO CARRIER"));
}

// ---- hanging up ----

void ModemDialer::BeginHangUp()
{
    const Timings t = CurrentTimings();
    if (step_ < Dial) {
        CleanUp();
        return;
    }
    link_.timer.setInterval(t.hangUpTickMs);
    emit StatusChanged(QStringLiteral("Disconnecting..."));
    // A call that came through as the close was asked is up: it is hung up as one.
    if (step_ == Dial && phase_ == Phase::Awaiting && ReadReply() && Answer().contains("CONNECT")) step_ = Connected;
    if (step_ == Connected) {
        // The escape needs a quiet line before it; the pause is a state of its own.
        hangUp_ = HangUp::EscapePause;
        deadline_ = QDeadlineTimer(t.escapePauseMs);
        return;
    }
    Send("ATH\r", t.hangUpWindowMs);
    // A dial the user stopped ends on the next tick; after a failed dial the modem's
    // answer is awaited.
    hangUp_ = failedDial_ ? HangUp::AwaitHangUp : HangUp::AfterUserClose;
}

void ModemDialer::HangUpTick()
{
    const Timings t = CurrentTimings();
    switch (hangUp_) {
    case HangUp::AfterUserClose:
        CleanUp();
        return;
    case HangUp::EscapePause:
        if (!deadline_.hasExpired()) return;
        Send("+++", t.hangUpWindowMs);
        hangUp_ = HangUp::AwaitEscape;
        return;
    case HangUp::AwaitEscape:
    case HangUp::AwaitHangUp: {
        ReadReply();
        const QByteArray answer = Answer();
        const bool answered = answer.contains("OK") || (hangUp_ == HangUp::AwaitHangUp && answer.contains("ERROR"));
        if (answered && hangUp_ == HangUp::AwaitEscape) {
            // Back in command mode with the call up: hang it up.
            Send("ATH\r", t.hangUpWindowMs);
            hangUp_ = HangUp::AwaitHangUp;
            return;
        }
        // A silent modem does not hold the close: closing the port ends the use.
        if (answered || deadline_.hasExpired()) CleanUp();
        return;
    }
    case HangUp::None:
        return;
    }
}

void ModemDialer::CleanUp()
{
    inUse_ = false;
    step_ = CheckType;
    phase_ = Phase::Due;
    hangUp_ = HangUp::None;
    tries_ = 0;
    failedDial_ = false;
    link_.port.setTag(ClosedTag);
    link_.timer.stop();
    link_.timer.setInterval(CurrentTimings().diallingTickMs);
    emit CaptionChanged(CommunicationCaption);
    emit StatusChanged(NotConnected);
    emit Finished();
}
