#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

class mscPort;

// Sends one logger command and collects its reply: the deadline is an inactivity
// deadline renewed by every piece received, a silent attempt is repeated, and window
// events keep running during the wait.
class LoggerTransport {
public:
    explicit LoggerTransport(mscPort* port) : port_(port) {}

    // Reply inactivity timeout in milliseconds.
    long Timeout = 600;

    // Sends text (the whole command, CR included) and returns the reply, without its CR
    // when bEnd is set. bEnd: the reply must end with CR. bLen/lLen: the reply must reach
    // lLen bytes (without the CR). iRetry: repeats after a silent attempt.
    QByteArray Transact(const QByteArray& text, bool bEnd, bool bLen, long lLen, int iRetry);

    // What one attempt may collect beyond the required length before it is given up:
    // a device that keeps sending without completing a reply must not hold the link.
    static constexpr long ReplyAllowance = 4096;
    // How often a wait looks whether the port is still there.
    static constexpr int LineCheckMs = 50;
    // The wait after each piece of a reply, before it looks for more: a complete reply
    // returns at least this long after its last byte came.
    static constexpr float PieceWait = 0.001f;

    // True while a command waits for its reply.
    bool Busy() const { return busy_; }
    // Fails with the port-lost error once the port has closed under the link.
    void RequireStillOpen() const;
    // Seconds since the last piece of a reply was taken from the port.
    double SecondsSinceLastPiece() const { return double(lastPiece_.nsecsElapsed()) / 1e9; }
    // Milliseconds from the last command sent to its complete reply (-1: it got none).
    qint64 LastReplyMs() const { return lastReplyMs_; }
    // Drops every byte that arrives until the line has been quiet for quietMs: a reply
    // given up on may still come. Returns how long after the last command the last
    // dropped byte came (-1: none came).
    qint64 DropUntilQuiet(qint64 quietMs);

    static inline const QString SourceName = QStringLiteral("pq71Logger");

private:
    enum class Attempt { Complete, Silent };
    Attempt RunAttempt(const QByteArray& text, bool bEnd, bool bLen, long required, QByteArray& reply);
    void WaitForData(qint64 msLeft);

    mscPort* port_;
    bool busy_ = false;
    QElapsedTimer sinceCommand_;
    QElapsedTimer lastPiece_;
    qint64 lastReplyMs_ = -1;
};
