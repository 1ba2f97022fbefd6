/*
 * Bytes from the PtyLogger enter Answer, which passes them to the logger model in data mode and
 * otherwise has CommandMode wrap a result code as the reply. Dial only marks a call as pending;
 * the first bytes handled once the connect time has passed switch to data mode, with no timer
 * involved. CommandMode, Result and Dial rely on Answer holding mutex_.
 */
#include "ModemModel.h"

namespace {

QByteArray Code(const QByteArray& text)
{
    return "\r\n" + text + "\r\n";
}

}  // namespace

ModemModel::ModemModel(LoggerModel& logger, Options options)
    : logger_(logger), options_(std::move(options)), echo_(options_.echo)
{
}

void ModemModel::AttachTo(PtyLogger& pty)
{
    // "+++" carries no CR, so without this quiet time the PtyLogger would keep it in its buffer
    // instead of handing it over.
    pty.SetBurstQuiet(std::chrono::milliseconds(options_.guardMs));
    pty.SetHandler([this](const QByteArray& bytes) { return Answer(bytes); });
}

bool ModemModel::CallUp() const
{
    std::lock_guard lock(mutex_);
    return callUp_;
}

bool ModemModel::InDataMode() const
{
    std::lock_guard lock(mutex_);
    return dataMode_;
}

QByteArrayList ModemModel::Dialled() const
{
    std::lock_guard lock(mutex_);
    return dialled_;
}

bool ModemModel::EscapeAccepted() const
{
    std::lock_guard lock(mutex_);
    return escapeAccepted_;
}

void ModemModel::DropCarrier(PtyLogger& pty)
{
    {
        std::lock_guard lock(mutex_);
        callUp_ = false;
        connectPending_ = false;
        dataMode_ = false;
    }
    // Sent after the lock is released: the PtyLogger calls Answer with its own lock held, so
    // taking the two locks in the opposite order here could deadlock.
    pty.Inject(Code("NO CARRIER"));
}

PtyLogger::Reply ModemModel::Answer(const QByteArray& bytes)
{
    std::unique_lock lock(mutex_);
    const Clock::time_point now = Clock::now();
    // A burst is handed over a guard time after its last byte; the line was quiet
    // before it since the bytes before.
    const auto quietBefore = now - lastBytes_ - std::chrono::milliseconds(options_.guardMs);
    lastBytes_ = now;
    // The call is through once its CONNECT has gone out; bytes before that are commands.
    if (connectPending_ && now >= connectAt_) {
        connectPending_ = false;
        dataMode_ = true;
    }
    if (dataMode_) {
        // With a guard of 100 ms and the last bytes handled at 0, a "+++" handled at 250 had 150
        // ms of quiet before it and escapes; at 180 it had 80 and goes to the logger as data.
        if (bytes == "+++" && quietBefore >= std::chrono::milliseconds(options_.guardMs)) {
            dataMode_ = false;
            escapeAccepted_ = true;
            return {{Code("OK"), 0}};
        }
        lock.unlock();
        return logger_.Answer(bytes);
    }
    return CommandMode(bytes);
}

PtyLogger::Reply ModemModel::CommandMode(const QByteArray& bytes)
{
    const QByteArray command = bytes.endsWith('\r') ? bytes.chopped(1) : bytes;
    for (const QByteArray& prefix : options_.silentTo)
        if (command.startsWith(prefix)) return {};
    // Bytes without a CR are no command.
    if (!bytes.endsWith('\r')) return {};
    PtyLogger::Reply reply;
    // Echo is decided before Result runs, so an "ATE0" is itself still echoed.
    if (echo_) reply.push_back({bytes, 0});
    const bool dial = command.toUpper().startsWith("ATD");
    const QByteArray result = Result(command);
    reply.push_back({result, dial ? options_.dialDelayMs : 0});
    return reply;
}

QByteArray ModemModel::Result(const QByteArray& command)
{
    const QByteArray upper = command.toUpper();
    const bool gsm = options_.kind == Kind::Gsm;
    if (!upper.startsWith("AT")) return Code("ERROR");
    if (upper == "AT+CMGF=?") return gsm ? Code("+CMGF: (0,1)") + Code("OK") : Code("ERROR");
    if (upper == "ATZ") {
        echo_ = options_.echo;
        return Code("OK");
    }
    if (upper == "ATH" || upper == "ATH0") {
        callUp_ = false;
        connectPending_ = false;
        return Code("OK");
    }
    if (upper.startsWith("ATDT")) return Dial(command.mid(4));
    // A GSM modem has no flow-control or quiet settings of a line modem.
    if (gsm && (upper.contains("&K") || upper.contains("Q0"))) return Code("ERROR");
    // Reached only after the GSM rejection, so a refused command leaves the echo setting as it
    // was.
    if (upper.contains("E0")) echo_ = false;
    if (upper.contains("E1")) echo_ = true;
    return Code("OK");
}

QByteArray ModemModel::Dial(const QByteArray& number)
{
    dialled_ << number;
    // The list needs at least one entry, because last() is evaluated on every dial. With two
    // entries, the third dial gets the second again.
    const QByteArray result = options_.dialResults.value(dials_, options_.dialResults.last());
    ++dials_;
    if (result.startsWith("CONNECT")) {
        callUp_ = true;
        connectPending_ = true;
        connectAt_ = Clock::now() + std::chrono::milliseconds(options_.dialDelayMs);
    }
    return Code(result);
}
