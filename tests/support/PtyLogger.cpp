/*
 * A worker thread in Run writes due reply pieces, reads the master end of the pseudo-terminal into
 * a buffer and cuts commands out of it. Answer logs each command, takes its reply from the script
 * or else the handler, and queues the pieces in pending_ by due time for WriteDuePieces to send on
 * a later pass. The test thread shares the script, log, queue and master descriptor with the
 * worker under mutex_. The buffer belongs to the worker alone.
 */
#include "PtyLogger.h"

#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

// "#WE" carries raw bytes that may hold CR: such a command ends at a CR followed by
// this much quiet on the line.
constexpr auto RawCommandQuiet = std::chrono::milliseconds(4);

bool isRawCommand(const QByteArray& buffer)
{
    return buffer.startsWith("#WE");
}

}  // namespace

PtyLogger::PtyLogger()
{
    char name[256] = {};
    termios raw {};
    // Raw mode keeps the terminal from echoing replies or translating CR, which would alter the
    // bytes on either side.
    cfmakeraw(&raw);
    // The slave end is kept open here as well, so the program closing its port does not hang up
    // the line.
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    devicePath_ = QString::fromLocal8Bit(name);
    if (::pipe(wakePipe_) != 0) throw std::runtime_error("pipe failed");
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // A program started from the test must not hold the line open: Hangup must end it.
    for (int fd : {master_, slave_, wakePipe_[0], wakePipe_[1]}) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Started last, since Run uses the descriptors and settings prepared above.
    thread_ = std::thread([this] { Run(); });
}

PtyLogger::~PtyLogger()
{
    // Set before the wake byte, so that Run sees it when poll returns. The descriptors are closed
    // only after the join, when the thread no longer uses them.
    stop_ = true;
    const char c = 0;
    [[maybe_unused]] auto n = ::write(wakePipe_[1], &c, 1);
    thread_.join();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

PtyLogger::Reply PtyLogger::Text(const QByteArray& text, int delayMs)
{
    return {Piece{text + '\r', delayMs}};
}

void PtyLogger::Expect(const QByteArray& command, Reply reply)
{
    std::lock_guard lock(mutex_);
    script_.emplace_back(command, std::move(reply));
}

void PtyLogger::SetHandler(Handler handler)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void PtyLogger::Inject(const QByteArray& bytes)
{
    // Goes out ahead of the pieces still waiting in pending_; the lock keeps it from landing in
    // the middle of one being written.
    std::lock_guard lock(mutex_);
    WriteAll(bytes);
}

void PtyLogger::Hangup()
{
    std::lock_guard lock(mutex_);
    // Closing both ends makes the program's side read end-of-file / an error.
    if (slave_ >= 0) { ::close(slave_); slave_ = -1; }
    // A master_ of -1 makes WriteAll drop further output and Run poll the wake pipe alone.
    if (master_ >= 0) { ::close(master_); master_ = -1; }
}

std::vector<PtyLogger::Received> PtyLogger::ReceivedCommands() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<QByteArray> PtyLogger::Commands() const
{
    std::lock_guard lock(mutex_);
    std::vector<QByteArray> out;
    for (const auto& r : received_) out.push_back(r.command);
    return out;
}

QStringList PtyLogger::Mismatches() const
{
    std::lock_guard lock(mutex_);
    return mismatches_;
}

bool PtyLogger::ScriptDone() const
{
    std::lock_guard lock(mutex_);
    return script_.empty();
}

void PtyLogger::ClearLog()
{
    std::lock_guard lock(mutex_);
    received_.clear();
    // Replies already queued are still written after a clear. The new generation stops an old
    // piece for entry 0 from stamping the new command that now has index 0.
    ++logGeneration_;
    mismatches_.clear();
}

// The caller holds mutex_. The master is non-blocking, so a full line is waited on in steps of up
// to 10 ms; another error, or a hangup, drops the rest.
void PtyLogger::WriteAll(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size() && master_ >= 0) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 10);
        } else {
            return;
        }
    }
}

void PtyLogger::Answer(const QByteArray& command, Clock::time_point arrived)
{
    std::lock_guard lock(mutex_);
    received_.push_back({command, arrived, {}});
    const size_t entry = received_.size() - 1;
    Reply reply;
    if (!script_.empty()) {
        auto [expected, scripted] = script_.front();
        // The expectation is used up even when the command differs, so one wrong command costs one
        // entry and the next is compared with the following one.
        script_.pop_front();
        if (expected == command) {
            reply = std::move(scripted);
        } else {
            mismatches_ << QStringLiteral("expected %1, got %2")
                               .arg(QString::fromLatin1(expected.toHex(' ')),
                                    QString::fromLatin1(command.toHex(' ')));
        }
    } else if (handler_) {
        // Runs with mutex_ held, so a handler must not call a method of this object that locks it.
        reply = handler_(command);
    } else {
        mismatches_ << QStringLiteral("unexpected %1").arg(QString::fromLatin1(command.toHex(' ')));
    }
    if (reply.empty()) {
        received_[entry].replyDone = arrived;
        return;
    }
    Clock::time_point due = arrived;
    for (size_t i = 0; i < reply.size(); ++i) {
        // Delays add up from the arrival time: pieces of 20 and 30 ms fall due 20 and 50 ms after
        // the command. Pieces with equal times keep their order, as a multimap inserts equal keys
        // behind the existing ones.
        due += std::chrono::milliseconds(qMax(reply[i].delayMs, 0));
        pending_.emplace(due, Pending{reply[i].bytes, entry, logGeneration_, i + 1 == reply.size()});
    }
}

int PtyLogger::WriteDuePieces()
{
    std::lock_guard lock(mutex_);
    while (!pending_.empty()) {
        const auto first = pending_.begin();
        const auto now = Clock::now();
        if (first->first > now) {
            // Rounded up, so 2.3 ms left gives 3 and poll does not wake just before the piece is
            // due.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(first->first - now);
            return int(qMax<qint64>(wait.count(), 1));
        }
        const Pending& piece = first->second;
        WriteAll(piece.bytes);
        // The test may have cleared the log once the program had its reply.
        if (piece.last && piece.generation == logGeneration_ && piece.entry < received_.size())
            received_[piece.entry].replyDone = Clock::now();
        // Erased last, because piece refers to the map's own element.
        pending_.erase(first);
    }
    return -1;
}

void PtyLogger::ExtractCommands(QByteArray& buffer, Clock::time_point lastByte)
{
    for (;;) {
        const qsizetype cr = buffer.indexOf('\r');
        if (cr < 0) return;
        // The first CR may be data here, so the whole buffer counts as one command once it ends in
        // CR and the line is quiet. Other commands are cut at each CR, and several from one read
        // share the same arrival time.
        if (isRawCommand(buffer)) {
            // Wait for quiet after the last byte: raw data may hold CR.
            if (Clock::now() - lastByte < RawCommandQuiet || !buffer.endsWith('\r')) return;
            const QByteArray command = buffer;
            buffer.clear();
            Answer(command, lastByte);
            continue;
        }
        const QByteArray command = buffer.left(cr + 1);
        buffer.remove(0, cr + 1);
        Answer(command, lastByte);
    }
}

void PtyLogger::ExtractBurst(QByteArray& buffer, Clock::time_point lastByte)
{
    const int quiet = burstQuietMs_;
    // A buffer with a CR, or a raw command, is left to ExtractCommands.
    if (quiet <= 0 || buffer.isEmpty() || buffer.contains('\r') || isRawCommand(buffer)) return;
    if (Clock::now() - lastByte < std::chrono::milliseconds(quiet)) return;
    const QByteArray burst = buffer;
    buffer.clear();
    Answer(burst, lastByte);
}

void PtyLogger::Run()
{
    QByteArray buffer;
    Clock::time_point lastByte = Clock::now();
    while (!stop_) {
        const int nextPieceMs = WriteDuePieces();
        int master;
        {
            std::lock_guard lock(mutex_);
            master = master_;
        }
        pollfd fds[2] = {{wakePipe_[0], POLLIN, 0}, {master, POLLIN, 0}};
        // A raw command waiting for its quiet is checked every millisecond, since no further byte
        // will wake poll. A waiting burst is checked at least every 5 ms for the same reason.
        int waitMs = isRawCommand(buffer) && buffer.endsWith('\r') ? 1 : 50;
        if (nextPieceMs >= 0) waitMs = qMin(waitMs, nextPieceMs);
        if (burstQuietMs_ > 0 && !buffer.isEmpty()) waitMs = qMin(waitMs, 5);
        const int n = ::poll(fds, master >= 0 ? 2 : 1, waitMs);
        if (stop_) return;
        if (n > 0 && master >= 0 && (fds[1].revents & POLLIN)) {
            char chunk[4096];
            const ssize_t got = ::read(master, chunk, sizeof chunk);
            if (got > 0) {
                lastByte = Clock::now();
                buffer.append(chunk, got);
            }
        }
        // Run on every pass, even without new bytes, because the quiet that ends a raw command or
        // a burst shows only as time passing.
        ExtractCommands(buffer, lastByte);
        ExtractBurst(buffer, lastByte);
    }
}
