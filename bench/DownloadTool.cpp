/*
 * Turns a command line into options and carries out one download from them, with no window to ask
 * the user. Parse checks the words, then Run opens the port and hands it to the logger, which the
 * session drives through check, range, download and data file in that order. A RetryAnswerer
 * stands in for the person at the retry question and keeps the last error text, which Run uses
 * when the download fails. The closing figures set the measured time against a floor worked out
 * from pacing and line speed.
 */
#include "DownloadTool.h"

#include "DownloadSession.h"
#include "ModuleError.h"
#include "mscPort.h"

#include <QFileInfo>


namespace {

const QString ToolName = QStringLiteral("pq71_download");
// The retry question is answered Yes at most this often for one block.
constexpr int MostRetries = 3;
// A pseudo-terminal carries no baud rate: only the pacing takes time there.
constexpr double BitsPerByte = 10.0;  // start bit, 8 data bits, stop bit

[[noreturn]] void fail(long number, const QString& description)
{
    throw ModuleError(number, ToolName, description);
}

// Answers the retry question: Yes up to MostRetries times for a block (counted again
// after each block read), else No. Shows each question on stderr.
class RetryAnswerer {
public:
    RetryAnswerer(bool retry, pq71Logger& logger) : retry_(retry)
    {
        // The slot captures this, so the destructor has to cut the connection, and copying is
        // barred: a copy would hold the same connection while the slot still reset the first
        // object.
        blockRead_ = QObject::connect(&logger, &pq71Logger::ProgressUpDate, &logger, [this] { asked_ = 0; });
    }
    ~RetryAnswerer() { QObject::disconnect(blockRead_); }
    RetryAnswerer(const RetryAnswerer&) = delete;
    RetryAnswerer& operator=(const RetryAnswerer&) = delete;

    bool Ask(const QString& description)
    {
        lastError_ = description;
        // With MostRetries at 3, asked_ is 0, 1 and 2 for the first three questions, which get
        // Yes; the fourth finds 3 and gets No. A block read in between sets the count back to 0.
        // With retry off the first question already gets No.
        const bool yes = retry_ && asked_ < MostRetries;
        ++asked_;
        QTextStream(stderr) << "Loading Error: " << lastError_ << (yes ? " - retrying" : " - giving up") << Qt::endl;
        return yes;
    }

    // The error of the last question asked; "" when none was.
    const QString& LastError() const { return lastError_; }

private:
    bool retry_;
    int asked_ = 0;
    QString lastError_;
    QMetaObject::Connection blockRead_;
};

// Gives nothing for empty text, trailing characters, a number too big for 64 bits, or a value
// below 1, so "0" and "12x" are both refused.
std::optional<qint64> recordNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < 1) return std::nullopt;
    return n;
}

}  // namespace

QString DownloadTool::Usage()
{
    return QStringLiteral("usage: pq71_download --port DEVICE --out FILE.csv [--from N --to M] [--retry yes|no]");
}

std::optional<DownloadTool::Options> DownloadTool::Parse(const QStringList& arguments, QString& error)
{
    Options o;
    // Words are taken in pairs after the program name, so a name without a value ends the parse.
    // When an option is repeated, the later value replaces the earlier one.
    for (qsizetype i = 1; i < arguments.size(); i += 2) {
        const QString& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value").arg(name);
            return std::nullopt;
        }
        const QString& value = arguments[i + 1];
        if (name == u"--port") {
            o.port = value;
        } else if (name == u"--out") {
            o.out = value;
        } else if (name == u"--from" || name == u"--to") {
            const std::optional<qint64> n = recordNumber(value);
            if (!n) {
                error = QStringLiteral("%1 needs a record number from 1 on").arg(name);
                return std::nullopt;
            }
            (name == u"--from" ? o.from : o.to) = n;
        } else if (name == u"--retry" && (value == u"yes" || value == u"no")) {
            o.retry = value == u"yes";
        } else {
            error = QStringLiteral("unknown option %1 %2").arg(name, value);
            return std::nullopt;
        }
    }
    // The tests build on each other: once from and to are known to be both set or both missing,
    // the last one can read *o.to after checking from alone.
    if (o.port.isEmpty() || o.out.isEmpty()) {
        error = QStringLiteral("--port and --out are needed");
    } else if (o.from.has_value() != o.to.has_value()) {
        error = QStringLiteral("--from and --to go together");
    } else if (o.from && *o.from > *o.to) {
        error = QStringLiteral("--from must not lie after --to");
    }
    // The text in error decides the result, so the caller must pass in an empty string.
    if (!error.isEmpty()) return std::nullopt;
    return o;
}

DownloadTool::DownloadTool(Options options) : options_(std::move(options)) {}

void DownloadTool::Run(QTextStream& out)
{
    mscPort port;
    OpenPort(port);
    pq71Logger logger(&port);
    RetryAnswerer answerer(options_.retry, logger);
    // The session's callback holds answerer by reference, and answerer is connected to logger.
    // Declared in this order, they are destroyed in reverse, so nothing outlives what it refers
    // to.
    DownloadSession session(logger, [&answerer](const QString& error) { return answerer.Ask(error); });
    session.Check(DownloadSession::ConfigRead::Full);

    // Parse lets through both ends or neither, so the defaults apply together: record 1 up to the
    // number offered.
    const LoadRange::Positions range =
        session.PlanRange(options_.from.value_or(1), options_.to.value_or(session.Offered().Count()));
    const double floorSeconds = logger.DownloadPacingSeconds(range.vStart, range.vStop, range.bRoll)
                                + WireSeconds(logger.PlanDownload(range.vStart, range.vStop, range.bRoll));

    // An empty LastError means that no retry question was asked, so there is no error text to pass
    // on and a general one is used.
    if (!session.Download(range))
        fail(ErrorNumber::ObjectBase, answerer.LastError().isEmpty() ? QStringLiteral("Load aborted")
                                                                     : answerer.LastError());
    session.WriteFile(options_.out);

    const double seconds = logger.tmLoad();
    out << "records " << session.Times().size() << '\n'
        << "seconds " << QString::number(seconds, 'f', 3) << '\n'
        << "retries " << logger.eeFail() << '\n'
        << "floor_seconds " << QString::number(floorSeconds, 'f', 3) << '\n'
        << "ratio " << QString::number(floorSeconds > 0 ? seconds / floorSeconds : 0.0, 'f', 4) << Qt::endl;
}

void DownloadTool::OpenPort(mscPort& port) const
{
    port.setDevicePath(options_.port);
    port.setSettings(LoggerProtocol::DirectLineSettings);
    port.setPortOpen(true);
}

double DownloadTool::WireSeconds(const std::vector<RecordMemory::MemoryBlock>& blocks) const
{
    // The canonical path follows symbolic links, so a link to a pseudo-terminal is recognised too.
    if (QFileInfo(options_.port).canonicalFilePath().startsWith(QStringLiteral("/dev/pts/"))) return 0.0;
    double bytes = 0;
    for (const RecordMemory::MemoryBlock& b : blocks)
        bytes += RecordMemory::BlockCommandBytes + RecordMemory::BlockReplyBytes(b.count);
    // At 57600 baud and 10 bits a byte, 5760 bytes take one second.
    return bytes * BitsPerByte / LoggerProtocol::DirectBaud;
}
