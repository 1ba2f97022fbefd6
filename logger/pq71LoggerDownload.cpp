// The record download of the logger object: the block reads with their retries, the
// retry question, abort, progress, the first record's time and the decoding.
#include "pq71Logger.h"

#include "MessageBoxService.h"
#include "ModuleError.h"
#include "mdlMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <optional>

using namespace RecordMemory;

namespace {

// While the records are decoded, window events run at most this often.
constexpr qint64 DecodeEventsMs = 25;
// Far past any memory: a last record beyond it is refused without overflow.
constexpr qint64 LongestRange = qint64(1) << 40;

[[noreturn]] void fail(long number, const QString& description)
{
    throw ModuleError(number, LoggerTransport::SourceName, description);
}

void processEvents()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void processEventsAndWait(float seconds)
{
    processEvents();
    mdlMain::Delay(seconds);
}

// Yes reads the block again.
bool askRetryInABox(const QString& description)
{
    return MessageBox::Show(description + QStringLiteral("\r\n\r\nDo you want to retry ?"), MessageBox::Icon::Question,
                            MessageBox::Buttons::YesNo, QStringLiteral("Loading Error"), 1)
           == MessageBox::Answer::Yes;
}

// Sets tmLoad to the seconds spent, however the download ends.
class LoadClock {
public:
    explicit LoadClock(float& tmLoad) : tmLoad_(tmLoad) { clock_.start(); }
    ~LoadClock() { tmLoad_ = float(double(clock_.nsecsElapsed()) / 1e9); }
    LoadClock(const LoadClock&) = delete;
    LoadClock& operator=(const LoadClock&) = delete;

private:
    float& tmLoad_;
    QElapsedTimer clock_;
};

}  // namespace

// Keeps the waits around the block reads on one clock, started at each reply: every
// wait runs until its point after that reply, so the late wake-ups of the waits do not
// add up, and the line stays quiet at least as long as the waits together. The wait
// before a command ends on its point to a fraction of a millisecond: the timers wake
// in whole milliseconds, so the last of it runs window events until the point. (A
// delay factor other than 1 scales what is left of each wait.)
class pq71Logger::BlockPacer {
public:
    BlockPacer() { Restart(0.0); }
    // At a reply (or its failure), after the line has been quiet for `quiet` seconds.
    void Restart(double quiet)
    {
        clock_.start();
        due_ = -quiet;
    }
    // Window events run, then the wait until `seconds` more than the waits before it.
    void Wait(float seconds)
    {
        due_ += seconds;
        processEventsAndWait(float(Left()));
    }
    // The same, ending on its point: for the wait before a command.
    void WaitToThePoint(float seconds)
    {
        if (mdlMain::DelayFactor() != 1.0) return Wait(seconds);
        due_ += seconds;
        processEvents();
        for (double left = Left(); left > 0.0; left = Left()) {
            const double wholeMs = std::floor((left - FinalStretch) * 1000.0);
            if (wholeMs >= 1.0)
                mdlMain::Delay(float(wholeMs / 1000.0));
            else
                processEvents();
        }
    }

private:
    // The last part of a wait to a point, run without a timer.
    static constexpr double FinalStretch = 0.001;

    double Left() const { return due_ - double(clock_.nsecsElapsed()) / 1e9; }

    QElapsedTimer clock_;
    double due_ = 0.0;
};

std::vector<MemoryBlock> pq71Logger::PlanDownload(qint64 vStart, qint64 vStop, int bRoll) const
{
    const bool rolled = bRoll == 1;
    const int size = config_.recordSize;
    BlockPlan plan = PlanBlocks(memory_.bankStart, rolled ? memory_.maxPointer : memory_.nowPointer,
                                size * (qBound(-LongestRange, vStart, LongestRange) - 1),
                                size * qBound(-LongestRange, vStop, LongestRange), rolled);
    switch (plan.fault) {
    case RangeFault::None:
        break;
    case RangeFault::NotARange:
        fail(ErrorNumber::ObjectBase,
             QStringLiteral("The record range %1 to %2 is not valid .").arg(vStart).arg(vStop));
    case RangeFault::NoData:
        fail(ErrorNumber::NoRecordData, QStringLiteral("No record data ."));
    case RangeFault::PastData:
        fail(ErrorNumber::ObjectBase, QStringLiteral("The record range %1 to %2 runs past the %3 records "
                                                     "in the logger's memory .")
                                          .arg(vStart)
                                          .arg(vStop)
                                          .arg(plan.dataBytes / size));
    }
    return std::move(plan.blocks);
}

double pq71Logger::DownloadPacingSeconds(qint64 vStart, qint64 vStop, int bRoll) const
{
    const double perBlock = double(BeforeAttemptWait) + double(AfterReadWait) + double(AfterBlockWait);
    // The version query, the offset read, and the configuration block when it is due.
    const int commands = config_.blockRead ? 2 : 3;
    return double(PlanDownload(vStart, vStop, bRoll).size()) * perBlock + commands * double(CommandPace.before);
}

void pq71Logger::LoadData(RecordTimes& dtTime, RecordValues& sData, qint64 vStart, qint64 vStop, int bRoll)
{
    download_.eeFail = 0;
    download_.lineUnsettled = false;
    download_.slowestReplyMs = 0;
    LoadClock clock(download_.tmLoad);
    SetLoadStage(QString());
    const std::vector<MemoryBlock> blocks = PlanDownload(vStart, vStop, bRoll);
    GetVersion();
    RequireCalibration();

    emit PrepareProgress(NominalBlockCount(vStart, vStop, config_.recordSize));
    qsizetype total = 0;
    for (const MemoryBlock& block : blocks) total += block.count;
    QByteArray collected;
    collected.reserve(total);
    qint32 k = 1;
    BlockPacer pacer;
    for (const MemoryBlock& block : blocks) {
        if (download_.abortLoad) return;
        QByteArray bytes;
        if (!ReadBlockOrAbort(block, bytes, pacer)) return;
        emit ProgressUpDate(k++);
        pacer.Wait(AfterBlockWait);
        collected += bytes;
    }
    transport_.RequireStillOpen();
    if (download_.abortLoad) return;

    // The caller's arrays change only once the whole download has succeeded.
    RecordTimes times{FirstRecordTime(vStart)};
    RecordValues values;
    ConvertRecords(collected, times, values);
    dtTime = std::move(times);
    sData = std::move(values);
}

void pq71Logger::RequireCalibration()
{
    if (!config_.blockRead) ReadConfigBlock();
    RequireCountSpan(0);
}

bool pq71Logger::ReadBlockOrAbort(const MemoryBlock& block, QByteArray& bytes, BlockPacer& pacer)
{
    for (bool again = false;; again = true) {
        // A read after the retry question is a repeated read like the others.
        if (again) ++download_.eeFail;
        std::optional<QString> failure;
        try {
            bytes = ReadMemoryBlock(block.address, block.count, block.bank, pacer);
        } catch (const ModuleError& e) {
            failure = e.Description();
        }
        pacer.Wait(AfterReadWait);
        transport_.RequireStillOpen();
        if (download_.abortLoad) return false;
        if (!failure) return true;
        const bool retry = download_.retryQuestion ? download_.retryQuestion(*failure) : askRetryInABox(*failure);
        if (!retry) {
            download_.abortLoad = true;
            return false;
        }
    }
}

QByteArray pq71Logger::ReadMemoryBlock(long address, long count, int bank, BlockPacer& pacer)
{
    const QByteArray command = LoggerCodecs::ReadEepromCommand(address, count, bank) + '\r';
    bool answered = false;
    bool timedOut = false;
    for (int attempt = 0; attempt < BlockAttempts; ++attempt) {
        pacer.WaitToThePoint(BeforeAttemptWait);
        // No attempt can work on a lost port: the download ends with that error.
        transport_.RequireStillOpen();
        if (download_.lineUnsettled) SettleLine();
        if (attempt > 0) ++download_.eeFail;
        QByteArray reply;
        try {
            reply = transport_.Transact(command, true, true, count + 1, 0);
            answered = true;
            download_.slowestReplyMs = qMax(download_.slowestReplyMs, transport_.LastReplyMs());
        } catch (const ModuleError&) {
            transport_.RequireStillOpen();
            answered = false;
            timedOut = true;
            download_.lineUnsettled = true;
        }
        // The waits count from the reply's last byte.
        pacer.Restart(answered ? transport_.SecondsSinceLastPiece() : 0.0);
        // Exactly the count and the check byte: stray bytes would shift every record.
        if (answered && LoggerCodecs::IsMemoryReplyValid(reply, count)) {
            // The reply taken may have been an earlier attempt's: this one's may follow.
            if (timedOut) download_.lineUnsettled = true;
            return reply.chopped(1);
        }
    }
    fail(ErrorNumber::ObjectBase,
         answered ? QStringLiteral("Check sum (EEProm) error") : QStringLiteral("Recieve 'EEProm' error"));
}

void pq71Logger::SettleLine()
{
    // A reply is not known to be late before twice the timeout; then half as long again
    // as the slowest seen. Every late byte may show a slower reply: settle again.
    const auto grace = [this] {
        return qMax<qint64>(2 * transport_.Timeout, download_.slowestReplyMs * 3 / 2);
    };
    for (;;) {
        const qint64 late = transport_.DropUntilQuiet(grace());
        if (late < 0) break;
        download_.slowestReplyMs = qMax(download_.slowestReplyMs, late);
    }
    download_.lineUnsettled = false;
}

DateValue pq71Logger::FirstRecordTime(qint64 vStart) const
{
    // On a rolled memory, the record actually held at the first position read.
    const qint64 record = memory_.rolled
                              ? RecordNumberAt(vStart - 1, std::llround(LastRecord()), memory_.fullRecord)
                              : vStart - 1;
    Decoding timing;
    timing.firstTime = StartTime();
    timing.storeTime = config_.storeTime;
    DateValue first = RecordTime(timing, record);
    const int years = mdlMain::GetYearOffset(first);
    if (years != 0) first = DateValues::FromDateTime(DateValues::ToDateTime(first).addYears(years));
    return first;
}

void pq71Logger::ConvertRecords(const QByteArray& data, RecordTimes& dtTime, RecordValues& sData)
{
    SetLoadStage(QStringLiteral("Calculating"));
    emit PrepareProgress(qint32(data.size() / config_.recordSize - 1));
    const Channel& pi = config_.channels[0];
    Decoding d;
    d.recordSize = config_.recordSize;
    d.firstTime = dtTime.front();
    d.storeTime = config_.storeTime;
    d.scaleMax = pi.max;
    d.scaleMin = pi.min;
    d.count10Bar = config_.calCounts[0][0];
    d.count0Bar = config_.calCounts[0][1];
    d.offset = GetOffset(0);
    // The offset reads as 0 on any failure: a port lost by then must not pass for it.
    transport_.RequireStillOpen();

    QElapsedTimer sinceEvents;
    sinceEvents.start();
    DecodeAll(data, d, dtTime, sData, [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) emit ProgressUpDate(qint32(i));
        if (sinceEvents.elapsed() >= DecodeEventsMs) {
            processEvents();
            sinceEvents.restart();
        }
    });
}

void pq71Logger::SetLoadStage(const QString& stage)
{
    if (download_.loadStage == stage) return;
    download_.loadStage = stage;
    emit LoadStageChanged(stage);
}
