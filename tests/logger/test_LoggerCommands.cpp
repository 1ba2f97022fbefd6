// The simple commands of the logger object against a modelled PQ71: identity, clock,
// ready and recording flags, clear, live values, rings, channel flags; the wrong reply
// of every command family and a silent logger.
#include "LoggerFixture.h"
#include "mdlMain.h"

#include <cmath>

using State = LoggerModel::State;

namespace {

DateValue at(const char* text)
{
    return mdlMain::ParseDateTimeText(QString::fromLatin1(text));
}

class LoggerCommands : public LoggerFixture {};

}  // namespace

TEST_F(LoggerCommands, VersionNamesTheModelAndItsBanks)
{
    // One logger object runs through the rows in order, and the last row depends on that: a PQ70
    // reply gives version -1 and an empty type, but Memory() still holds the 4 that the earlier
    // rows left.
    struct Case {
        QByteArray reply;
        float version;
        const char* type;
        const char* memory;
    } cases[] = {
        {"PQ71 Version 1.2", 1.2f, "pq71", "4"},
        {"\x05PQ71 Version 1.2", 1.2f, "pq71", "4"},  // a stray leading byte
        {"pq71 version 0.9", 0.9f, "pq71", "4"},
        {"PQ70 Version 1.0", -1.0f, "", "4"},  // the banks keep their value
    };
    EXPECT_EQ(logger.Memory(), "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.constData());
        model.Change([&](State& s) { s.version = c.reply; });
        EXPECT_FLOAT_EQ(logger.GetVersion(), c.version);
        EXPECT_EQ(logger.ModuleType(), c.type);
        EXPECT_EQ(logger.Memory(), c.memory);
    }
}

TEST_F(LoggerCommands, ModuleTextForTheConnectionCheck)
{
    EXPECT_EQ(logger.GetModule(), "PQ71 VERSION 1.2");
    // A reply that does not name the PQ71 gives the text -1 instead of raising an error; the two
    // #RV below show that neither call asked twice.
    model.Change([](State& s) { s.version = "Hello"; });
    EXPECT_EQ(logger.GetModule(), "-1");
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RV", "#RV"}));
}

TEST_F(LoggerCommands, ClockReadAndSet)
{
    // The clock text runs from seconds up to years, two digits each: 56 s, 34 min, 12 h, day 15,
    // month 03, year 08.
    model.Change([](State& s) { s.clock = "563412150308"; });
    EXPECT_DOUBLE_EQ(logger.RTC(), at("15/3/2008 12:34:56"));
    model.Change([](State& s) { s.clock = "000025000308"; });  // day 00, hour 25
    // Fields out of range fall back to their lowest value: day 00 becomes 1 and hour 25 becomes 0,
    // not 01:00 of the next day.
    EXPECT_DOUBLE_EQ(logger.RTC(), at("1/3/2008 00:00:00"));

    logger.setRTC(at("7/6/2031 05:04:03"));
    EXPECT_EQ(Sent().back(), "#WT03040507063190");
    // The model keeps twelve of the sent digits, in the same order as a read: 03 s, 04 min, 05 h,
    // day 07, month 06, year 31.
    EXPECT_EQ(model.Snapshot().clock, "030405070631");
}

TEST_F(LoggerCommands, ReadyAndRecordingFlags)
{
    struct Case {
        bool ready, recording;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        model.Change([&](State& s) {
            s.ready = c.ready;
            s.recording = c.recording;
        });
        EXPECT_EQ(logger.IsReady(), c.ready);
        EXPECT_EQ(logger.ReadRecordEnabled(), c.recording);
    }
    EXPECT_EQ(Sent().front(), "#RD");
    EXPECT_EQ(Sent().at(1), "#RC");
}

TEST_F(LoggerCommands, StopRecordingSendsTheDigit)
{
    model.Change([](State& s) { s.recording = true; });
    logger.WriteRecordEnabled(false);
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#WC0"}));
    EXPECT_FALSE(model.Snapshot().recording);
}

TEST_F(LoggerCommands, ClearDataEmptiesTheCounts)
{
    model.Change([](State& s) {
        // 0x0C00 is 3072; less the bank start of 1024 that leaves 2048 bytes, or 1024 records of
        // two bytes, which agrees with recordCount.
        s.nowPointer = {0x0C00, 0, 0, 0};
        s.recordCount = 1024;
    });
    logger.ReadConfigMain();
    // The object must hold a count first, or the zero after ClearData() would prove nothing.
    ASSERT_EQ(logger.RecordCount(), 1024);
    logger.ClearData();
    EXPECT_EQ(Sent().back(), "#WD0");
    EXPECT_EQ(logger.RecordCount(), 0);
    EXPECT_DOUBLE_EQ(logger.LastRecord(), 0.0);
    // 1024 is BankStart(0): clearing moves the pointer back to where the records of bank 0 begin.
    EXPECT_EQ(model.Snapshot().nowPointer[0], 1024u);
}

TEST_F(LoggerCommands, LiveAndBatteryCounts)
{
    // A live FFFF is -1, so the four hex digits are taken as a signed 16-bit number; 0A3F is 10 x
    // 256 + 63 = 2623.
    struct Case {
        QByteArray prefix;
        QByteArray reply;
        long count;
        bool live;
    } cases[] = {
        {"#RA1", "0a3f", 2623, true},  // upper-cased before it is read
        {"#RA1", "0FFF", 4095, true},
        {"#RA1", "FFFF", -1, true},
        {"#RA0", "0800", 2048, false},
        {"#RA0", "0fff", 4095, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.constData());
        model.ClearFaults();
        model.Garble(c.prefix, c.reply);
        EXPECT_EQ(c.live ? logger.ReadAi(0) : logger.ReadBatt(), c.count);
        EXPECT_EQ(Sent().back(), c.prefix);
    }
}

TEST_F(LoggerCommands, LiveValueOnTheChannelScale)
{
    logger.ReadConfig();  // counts 0E66 at 10 bar and 0199 at 0 bar, scale 10 to 0
    // The counts 3686 and 409 span the scale, so a count gives (count - 409) / 3277 x 10. 0x0800
    // gives 1639 / 3277 x 10, about 5.00, and 0 gives about -1.25: values below the scale are not
    // clamped.
    const double c10 = 0x0E66, c0 = 0x0199;
    struct Case {
        int count;
        double value;
    } cases[] = {
        {0x0199, 0.0},
        {0x0E66, 10.0},
        {0x0800, (0x0800 - c0) / (c10 - c0) * 10.0},
        {0x0000, -c0 / (c10 - c0) * 10.0},
    };
    for (const Case& c : cases) {
        model.Change([&](State& s) { s.liveCount = c.count; });
        EXPECT_NEAR(logger.AiValue(0), c.value, 1e-9) << c.count;
    }
    // A scale set on the object takes effect without another ReadConfig(). It now runs from -50 to
    // 250, and the 10 bar count lands on its top: -50 + 300 = 250.
    logger.setChMax(0, 250.0f);
    logger.setChMin(0, -50.0f);
    model.Change([](State& s) { s.liveCount = 0x0E66; });
    EXPECT_NEAR(logger.AiValue(0), 250.0, 1e-9);
}

TEST_F(LoggerCommands, LiveValueWithEqualCountsFailsWithoutAsking)
{
    // The two literals join into one text of eight hex digits, two calibration counts of 0x0800
    // each. Their difference, here 0, is the divisor when a count is scaled.
    model.Change([](State& s) { s.SetEeprom(69, "0800" "0800"); });
    logger.ReadConfig();
    // ReadConfig() has filled the log with its own commands; clearing it lets the empty list at
    // the end show that AiValue() fails before it sends anything.
    pty.ClearLog();
    const auto error = ErrorOf([&] { logger.AiValue(0); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), ErrorNumber::ObjectBase);
    EXPECT_EQ(error->Source(), "pq71Logger");
    EXPECT_EQ(error->Description(), "The logger's calibration counts are equal");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LoggerCommands, RingCountReadAndSet)
{
    EXPECT_EQ(logger.GetNumRing(), 3);
    // 0 and 9 are the two ends of the range, which is what one decimal digit after #WR can carry.
    logger.LetNumRing(0);
    logger.LetNumRing(9);
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RR", "#WR0", "#WR9"}));
    EXPECT_EQ(model.Snapshot().ringCount, 9);
}

TEST_F(LoggerCommands, RingCountOutOfRangeIsRefusedUnsent)
{
    for (int rings : {-1, 10, 35}) {
        const auto error = ErrorOf([&] { logger.LetNumRing(rings); });
        ASSERT_TRUE(error) << rings;
        EXPECT_EQ(error->Number(), ErrorNumber::IncompleteInput);
        EXPECT_EQ(error->Description(), "The number of rings must be 0 to 9");
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LoggerCommands, ChannelFlags)
{
    model.Change([](State& s) { s.channelFlags = 1; });
    logger.GetChEn();
    // The object counts channels from 1 while the flag on the wire is one less: flag 1 reads as
    // channel 2, and LetChEn() sends it back as 1.
    EXPECT_EQ(logger.RecordChannel(), 2);
    logger.LetChEn();
    model.Change([](State& s) { s.channelFlags = 0; });
    logger.GetChEn();
    EXPECT_EQ(logger.RecordChannel(), 1);
    logger.LetChEn();
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RH", "#WH1", "#RH", "#WH0"}));
}

TEST_F(LoggerCommands, DefaultsOfANewObject)
{
    EXPECT_EQ(logger.Timeout(), 100);  // the fixture's; a new object starts with 600
    EXPECT_EQ(pq71Logger(&port).Timeout(), 600);
    EXPECT_EQ(logger.StoreTime(), 1);
    EXPECT_EQ(logger.SamplingRate(), 0);
    EXPECT_FALSE(logger.AverageEnabled());
    EXPECT_EQ(logger.RecordMode(), 0);
    EXPECT_EQ(logger.RecordSize(), 2);
    EXPECT_EQ(logger.ChName(0), "Pi1");
    EXPECT_FLOAT_EQ(logger.ChMax(0), 10.0f);
    EXPECT_FLOAT_EQ(logger.ChMin(0), 0.0f);
    EXPECT_EQ(logger.Name(), "");
    EXPECT_EQ(logger.BankStart(0), 1024);
    EXPECT_EQ(logger.BankStart(1), 0);
    EXPECT_FALSE(logger.Calibrated());
    EXPECT_FALSE(logger.DataValid());
    // A channel that does not exist is an error, not a stray read.
    EXPECT_THROW(logger.ChMax(4), ModuleError);
    EXPECT_THROW(logger.MaxDigitAi(2), ModuleError);
    EXPECT_THROW(logger.NowPointer(-1), ModuleError);
}

// ---- a wrong reply of each command family ----

namespace {

// One row: the model answers commands that start with prefix by reply, action makes the call that
// sends such a command, and description is the error text expected.
struct WrongReply {
    const char* name;
    QByteArray prefix;
    QByteArray reply;
    std::function<void(pq71Logger&)> action;
    const char* description;
    // False where the error must carry an empty source instead of pq71Logger.
    bool withSource = true;
    std::function<void(State&)> setUp = {};
};

std::vector<WrongReply> wrongReplies()
{
    // Mode 1 is Roll Over, and the 40000 records exceed the 1024 that the pointer accounts for,
    // (0x0C00 - 1024) / 2. The #RM row uses this state.
    const auto rollOver = [](State& s) {
        s.recordMode = 1;
        s.recordCount = 40000;
        s.nowPointer = {0x0C00, 0, 0, 0};
    };
    // The replies are wrong in different ways: a wrong length (the clock text has 13 characters,
    // not 12), a digit outside the allowed ones, an empty text, or a write answered with another
    // value than the one sent, as when LetNumRing(5) gets 4.
    return {
        {"ShortClock", "#RT", "5634121503080", [](pq71Logger& l) { l.RTC(); }, "Recieve 'RTC' error"},
        {"ReadyTwo", "#RD", "2", [](pq71Logger& l) { l.IsReady(); }, "Recieve 'Ready Flag' error"},
        {"ReadyEmpty", "#RD", "", [](pq71Logger& l) { l.IsReady(); }, "Recieve 'Ready Flag' error"},
        {"RecordingFive", "#RC", "5", [](pq71Logger& l) { l.ReadRecordEnabled(); },
         "Recieve 'Record Status' error"},
        {"RecordingEmpty", "#RC", "", [](pq71Logger& l) { l.ReadRecordEnabled(); },
         "Recieve 'Record Status' error"},
        {"RecordCommand", "#WC", "1", [](pq71Logger& l) { l.WriteRecordEnabled(false); },
         "Send 'Record Command' error"},
        {"Clear", "#WD", "1", [](pq71Logger& l) { l.ClearData(); }, "Clear data error"},
        {"LiveThreeDigits", "#RA1", "0A3", [](pq71Logger& l) { l.ReadAi(0); }, "Recieve 'PiValue' error"},
        {"LiveFiveDigits", "#RA1", "0A3F5", [](pq71Logger& l) { l.ReadAi(0); }, "Recieve 'PiValue' error"},
        {"LiveNotHex", "#RA1", "0G3F", [](pq71Logger& l) { l.ReadAi(0); }, "Recieve 'PiValue' error"},
        {"Battery", "#RA0", "", [](pq71Logger& l) { l.ReadBatt(); }, "Recieve 'BattValue' error"},
        {"Rings", "#WR", "4", [](pq71Logger& l) { l.LetNumRing(5); }, "Send 'NumRing' error"},
        {"RecordModeRead", "#RB", "2", [](pq71Logger& l) { l.ReadConfigMain(); }, "Recieve 'RecordMode' error",
         false},
        {"NowPointerShort", "#RI", "0C00,0000", [](pq71Logger& l) { l.ReadConfigMain(); },
         "Recieve 'NowPointer' error", false},
        {"MaxPointerShort", "#RM", "FFF0,FFF0", [](pq71Logger& l) { l.ReadConfigMain(); },
         "Recieve 'MaxPointer' error", false, rollOver},
        {"StoreTimeAllOnes", "#RS", "FFFF", [](pq71Logger& l) { l.ReadConfigMain(); },
         "Recieve 'StoreTime' error"},
        {"RecordModeWrite", "#WB", "5", [](pq71Logger& l) { l.WriteConfig(); }, "Send 'RecordMode' error"},
        {"StoreTimeWrite", "#WS", "0001", [](pq71Logger& l) { l.WriteConfig(); }, "Send 'StoreTime' error"},
        {"SamplingRateWrite", "#WK", "000a", [](pq71Logger& l) { l.WriteConfig(); },
         "Send 'SamplingRate' error"},
    };
}

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const WrongReply& c, std::ostream* os)
{
    *os << c.name;
}

// LoggerFixture already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WrongReplies : public LoggerFixture, public ::testing::WithParamInterface<WrongReply> {};

}  // namespace

TEST_P(WrongReplies, RaiseTheirReplyError)
{
    const WrongReply& c = GetParam();
    // Only the #RM row fills setUp; in the other rows it is empty, and calling an empty
    // std::function throws.
    if (c.setUp) model.Change(c.setUp);
    model.Garble(c.prefix, c.reply);
    const auto error = ErrorOf([&] { c.action(logger); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), ErrorNumber::ObjectBase);
    EXPECT_EQ(error->Description(), c.description);
    EXPECT_EQ(error->Source(), c.withSource ? "pq71Logger" : "");
    EXPECT_EQ(SentCount(c.prefix), 1) << "a wrong reply is not a silent one: no repeat";
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, WrongReplies, ::testing::ValuesIn(wrongReplies()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a silent logger ----

namespace {

// One row: a call and the command it sends first. The default number and text fit calls that
// report the missing answer as such; writers with an error of their own replace both.
struct Silent {
    const char* name;
    std::function<void(pq71Logger&)> action;
    QByteArray firstCommand;
    long number = ErrorNumber::NoResponse;
    const char* description = "Logger not response (Busy / Not Connect)";
};

// firstCommand is compared as a prefix, so #RE serves reads at different addresses and #WT needs
// no clock digits. Calls that send several commands, such as ReadConfig(), are listed with their
// first one.
std::vector<Silent> silentCases()
{
    return {
        {"Clock", [](pq71Logger& l) { l.RTC(); }, "#RT"},
        {"SetClock", [](pq71Logger& l) { l.setRTC(40000.5); }, "#WT"},
        {"Version", [](pq71Logger& l) { l.GetVersion(); }, "#RV"},
        {"Module", [](pq71Logger& l) { l.GetModule(); }, "#RV"},
        {"Ready", [](pq71Logger& l) { l.IsReady(); }, "#RD"},
        {"Recording", [](pq71Logger& l) { l.ReadRecordEnabled(); }, "#RC"},
        {"StopRecording", [](pq71Logger& l) { l.WriteRecordEnabled(false); }, "#WC0"},
        {"Clear", [](pq71Logger& l) { l.ClearData(); }, "#WD0"},
        {"Live", [](pq71Logger& l) { l.ReadAi(0); }, "#RA1"},
        {"Battery", [](pq71Logger& l) { l.ReadBatt(); }, "#RA0"},
        {"Rings", [](pq71Logger& l) { l.GetNumRing(); }, "#RR"},
        {"SetRings", [](pq71Logger& l) { l.LetNumRing(2); }, "#WR2"},
        {"ChannelFlags", [](pq71Logger& l) { l.GetChEn(); }, "#RH"},
        {"RecordCount", [](pq71Logger& l) { l.GetRecordCount(); }, "#RL"},
        {"ConfigMain", [](pq71Logger& l) { l.ReadConfigMain(); }, "#RV"},
        {"Config", [](pq71Logger& l) { l.ReadConfig(); }, "#RV"},
        {"WriteConfig", [](pq71Logger& l) { l.WriteConfig(); }, "#RV"},
        {"Expand", [](pq71Logger& l) { l.ExpandPointer(); }, "#RV"},
        {"Password", [](pq71Logger& l) { l.ChkPassword("x"); }, "#RE"},
        {"Scale", [](pq71Logger& l) { l.GetMaxScale(0); }, "#RE"},
        {"Counts", [](pq71Logger& l) { l.GetMin0Bar(0); }, "#RE"},
        {"BatteryWord", [](pq71Logger& l) { l.GetMaxBatt(); }, "#RE"},
        {"Stamp", [](pq71Logger& l) { l.WriteVersion(); }, "#RE"},
        // The writers turn a failed write into their own error.
        {"SetPassword", [](pq71Logger& l) { l.LetPassword("abc"); }, "#WE", ErrorNumber::ObjectBase,
         "Send 'Password' error"},
        {"SetScale",
         [](pq71Logger& l) {
             float v = 5.0f;
             l.LetMinScale(0, v);
         },
         "#WE", ErrorNumber::IncompleteInput, "Send 'MinScale' error"},
        {"SetCount", [](pq71Logger& l) { l.LetMax10Bar(0, 4000); }, "#WE", ErrorNumber::IncompleteInput,
         "Send 'Max10Bar' error"},
        {"SetOffset",
         [](pq71Logger& l) {
             double v = 1.5;
             l.LetOffset(0, v);
         },
         "#WE", ErrorNumber::ObjectBase, "Send 'Offset' error"},
    };
}

void PrintTo(const Silent& c, std::ostream* os)
{
    *os << c.name;
}

class SilentLogger : public LoggerFixture, public ::testing::WithParamInterface<Silent> {};

}  // namespace

TEST_P(SilentLogger, FailsAfterOneRepeat)
{
    const Silent& c = GetParam();
    // The commands start with #, so this prefix silences them all.
    model.Silence("#");
    const auto error = ErrorOf([&] { c.action(logger); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), c.number);
    EXPECT_EQ(error->Description(), c.description);
    EXPECT_EQ(error->Source(), "pq71Logger");
    // Two sends in total: the first try and one repeat of the same command. A call made of several
    // commands therefore stops at its first.
    const std::vector<QByteArray> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].startsWith(c.firstCommand)) << sent[0].constData();
    EXPECT_EQ(sent[1], sent[0]);
}

INSTANTIATE_TEST_SUITE_P(EveryMember, SilentLogger, ::testing::ValuesIn(silentCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the reads in silentCases(), GetOffset() turns the missing answer into 0 and raises
// nothing, so it cannot share their test.
TEST_F(LoggerCommands, SilentLoggerGivesNoOffset)
{
    model.Silence("#");
    EXPECT_FLOAT_EQ(logger.GetOffset(0), 0.0f);
}
