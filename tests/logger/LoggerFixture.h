#pragma once

#include "LoggerModel.h"
#include "ModuleError.h"
#include "mdlMain.h"
#include "PtyLogger.h"
#include "mscPort.h"
#include "pq71Logger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reaches the logger object's private EEPROM access and command writers.
class pq71LoggerProbe {
public:
    static QByteArray ReadEeprom(pq71Logger& l, long address, long count) { return l.ReadEeprom(address, count); }
    static bool WriteEeprom(pq71Logger& l, long address, const QByteArray& data)
    {
        return l.WriteEeprom(address, data);
    }
    static void WriteStoreTime(pq71Logger& l, long seconds) { l.WriteStoreTime(seconds); }
    static void WriteSamplingRate(pq71Logger& l, long rate) { l.WriteSamplingRate(rate); }
};

// A logger object on a port to a modelled PQ71. The pacing waits are scaled to nothing
// here (the pacing test checks them at full length), so that the bytes and the state
// are checked quickly.
class LoggerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlMain::SetDelayFactor(0.0);
        model.AttachTo(pty);
        port.setDevicePath(pty.DevicePath());
        port.setSettings(LoggerProtocol::DirectLineSettings);
        port.setPortOpen(true);
        logger.setTimeout(100);
    }
    void TearDown() override { mdlMain::SetDelayFactor(1.0); }

    // The commands the logger received, without their CR.
    std::vector<QByteArray> Sent() const
    {
        std::vector<QByteArray> out;
        for (const QByteArray& c : pty.Commands()) out.push_back(c.endsWith('\r') ? c.chopped(1) : c);
        return out;
    }
    // How many received commands start with prefix.
    int SentCount(const QByteArray& prefix) const
    {
        int n = 0;
        for (const QByteArray& c : Sent()) n += c.startsWith(prefix) ? 1 : 0;
        return n;
    }

    // Declared first, destroyed last: the pty's thread answers through it until the
    // pty is gone.
    LoggerModel model;
    PtyLogger pty;
    mscPort port;
    pq71Logger logger{&port};
};

// Pacing waits measured on the pty's clock. A wait may run late by the time the bytes take
// through the pty and the event loop (more under the sanitizers, and now and then much
// more on a loaded machine), never early: an early wait fails at once, a late one only
// when it is late on every one of a few tries.
class PacedWaits {
public:
    static constexpr double Early = 0.002;
    static constexpr double Late = 0.035;
    static constexpr int Tries = 3;

    static double SecondsOf(PtyLogger::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

    void Check(double measured, double expected, const std::string& what)
    {
        EXPECT_GE(measured, expected - Early) << what;
        if (measured > expected + Late)
            late_.push_back(what + ": " + std::to_string(measured) + " s, at most " + std::to_string(expected + Late));
    }

    // Runs `measure` (one try, which checks its waits through the object it is given)
    // again while a wait was late, up to Tries times.
    static void UntilInTime(const std::function<void(PacedWaits&)>& measure)
    {
        for (int attempt = 1;; ++attempt) {
            PacedWaits waits;
            measure(waits);
            if (waits.late_.empty() || ::testing::Test::HasFatalFailure()) return;
            if (attempt == Tries) {
                for (const std::string& l : waits.late_) ADD_FAILURE() << l << " (late on every try)";
                return;
            }
        }
    }

private:
    std::vector<std::string> late_;
};

// The error that action raises; nothing when it raises none.
inline std::optional<ModuleError> ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ModuleError& e) {
        return e;
    }
    return std::nullopt;
}

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}
