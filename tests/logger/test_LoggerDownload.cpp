// The record download against the modelled logger: the blocks on the wire, the rolled
// memory read round with its times, bad and silent blocks with the retry question,
// abort, the decoding, and the refusals before the first block.
#include "LoggerFixture.h"
#include "LoggerCodecs.h"
#include "MessageBoxResponder.h"
#include "mdlMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cmath>

using State = LoggerModel::State;

// Reaches the decoding of the logger object.
class pq71LoggerDownloadProbe {
public:
    static void ConvertRecords(pq71Logger& l, const QByteArray& data, pq71Logger::RecordTimes& dtTime,
                               pq71Logger::RecordValues& sData)
    {
        l.ConvertRecords(data, dtTime, sData);
    }
};

namespace {

constexpr qint64 Full = LoggerModel::FullRecords;

// A record's raw count is its number: with counts 100 / 0 and the scale 100 to 0, its
// value is that number too.
quint16 numbered(qint64 record)
{
    return quint16(record & 0xFFFF);
}

DateValue modelStart()
{
    return mdlMain::ParseDateTimeText(QStringLiteral("15/3/2008 12:00:00"));
}

// The time of a record number (from 0) at a store time.
DateValue timeOf(qint64 record, qint64 storeTime)
{
    return double(std::llround(modelStart() * 86400.0) + record * storeTime) / 86400.0;
}

class LoggerDownload : public LoggerFixture {
protected:
    void SetUp() override
    {
        LoggerFixture::SetUp();
        QObject::connect(&logger, &pq71Logger::PrepareProgress, &logger, [this](qint32 n) { prepared.push_back(n); });
        QObject::connect(&logger, &pq71Logger::ProgressUpDate, &logger, [this](qint32 k) { progress.push_back(k); });
        QObject::connect(&logger, &pq71Logger::LoadStageChanged, &logger,
                         [this](const QString& stage) { stages.push_back(stage); });
    }

    // The logger holds what `change` makes; the object has read it as Load Config does.
    void Connect(const std::function<void(State&)>& change, bool fullRead = true)
    {
        model.Change([&](State& s) {
            s.SetCalCounts(100, 0);
            s.SetScaleTexts("100.00", "0.0000");
            s.SetStoreTime(60);
            change(s);
        });
        if (fullRead)
            logger.ReadConfig();
        else
            logger.ReadConfigMain();
        pty.ClearLog();
    }

    void Load(qint64 vStart, qint64 vStop, int bRoll) { logger.LoadData(dtTime, sData, vStart, vStop, bRoll); }

    // The record-memory reads sent (the EEPROM lies below 1024 in bank 0).
    std::vector<QByteArray> BlockReads() const
    {
        std::vector<QByteArray> out;
        for (const QByteArray& c : Sent()) {
            if (!c.startsWith("#RE") || c.size() != 12) continue;
            if (c.at(11) != '0' || c.mid(3, 4).toInt(nullptr, 16) >= 1024) out.push_back(c);
        }
        return out;
    }

    // Every value is the number of its record, from `first` on.
    void ExpectNumberedFrom(qint64 first, qint64 storeTime = 60)
    {
        ASSERT_EQ(sData.size(), 1u);
        ASSERT_EQ(sData[0].size(), dtTime.size());
        for (size_t i = 0; i < dtTime.size(); ++i) {
            ASSERT_EQ(sData[0][i], float(numbered(first + qint64(i)))) << i;
            ASSERT_EQ(dtTime[i], timeOf(first + qint64(i), storeTime)) << i;
        }
    }

    MessageBoxResponder boxes;
    pq71Logger::RecordTimes dtTime;
    pq71Logger::RecordValues sData;
    std::vector<qint32> prepared;
    std::vector<qint32> progress;
    std::vector<QString> stages;
};

std::vector<QByteArray> blockCommands(std::initializer_list<std::array<int, 3>> blocks)
{
    std::vector<QByteArray> out;
    for (const auto& b : blocks) out.push_back(LoggerCodecs::ReadEepromCommand(b[1], b[2], b[0]));
    return out;
}

}  // namespace

TEST_F(LoggerDownload, TwoThousandRecordsOfBankZero)
{
    Connect([](State& s) { s.Record(2000, numbered); });
    ASSERT_EQ(logger.NowPointer(0), 5024);
    Load(1, 2000, 0);

    const std::vector<QByteArray> blocks =
        blockCommands({{0, 1024, 512}, {0, 1536, 512}, {0, 2048, 512}, {0, 2560, 512}, {0, 3072, 512},
                       {0, 3584, 512}, {0, 4096, 512}, {0, 4608, 416}});
    std::vector<QByteArray> expected{"#RV"};
    expected.insert(expected.end(), blocks.begin(), blocks.end());
    expected.push_back("#RE004D00020");  // the offset
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(blocks.back(), "#RE120001A00");

    ASSERT_EQ(dtTime.size(), 2000u);
    EXPECT_EQ(dtTime[0], logger.StartTime());
    ExpectNumberedFrom(0);
    EXPECT_EQ(logger.eeFail(), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(logger.AbortLoad());

    // The blocks announced and counted, then the records.
    EXPECT_EQ(prepared, (std::vector<qint32>{8, 1999}));
    ASSERT_EQ(progress.size(), 8u + 2000u);
    for (qint32 k = 0; k < 8; ++k) EXPECT_EQ(progress[size_t(k)], k + 1);
    for (qint32 i = 0; i < 2000; ++i) ASSERT_EQ(progress[size_t(8 + i)], i);
    EXPECT_EQ(stages, (std::vector<QString>{"Calculating"}));
    EXPECT_EQ(logger.LoadStage(), "Calculating");
}

TEST_F(LoggerDownload, ARangeAcrossTheMiddleOfABankIsTwoBlocks)
{
    Connect([](State& s) { s.Record(20000, numbered); });
    // Bytes 31644 to 31944 of the data: addresses 32668 to 32968 of bank 0.
    Load(15823, 15972, 0);
    EXPECT_EQ(BlockReads(), (std::vector<QByteArray>{"#RE7F9C00640", "#RE800000C80"}));
    ASSERT_EQ(dtTime.size(), 150u);
    ExpectNumberedFrom(15822);
}

// All bank ends at 65520, write position 1000 records, 131528 records written.
TEST_F(LoggerDownload, RolledMemoryIsReadRoundInTwoPasses)
{
    Connect([](State& s) { s.RollOver(131528, numbered); });
    ASSERT_TRUE(logger.Rolled());
    ASSERT_EQ(logger.RecordCount(), Full);
    ASSERT_DOUBLE_EQ(logger.LastRecord(), 131528.0);
    Load(1001, 131528, 1);

    const std::vector<QByteArray> reads = BlockReads();
    ASSERT_EQ(reads.size(), 511u);
    EXPECT_EQ(reads.front(), "#RE0BD002000");  // from byte 3024 of bank 0
    EXPECT_EQ(reads[506], "#REFE0001F03");     // the end of bank 3
    EXPECT_EQ(std::vector<QByteArray>(reads.end() - 4, reads.end()),
              blockCommands({{0, 1024, 512}, {0, 1536, 512}, {0, 2048, 512}, {0, 2560, 464}}));

    ASSERT_EQ(dtTime.size(), size_t(Full));
    // The first record read is record 131528 - 130528 = 1000, the oldest one held.
    EXPECT_EQ(dtTime[0], timeOf(1000, 60));
    ExpectNumberedFrom(1000);
}

namespace {

struct NewestLapCase {
    const char* name;
    qint64 vStart;
    qint64 vStop;
    qint64 firstRecord;  // the number of the record held at vStart - 1
};

void PrintTo(const NewestLapCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstRecordOfARolledMemory : public LoggerDownload, public ::testing::WithParamInterface<NewestLapCase> {};

}  // namespace

// Positions before the write position hold the newest lap.
TEST_P(FirstRecordOfARolledMemory, IsTheRecordHeldThere)
{
    const NewestLapCase& c = GetParam();
    Connect([](State& s) { s.RollOver(131528, numbered); });
    Load(c.vStart, c.vStop, 1);
    ASSERT_EQ(dtTime.size(), size_t(c.vStop - c.vStart + 1));
    EXPECT_EQ(dtTime[0], timeOf(c.firstRecord, 60));
    ExpectNumberedFrom(c.firstRecord);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FirstRecordOfARolledMemory,
                         ::testing::Values(NewestLapCase{"AtTheWritePosition", 1001, 1010, 1000},
                                           NewestLapCase{"AtTheLastPosition", 130528, 130528, 130527},
                                           NewestLapCase{"AtTheStartOfTheNewestLap", 1, 1000, 130528},
                                           NewestLapCase{"InsideTheNewestLap", 500, 800, 131027},
                                           NewestLapCase{"TheNewestRecord", 1000, 1000, 131527}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- bad blocks and the retry question ----

namespace {

enum class Attempt { Good, BadSum, Stray, Silent };

struct RetryCase {
    const char* name;
    std::vector<Attempt> attempts;  // the reads of the second block, in order
    std::vector<MessageBox::Answer> answers;
    std::vector<QString> questions;  // the error of each question asked
    int eeFail;
    bool aborted;
};

void PrintTo(const RetryCase& c, std::ostream* os)
{
    *os << c.name;
}

class BlockRetries : public LoggerDownload, public ::testing::WithParamInterface<RetryCase> {};

const QString CheckSum = QStringLiteral("Check sum (EEProm) error");
const QString NoReply = QStringLiteral("Recieve 'EEProm' error");
constexpr auto Yes = MessageBox::Answer::Yes;
constexpr auto No = MessageBox::Answer::No;
using enum Attempt;

}  // namespace

TEST_P(BlockRetries, RepeatTheBlockAndAskAfterThreeFailures)
{
    const RetryCase& c = GetParam();
    Connect([](State& s) { s.Record(2000, numbered); });
    const QByteArray second = "#RE060002000";
    for (size_t k = 0; k < c.attempts.size(); ++k) {
        switch (c.attempts[k]) {
        case Good: continue;
        case BadSum: model.BadSum(second, 1); break;
        // The stray bytes keep the sum: only the length shows them.
        case Stray: model.StrayBytes(second, QByteArray(2, '\0'), 1); break;
        case Silent: model.Silence(second, 1); break;
        }
        model.Skip(int(k));
    }
    for (MessageBox::Answer a : c.answers) boxes.Queue(a);
    dtTime = {42.0};
    sData = {{7.0f}};
    Load(1, 2000, 0);

    ASSERT_EQ(boxes.Boxes().size(), c.questions.size());
    for (size_t q = 0; q < c.questions.size(); ++q) {
        const MessageBox::Request& box = boxes.Boxes()[q];
        EXPECT_EQ(box.text, c.questions[q] + "\r\n\r\nDo you want to retry ?");
        EXPECT_EQ(box.caption, "Loading Error");
        EXPECT_EQ(box.icon, MessageBox::Icon::Question);
        EXPECT_EQ(box.buttons, MessageBox::Buttons::YesNo);
        EXPECT_EQ(box.defaultButton, 1);
    }
    EXPECT_EQ(SentCount(second), int(c.attempts.size()));
    EXPECT_EQ(logger.eeFail(), c.eeFail);
    EXPECT_EQ(logger.AbortLoad(), c.aborted);
    if (c.aborted) {
        // Nothing after the failed block; the arrays are as they were.
        EXPECT_EQ(Sent().back(), second);
        EXPECT_EQ(dtTime, (pq71Logger::RecordTimes{42.0}));
        EXPECT_EQ(sData, (pq71Logger::RecordValues{{7.0f}}));
        EXPECT_EQ(progress, (std::vector<qint32>{1}));
    } else {
        EXPECT_EQ(BlockReads().size(), 8u + c.attempts.size() - 1);
        ASSERT_EQ(dtTime.size(), 2000u);
        ExpectNumberedFrom(0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Attempts, BlockRetries,
    ::testing::Values(RetryCase{"BadSumTwiceThenGood", {BadSum, BadSum, Good}, {}, {}, 2, false},
                      RetryCase{"SilentThenBadSumThenGood", {Silent, BadSum, Good}, {}, {}, 2, false},
                      RetryCase{"StrayBytesThenGood", {Stray, Good}, {}, {}, 1, false},
                      RetryCase{"ThreeBadSumsAnsweredNo", {BadSum, BadSum, BadSum}, {No}, {CheckSum}, 2, true},
                      // The read after Yes is a repeated read like the others.
                      RetryCase{"ThreeBadSumsAnsweredYes", {BadSum, BadSum, BadSum, Good}, {Yes}, {CheckSum}, 3,
                                false},
                      RetryCase{"LastAttemptSilent", {BadSum, BadSum, Silent}, {No}, {NoReply}, 2, true},
                      RetryCase{"StrayBytesThreeTimes", {Stray, Stray, Stray}, {No}, {CheckSum}, 2, true},
                      RetryCase{"TwoQuestionsThenGood",
                                {BadSum, BadSum, BadSum, Silent, Silent, Silent, Good},
                                {Yes, Yes},
                                {CheckSum, NoReply},
                                6,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a late reply ----

// Every block's reply takes 40 ms; block 2's comes 150 ms late (past the 100 ms
// timeout) on its first attempts. A late reply carries no address: it must not be
// taken for a later attempt's or the next block's.
TEST_F(LoggerDownload, ALateReplyIsNotTakenForTheNextBlock)
{
    for (int lateAttempts : {1, 2}) {
        SCOPED_TRACE(lateAttempts);
        model.ClearFaults();
        Connect([](State& s) { s.Record(2000, numbered); });
        const auto delayed = [](int ms) {
            return [ms](const QByteArray&, const QByteArray& reply) { return PtyLogger::Reply{{reply, ms}}; };
        };
        model.Distort("#RE060002000", delayed(150), lateAttempts);
        model.Distort("#RE", delayed(40));
        Load(1, 2000, 0);

        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(SentCount("#RE060002000"), lateAttempts + 1);
        EXPECT_EQ(logger.eeFail(), lateAttempts);
        ASSERT_EQ(dtTime.size(), 2000u);
        ExpectNumberedFrom(0);
    }
}

// A retry question given to the logger object is asked in place of the message box.
TEST_F(LoggerDownload, TheRetryQuestionGoesToTheAskerGiven)
{
    Connect([](State& s) { s.Record(2000, numbered); });
    model.BadSum("#RE060002000", 3);
    std::vector<QString> asked;
    logger.setRetryAsker([&](const QString& error) {
        asked.push_back(error);
        return true;
    });
    Load(1, 2000, 0);
    EXPECT_EQ(asked, (std::vector<QString>{CheckSum}));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(logger.AbortLoad());
    ExpectNumberedFrom(0);
}

// ---- pacing ----

TEST_F(LoggerDownload, WaitsAroundTheBlocks)
{
    Connect([](State& s) { s.Record(600, numbered); });
    mdlMain::SetDelayFactor(1.0);
    const std::vector<QByteArray> order{"#RV", "#RE040002000", "#RE060002000", "#RE060002000", "#RE080000B00",
                                        "#RE004D00020"};
    // From each reply to the next command: 0.08 before an attempt, 0.005 after it and
    // 0.005 after an accepted block; the offset read keeps its own 0.08.
    const double gaps[] = {0.08, 0.09, 0.08, 0.09, 0.09};
    PacedWaits::UntilInTime([&](PacedWaits& waits) {
        pty.ClearLog();
        dtTime = {};
        sData = {};
        model.BadSum("#RE060002000", 1);
        const auto called = PtyLogger::Clock::now();
        Load(1, 600, 0);
        const std::vector<PtyLogger::Received> r = pty.ReceivedCommands();

        ASSERT_EQ(Sent(), order);
        waits.Check(PacedWaits::SecondsOf(r[0].at - called), 0.08, "before #RV");
        for (size_t i = 0; i + 1 < r.size(); ++i)
            waits.Check(PacedWaits::SecondsOf(r[i + 1].at - r[i].replyDone), gaps[i],
                        "before " + order[i + 1].toStdString() + " #" + std::to_string(i + 1));
        EXPECT_EQ(logger.eeFail(), 1);
        ASSERT_EQ(dtTime.size(), 600u);
    });
}

// ---- abort ----

TEST_F(LoggerDownload, AbortDuringABlockFinishesThatBlockOnly)
{
    Connect([](State& s) { s.Record(2000, numbered); });
    // The third block's reply comes late; Abort is pressed while it is awaited.
    const QByteArray third = "#RE080002000";
    model.Distort(third, [](const QByteArray&, const QByteArray& reply) { return PtyLogger::Reply{{reply, 150}}; });
    logger.setTimeout(1000);
    QObject::connect(&logger, &pq71Logger::ProgressUpDate, &logger, [this](qint32 k) {
        if (k == 2) QTimer::singleShot(50, &logger, [this] { logger.setAbortLoad(true); });
    });
    dtTime = {42.0};
    QElapsedTimer spent;
    spent.start();
    Load(1, 2000, 0);
    const double seconds = spent.nsecsElapsed() / 1e9;

    EXPECT_TRUE(logger.AbortLoad());
    EXPECT_EQ(BlockReads().size(), 3u);
    EXPECT_EQ(Sent().back(), third);
    EXPECT_EQ(progress, (std::vector<qint32>{1, 2}));
    EXPECT_EQ(prepared, (std::vector<qint32>{8}));
    EXPECT_EQ(dtTime, (pq71Logger::RecordTimes{42.0}));
    EXPECT_TRUE(boxes.Boxes().empty());
    // The load time is the time spent until the abort, not a clock reading.
    EXPECT_GE(logger.tmLoad(), 0.15);
    EXPECT_LE(logger.tmLoad(), seconds + 0.001);
    EXPECT_GE(logger.tmLoad(), seconds - 0.05);
}

TEST_F(LoggerDownload, LoadTimeIsTheDurationOfTheDownload)
{
    Connect([](State& s) { s.Record(10, numbered); });
    QElapsedTimer spent;
    spent.start();
    Load(1, 10, 0);
    const double seconds = spent.nsecsElapsed() / 1e9;
    EXPECT_GT(logger.tmLoad(), 0.0f);
    EXPECT_LE(logger.tmLoad(), seconds + 0.001);
}

// ---- a port lost during the download ----

namespace {

struct LostPortCase {
    const char* name;
    qint32 afterBlock;    // the port goes after this block was read
    bool duringNextBlock;  // while the next block's reply is awaited (else before its command)
};

void PrintTo(const LostPortCase& c, std::ostream* os)
{
    *os << c.name;
}

class LostPort : public LoggerDownload, public ::testing::WithParamInterface<LostPortCase> {};

}  // namespace

TEST_P(LostPort, EndsTheDownloadAtOnceWithThePortLostError)
{
    const LostPortCase& c = GetParam();
    Connect([](State& s) { s.Record(2000, numbered); });
    logger.setTimeout(400);
    if (c.duringNextBlock) {
        model.Silence("#RE");
        model.Skip(c.afterBlock);
    }
    QObject::connect(&logger, &pq71Logger::ProgressUpDate, &logger, [&](qint32 k) {
        if (k != c.afterBlock) return;
        if (c.duringNextBlock)
            QTimer::singleShot(30, &logger, [this] { pty.Hangup(); });
        else
            pty.Hangup();
    });
    // Should a retry question come, No ends the download at once.
    boxes.Queue(MessageBox::Answer::No);
    dtTime = {42.0};
    QElapsedTimer spent;
    spent.start();
    const auto error = ErrorOf([&] { Load(1, 2000, 0); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), ErrorNumber::NoResponse);
    EXPECT_EQ(error->Source(), "pq71Logger");
    EXPECT_EQ(error->Description(), "The serial port was closed while waiting for the logger");
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(dtTime, (pq71Logger::RecordTimes{42.0}));
    EXPECT_EQ(progress.back(), c.afterBlock);
    EXPECT_EQ(BlockReads().size(), size_t(c.afterBlock) + (c.duringNextBlock ? 1 : 0));
    // Noticed at once, not after the attempts' timeouts.
    EXPECT_LT(spent.elapsed(), 600);
}

INSTANTIATE_TEST_SUITE_P(Moments, LostPort,
                         ::testing::Values(LostPortCase{"BetweenTwoBlocks", 2, false},
                                           LostPortCase{"WhileABlockIsAwaited", 2, true},
                                           LostPortCase{"AfterTheLastBlock", 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- decoding ----

namespace {

struct CountCase {
    const char* name;
    QByteArray maxText;
    QByteArray minText;
    double offset;
    float atZeroBar;
    float atTenBar;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodingAtTheCounts : public LoggerDownload, public ::testing::WithParamInterface<CountCase> {};

}  // namespace

TEST_P(DecodingAtTheCounts, GivesTheScaleEndsPlusTheOffset)
{
    const CountCase& c = GetParam();
    Connect([&](State& s) {
        s.SetCalCounts(0x0E66, 0x0199);
        s.SetScaleTexts(c.maxText, c.minText);
        s.SetOffsetWord(LoggerCodecs::EncodeOffsetWord(c.offset));
        s.Record(3, [](qint64 r) { return quint16(r == 0 ? 0x0199 : r == 1 ? 0x0E66 : 0x07FF); });
    });
    Load(1, 3, 0);
    ASSERT_EQ(sData.size(), 1u);
    ASSERT_EQ(sData[0].size(), 3u);
    EXPECT_EQ(sData[0][0], c.atZeroBar);
    EXPECT_EQ(sData[0][1], c.atTenBar);
}

INSTANTIATE_TEST_SUITE_P(Scales, DecodingAtTheCounts,
                         ::testing::Values(CountCase{"DefaultScale", "10.000", "0.0000", 0.0, 0.0f, 10.0f},
                                           CountCase{"WithOffset", "10.000", "0.0000", 0.25, 0.25f, 10.25f},
                                           CountCase{"NegativeMinimum", "7.5000", "2-5000", -1.5, -4.0f, 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoggerDownload, FullMemoryRecoveryWithSixHourStoreTime)
{
    Connect([](State& s) {
        s.Record(Full, numbered);
        s.SetStoreTime(21600);
    });
    logger.ExpandPointer();
    ASSERT_EQ(logger.RecordCount(), Full);
    Load(1, Full, 0);
    EXPECT_EQ(BlockReads().size(), 510u);
    ASSERT_EQ(dtTime.size(), size_t(Full));
    // 130527 x 21600 seconds is past 2^31.
    EXPECT_EQ(dtTime.back(), timeOf(Full - 1, 21600));
    ExpectNumberedFrom(0, 21600);
}

// A window event runs every few tens of milliseconds while the records are decoded,
// not after every record, and no record waits.
TEST_F(LoggerDownload, DecodingLetsEventsRunNowAndThen)
{
    Connect([](State& s) { s.Record(0, numbered); });
    mdlMain::SetDelayFactor(1.0);
    QByteArray data;
    for (qint64 r = 0; r < Full; ++r) data.append(char(r >> 8 & 0xFF)).append(char(r & 0xFF));
    dtTime = {modelStart()};

    QTimer idle;
    idle.setInterval(0);
    int ticks = 0;
    bool decoding = false;
    QElapsedTimer sinceFirst;
    QObject::connect(&idle, &QTimer::timeout, &logger, [&] { ticks += decoding ? 1 : 0; });
    QObject::connect(&logger, &pq71Logger::ProgressUpDate, &logger, [&](qint32 i) {
        if (i != 0 || decoding) return;
        decoding = true;
        sinceFirst.start();
    });
    idle.start();
    pq71LoggerDownloadProbe::ConvertRecords(logger, data, dtTime, sData);
    const qint64 ms = sinceFirst.elapsed();
    idle.stop();

    ASSERT_EQ(dtTime.size(), size_t(Full));
    EXPECT_LE(ticks, ms / 20 + 2) << ms << " ms";
    if (ms >= 100) {
        EXPECT_GE(ticks, 1);
    }
}

// ---- the calibration counts ----

TEST_F(LoggerDownload, ReadsTheConfigurationBlockOnceALink)
{
    Connect([](State& s) { s.Record(10, numbered); }, false);
    ASSERT_EQ(logger.MaxDigitAi(0), 0);  // nothing read yet
    Load(1, 10, 0);
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RV", "#RE0020002F0", "#RE040000140", "#RE004D00020"}));
    EXPECT_EQ(logger.MaxDigitAi(0), 100);
    ExpectNumberedFrom(0);

    pty.ClearLog();
    Load(1, 10, 0);
    EXPECT_EQ(SentCount("#RE0020002F0"), 0);

    // Another link may lead to another logger.
    port.setPortOpen(false);
    port.setPortOpen(true);
    pty.ClearLog();
    Load(1, 10, 0);
    EXPECT_EQ(SentCount("#RE0020002F0"), 1);
}

TEST_F(LoggerDownload, EqualCountsFailBeforeTheFirstBlock)
{
    Connect(
        [](State& s) {
            s.Record(10, numbered);
            s.SetCalCounts(0x0800, 0x0800);
        },
        false);
    dtTime = {42.0};
    const auto error = ErrorOf([&] { Load(1, 10, 0); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), ErrorNumber::ObjectBase);
    EXPECT_EQ(error->Source(), "pq71Logger");
    EXPECT_EQ(error->Description(), "The logger's calibration counts are equal");
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RV", "#RE0020002F0"}));
    EXPECT_TRUE(prepared.empty());
    EXPECT_EQ(dtTime, (pq71Logger::RecordTimes{42.0}));
}

// ---- ranges that do not lie in the data ----

namespace {

struct RangeCase {
    const char* name;
    std::function<void(State&)> memory;
    qint64 vStart;
    qint64 vStop;
    int bRoll;
    long number;
    QString description;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedRanges : public LoggerDownload, public ::testing::WithParamInterface<RangeCase> {};

const auto twoThousand = [](State& s) { s.Record(2000, numbered); };
const auto rolled = [](State& s) { s.RollOver(131528, numbered); };

}  // namespace

TEST_P(RefusedRanges, FailBeforeAnythingIsSent)
{
    const RangeCase& c = GetParam();
    Connect(c.memory);
    dtTime = {42.0};
    const auto error = ErrorOf([&] { Load(c.vStart, c.vStop, c.bRoll); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), c.number);
    EXPECT_EQ(error->Description(), c.description);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(prepared.empty());
    EXPECT_EQ(dtTime, (pq71Logger::RecordTimes{42.0}));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RefusedRanges,
    ::testing::Values(
        RangeCase{"EveryBankEmpty", [](State& s) { s.Record(0, numbered); }, 1, 1, 0, ErrorNumber::NoRecordData,
                  "No record data ."},
        // Full Stop: no max pointers were read, so a rolled read has no data at all.
        RangeCase{"RolledReadOfAMemoryThatNeverRolled", twoThousand, 1, 10, 1, ErrorNumber::NoRecordData,
                  "No record data ."},
        RangeCase{"PastTheData", twoThousand, 1, 2001, 0, ErrorNumber::ObjectBase,
                  "The record range 1 to 2001 runs past the 2000 records in the logger's memory ."},
        RangeCase{"WholeRangeBeyondTheData", twoThousand, 2001, 2001, 0, ErrorNumber::ObjectBase,
                  "The record range 2001 to 2001 runs past the 2000 records in the logger's memory ."},
        RangeCase{"RolledRangeLongerThanTheMemory", rolled, 1001, 131529, 1, ErrorNumber::ObjectBase,
                  "The record range 1001 to 131529 runs past the 130528 records in the logger's memory ."},
        RangeCase{"RolledRangeStartingPastTheData", rolled, 130529, 130530, 1, ErrorNumber::ObjectBase,
                  "The record range 130529 to 130530 runs past the 130528 records in the logger's memory ."},
        RangeCase{"FirstRecordZero", twoThousand, 0, 10, 0, ErrorNumber::ObjectBase,
                  "The record range 0 to 10 is not valid ."},
        RangeCase{"LastBeforeFirst", twoThousand, 10, 9, 0, ErrorNumber::ObjectBase,
                  "The record range 10 to 9 is not valid ."}),
    [](const auto& info) { return std::string(info.param.name); });
