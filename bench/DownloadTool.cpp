#include "DownloadTool.h"

#include "MessageBoxService.h"
#include "ModuleError.h"
#include "ktFileData.h"
#include "mscPort.h"

#include <QFileInfo>

#include <cmath>

namespace {

const QString ToolName = QStringLiteral("pq71_download");
// The retry question is answered Yes at most this often for one block.
constexpr int MostRetries = 3;
// A pseudo-terminal carries no baud rate: only the pacing takes time there.
constexpr double BaudRate = 57600.0;
constexpr double BitsPerByte = 10.0;  // start bit, 8 data bits, stop bit
constexpr int BlockCommandBytes = 13;  // "#RE", address, count, bank, CR

[[noreturn]] void fail(long number, const QString& description)
{
    throw ModuleError(number, ToolName, description);
}

// Answers the retry question: Yes up to MostRetries times for a block (counted again
// after each block read), else No. Shows each question on stderr.
class RetryAnswerer : public MessageBox::Service {
public:
    RetryAnswerer(bool retry, pq71Logger& logger) : retry_(retry)
    {
        previous_ = MessageBox::Install(this);
        blockRead_ = QObject::connect(&logger, &pq71Logger::ProgressUpDate, &logger, [this] { asked_ = 0; });
    }
    ~RetryAnswerer() override
    {
        QObject::disconnect(blockRead_);
        MessageBox::Install(previous_);
    }
    RetryAnswerer(const RetryAnswerer&) = delete;
    RetryAnswerer& operator=(const RetryAnswerer&) = delete;

    MessageBox::Answer Show(const MessageBox::Request& request) override
    {
        lastError_ = request.text.section(QStringLiteral("\r\n"), 0, 0);
        const bool yes = retry_ && asked_ < MostRetries;
        ++asked_;
        QTextStream(stderr) << request.caption << ": " << lastError_ << (yes ? " - retrying" : " - giving up")
                            << Qt::endl;
        return yes ? MessageBox::Answer::Yes : MessageBox::Answer::No;
    }

    // The error of the last question asked; "" when none was.
    const QString& LastError() const { return lastError_; }

private:
    bool retry_;
    int asked_ = 0;
    QString lastError_;
    MessageBox::Service* previous_ = nullptr;
    QMetaObject::Connection blockRead_;
};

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
    if (o.port.isEmpty() || o.out.isEmpty()) {
        error = QStringLiteral("--port and --out are needed");
    } else if (o.from.has_value() != o.to.has_value()) {
        error = QStringLiteral("--from and --to go together");
    } else if (o.from && *o.from > *o.to) {
        error = QStringLiteral("--from must not lie after --to");
    }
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
    CheckLogger(logger);

    // The records offered as the load dialog offers them: a rolled memory from its
    // oldest record still held.
    const qint64 offered = logger.RecordCount();
    const qint64 first = logger.Rolled() && logger.RecordMode() == 1
                             ? std::llround(logger.LastRecord()) - offered + 1
                             : 1;
    logger.setAbortLoad(false);
    logger.ReadConfigMain();  // the logger may have recorded meanwhile
    const Range range = MapRange(logger, first, offered);
    const double floorSeconds = logger.DownloadPacingSeconds(range.vStart, range.vStop, range.bRoll)
                                + WireSeconds(logger.PlanDownload(range.vStart, range.vStop, range.bRoll));

    pq71Logger::RecordTimes dtTime;
    pq71Logger::RecordValues sData;
    logger.LoadData(dtTime, sData, range.vStart, range.vStop, range.bRoll);
    if (logger.AbortLoad())
        fail(ErrorNumber::ObjectBase, answerer.LastError().isEmpty() ? QStringLiteral("Load aborted")
                                                                     : answerer.LastError());
    WriteDataFile(logger, dtTime, sData);

    const double seconds = logger.tmLoad();
    out << "records " << dtTime.size() << '\n'
        << "seconds " << QString::number(seconds, 'f', 3) << '\n'
        << "retries " << logger.eeFail() << '\n'
        << "floor_seconds " << QString::number(floorSeconds, 'f', 3) << '\n'
        << "ratio " << QString::number(floorSeconds > 0 ? seconds / floorSeconds : 0.0, 'f', 4) << Qt::endl;
}

void DownloadTool::OpenPort(mscPort& port) const
{
    port.setDevicePath(options_.port);
    port.setSettings(QStringLiteral("57600,n,8,1"));
    port.setPortOpen(true);
}

void DownloadTool::CheckLogger(pq71Logger& logger) const
{
    if (logger.GetVersion() == -1.0f)
        fail(ErrorNumber::OtherModel, QStringLiteral("This module is not PQ71 . Can't load data from this module ."));
    logger.ReadConfig();
    if (!logger.DataValid())
        fail(ErrorNumber::ObjectBase, QStringLiteral("This module is not available for normal-load data, you may "
                                                     "choose to recover data by use menu...\r\nLogger >> Recover Data"));
    if (logger.RecordCount() < 1) fail(ErrorNumber::NoRecordData, QStringLiteral("No record data ."));
}

DownloadTool::Range DownloadTool::MapRange(pq71Logger& logger, qint64 first, qint64 offered) const
{
    const qint64 s = options_.from.value_or(1);
    const qint64 e = options_.to.value_or(offered);
    const qint64 rc = logger.RecordCount();
    Range r{s, e, 0};
    if (logger.Rolled() && logger.RecordMode() == 1 && rc > 0) {
        // The ring window: dialog record s is logger record first + s - 1. While the
        // logger records, the oldest record is dropped by the next one unless that one
        // is due within two seconds.
        qint64 l = s + first - 1;
        if (logger.ReadRecordEnabled()) {
            const DateValue next = DateValues::AddSeconds(logger.StartTime(), logger.LastRecord() * logger.StoreTime());
            const bool dueNow = (next - logger.RTC()) * DateValues::SecondsPerDay <= 2.0;
            if (!(s == 1 && dueNow)) l = s + first;
        }
        r.vStart = l % rc == 0 ? rc : l % rc;
        r.vStop = r.vStart + (e - s);
    }
    if (logger.RecordMode() != 0 && logger.LastRecord() > rc) {
        r.bRoll = 1;
        if (r.vStop < r.vStart) r.vStop += rc;
    }
    return r;
}

void DownloadTool::WriteDataFile(const pq71Logger& logger, const pq71Logger::RecordTimes& dtTime,
                                 const pq71Logger::RecordValues& sData) const
{
    const QString& path = options_.out;
    if (QFileInfo::exists(path)) ktFileData().DeleteFile(path);
    ktFileData file;
    file.OpenNew(path);
    file.LoggerName = logger.Name();
    file.setStoreTime(qint32(logger.StoreTime()));
    file.setStartTime(dtTime.front());
    file.setStopTime(dtTime.back());
    file.setRecordCount(qint32(dtTime.size()));
    file.setAxisTop(ktFileData::AxisLeft, logger.ChMax(0));
    file.setAxisBottom(ktFileData::AxisLeft, logger.ChMin(0));
    file.setLineName(0, logger.ChName(0));
    file.LetData(dtTime, sData);
    file.SaveFile();
}

double DownloadTool::WireSeconds(const std::vector<RecordMemory::MemoryBlock>& blocks) const
{
    if (QFileInfo(options_.port).canonicalFilePath().startsWith(QStringLiteral("/dev/pts/"))) return 0.0;
    double bytes = 0;
    for (const RecordMemory::MemoryBlock& b : blocks) bytes += BlockCommandBytes + b.count + 2;  // + check byte, CR
    return bytes * BitsPerByte / BaudRate;
}
