// The configuration read and write: the main read's commands and state, the memory
// pointers with DataValid and Rolled, the store time, WriteConfig with its divisor
// search and chunks, the record count poll and the recovery's expanded pointers.
#include "LoggerFixture.h"
#include "mdlMain.h"

#include <cmath>

using State = LoggerModel::State;

namespace {

// Expected times go through the application's parser, so they are DateValue doubles like those the
// logger object returns. The texts have the day first: 15/3/2008 is 15 March.
DateValue at(const char* text)
{
    return mdlMain::ParseDateTimeText(QString::fromLatin1(text));
}

class LoggerConfig : public LoggerFixture {};

}  // namespace

TEST_F(LoggerConfig, MainReadOfACalibratedLogger)
{
    // The expectations below follow from these words. Bank 0's data starts at 1024, so write
    // position 0x0C00 (3072) means 2048 bytes, or 1024 records of two bytes. Store word 59 means
    // 59 + 1 = 60 seconds at a sampling rate of 1.
    model.Change([](State& s) {
        s.batteryCount = 0x0800;
        s.recordMode = 1;
        s.nowPointer = {0x0C00, 0, 0, 0};
        s.storeWord = 59;
    });
    logger.ReadConfigMain();
    // The whole list is compared, so an extra, missing or reordered command fails the test. An
    // "#RE" command holds four hex digits of address, four of length and one for the bank:
    // "#RE001B00040" reads 4 bytes at 0x001B of bank 0.
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RV", "#RE001B00040", "#RE030000060", "#RA0", "#RB", "#RL", "#RI",
                                               "#RT", "#RK", "#RS"}));
    EXPECT_TRUE(logger.Calibrated());
    EXPECT_FLOAT_EQ(logger.ModuleVersion(), 1.2f);
    EXPECT_DOUBLE_EQ(logger.StartTime(), at("15/3/2008 12:00:00"));
    EXPECT_FLOAT_EQ(logger.PercentBatt(), 2048.0f / 4095.0f);
    EXPECT_EQ(logger.RecordMode(), 1);
    EXPECT_EQ(logger.RecordChannel(), 1);
    EXPECT_EQ(logger.RecordSize(), 2);
    // Bank 0 holds 65520 - 1024 = 64496 bytes and the other three 65520 each: 261056 bytes, two
    // per record.
    EXPECT_EQ(logger.FullRecord(), 130528);
    EXPECT_EQ(logger.RecordCount(), 1024);
    EXPECT_DOUBLE_EQ(logger.LastRecord(), 1024.0);  // "#RL" said 0: the pointers' count
    EXPECT_TRUE(logger.DataValid());
    EXPECT_FALSE(logger.Rolled());
    EXPECT_EQ(logger.StoreTime(), 60);
    EXPECT_EQ(logger.SamplingRate(), 1);
    EXPECT_FALSE(logger.AverageEnabled());
}

TEST_F(LoggerConfig, FirmwareBelowOneHasOneBank)
{
    model.Change([](State& s) { s.version = "PQ71 Version 0.9"; });
    logger.ReadConfigMain();
    // One bank gives 64496 / 2 records.
    EXPECT_EQ(logger.FullRecord(), 32248);
}

TEST_F(LoggerConfig, ALoggerWithoutTheSignatureForgetsTheLoggerReadBefore)
{
    // The first logger must leave every flag and count set, or the zeros expected after the second
    // read would prove nothing. Its count of 40000 lies far above the 1024 records its pointers
    // show, which makes the memory a rolled one.
    model.Change([](State& s) {
        s.recordMode = 1;
        s.recordCount = 40000;
        s.nowPointer = {0x0C00, 0, 0, 0};
        s.maxPointer = {0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0};
    });
    logger.ReadConfigMain();
    ASSERT_TRUE(logger.DataValid());
    ASSERT_TRUE(logger.Rolled());
    ASSERT_GT(logger.RecordCount(), 0);

    model.Change([](State& s) { s = LoggerModel::Blank(); });
    pty.ClearLog();
    logger.ReadConfigMain();
    // The read ends after the signature bytes, so no later reply can overwrite the old state: the
    // object has to reset it by itself.
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RV", "#RE001B00040"}));
    EXPECT_FALSE(logger.Calibrated());
    EXPECT_FALSE(logger.DataValid());
    EXPECT_FALSE(logger.Rolled());
    EXPECT_EQ(logger.RecordCount(), 0);
    EXPECT_DOUBLE_EQ(logger.LastRecord(), 0.0);
    EXPECT_EQ(logger.RecordedBytes(), 0);
    for (int b = 0; b < 4; ++b) {
        // An empty bank has its write position at its own start, which is 1024 for bank 0, not 0.
        EXPECT_EQ(logger.NowPointer(b), logger.BankStart(b));
        EXPECT_EQ(logger.MaxPointer(b), 0);
    }
    EXPECT_DOUBLE_EQ(logger.StartTime(), at("1/1/2000"));
    // The configuration of the object is not the logger's: it stays.
    EXPECT_EQ(logger.RecordMode(), 1);
}

TEST_F(LoggerConfig, FullReadTakesTheBlockEvenWithoutTheSignature)
{
    // The text lies at EEPROM address 32, which is the 0x0020 in the third command below.
    // ReadConfig asks for that block although the signature check failed, and Calibrated still
    // stays false.
    model.Change([](State& s) {
        s = LoggerModel::Blank();
        s.SetEeprom(32, "0Logger 2    Pi1         10.0000.00000E660199");
    });
    logger.ReadConfig();
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RV", "#RE001B00040", "#RE0020002F0"}));
    EXPECT_FALSE(logger.Calibrated());
    EXPECT_EQ(logger.Name(), "Logger 2");
}

// ---- pointers, DataValid and Rolled ----

namespace {

// One set of replies and what ReadConfigMain must make of it. The defaults describe a memory that
// has not rolled and whose pointers are taken as sent, so a row names only what differs.
struct PointerCase {
    const char* name;
    // The write position of each bank as the logger sends it. Empty is 0x0400 for bank 0 and 0 for
    // the others.
    std::array<quint32, 4> now;
    bool dataValid;
    qint32 recordedBytes;
    // Further changes to the model, applied after the pointers are set; left empty when there are
    // none.
    std::function<void(State&)> more = {};
    bool rolled = false;
    double lastRecord = -1;  // -1: the pointers' count
    std::array<qint32, 4> nowRead = {-1, -1, -1, -1};  // -1: as sent
};

std::vector<PointerCase> pointerCases()
{
    // Only the pointer is captured. That holds because the callers pass string literals, which
    // outlive the returned cases.
    const auto clock = [](const char* text) { return [text](State& s) { s.clock = text; }; };
    // A memory that wrapped: more records counted than the write position shows, and each bank
    // filled to 65520. The bytes then come from the max pointers: 64496 + 3 x 65520 = 261056.
    const auto rollOver = [](State& s) {
        s.recordMode = 1;
        s.recordCount = 40000;
        s.maxPointer = {0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0};
    };
    // DataValid and the byte count are separate results: a part-filled bank 0 with 512 bytes in
    // bank 1 is not valid, yet counts 2048 + 512. Positions outside a bank are moved to its
    // nearest end: 0x0200 becomes 1024 in bank 0, and 0xFFFF becomes 65520. The lambdas built on
    // rollOver capture by copy, since rollOver is a local that is gone when the cases run.
    return {
        {"OneBankPart", {0x0C00, 0, 0, 0}, true, 2048},
        {"Empty", {0x0400, 0, 0, 0}, true, 0},
        {"OddPointer", {0x0C01, 0, 0, 0}, false, 2049},
        {"ClockNeverSet", {0x0C00, 0, 0, 0}, false, 2048, clock("000000010100")},
        {"ImpossibleClock", {0x0C00, 0, 0, 0}, false, 2048, clock("000000310208")},
        {"DataBehindAPartBank", {0x0C00, 0x0200, 0, 0}, false, 2048 + 512},
        {"FullBankThenData", {0xFFF0, 0x0200, 0, 0}, true, 64496 + 512},
        {"AllFull", {0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0}, true, 261056},
        {"BelowTheBankStart", {0x0200, 0, 0, 0}, false, 0, {}, false, -1, {1024, 0, 0, 0}},
        {"PastTheBankEnd", {0xFFFF, 0xFFF8, 0, 0}, false, 64496 + 65520, {}, false, -1, {65520, 65520, 0, 0}},
        {"RolledOver", {0x0C00, 0, 0, 0}, true, 261056, rollOver, true, 40000},
        {"RolledOverWithoutAClock", {0x0C00, 0, 0, 0}, false, 2048,
         [=](State& s) {
             rollOver(s);
             s.clock = "000000010100";
         },
         false, 40000},
        {"FullStopIsNeverRolled", {0x0C00, 0, 0, 0}, true, 2048,
         [=](State& s) {
             // rollOver sets the mode to 1, so the mode of this case has to be set after it.
             rollOver(s);
             s.recordMode = 0;
         },
         false, 40000},
        {"DamagedMaxPointers", {0x0C00, 0, 0, 0}, false, 3 * 65520,
         [=](State& s) {
             // The damaged ends must replace those rollOver sets. Bank 0's 0x0200 lies below its
             // start and counts as 0 bytes, 0xFFFF is cut to 65520, and so three full banks
             // remain.
             rollOver(s);
             s.maxPointer = {0x0200, 0xFFF0, 0xFFFF, 0xFFF0};
         },
         true, 40000},
    };
}

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const PointerCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture is already a GoogleTest test class, so only the parameter interface is added.
class Pointers : public LoggerFixture, public ::testing::WithParamInterface<PointerCase> {};

}  // namespace

TEST_P(Pointers, GiveTheCountsAndTheFlags)
{
    const PointerCase& c = GetParam();
    model.Change([&](State& s) {
        s.nowPointer = c.now;
        // Calling an empty std::function would throw, hence the test.
        if (c.more) c.more(s);
    });
    logger.ReadConfigMain();
    EXPECT_EQ(logger.DataValid(), c.dataValid);
    EXPECT_EQ(logger.Rolled(), c.rolled);
    EXPECT_EQ(logger.RecordedBytes(), c.recordedBytes);
    // Position 0x0200 in bank 0 would give 512 - 1024 = -512 bytes if it were used as sent.
    EXPECT_GE(logger.RecordedBytes(), 0);
    // nearbyint rounds a half to the even number in the default rounding mode, so 2049 bytes give
    // 1024 records, while LastRecord below keeps 1024.5.
    EXPECT_EQ(logger.RecordCount(), long(std::nearbyint(c.recordedBytes / 2.0)));
    EXPECT_DOUBLE_EQ(logger.LastRecord(), c.lastRecord < 0 ? c.recordedBytes / 2.0 : c.lastRecord);
    // The max pointers are asked for only when the memory counts as rolled.
    EXPECT_EQ(SentCount("#RM"), c.rolled ? 1 : 0);
    for (int b = 0; b < 4; ++b) {
        const qint32 expected = c.nowRead[b] < 0 ? qint32(c.now[b]) : c.nowRead[b];
        EXPECT_EQ(logger.NowPointer(b), expected) << b;
        // These bounds must hold for damaged replies too, whatever the row expects.
        EXPECT_LE(logger.NowPointer(b), 65520);
        EXPECT_GE(logger.NowPointer(b), logger.BankStart(b));
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, Pointers, ::testing::ValuesIn(pointerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoggerConfig, RecordCountIsRoundedToEven)
{
    // 1024.5 goes down to 1024 and, below, 1025.5 goes up to 1026: both halves move to the even
    // neighbour.
    model.Change([](State& s) { s.nowPointer = {0x0C01, 0, 0, 0}; });  // 2049 bytes
    logger.ReadConfigMain();
    EXPECT_EQ(logger.RecordCount(), 1024);
    model.Change([](State& s) { s.nowPointer = {0x0C03, 0, 0, 0}; });  // 2051 bytes
    logger.ReadConfigMain();
    EXPECT_EQ(logger.RecordCount(), 1026);
}

// ---- store time and sampling rate ----

TEST_F(LoggerConfig, StoreTimeIsTheRecordWordTimesTheSamplingRate)
{
    // The store time is (storeWord + 1) x rate: (5 + 1) x 10 = 60. Rate words 0 and 1 both mean
    // one sample a second without averaging. The last row, 32400 x 2, lands exactly on the upper
    // limit of 64800.
    struct Case {
        quint32 rateWord, storeWord;
        long storeTime, samplingRate;
        bool averaging;
    } cases[] = {
        {0, 0, 1, 1, false},
        {0, 59, 60, 1, false},
        {1, 59, 60, 1, false},
        {10, 5, 60, 10, true},
        {64801, 0xFD1F, 64800, 1, false},  // a rate above 64800 reads as 1
        {2, 32399, 64800, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeWord);
        model.Change([&](State& s) {
            s.samplingRate = c.rateWord;
            s.storeWord = c.storeWord;
        });
        logger.ReadConfigMain();
        EXPECT_EQ(logger.StoreTime(), c.storeTime);
        EXPECT_EQ(logger.SamplingRate(), c.samplingRate);
        EXPECT_EQ(logger.AverageEnabled(), c.averaging);
    }
}

TEST_F(LoggerConfig, AStoreTimeOutOfRangeIsAWrongReplyNeverAValue)
{
    // A good read first, so that values kept from it can be told from defaults after the failed
    // reads.
    model.Change([](State& s) {
        s.samplingRate = 10;
        s.storeWord = 5;
    });
    logger.ReadConfigMain();
    ASSERT_EQ(logger.StoreTime(), 60);

    struct Case {
        // The products are 65536, 64802, 1044480 and 4199040000. The fourth no longer fits a
        // signed 32-bit integer, and in the last pair 0xFFFFFFFF + 1 wraps to 0 in 32 bits, so the
        // range check must not rest on 32-bit arithmetic.
        quint32 rateWord, storeWord;
    } cases[] = {{0, 0xFFFF}, {2, 32400}, {255, 0x0FFF}, {64800, 0xFD1F}, {0, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeWord);
        model.Change([&](State& s) {
            s.samplingRate = c.rateWord;
            s.storeWord = c.storeWord;
        });
        const auto error = ErrorOf([&] { logger.ReadConfigMain(); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Description(), "Recieve 'StoreTime' error");
        EXPECT_EQ(error->Source(), "pq71Logger");
        // Rate, store time and averaging change together or not at all: a refused pair leaves all
        // three as the last good read set them.
        EXPECT_EQ(logger.StoreTime(), 60);
        EXPECT_EQ(logger.SamplingRate(), 10);
        EXPECT_TRUE(logger.AverageEnabled());
    }
}

// ---- WriteConfig ----

TEST_F(LoggerConfig, WriteConfigSendsTheBlockTheModeAndTheStoreSettings)
{
    logger.setName("Tank 7");
    logger.setChName(0, "P1");
    logger.setChMax(0, 16.0f);
    logger.setChMin(0, -1.0f);
    logger.setRecordMode(1);
    logger.setStoreTime(60);
    logger.setAverageEnabled(true);
    logger.setSamplingRate(7);
    logger.WriteConfig();

    // A leading 0, two names padded to 12 characters and two scale texts of 6 make 37 bytes. In a
    // negative scale text the minus sign stands in place of the decimal point, so -1.0 is
    // "1-0000". The block goes out in chunks of 16, 16 and 5 bytes.
    const QByteArray block = "0Tank 7      P1          16.0001-0000";
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RV", "#WE0020" + block.mid(0, 16), "#WE0030" + block.mid(16, 16),
                                               "#WE0040" + block.mid(32), "#WB1", "#WS0005", "#WK000A"}));
    // 7 does not divide 60, and neither do 8 or 9, so 10 is used and stored back in the object.
    // The store word is then 60 / 10 - 1 = 5.
    EXPECT_EQ(logger.SamplingRate(), 10);
    EXPECT_EQ(model.Snapshot().Eeprom(32, 37), block);

    // Reading back shows that both directions use the same formula: (5 + 1) x 10 = 60.
    logger.ReadConfig();
    EXPECT_EQ(logger.StoreTime(), 60);
    EXPECT_EQ(logger.SamplingRate(), 10);
    EXPECT_TRUE(logger.AverageEnabled());
    EXPECT_EQ(logger.RecordMode(), 1);
    EXPECT_EQ(logger.Name(), "Tank 7");
    EXPECT_EQ(logger.ChName(0), "P1");
    EXPECT_FLOAT_EQ(logger.ChMin(0), -1.0f);
}

TEST_F(LoggerConfig, TheSamplingRateBecomesADivisorOfTheStoreTime)
{
    // With averaging the rate moves up to the next divisor of the store time, at most the store
    // time itself: 4 becomes 7 for 7 seconds, and 100 becomes 60 for 60. Without averaging the
    // logger gets rate word 0 and the store time less one, and the object's own rate is left
    // alone, as with 9.
    struct Case {
        long storeTime;
        bool averaging;
        long rate;
        const char* storeArg;
        const char* rateArg;
        long rateAfter;
    } cases[] = {
        {60, true, 7, "0005", "000A", 10},
        {60, true, 0, "003B", "0001", 1},   // a rate below 1 counts as 1
        {60, true, -5, "003B", "0001", 1},
        {60, true, 100, "0000", "003C", 60},
        {7, true, 4, "0000", "0007", 7},
        {12, true, 4, "0002", "0004", 4},
        {64800, false, 0, "FD1F", "0000", 0},
        {2, false, 9, "0001", "0000", 9},
        {1, false, 0, "0000", "0000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeTime);
        SCOPED_TRACE(c.rate);
        pty.ClearLog();
        logger.setStoreTime(c.storeTime);
        logger.setAverageEnabled(c.averaging);
        logger.setSamplingRate(c.rate);
        logger.WriteConfig();
        const std::vector<QByteArray> sent = Sent();
        // Keeps the index size() - 2 below from wrapping round.
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[sent.size() - 2], QByteArray("#WS") + c.storeArg);
        EXPECT_EQ(sent.back(), QByteArray("#WK") + c.rateArg);
        EXPECT_EQ(logger.SamplingRate(), c.rateAfter);
    }
}

TEST_F(LoggerConfig, AStoreTimeOutOfRangeIsRefusedBeforeAnythingIsSent)
{
    for (long storeTime : {0L, -5L, 64801L, 100000L}) {
        for (bool averaging : {false, true}) {
            logger.setStoreTime(storeTime);
            logger.setAverageEnabled(averaging);
            const auto error = ErrorOf([&] { logger.WriteConfig(); });
            ASSERT_TRUE(error) << storeTime;
            EXPECT_EQ(error->Number(), ErrorNumber::IncompleteInput);
            EXPECT_EQ(error->Description(), "The store time must be 1 to 64800 seconds");
        }
    }
    // The log is not cleared between the rounds, so this covers every store time in both averaging
    // modes.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LoggerConfig, StoreAndRateWritersRefuseWhatTheLoggerCannotHold)
{
    // The two writers check their own argument, apart from the check in WriteConfig. Rate 0 is
    // missing from the refused values because it is the word sent when averaging is off.
    for (long seconds : {0L, 64801L})
        EXPECT_THROW(pq71LoggerProbe::WriteStoreTime(logger, seconds), ModuleError) << seconds;
    for (long rate : {-1L, 64801L})
        EXPECT_THROW(pq71LoggerProbe::WriteSamplingRate(logger, rate), ModuleError) << rate;
    EXPECT_TRUE(Sent().empty());
    pq71LoggerProbe::WriteStoreTime(logger, 64800);
    pq71LoggerProbe::WriteSamplingRate(logger, 64800);
    // The store time travels less one (64799 is FD1F), the rate as it is (64800 is FD20).
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#WSFD1F", "#WKFD20"}));
}

TEST_F(LoggerConfig, NamesTravelAsSingleBytesWithoutFramingBytes)
{
    logger.setName(QString::fromLatin1("A\rB#C\x01"));
    // The literal is split because "c" is a hex digit and would otherwise become part of the
    // escape before it.
    logger.setChName(0, QString::fromUtf8("Dr\xc3\xbc" "ck\n#"));
    logger.WriteConfig();
    int blockWrites = 0;
    for (const QByteArray& c : pty.Commands()) {
        if (!c.startsWith("#WE")) continue;
        ++blockWrites;
        // Drops "#WE" with its four address digits in front and the closing byte at the end, which
        // leaves the chunk's data.
        const QByteArray data = c.mid(7).chopped(1);
        EXPECT_FALSE(data.contains('\r') || data.contains('#')) << c.toHex().constData();
    }
    // Without this count the loop would also pass if no block had been written.
    EXPECT_EQ(blockWrites, 3);
    // Carriage return, line feed, "#" and the control byte each become one space, so the names
    // keep their fixed width of 12. The u with umlaut is the single byte 0xFC, not its two UTF-8
    // bytes. Address 33 skips the block's leading 0.
    EXPECT_EQ(model.Snapshot().Eeprom(33, 24),
              QByteArray("A B C       ") + QByteArray("Dr\xfc" "ck") + QByteArray(7, ' '));
}

TEST_F(LoggerConfig, EachChunkHasThreeTries)
{
    // Two silent sends are one failed try (the transport repeats once).
    model.Silence("#WE0030", 4);
    // Four silent sends use up two tries; the fifth send is the third try and gets its reply.
    logger.WriteConfig();
    EXPECT_EQ(SentCount("#WE0030"), 5);
    EXPECT_EQ(model.Snapshot().Eeprom(48, 16), "         10.0000");

    pty.ClearLog();
    // The fill makes visible which chunks reach the EEPROM before the write fails.
    model.Change([](State& s) { s.SetEeprom(32, QByteArray(37, '?')); });
    model.Silence("#WE0030", 6);
    const auto error = ErrorOf([&] { logger.WriteConfig(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), ErrorNumber::ObjectBase);
    EXPECT_EQ(error->Description(), "Send 'Config' error");
    // Three tries of two sends each. After them the last chunk, the mode and the store settings
    // are not sent.
    EXPECT_EQ(SentCount("#WE0030"), 6);
    EXPECT_EQ(SentCount("#WE0040"), 0);
    EXPECT_EQ(SentCount("#WB"), 0);
    EXPECT_EQ(model.Snapshot().Eeprom(32, 16), "0            Pi1") << "the first chunk stays written";
}

// ---- record count poll and recovery ----

TEST_F(LoggerConfig, RecordCountPoll)
{
    model.Change([](State& s) { s.recordCount = 1234; });
    EXPECT_EQ(logger.GetRecordCount(), 1234);
    model.Garble("#RL", "FFFFFFFF");
    // The count is an unsigned 32-bit number; read as signed it would be -1.
    EXPECT_EQ(logger.GetRecordCount(), 4294967295LL);
    EXPECT_FALSE(logger.Rolled()) << "no valid pointers read yet";
}

TEST_F(LoggerConfig, RecordCountPollMarksARolledMemory)
{
    // The poll marks the memory as rolled from 130528 records on, the full capacity, and only in
    // record mode 1.
    struct Case {
        int mode;
        quint32 count;
        bool rolled;
    } cases[] = {{1, 130528, true}, {1, 130527, false}, {0, 200000, false}};
    for (const Case& c : cases) {
        model.Change([&](State& s) {
            s.recordMode = c.mode;
            // A zero count keeps the main read from setting Rolled itself, so the flag checked
            // below comes from the poll alone. It also has to be cleared again after the first
            // case.
            s.recordCount = 0;
        });
        logger.ReadConfigMain();
        ASSERT_TRUE(logger.DataValid());
        model.Change([&](State& s) { s.recordCount = c.count; });
        logger.GetRecordCount();
        EXPECT_EQ(logger.Rolled(), c.rolled) << c.count;
    }
}

TEST_F(LoggerConfig, ExpandPointerOpensTheWholeMemory)
{
    // One bank gives 65520 - 1024 = 64496 bytes. The last row shows that the version number alone
    // does not decide: 2.0 is above 1, but the "PQ70" text still means one bank.
    struct Case {
        QByteArray version;
        qint32 recordedBytes;
        std::array<qint32, 4> pointers;
    } cases[] = {
        {"PQ71 Version 1.2", 261056, {65520, 65520, 65520, 65520}},
        {"PQ71 Version 0.9", 64496, {65520, 0, 0, 0}},  // bank 0 alone
        {"PQ70 Version 2.0", 64496, {65520, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.constData());
        model.Change([&](State& s) { s.nowPointer = {0x0C00, 0x0100, 0, 0}; });
        // The main read sees version 1.2 in each round and the case's version comes after it. The
        // result therefore depends on the "#RV" that ExpandPointer sends, not on the version read
        // before.
        model.Change([](State& s) { s.version = "PQ71 Version 1.2"; });
        logger.ReadConfigMain();
        model.Change([&](State& s) { s.version = c.version; });
        pty.ClearLog();
        logger.ExpandPointer();
        EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RV"}));
        EXPECT_EQ(logger.RecordedBytes(), c.recordedBytes);
        EXPECT_EQ(logger.RecordCount(), c.recordedBytes / 2);
        EXPECT_DOUBLE_EQ(logger.LastRecord(), c.recordedBytes / 2.0);
        // With one bank the 0x0100 read earlier for bank 1 must go back to 0, or it would still
        // count as data.
        for (int b = 0; b < 4; ++b) EXPECT_EQ(logger.NowPointer(b), c.pointers[b]);
    }
}

TEST_F(LoggerConfig, LastTimeReadsThePointersAgain)
{
    logger.ReadConfigMain();
    // Changed after the main read, so the 1024 records below can only come from the pointers
    // LastTime reads.
    model.Change([](State& s) { s.nowPointer = {0x0C00, 0, 0, 0}; });
    pty.ClearLog();
    EXPECT_DOUBLE_EQ(logger.LastTime(), 0.0);
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RI", "#RT"}));
    EXPECT_EQ(logger.RecordCount(), 1024);
}
