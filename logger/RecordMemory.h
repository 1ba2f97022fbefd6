#pragma once

#include "DateValue.h"
#include "LoggerCodecs.h"
#include "RecordArrays.h"

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <vector>

// The logger's record memory: how a range of records maps onto blocks of the four
// banks, which record a position holds once the memory has rolled over, and how the
// downloaded bytes decode into times and values.
namespace RecordMemory {

using RecordTimes = ::RecordTimes;
using RecordValues = ::RecordValues;

// A block never holds more than this and never crosses the middle of a bank.
inline constexpr qint32 BlockBytes = 512;
inline constexpr qint32 HalfBank = 32768;
// A block's command ("#RE", address, count, bank, CR) and its reply (the bytes, the
// check byte, CR) on the line.
inline constexpr qint32 BlockCommandBytes = 3 + 4 + 4 + 1 + 1;
inline constexpr qint32 BlockReplyBytes(qint32 count)
{
    return count + 2;
}

// The waits of a block read: before each attempt, after each read of the block (good
// or not), after each accepted block.
inline constexpr float BeforeAttemptWait = 0.08f;
inline constexpr float AfterReadWait = 0.005f;
inline constexpr float AfterBlockWait = 0.005f;
inline constexpr int BlockAttempts = 3;

// One "#RE" of the record memory.
struct MemoryBlock {
    int bank = 0;
    qint32 address = 0;
    qint32 count = 0;
    bool operator==(const MemoryBlock&) const = default;
};

enum class RangeFault {
    None,
    NotARange,  // a first record below 1, or a last one before the first
    NoData,     // every bank is empty
    PastData,   // the range runs past the data (or round it more than once)
};

struct BlockPlan {
    RangeFault fault = RangeFault::None;
    qint64 dataBytes = 0;  // the bytes the banks hold between their starts and ends
    std::vector<MemoryBlock> blocks;
};

// The blocks that read the bytes [startByte, stopByte) counted through the data of all
// banks (bank b holds the addresses bankStart[b] to bankEnd[b]), in reading order. With
// wrapAround (a rolled memory) the range may run once past the end of the data and go
// on at its start; without, it must lie within the data. Nothing is planned for a fault.
BlockPlan PlanBlocks(const LoggerCodecs::BankPointers& bankStart, const LoggerCodecs::BankPointers& bankEnd,
                     qint64 startByte, qint64 stopByte, bool wrapAround);

// The number of blocks announced before a download of records vStart to vStop.
qint32 NominalBlockCount(qint64 vStart, qint64 vStop, int recordSize);

// The number (from 0) of the record held at 0-based position `position` of a memory
// that has rolled over: the logger writes record r at position r mod fullRecord, so the
// memory holds the fullRecord newest of the lastRecord records written.
qint64 RecordNumberAt(qint64 position, qint64 lastRecord, qint64 fullRecord);

// What the decoding needs: the first record's time, the store interval and channel 0's
// scale, calibration counts and offset.
struct Decoding {
    int recordSize = 2;  // bytes a record; channel 0's count is its first two
    DateValue firstTime = 0.0;
    qint64 storeTime = 1;  // seconds
    float scaleMax = 10.0f;
    float scaleMin = 0.0f;
    int count10Bar = 1;
    int count0Bar = 0;
    float offset = 0.0f;
};

// Record i's time: the first time plus i store intervals, to the nearest second.
DateValue RecordTime(const Decoding& d, qint64 i);
// The value of a raw count on the scale with the offset, rounded to two decimals.
float RecordValue(const Decoding& d, quint16 raw);

// Decodes the records [from, to) of data (channel 0's count high byte first) into
// times[i] and values[i]; both are already sized.
void DecodeRecords(const QByteArray& data, const Decoding& d, qsizetype from, qsizetype to, RecordTimes& times,
                   std::vector<float>& values);

// Decodes every record of data into freshly sized arrays (sData: channel 0 only),
// chunk by chunk; afterChunk(from, to) runs after each chunk.
void DecodeAll(const QByteArray& data, const Decoding& d, RecordTimes& dtTime, RecordValues& sData,
               const std::function<void(qsizetype from, qsizetype to)>& afterChunk = {});

}  // namespace RecordMemory
