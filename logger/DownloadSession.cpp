/*
 * Carries one download from checking the logger to writing the file, keeping the offered range and
 * the downloaded arrays between calls. Check fills the offer, PlanRange turns a user's range into
 * memory positions using freshly read logger state, Download fills the arrays and WriteFile stores
 * them, so the calls belong in that order. Failures leave as ModuleErrors, while an abort is
 * reported by Download's result.
 */
#include "DownloadSession.h"

#include "DataFileWriter.h"
#include "ModuleError.h"

#include <cmath>

namespace {

[[noreturn]] void fail(long number, const QString& description)
{
    throw ModuleError(number, LoggerTransport::SourceName, description);
}

// Puts a retry question on the logger for one download and takes it off again.
class RetryScope {
public:
    RetryScope(pq71Logger& logger, const pq71Logger::RetryQuestion& ask) : logger_(logger)
    {
        previous_ = logger.RetryAsker();
        // An empty question leaves the logger's own asker in place. The destructor restores the
        // previous one even when the download throws.
        if (ask) logger.setRetryAsker(ask);
    }
    ~RetryScope() { logger_.setRetryAsker(previous_); }
    RetryScope(const RetryScope&) = delete;
    RetryScope& operator=(const RetryScope&) = delete;

private:
    pq71Logger& logger_;
    pq71Logger::RetryQuestion previous_;
};

}  // namespace

DownloadSession::DownloadSession(pq71Logger& logger, RetryQuestion retry)
    : logger_(logger), retry_(std::move(retry))
{
}

void DownloadSession::Check(ConfigRead read)
{
    if (logger_.GetVersion() == -1.0f)
        fail(ErrorNumber::OtherModel, QStringLiteral("This module is not PQ71 . Can't load data from this module ."));
    if (read == ConfigRead::Full)
        logger_.ReadConfig();
    else if (read == ConfigRead::Main)
        logger_.ReadConfigMain();
    // Tested after the configuration read above, so that the answer rests on what was just read.
    if (!logger_.DataValid())
        fail(ErrorNumber::ObjectBase, QStringLiteral("This module is not available for normal-load data, you may "
                                                     "choose to recover data by use menu...\r\nLogger >> Recover Data"));
    if (logger_.RecordCount() < 1) fail(ErrorNumber::NoRecordData, QStringLiteral("No record data ."));
    // The offer does not depend on whether the logger is recording, so the ring questions are
    // skipped here.
    offered_ = DownloadRange::OfferedRecords(ReadState(false));
}

DownloadRange::LoggerState DownloadSession::ReadState(bool askRing)
{
    DownloadRange::LoggerState s;
    s.recordCount = logger_.RecordCount();
    s.lastRecord = std::llround(logger_.LastRecord());
    s.rolled = logger_.Rolled();
    s.recordMode = logger_.RecordMode();
    if (askRing && DownloadRange::UsesRingWindow(s) && s.recordCount > 0) {
        s.recording = logger_.ReadRecordEnabled();
        if (s.recording) {
            // The next record falls LastRecord store intervals after the start: with 10 records at
            // 60 seconds it is due 600 seconds after StartTime. If the clock stands at 599
            // seconds, 1 second remains and the record counts as due; a time already passed gives
            // a negative difference and counts too.
            const DateValue next = DateValues::AddSeconds(logger_.StartTime(), logger_.LastRecord() * logger_.StoreTime());
            s.nextRecordDue = (next - logger_.RTC()) * DateValues::SecondsPerDay <= DownloadRange::DueSeconds;
        }
    }
    return s;
}

DownloadRange::Positions DownloadSession::PlanRange(qint64 first, qint64 last)
{
    if (!DownloadRange::IsOffered(first, last, offered_))
        fail(ErrorNumber::ObjectBase, QStringLiteral("The record range %1 to %2 lies outside the records "
                                                     "offered, 1 to %3 .")
                                          .arg(first)
                                          .arg(last)
                                          .arg(offered_.Count()));
    // Clears an abort left from an earlier download. It happens here and not in Download, so an
    // abort raised between planning and downloading still takes effect.
    logger_.setAbortLoad(false);
    logger_.ReadConfigMain();
    const std::optional<DownloadRange::Positions> p = DownloadRange::Map(first, last, offered_, ReadState(true));
    // Map refuses only what IsOffered refused above.
    return p.value_or(DownloadRange::Positions{});
}

bool DownloadSession::Download(const DownloadRange::Positions& positions)
{
    // Returns before LoadData is called, so the arrays keep whatever an earlier download put
    // there.
    if (logger_.AbortLoad()) return false;
    RetryScope scope(logger_, retry_);
    logger_.LoadData(dtTime_, sData_, positions.vStart, positions.vStop, positions.bRoll);
    return !logger_.AbortLoad();
}

// Combines the arrays of the last Download with the logger's name, store time and channel 0 scale
// as they stand at this call.
void DownloadSession::WriteFile(const QString& path, bool recovery) const
{
    DataFileWriter::Facts facts;
    facts.recovery = recovery;
    facts.loggerName = logger_.Name();
    facts.storeTime = qint32(logger_.StoreTime());
    facts.scaleTop = logger_.ChMax(0);
    facts.scaleBottom = logger_.ChMin(0);
    facts.channelName = logger_.ChName(0);
    DataFileWriter::Write(path, facts, dtTime_, sData_);
}
