#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// Plays a logger on a pseudo-terminal: the program opens DevicePath() through its own
// serial-port layer, and every command it writes is answered here, from a script of
// expected commands or by a handler (a logger model), on a thread of its own. Each
// command is stamped and answered when its bytes arrive; a delayed reply is written at
// its time while the line goes on being read, so a command sent too early shows as early.
class PtyLogger {
public:
    using Clock = std::chrono::steady_clock;

    // One piece of a reply, sent delayMs after the piece before it (the first: after
    // the command arrived).
    struct Piece {
        QByteArray bytes;
        int delayMs = 0;
    };
    // A reply in pieces; an empty reply is silence.
    using Reply = std::vector<Piece>;
    // Answers one command (its bytes, CR included).
    using Handler = std::function<Reply(const QByteArray& command)>;

    struct Received {
        QByteArray command;
        Clock::time_point at;          // when its last byte arrived
        Clock::time_point replyDone;   // when the last piece of its reply was written (for
                                       // silence: when the command arrived)
    };

    PtyLogger();
    ~PtyLogger();
    PtyLogger(const PtyLogger&) = delete;
    PtyLogger& operator=(const PtyLogger&) = delete;

    QString DevicePath() const { return devicePath_; }

    // Scripted use: the next command must be `command`; it is answered with `reply`.
    // A command that differs, or comes after the script ran out, is recorded as a
    // mismatch and gets silence.
    void Expect(const QByteArray& command, Reply reply);
    // Answers every command (used when the script is empty).
    void SetHandler(Handler handler);
    // Bytes without a CR that stay quiet this long go to the handler as one command (a
    // modem's "+++", framed by quiet time); zero, the default, never.
    void SetBurstQuiet(std::chrono::milliseconds quiet) { burstQuietMs_ = int(quiet.count()); }
    // Writes bytes to the program at once (a stale byte, noise).
    void Inject(const QByteArray& bytes);
    // Makes the device vanish: the program sees its port go away.
    void Hangup();

    std::vector<Received> ReceivedCommands() const;
    std::vector<QByteArray> Commands() const;
    QStringList Mismatches() const;
    bool ScriptDone() const;
    void ClearLog();

    // Replies that are just text and a CR, in one piece.
    static Reply Text(const QByteArray& text, int delayMs = 0);
    static Reply Silence() { return {}; }

private:
    // A piece of a reply waiting for its time.
    struct Pending {
        QByteArray bytes;
        size_t entry;         // its command in received_
        unsigned generation;  // logGeneration_ when the command came
        bool last;            // the reply's last piece
    };

    void Run();
    void ExtractCommands(QByteArray& buffer, Clock::time_point lastByte);
    void Answer(const QByteArray& command, Clock::time_point arrived);
    // Writes the pieces whose time has come; the milliseconds until the next one (-1: none).
    int WriteDuePieces();
    void ExtractBurst(QByteArray& buffer, Clock::time_point lastByte);
    void WriteAll(const QByteArray& bytes);

    int master_ = -1;
    int slave_ = -1;
    int wakePipe_[2] = {-1, -1};
    QString devicePath_;
    std::atomic<bool> stop_{false};
    std::atomic<int> burstQuietMs_{0};
    std::thread thread_;

    mutable std::mutex mutex_;
    std::deque<std::pair<QByteArray, Reply>> script_;
    Handler handler_;
    std::vector<Received> received_;
    std::multimap<Clock::time_point, Pending> pending_;  // in writing order
    unsigned logGeneration_ = 0;  // counts ClearLog calls
    QStringList mismatches_;
};
