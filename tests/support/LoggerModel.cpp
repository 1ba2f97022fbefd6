#include "LoggerModel.h"

namespace {

QByteArray hex(quint32 value, int digits = 4)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

quint32 hexValue(const QByteArray& digits)
{
    bool ok = false;
    const quint32 v = digits.toUInt(&ok, 16);
    return ok ? v : 0;
}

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
    s.SetEeprom(32, "0Logger 1    Pi1         10.0000.00000E660199");
    s.SetEeprom(77, QByteArray(2, '\0'));
    s.SetEeprom(79, QByteArray(8, '\x88'));
    s.SetEeprom(768, QByteArray("\x00\x00\x12\x15\x03\x08", 6));
    return s;
}

LoggerModel::LoggerModel(State state) : state_(std::move(state)) {}

void LoggerModel::AttachTo(PtyLogger& pty)
{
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

void LoggerModel::ClearFaults()
{
    std::lock_guard lock(mutex_);
    faults_.clear();
}

LoggerModel::Fault* LoggerModel::MatchFault(const QByteArray& command)
{
    for (Fault& f : faults_) {
        if (f.times == 0 || !command.startsWith(f.prefix)) continue;
        if (f.times > 0) --f.times;
        return &f;
    }
    return nullptr;
}

PtyLogger::Reply LoggerModel::Answer(const QByteArray& command)
{
    std::lock_guard lock(mutex_);
    const Fault* fault = MatchFault(command);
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
        if (s.recording) s.ready = false;
        return args;
    }
    if (name == "#WD" && args == "0") {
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
        const int at = page + (address - page + i) % EepromPage;
        if (at < BankSize) state_.memory[0][at] = data[i];
    }
}
