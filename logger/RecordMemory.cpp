/*
 * Plans the reading of the logger's record memory and decodes the bytes that come back. PlanBlocks
 * measures the banks, refuses a range they cannot serve, then walks them in one pass, or two when
 * the range wraps; a pass narrows the range to a bank, then to half a bank, then to blocks.
 * Decoding is separate: DecodeAll sizes the arrays and feeds DecodeRecords chunk by chunk. The
 * functions keep no state between calls, so what they need comes in as arguments.
 */
#include "RecordMemory.h"

#include <algorithm>
#include <cmath>

using LoggerCodecs::BankCount;
using LoggerCodecs::BankPointers;

namespace RecordMemory {

namespace {

using BankLengths = std::array<qint64, BankCount>;

// Records decoded between two calls of the chunk hook.
constexpr qsizetype DecodeChunk = 1024;

void appendChunks(std::vector<MemoryBlock>& blocks, int bank, qint64 first, qint64 last)
{
    for (qint64 at = first; at < last; at += BlockBytes)
        blocks.push_back({bank, qint32(at), qint32(std::min<qint64>(BlockBytes, last - at))});
}

// The addresses [first, last) of one bank, read as its lower and its upper half.
void appendSegments(std::vector<MemoryBlock>& blocks, int bank, qint64 first, qint64 last)
{
    // A range across the middle is split there: 32700 to 32800 becomes 68 bytes at 32700 and 32
    // bytes at 32768.
    if (first < HalfBank) appendChunks(blocks, bank, first, std::min<qint64>(last, HalfBank));
    if (last > HalfBank) appendChunks(blocks, bank, std::max<qint64>(first, HalfBank), last);
}

// One pass over the banks: the bytes [from, to) of the data, bank 0 first.
void appendPass(std::vector<MemoryBlock>& blocks, const BankPointers& bankStart, const BankLengths& length,
                qint64 from, qint64 to)
{
    // base is the data position where bank b begins. With banks of 100 and 200 bytes, the range 50
    // to 150 takes offsets 50 to 100 of bank 0 and 0 to 50 of bank 1.
    qint64 base = 0;
    for (int b = 0; b < BankCount; ++b) {
        const qint64 first = std::max<qint64>(from - base, 0);
        const qint64 last = std::min<qint64>(to - base, length[b]);
        if (first < last) appendSegments(blocks, b, bankStart[b] + first, bankStart[b] + last);
        base += length[b];
    }
}

qint64 firstSecond(const Decoding& d)
{
    // Rounded once, here; the intervals are then added as whole seconds, so no error builds up
    // over a long record.
    return std::llround(d.firstTime * DateValues::SecondsPerDay);
}

}  // namespace

BlockPlan PlanBlocks(const BankPointers& bankStart, const BankPointers& bankEnd, qint64 startByte,
                     qint64 stopByte, bool wrapAround)
{
    BlockPlan plan;
    BankLengths length{};
    for (int b = 0; b < BankCount; ++b) {
        // A bank whose end lies below its start counts as empty and does not shorten the total.
        length[b] = std::max<qint64>(0, qint64(bankEnd[b]) - bankStart[b]);
        plan.dataBytes += length[b];
    }
    const qint64 data = plan.dataBytes;
    if (startByte < 0 || stopByte <= startByte) {
        plan.fault = RangeFault::NotARange;
    } else if (data == 0) {
        plan.fault = RangeFault::NoData;
    } else if (wrapAround ? (startByte >= data || stopByte - startByte > data) : stopByte > data) {
        plan.fault = RangeFault::PastData;
    }
    if (plan.fault != RangeFault::None) return plan;

    appendPass(plan.blocks, bankStart, length, startByte, std::min(stopByte, data));
    // With 1000 bytes of data, 900 to 1100 is read as 900 to 1000 and then 0 to 100.
    if (stopByte > data) appendPass(plan.blocks, bankStart, length, 0, stopByte - data);
    return plan;
}

qint32 NominalBlockCount(qint64 vStart, qint64 vStop, int recordSize)
{
    return qint32((vStop - vStart) * recordSize / BlockBytes + 1);
}

qint64 RecordNumberAt(qint64 position, qint64 lastRecord, qint64 fullRecord)
{
    // A memory that never went round holds its records in writing order.
    if (fullRecord <= 0 || lastRecord < fullRecord) return position;
    const qint64 p = position % fullRecord;
    const qint64 writePosition = lastRecord % fullRecord;
    const qint64 lapStart = lastRecord - writePosition;  // the record at position 0 of the newest lap
    // Positions from writePosition on still hold the previous lap. With fullRecord 100 and
    // lastRecord 250, position 10 holds record 210 and position 60 holds record 160.
    return lapStart + p - (p >= writePosition ? fullRecord : 0);
}

DateValue RecordTime(const Decoding& d, qint64 i)
{
    return double(firstSecond(d) + i * d.storeTime) / DateValues::SecondsPerDay;
}

float RecordValue(const Decoding& d, quint16 raw)
{
    // The two calibration counts must differ, as their distance is the divisor.
    const float fraction = float(int(raw) - d.count0Bar) / float(d.count10Bar - d.count0Bar);
    const float value = (d.scaleMax - d.scaleMin) * fraction + d.scaleMin + d.offset;
    // Two decimals, halves to even; a value that rounds to minus zero is zero.
    return float(std::nearbyint(double(value) * 100.0) / 100.0) + 0.0f;
}

void DecodeRecords(const QByteArray& data, const Decoding& d, qsizetype from, qsizetype to, RecordTimes& times,
                   std::vector<float>& values)
{
    const qint64 first = firstSecond(d);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    for (qsizetype i = from; i < to; ++i) {
        times[size_t(i)] = double(first + qint64(i) * d.storeTime) / DateValues::SecondsPerDay;
        const qsizetype at = i * d.recordSize;
        values[size_t(i)] = RecordValue(d, quint16((bytes[at] << 8) | bytes[at + 1]));
    }
}

void DecodeAll(const QByteArray& data, const Decoding& d, RecordTimes& dtTime, RecordValues& sData,
               const std::function<void(qsizetype from, qsizetype to)>& afterChunk)
{
    // The division drops an incomplete record at the end: 5 bytes at 2 bytes a record give 2
    // records.
    const qsizetype count = data.size() / d.recordSize;
    dtTime.resize(size_t(count));
    sData.assign(1, std::vector<float>(size_t(count)));
    for (qsizetype from = 0; from < count; from += DecodeChunk) {
        const qsizetype to = std::min(count, from + DecodeChunk);
        DecodeRecords(data, d, from, to, dtTime, sData[0]);
        if (afterChunk) afterChunk(from, to);
    }
}

}  // namespace RecordMemory
