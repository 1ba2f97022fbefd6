#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>

class mscPort;
class QTimer;

// The dialogue with a Hayes or GSM modem on the link's port, run in the ticks of the
// window's modem timer: it finds out whether the modem is a GSM modem, resets and
// initialises it, dials up to three times, shows the connected time, and hangs up
// ("+++" after a quiet pause, "ATH") when asked. It draws nothing: it reports captions,
// status texts and its end, and shows its failure boxes through the message-box service.
class ModemDialer : public QObject {
    Q_OBJECT

public:
    enum Step { CheckType = 0, Reset, Initialise, Dial, Connected };

    // The window's link state that the dialogue reads and writes: the port with its tag,
    // the modem timer, iDialState (0 asks for the hang-up) and iLinkState, and whether a
    // logger exchange owns the port.
    struct Link {
        mscPort& port;
        QTimer& timer;
        int& iDialState;
        int& iLinkState;
        std::function<bool()> portInUse;
    };

    static constexpr int DialAttempts = 3;
    // The dialogue's windows, pauses and tick intervals, in milliseconds.
    struct Timings {
        int replyWindowMs = 3000;    // a reset or initialise command's reply
        int quietMs = 3000;          // after the last text received
        int dialWindowMs = 60000;    // the result of a dial
        int retryPauseMs = 15000;    // before the next dial attempt
        int hangUpWindowMs = 2000;   // the reply to "+++" or "ATH"
        int escapePauseMs = 2000;    // the quiet before "+++"
        int diallingTickMs = 200;
        int hangUpTickMs = 100;
        int connectedTickMs = 1000;
    };
    // Every time of the dialogue multiplied by factor (1 in the program; tests run it
    // faster).
    static void SetTimeFactor(double factor);
    static Timings CurrentTimings();

    ModemDialer(Link link, QObject* parent);

    // Starts a use with the number to dial (only its digits are dialled).
    void Start(const QString& number);
    bool InUse() const { return inUse_; }
    Step CurrentStep() const { return step_; }
    // Ends a use at once, without a word to the modem (its port has gone).
    void Stop();

    // "Connected  (d day, HH:mm:ss)" for the time since the connect.
    static QString ConnectedText(qint64 elapsedMs);
    // The name of a step in failure boxes.
    static QString StepName(Step step);

signals:
    void CaptionChanged(const QString& caption);  // labCMStat
    void StatusChanged(const QString& status);    // labCMStatus
    // The call is up; iLinkState is 2 (plain modem) or 3 (GSM modem).
    void LinkConnected();
    // The use has ended (the tag is "0", the timer stopped): the link is to be closed.
    void Finished();
    // The call dropped while connected; sent after Finished.
    void CarrierLost(const QString& reply);

private:
    enum class Phase { Due, Awaiting, RetryPause };
    enum class HangUp { None, AfterUserClose, EscapePause, AwaitEscape, AwaitHangUp };

    void Tick();
    void RunTick();
    void BeginHangUp();
    void HangUpTick();
    void ConnectedTick();
    void WindowOver();
    void SendStep();
    void DialNext();
    void Send(const QByteArray& command, int windowMs);
    // Takes the waiting bytes into the reply; false when there were none.
    bool ReadReply();
    void PollReply();
    void DialReply(const QByteArray& answer);
    void StepReply(const QByteArray& answer);
    void Connect();
    void CleanUp();
    // The reply without the modem's echo of the command sent.
    QByteArray Answer() const;
    void ShowModemCaption();

    Link link_;
    bool inUse_ = false;
    bool ticking_ = false;
    Step step_ = CheckType;
    Phase phase_ = Phase::Due;
    HangUp hangUp_ = HangUp::None;
    int tries_ = 0;
    bool failedDial_ = false;
    QString number_;
    QByteArray sent_;
    QByteArray reply_;
    QDeadlineTimer deadline_;
    QElapsedTimer connectedFor_;
};
