/*
 * Runs one command at a time over the serial port and gathers the reply piece by piece. Transact
 * repeats RunAttempt until a reply is complete or the attempts are used up; RunAttempt alternates
 * between reading the port and sleeping in WaitForData. Those sleeps run a nested event loop, so
 * other code can call in meanwhile, and the busy flag makes Transact refuse a second command.
 */
#include "LoggerTransport.h"

#include "ModuleError.h"
#include "mdlMain.h"
#include "mscPort.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// A condition that is switched off counts as met. With both on, a CR inside binary data does not
// end the reply before its length is reached.
bool isComplete(const QByteArray& reply, bool bEnd, bool bLen, long required)
{
    return (!bEnd || reply.endsWith('\r')) && (!bLen || reply.size() >= required);
}

// Clears the flag on every way out of the scope, exceptions included; otherwise one failed command
// would block all later ones.
class BusyMark {
public:
    explicit BusyMark(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyMark() { flag_ = false; }
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

private:
    bool& flag_;
};

}  // namespace

void LoggerTransport::RequireStillOpen() const
{
    if (!port_->PortOpen())
        throw ModuleError(ErrorNumber::NoResponse, SourceName,
                          QStringLiteral("The serial port was closed while waiting for the logger"));
}

QByteArray LoggerTransport::Transact(const QByteArray& text, bool bEnd, bool bLen, long lLen,
                                     int iRetry)
{
    if (busy_)
        throw ModuleError(ErrorNumber::ObjectBase, SourceName,
                          QStringLiteral("Another logger command is still waiting for its reply"));
    BusyMark mark(busy_);
    port_->RequireOpen();
    // The CR counts towards the length: lLen 4 with bEnd waits for 5 bytes.
    const long required = bEnd ? lLen + 1 : lLen;
    QByteArray reply;
    try {
        // The first send is not a repeat, so iRetry 2 allows three sends.
        for (int attempt = 0; attempt <= iRetry; ++attempt) {
            if (RunAttempt(text, bEnd, bLen, required, reply) == Attempt::Complete) {
                if (bEnd) reply.chop(1);
                return reply;
            }
        }
    } catch (const ModuleError& e) {
        // The control fails once its device has gone away during the command.
        if (e.Source() == mscPort::SourceName) RequireStillOpen();
        throw;
    }
    throw ModuleError(ErrorNumber::NoResponse, SourceName,
                      QStringLiteral("Logger not response (Busy / Not Connect)"));
}

LoggerTransport::Attempt LoggerTransport::RunAttempt(const QByteArray& text, bool bEnd, bool bLen,
                                                     long required, QByteArray& reply)
{
    RequireStillOpen();
    // Leftovers of an earlier reply would otherwise be taken as the start of this one.
    if (port_->InBufferCount() > 0) port_->setInBufferCount(0);
    reply.clear();
    const qint64 cap = (bLen ? qMax<qint64>(required, 0) : 0) + ReplyAllowance;

    lastReplyMs_ = -1;
    port_->Output(text);
    sinceCommand_.start();
    QElapsedTimer sinceLastPiece;
    sinceLastPiece.start();
    for (;;) {
        RequireStillOpen();
        if (port_->InBufferCount() > 0) {
            reply += port_->Input();
            lastPiece_.start();
            // Too much data ends the attempt like silence does, so Transact may send the command
            // again.
            if (reply.size() > cap) return Attempt::Silent;
            mdlMain::Delay(PieceWait);
            // Restarted after the piece wait, so that wait does not use up Timeout.
            sinceLastPiece.restart();
            RequireStillOpen();
        }
        // Checked on what was collected: bytes that came during the piece wait stay in
        // the port once the reply is complete (the next command drops them).
        if (isComplete(reply, bEnd, bLen, required)) {
            lastReplyMs_ = sinceCommand_.elapsed();
            return Attempt::Complete;
        }
        if (port_->InBufferCount() > 0) continue;
        const qint64 left = Timeout - sinceLastPiece.elapsed();
        if (left <= 0) return Attempt::Silent;
        WaitForData(left);
    }
}

qint64 LoggerTransport::DropUntilQuiet(qint64 quietMs)
{
    BusyMark mark(busy_);
    qint64 late = -1;
    QElapsedTimer quiet;
    quiet.start();
    for (;;) {
        RequireStillOpen();
        if (port_->InBufferCount() > 0) {
            port_->setInBufferCount(0);
            // Measured from the last command sent, or 0 when none has been sent yet.
            late = sinceCommand_.isValid() ? sinceCommand_.elapsed() : 0;
            quiet.restart();
        }
        const qint64 left = quietMs - quiet.elapsed();
        if (left <= 0) return late;
        WaitForData(left);
    }
}

// Returns on data, port loss or the time limit without telling which, so callers must check the
// port and their own deadline again. With 600 ms left it still wakes after 50.
void LoggerTransport::WaitForData(qint64 msLeft)
{
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(port_, &mscPort::DataArrived, &loop, &QEventLoop::quit);
    QObject::connect(port_, &mscPort::PortLost, &loop, &QEventLoop::quit);
    // Wake now and then to notice a device that went away without a word.
    deadline.start(static_cast<int>(qMin<qint64>(msLeft, LineCheckMs)));
    loop.exec();
}
