#pragma once

#include "LoggerModel.h"
#include "PtyLogger.h"

#include <QByteArray>
#include <QByteArrayList>

#include <chrono>
#include <mutex>
#include <vector>

// A dial-up modem behind a PtyLogger, with the logger at the far end of its calls: it
// answers AT commands with verbose result codes (echoing them while echo is on), dials
// with a script of results, and once a call is up it hands every byte to the logger
// model, until "+++" framed by the guard time brings it back to command mode.
class ModemModel {
public:
    enum class Kind { Hayes, Gsm };
    using Clock = std::chrono::steady_clock;

    struct Options {
        Kind kind = Kind::Hayes;
        bool echo = false;  // echo after power-up and after "ATZ"
        // The result of each dial in turn; the last one repeats.
        QByteArrayList dialResults = {"CONNECT 9600"};
        int dialDelayMs = 0;
        // The quiet before and after "+++" that makes it an escape.
        int guardMs = 100;
        // Commands starting with one of these get no answer at all.
        QByteArrayList silentTo;
    };

    ModemModel(LoggerModel& logger, Options options);

    // Makes this modem answer everything the PtyLogger gets.
    void AttachTo(PtyLogger& pty);

    bool CallUp() const;
    bool InDataMode() const;
    QByteArrayList Dialled() const;
    // An escape came with its guard time kept on both sides.
    bool EscapeAccepted() const;
    // The far end hangs up: "NO CARRIER" to the program, the call gone.
    void DropCarrier(PtyLogger& pty);

    PtyLogger::Reply Answer(const QByteArray& bytes);

private:
    PtyLogger::Reply CommandMode(const QByteArray& bytes);
    QByteArray Result(const QByteArray& command);
    QByteArray Dial(const QByteArray& number);

    LoggerModel& logger_;
    Options options_;
    mutable std::mutex mutex_;
    bool echo_;
    bool callUp_ = false;
    bool dataMode_ = false;
    bool connectPending_ = false;
    Clock::time_point connectAt_;
    bool escapeAccepted_ = false;
    int dials_ = 0;
    QByteArrayList dialled_;
    Clock::time_point lastBytes_ = Clock::now();
};
