// The EEPROM configuration block through the logger object: checked reads, page-split
// writes, password, scale, calibration counts, offset, battery words and the stamp.
#include "LoggerCodecs.h"
#include "LoggerFixture.h"

using State = LoggerModel::State;

namespace {

class LoggerEeprom : public LoggerFixture {};

// A "#RE" reply whose check byte is off by one.
PtyLogger::Reply badSum(const QByteArray&, const QByteArray& reply)
{
    QByteArray r = reply;
    r[r.size() - 2] = static_cast<char>(r[r.size() - 2] + 1);
    return {{r, 0}};
}

// A "#RE" reply with one byte too many before its CR.
PtyLogger::Reply extraByte(const QByteArray&, const QByteArray& reply)
{
    return {{reply.chopped(1) + QByteArray(1, '\0') + '\r', 0}};
}

}  // namespace

TEST_F(LoggerEeprom, ReadSendsAddressCountAndBankZero)
{
    EXPECT_EQ(pq71LoggerProbe::ReadEeprom(logger, 32, 47), model.Snapshot().Eeprom(32, 47));
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RE0020002F0"}));
}

TEST_F(LoggerEeprom, AReadIsTakenOnlyWhenItsSumChecks)
{
    struct Case {
        const char* name;
        std::function<void(LoggerModel&)> fault;
        int reads;
        std::optional<long> error;
        const char* description = "";
    } cases[] = {
        {"bad sum once", [](LoggerModel& m) { m.Distort("#RE", badSum, 1); }, 2, std::nullopt},
        {"extra byte once", [](LoggerModel& m) { m.Distort("#RE", extraByte, 1); }, 2, std::nullopt},
        {"silent once", [](LoggerModel& m) { m.Silence("#RE", 1); }, 2, std::nullopt},
        {"bad sum twice", [](LoggerModel& m) { m.Distort("#RE", badSum, 2); }, 2, ErrorNumber::ObjectBase,
         "Check sum (EEProm) error"},
        {"extra byte twice", [](LoggerModel& m) { m.Distort("#RE", extraByte, 2); }, 2, ErrorNumber::ObjectBase,
         "Check sum (EEProm) error"},
        {"bad sum, then silent",
         [](LoggerModel& m) {
             m.Distort("#RE", badSum, 1);
             m.Silence("#RE", 1);
         },
         2, ErrorNumber::NoResponse, "Logger not response (Busy / Not Connect)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.ClearFaults();
        pty.ClearLog();
        c.fault(model);
        QByteArray field;
        const auto error = ErrorOf([&] { field = pq71LoggerProbe::ReadEeprom(logger, 18, 9); });
        EXPECT_EQ(SentCount("#RE"), c.reads);
        if (!c.error) {
            EXPECT_FALSE(error) << error->Description().toStdString();
            EXPECT_EQ(field, model.Snapshot().Eeprom(18, 9));
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), *c.error);
        EXPECT_EQ(error->Description(), c.description);
        EXPECT_EQ(error->Source(), "pq71Logger");
    }
}

TEST_F(LoggerEeprom, AGarbledPasswordReadIsNotTakenAsTrue)
{
    logger.LetPassword("abc");
    model.Distort("#RE", badSum);
    EXPECT_THROW(logger.ChkPassword("xyz"), ModuleError);
}

TEST_F(LoggerEeprom, WritesAreSplitAtPageBoundaries)
{
    struct Case {
        long address;
        int length;
        std::vector<QByteArray> commands;  // address of each part, then its length
    } cases[] = {
        {120, 16, {"#WE0078", "#WE0080"}},
        {120, 8, {"#WE0078"}},  // ends exactly at the boundary
        {127, 2, {"#WE007F", "#WE0080"}},
        {100, 200, {"#WE0064", "#WE0080", "#WE0100"}},
        {32, 16, {"#WE0020"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        pty.ClearLog();
        QByteArray data;
        for (int i = 0; i < c.length; ++i) data.append(char('A' + i % 26));
        ASSERT_TRUE(pq71LoggerProbe::WriteEeprom(logger, c.address, data));
        const std::vector<QByteArray> sent = Sent();
        ASSERT_EQ(sent.size(), c.commands.size());
        QByteArray sentData;
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].left(7), c.commands[i]);
            sentData += sent[i].mid(7);
        }
        EXPECT_EQ(sentData, data);
        // The model's EEPROM wraps a write inside its page: only split writes land right.
        EXPECT_EQ(model.Snapshot().Eeprom(int(c.address), c.length), data);
    }
}

TEST_F(LoggerEeprom, AFailedFirstPartEndsTheWrite)
{
    model.Silence("#WE0078");
    EXPECT_FALSE(pq71LoggerProbe::WriteEeprom(logger, 120, QByteArray(16, 'x')));
    EXPECT_EQ(Sent(), (std::vector<QByteArray>(2, "#WE0078" + QByteArray(8, 'x'))));
    EXPECT_FALSE(pq71LoggerProbe::WriteEeprom(logger, 40, QByteArray()));
}

TEST_F(LoggerEeprom, PasswordNeverSetAcceptsAnything)
{
    EXPECT_TRUE(logger.ChkPassword("anything"));
    EXPECT_TRUE(logger.ChkPassword(""));
}

TEST_F(LoggerEeprom, PasswordIsStoredAndChecked)
{
    logger.LetPassword("abc");
    const QByteArray field = model.Snapshot().Eeprom(18, 9);
    EXPECT_EQ(field.left(8), QByteArray("abc\0\0\0\0\0", 8));
    EXPECT_TRUE(LoggerCodecs::IsChecksumValid(field));
    EXPECT_EQ(Sent().back(), "#WE0012" + field);
    EXPECT_TRUE(logger.ChkPassword("abc"));
    EXPECT_FALSE(logger.ChkPassword("ABC"));
    EXPECT_FALSE(logger.ChkPassword(""));

    logger.LetPassword("abcdefghij");
    EXPECT_EQ(model.Snapshot().Eeprom(18, 8), "abcdefgh");
    EXPECT_TRUE(logger.ChkPassword("abcdefghij"));

    logger.LetPassword("");
    EXPECT_EQ(model.Snapshot().Eeprom(18, 9), QByteArray(9, '\0'));
    EXPECT_TRUE(logger.ChkPassword(""));
}

TEST_F(LoggerEeprom, APasswordThatCannotReachTheLoggerIsRefused)
{
    const QString checkByteCr = QString(QChar(243));   // its check byte is CR
    const QString checkByteHash = QString(QChar(221)); // its check byte is "#"
    for (const QString& password : {checkByteCr, checkByteHash, QString("a#b"), QString("ab\rc")}) {
        const auto error = ErrorOf([&] { logger.LetPassword(password); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), ErrorNumber::IncompleteInput);
        EXPECT_EQ(error->Description(), "This password cannot be sent to the logger, please choose another one");
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(model.Snapshot().Eeprom(18, 9), QByteArray(9, '\xff'));
}

TEST_F(LoggerEeprom, ScaleLimits)
{
    EXPECT_FLOAT_EQ(logger.GetMaxScale(0), 10.0f);
    EXPECT_FLOAT_EQ(logger.GetMinScale(0), 0.0f);
    struct Case {
        float value;
        float clamped;
        const char* text;
    } cases[] = {{-2.5f, -2.5f, "2-5000"}, {10000.0f, 9999.9f, "9999.9"}, {-12345.0f, -9999.9f, "9999-9"},
                 {123.4567f, 123.4567f, "123.45"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        float max = c.value;
        logger.LetMaxScale(0, max);
        EXPECT_FLOAT_EQ(max, c.clamped);
        EXPECT_EQ(model.Snapshot().Eeprom(57, 6), c.text);
        float min = c.value;
        logger.LetMinScale(0, min);
        EXPECT_EQ(model.Snapshot().Eeprom(63, 6), c.text);
        EXPECT_NEAR(logger.GetMaxScale(0), c.clamped, 0.01f);
        EXPECT_NEAR(logger.GetMinScale(0), c.clamped, 0.01f);
    }
}

TEST_F(LoggerEeprom, CalibrationCounts)
{
    EXPECT_EQ(logger.GetMax10Bar(0), 0x0E66);
    EXPECT_EQ(logger.GetMin0Bar(0), 0x0199);
    logger.LetMax10Bar(0, 4000);
    logger.LetMin0Bar(0, 10);
    EXPECT_EQ(model.Snapshot().Eeprom(69, 8), "0FA0000A");
    EXPECT_EQ(logger.GetMax10Bar(0), 4000);
    EXPECT_EQ(logger.GetMin0Bar(0), 10);
    // The object's counts change only with the next configuration read.
    EXPECT_EQ(logger.MaxDigitAi(0), 0);
    logger.ReadConfig();
    EXPECT_EQ(logger.MaxDigitAi(0), 4000);
    EXPECT_EQ(logger.MinDigitAi(0), 10);
}

TEST_F(LoggerEeprom, OffsetIsWrittenAsItsWordAndReadBack)
{
    struct Case {
        double value;
        double callerAfter;
        QByteArray word;
        float readBack;
    } cases[] = {
        {2.1, 2.1, Bytes({0x4D, 0x20}), 2.1f},
        {5.65, 5.65, Bytes({0x43, 0x50}), 5.65f},
        {-0.01, -0.01, Bytes({0xFF, 0xF0}), -0.01f},
        {12.0, 0.0, Bytes({0x00, 0x00}), 0.0f},
        {-10.5, 0.0, Bytes({0x00, 0x00}), 0.0f},
        {2.123, 2.123, Bytes({0x4D, 0x40}), 2.12f},  // more than two decimals: rounded
        {-7.777, -7.777, Bytes({0xCF, 0x60}), -7.78f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        double value = c.value;
        logger.LetOffset(0, value);
        EXPECT_DOUBLE_EQ(value, c.callerAfter);
        EXPECT_EQ(Sent().back(), "#WE004D" + c.word);
        EXPECT_EQ(model.Snapshot().Eeprom(77, 2), c.word);
        EXPECT_FLOAT_EQ(logger.GetOffset(0), c.readBack);
    }
}

TEST_F(LoggerEeprom, StoredWordWithoutAnOffsetReadsAsZero)
{
    model.Change([](State& s) { s.SetEeprom(77, Bytes({0x00, 0x05})); });
    EXPECT_FLOAT_EQ(logger.GetOffset(0), 0.0f);
    model.Distort("#RE", badSum);
    EXPECT_FLOAT_EQ(logger.GetOffset(0), 0.0f);
}

TEST_F(LoggerEeprom, BatteryWordsLieInsideTheSignature)
{
    EXPECT_EQ(logger.GetMaxBatt(), 0x5051);  // "PQ"
    EXPECT_EQ(logger.GetMinBatt(), 0x3731);  // "71"
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RE001B00020", "#RE001D00020"}));
}

TEST_F(LoggerEeprom, ConfigurationBlockIsRead)
{
    model.Change([](State& s) { s.SetEeprom(32, "3 Tank 7     Inlet       16.0001-50000FA0000A"); });
    logger.ReadConfig();
    EXPECT_EQ(Sent().back(), "#RE0020002F0");
    EXPECT_EQ(logger.Name(), "Tank 7");
    EXPECT_EQ(logger.ChName(0), "Inlet");
    EXPECT_FLOAT_EQ(logger.ChMax(0), 16.0f);
    EXPECT_FLOAT_EQ(logger.ChMin(0), -1.5f);
    EXPECT_EQ(logger.MaxDigitAi(0), 4000);
    EXPECT_EQ(logger.MinDigitAi(0), 10);
}

TEST_F(LoggerEeprom, VersionStampOfABlankLogger)
{
    model.Change([](State& s) {
        s = LoggerModel::Blank();
        s.storeWord = 99;
        s.samplingRate = 7;
    });
    logger.setTimeout(250);
    logger.setStoreTime(600);
    logger.setName("Tank 9");
    logger.WriteVersion();

    const State s = model.Snapshot();
    EXPECT_EQ(s.Eeprom(16, 2), "10");
    EXPECT_EQ(s.Eeprom(27, 4), "PQ71");
    EXPECT_EQ(s.Eeprom(31, 1), "\x88");
    EXPECT_EQ(s.Eeprom(79, 8), QByteArray(8, '\x88'));
    // The default configuration went first; the name is not a default.
    EXPECT_EQ(s.Eeprom(32, 37), "0Tank 9      Pi1         10.0000.0000");
    EXPECT_EQ(s.storeWord, 0u);
    EXPECT_EQ(s.samplingRate, 0u);
    EXPECT_EQ(logger.StoreTime(), 1);
    EXPECT_EQ(logger.Timeout(), 250) << "the link's timeout outlives the defaults";
    EXPECT_EQ(SentCount("#WE"), 7);
}

TEST_F(LoggerEeprom, VersionStampOfACalibratedLoggerKeepsItsConfiguration)
{
    logger.setStoreTime(600);
    logger.WriteVersion();
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{"#RE001B00040", "#WE001010", "#WE001BPQ71", "#WE001F\x88",
                                               "#WE004F" + QByteArray(8, '\x88')}));
    EXPECT_EQ(logger.StoreTime(), 600);
}

TEST_F(LoggerEeprom, VersionStampWriteErrors)
{
    struct Case {
        QByteArray silenced;
        const char* description;
    } cases[] = {{"#WE0010", "Write version error"},
                 {"#WE001B", "Write version error"},
                 {"#WE001F", "Write blank error"},
                 {"#WE004F", "Write blank error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.silenced.constData());
        model.ClearFaults();
        model.Silence(c.silenced);
        const auto error = ErrorOf([&] { logger.WriteVersion(); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), ErrorNumber::IncompleteInput);
        EXPECT_EQ(error->Description(), c.description);
    }
}
