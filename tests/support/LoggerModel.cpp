/*
 * Plays a data logger in memory, so that code talking to one over a serial line can be tested
 * without the device. A command arriving through the PtyLogger handler goes to Answer, which looks
 * for a planned fault, lets Carry act on the state and then sends, distorts or withholds the
 * reply. Tests prepare the state with the State helpers and plan faults by command prefix. The
 * state and the fault list share one mutex, because commands and test code may reach them from
 * different threads.
 */
#include "LoggerModel.h"

#include <algorithm>
#include <utility>

namespace {

// Upper-case hex padded with zeros to the given width: 60 gives "003C". A longer value is not cut,
// so callers that need four digits mask with 0xFFFF first.
QByteArray hex(quint32 value, int digits = 4)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

// Text that is not a hex number, the empty text included, counts as 0.
quint32 hexValue(const QByteArray& digits)
{
    bool ok = false;
    const quint32 v = digits.toUInt(&ok, 16);
    return ok ? v : 0;
}

// The byte that brings the sum of the block to a multiple of 256: for 01 and 02 it is 253 (FD).
// The outer % 256 turns 256 into 0 when the sum is already a multiple.
QByteArray sumByte(const QByteArray& bytes)
{
    unsigned sum = 0;
    for (char c : bytes) sum += static_cast<unsigned char>(c);
    return QByteArray(1, static_cast<char>((256 - sum % 256) % 256));
}

}  // namespace

QByteArray LoggerModel::State::Eeprom(int address, int count) const
{
    return memory[0].mid(address, count);
}

void LoggerModel::State::SetEeprom(int address, const QByteArray& bytes)
{
    memory[0].replace(address, bytes.size(), bytes);
}

// Turns a record's position into a bank and an address by using up the banks in turn. Bank 0 gives
// its first 1024 bytes to settings, so position 0 is at address 1024 there, while the other banks
// start at 0. Past the last bank the result names no real bank, so SetRecord and RecordAt need a
// position within the capacity.
std::pair<int, int> LoggerModel::State::RecordPlace(qint64 position)
{
    qint64 byte = position * RecordBytes;
    for (int b = 0; b < Banks; ++b) {
        const int start = b == 0 ? 1024 : 0;
        if (byte < BankDataEnd - start) return {b, int(start + byte)};
        byte -= BankDataEnd - start;
    }
    return {Banks, 0};
}

void LoggerModel::State::SetRecord(qint64 position, quint16 raw)
{
    const auto [bank, address] = RecordPlace(position);
    // The high byte goes first: 0x1234 is stored as 12 34, and RecordAt puts it together the same
    // way.
    memory[bank][address] = char(raw >> 8);
    memory[bank][address + 1] = char(raw & 0xFF);
}

quint16 LoggerModel::State::RecordAt(qint64 position) const
{
    const auto [bank, address] = RecordPlace(position);
    return quint16((quint8(memory[bank][address]) << 8) | quint8(memory[bank][address + 1]));
}

// Sets each bank's pointer just behind its data: full banks stand at BankDataEnd, untouched ones
// at their start. For 0 bytes this gives 1024, 0, 0, 0, the same as after an erase command.
void LoggerModel::State::PointersAfter(qint64 bytes)
{
    for (int b = 0; b < Banks; ++b) {
        const int start = b == 0 ? 1024 : 0;
        const qint64 inBank = std::clamp<qint64>(bytes, 0, BankDataEnd - start);
        nowPointer[b] = quint32(start + inBank);
        bytes -= inBank;
    }
}

void LoggerModel::State::Record(qint64 count, const RawCount& raw)
{
    for (qint64 r = 0; r < count; ++r) SetRecord(r, raw(r));
    PointersAfter(count * RecordBytes);
    maxPointer = {0, 0, 0, 0};
    recordCount = quint32(count);
    recordMode = 0;
}

// Leaves the memory as a ring that has wrapped: only the last FullRecords records remain, each at
// its number modulo FullRecords. With lastRecord = FullRecords + 5, records 0 to 4 are overwritten
// and the pointers stand behind position 4. lastRecord must be at least FullRecords, or the loop
// would start at a negative record.
void LoggerModel::State::RollOver(qint64 lastRecord, const RawCount& raw)
{
    for (qint64 r = lastRecord - FullRecords; r < lastRecord; ++r) SetRecord(r % FullRecords, raw(r));
    PointersAfter(lastRecord % FullRecords * RecordBytes);
    maxPointer = {BankDataEnd, BankDataEnd, BankDataEnd, BankDataEnd};
    recordCount = quint32(lastRecord);
    recordMode = 1;
}

void LoggerModel::State::SetStoreTime(qint64 seconds)
{
    // The logger keeps the interval less one: 60 seconds is stored as 59 and read back as "003B".
    storeWord = quint32(seconds - 1);
    samplingRate = 0;
}

void LoggerModel::State::SetCalCounts(int at10Bar, int at0Bar)
{
    // The mask keeps the text at four digits for a negative count too: -1 becomes "FFFF". A fifth
    // digit would run into the next field.
    SetEeprom(69, hex(quint32(at10Bar) & 0xFFFF));
    SetEeprom(73, hex(quint32(at0Bar) & 0xFFFF));
}

void LoggerModel::State::SetScaleTexts(const QByteArray& max, const QByteArray& min)
{
    // Each text has six bytes, 57 to 62 and 63 to 68, and is cut so that it cannot reach its
    // neighbour. A shorter text leaves the old bytes behind it.
    SetEeprom(57, max.left(6));
    SetEeprom(63, min.left(6));
}

void LoggerModel::State::SetOffsetWord(const QByteArray& word)
{
    SetEeprom(77, word.left(2));
}

LoggerModel::State LoggerModel::Blank()
{
    State s;
    for (QByteArray& bank : s.memory) bank = QByteArray(BankSize, '\xff');
    return s;
}

LoggerModel::State LoggerModel::Calibrated()
{
    State s = Blank();
    s.SetEeprom(16, "10");
    s.SetEeprom(27, "PQ71");
    s.SetEeprom(31, "\x88");
    // One run of fields from address 32. Its tail falls on the places the setters use: "10.000" at
    // 57, "0.0000" at 63, "0E66" at 69 and "0199" at 73.
    s.SetEeprom(32, "0Logger 1    Pi1         10.0000.00000E660199");
    s.SetEeprom(77, QByteArray(2, '\0'));
    s.SetEeprom(79, QByteArray(8, '\x88'));
    // The length is given because the bytes begin with a zero, where a plain C string would end.
    s.SetEeprom(768, QByteArray("\x00\x00\x12\x15\x03\x08", 6));
    return s;
}

LoggerModel::LoggerModel(State state) : state_(std::move(state)) {}

void LoggerModel::AttachTo(PtyLogger& pty)
{
    // The handler keeps a bare pointer to this model, so the model must live as long as the
    // handler can be called.
    pty.SetHandler([this](const QByteArray& command) { return Answer(command); });
}

LoggerModel::State LoggerModel::Snapshot() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

void LoggerModel::Change(const std::function<void(State&)>& change)
{
    std::lock_guard lock(mutex_);
    change(state_);
}

void LoggerModel::Distort(const QByteArray& prefix, Distortion distortion, int times)
{
    std::lock_guard lock(mutex_);
    // A positive times is used up by matching commands; a negative one never runs out.
    faults_.push_back({prefix, times, false, std::move(distortion)});
}

void LoggerModel::Garble(const QByteArray& prefix, const QByteArray& replyText, int times)
{
    Distort(prefix, [replyText](const QByteArray&, const QByteArray&) { return PtyLogger::Text(replyText); },
            times);
}

void LoggerModel::Silence(const QByteArray& prefix, int times)
{
    std::lock_guard lock(mutex_);
    faults_.push_back({prefix, times, true, {}});
}

void LoggerModel::BadSum(const QByteArray& prefix, int times)
{
    Distort(prefix,
            [](const QByteArray&, const QByteArray& reply) {
                QByteArray bad = reply;
                // The reply ends in a carriage return, so the byte before it is changed. In a
                // memory reply that is the sum byte.
                if (bad.size() >= 2) bad[bad.size() - 2] = char(bad[bad.size() - 2] + 1);
                return PtyLogger::Reply{{bad}};
            },
            times);
}

void LoggerModel::StrayBytes(const QByteArray& prefix, const QByteArray& bytes, int times)
{
    Distort(prefix,
            [bytes](const QByteArray&, const QByteArray& reply) {
                return PtyLogger::Reply{{reply.chopped(1) + bytes + '\r'}};
            },
            times);
}

void LoggerModel::Skip(int commands)
{
    std::lock_guard lock(mutex_);
    // Applies to the fault added last, so call it straight after planning one. Silence("#RE", 1)
    // and then Skip(2) leaves the third "#RE" unanswered.
    if (!faults_.empty()) faults_.back().skip = commands;
}

void LoggerModel::ClearFaults()
{
    std::lock_guard lock(mutex_);
    faults_.clear();
}

LoggerModel::Fault* LoggerModel::MatchFault(const QByteArray& command)
{
    // Every matching fault that still skips counts the command; the first one that no
    // longer skips applies.
    Fault* chosen = nullptr;
    for (Fault& f : faults_) {
        if (f.times == 0 || !command.startsWith(f.prefix)) continue;
        if (f.skip > 0) {
            --f.skip;
        } else if (!chosen) {
            chosen = &f;
            if (f.times > 0) --f.times;
        }
    }
    return chosen;
}

PtyLogger::Reply LoggerModel::Answer(const QByteArray& command)
{
    std::lock_guard lock(mutex_);
    const Fault* fault = MatchFault(command);
    // A silenced command is dropped before Carry, so it changes nothing. A distorted one is
    // carried out first, and only its reply is spoiled.
    if (fault && fault->silent) return PtyLogger::Silence();
    const std::optional<QByteArray> reply = Carry(command.endsWith('\r') ? command.chopped(1) : command);
    if (!reply) return PtyLogger::Silence();
    if (fault) return fault->distortion(command, *reply + '\r');
    return PtyLogger::Text(*reply);
}

std::optional<QByteArray> LoggerModel::Carry(const QByteArray& command)
{
    State& s = state_;
    const QByteArray name = command.left(3);
    const QByteArray args = command.mid(3);
    if (name == "#RV") return s.version;
    if (name == "#RT") return s.clock + "00";
    if (name == "#WT") {
        s.clock = args.left(12);
        return QByteArray("0");
    }
    if (name == "#RD") return QByteArray(s.ready ? "0" : "1");
    if (name == "#RC") return QByteArray(s.recording ? "1" : "0");
    if (name == "#WC") {
        s.recording = args == "1";
        // Starting a recording clears the ready flag, and stopping does not bring it back; only
        // the erase command "#WD0" does.
        if (s.recording) s.ready = false;
        return args;
    }
    if (name == "#WD" && args == "0") {
        // Erasing resets the pointers and the count but leaves the record bytes in memory.
        s.nowPointer = {1024, 0, 0, 0};
        s.maxPointer = {0, 0, 0, 0};
        s.recordCount = 0;
        s.ready = true;
        return QByteArray("0");
    }
    if (command == "#RA0") return hex(quint32(s.batteryCount) & 0xFFFF);
    if (command == "#RA1") return hex(quint32(s.liveCount) & 0xFFFF);
    if (name == "#RB") return hex(quint32(s.recordMode), 1);
    if (name == "#WB") {
        s.recordMode = args.toInt();
        return args;
    }
    if (name == "#RK") return hex(s.samplingRate);
    if (name == "#WK") {
        s.samplingRate = hexValue(args);
        return args;
    }
    if (name == "#RS") return hex(s.storeWord);
    if (name == "#WS") {
        s.storeWord = hexValue(args);
        return args;
    }
    if (name == "#RR") return hex(quint32(s.ringCount), 1);
    if (name == "#WR") {
        s.ringCount = args.toInt();
        return args;
    }
    if (name == "#RH") return hex(quint32(s.channelFlags), 1);
    if (name == "#WH") {
        s.channelFlags = int(hexValue(args));
        return QByteArray("0");
    }
    if (name == "#RL") return hex(s.recordCount);
    if (name == "#RI" || name == "#RM") {
        const auto& p = name == "#RI" ? s.nowPointer : s.maxPointer;
        return hex(p[0]) + ',' + hex(p[1]) + ',' + hex(p[2]) + ',' + hex(p[3]);
    }
    if (name == "#RE") return ReadMemory(args);
    if (name == "#WE") {
        WriteEeprom(args);
        return QByteArray("0");
    }
    return std::nullopt;
}

std::optional<QByteArray> LoggerModel::ReadMemory(const QByteArray& args) const
{
    // Four hex digits of address, four of count and one bank digit: "040000100" reads 16 bytes
    // from address 1024 of bank 0. Other lengths, an unknown bank or a range past the end get no
    // reply.
    if (args.size() != 9) return std::nullopt;
    const quint32 address = hexValue(args.left(4));
    const quint32 count = hexValue(args.mid(4, 4));
    const int bank = args.at(8) - '0';
    if (bank < 0 || bank >= Banks || address + count > quint32(BankSize)) return std::nullopt;
    const QByteArray data = state_.memory[bank].mid(address, count);
    return data + sumByte(data);
}

void LoggerModel::WriteEeprom(const QByteArray& args)
{
    // A page write wraps round inside its page, as the EEPROM does: a write that runs
    // past a page boundary lands at the start of the same page.
    const int address = int(hexValue(args.left(4)));
    const QByteArray data = args.mid(4);
    const int page = address / EepromPage * EepromPage;
    for (int i = 0; i < data.size(); ++i) {
        // A write of four bytes that starts two bytes before a page's end puts its last two at the
        // start of that page.
        const int at = page + (address - page + i) % EepromPage;
        if (at < BankSize) state_.memory[0][at] = data[i];
    }
}
