#pragma once

#include "PtyLogger.h"

#include <QByteArray>

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// A small PQ71 behind a PtyLogger: it answers the logger's real commands from a state
// that the test thread reads and changes (every access takes the model's lock), and it
// can garble or silence chosen commands.
class LoggerModel {
public:
    static constexpr int Banks = 4;
    static constexpr int BankSize = 65536;
    static constexpr int EepromPage = 128;
    // The record memory: bank 0 from 1024, the others from 0, each up to 65520.
    static constexpr int BankDataEnd = 65520;
    static constexpr int RecordBytes = 2;
    static constexpr qint64 FullRecords = (BankDataEnd - 1024 + 3LL * BankDataEnd) / RecordBytes;
    // The raw count of a record, by its number (from 0).
    using RawCount = std::function<quint16(qint64 record)>;

    struct State {
        // The memory, bank by bank ("#RE" with the bank digit). Bank 0 below 1024 is
        // the EEPROM configuration; the records lie from 1024 in bank 0 and from 0 in
        // the others.
        std::array<QByteArray, Banks> memory;
        QByteArray version = "PQ71 Version 1.2";  // "#RV"
        std::array<quint32, Banks> nowPointer{1024, 0, 0, 0};  // "#RI"
        std::array<quint32, Banks> maxPointer{0, 0, 0, 0};     // "#RM"
        quint32 recordCount = 0;           // "#RL"
        QByteArray clock = "000012150308";  // "#RT" / "#WT": ss mm hh DD MM YY
        int recordMode = 0;                // "#RB" / "#WB"
        quint32 storeWord = 0;             // "#RS" / "#WS": store time - 1, in samples
        quint32 samplingRate = 0;          // "#RK" / "#WK"
        bool ready = true;                 // "#RD"
        bool recording = false;            // "#RC" / "#WC"
        int liveCount = 0x0800;            // "#RA1"
        int batteryCount = 0x0FFF;         // "#RA0"
        int ringCount = 3;                 // "#RR" / "#WR"
        int channelFlags = 0;              // "#RH" / "#WH"

        QByteArray Eeprom(int address, int count) const;
        void SetEeprom(int address, const QByteArray& bytes);

        // The bank and address of record position p (from 0) through the banks' data.
        static std::pair<int, int> RecordPlace(qint64 position);
        void SetRecord(qint64 position, quint16 raw);
        quint16 RecordAt(qint64 position) const;
        // Full Stop: records 0 to count - 1 written in order, the pointers after them.
        void Record(qint64 count, const RawCount& raw);
        // Roll Over after lastRecord records (at least a full memory): record r lies at
        // position r mod FullRecords, every bank ends at 65520, the write position is
        // lastRecord mod FullRecords.
        void RollOver(qint64 lastRecord, const RawCount& raw);
        // Store time in seconds without averaging ("#RS" the seconds - 1, "#RK" 0).
        void SetStoreTime(qint64 seconds);
        // Channel 0's counts at 10 bar and at 0 bar, its scale texts (six characters
        // each) and the offset word in the EEPROM.
        void SetCalCounts(int at10Bar, int at0Bar);
        void SetScaleTexts(const QByteArray& max, const QByteArray& min);
        void SetOffsetWord(const QByteArray& word);

    private:
        // The now pointers of a memory filled in order with `bytes` bytes.
        void PointersAfter(qint64 bytes);
    };

    // A calibrated logger: signature, version stamp, a configuration block ("0",
    // "Logger 1", "Pi1", scale 10 to 0, counts 0E66 and 0199, no offset), no password
    // ever set, a start time of 15/03/2008 12:00:00.
    static State Calibrated();
    // A logger whose EEPROM was never written (every byte FF).
    static State Blank();

    explicit LoggerModel(State state = Calibrated());

    // Makes this model answer every command the PtyLogger gets.
    void AttachTo(PtyLogger& pty);

    State Snapshot() const;
    void Change(const std::function<void(State&)>& change);

    // Faults of commands that start with prefix, for the next `times` such commands
    // (-1: for good). The first fault that matches applies.
    // The reply to the command, changed; the command is carried out.
    using Distortion = std::function<PtyLogger::Reply(const QByteArray& command, const QByteArray& reply)>;
    void Distort(const QByteArray& prefix, Distortion distortion, int times = -1);
    // The command is carried out; its reply is replyText and a CR.
    void Garble(const QByteArray& prefix, const QByteArray& replyText, int times = -1);
    // The command is not heard: no reply, no effect.
    void Silence(const QByteArray& prefix, int times = -1);
    // The reply's check byte is one off, so its sum fails.
    void BadSum(const QByteArray& prefix, int times = -1);
    // Stray bytes on the line just before the reply's CR.
    void StrayBytes(const QByteArray& prefix, const QByteArray& bytes, int times = -1);
    // The fault added last starts only after `commands` more matching commands (a
    // fault on the k-th read: Skip(k - 1)), whatever other faults do to those.
    void Skip(int commands);
    void ClearFaults();

    // The answer to one command (its bytes, CR included).
    PtyLogger::Reply Answer(const QByteArray& command);

private:
    struct Fault {
        QByteArray prefix;
        int times;
        bool silent;
        Distortion distortion;
        int skip = 0;
    };

    // Carries out a command (without its CR); its reply text, nothing for silence.
    std::optional<QByteArray> Carry(const QByteArray& command);
    std::optional<QByteArray> ReadMemory(const QByteArray& args) const;
    void WriteEeprom(const QByteArray& args);
    Fault* MatchFault(const QByteArray& command);

    mutable std::mutex mutex_;
    State state_;
    std::vector<Fault> faults_;
};
