/*
 * Pins the text format of the settings file from both sides. SettingsFile::Parse turns bytes into
 * optional values, where a missing or unusable entry stays unset, and SettingsFile::Compose turns
 * values into five lines in a fixed order. The tests on disk then go through Write and Read in a
 * temporary folder: same values back, nothing left of an older file, and the outcome for a user
 * who may not write in the folder or read the file. A refused Write returns false and a refused
 * Read gives unset values.
 */
#include "UnprivilegedUser.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Quotes keep an unset value, shown as none, apart from a value that is empty, shown as "".
std::string Shown(const std::optional<QString>& value)
{
    if (!value) return "none";
    return QStringLiteral("\"%1\"").arg(*value).toStdString();
}

// Three outcomes have to stay apart here: an unset value means that the file says nothing usable,
// which is not the same as unticked.
std::string Shown(const std::optional<bool>& value)
{
    return value ? (*value ? "ticked" : "unticked") : "none";
}

// ---- what a file's bytes give ----

struct ParseCase {
    const char* name;
    QByteArray bytes;
    std::optional<QString> port;
    std::optional<bool> modem;
    std::optional<QString> baud;
    std::optional<QString> number;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsParse : public ::testing::TestWithParam<ParseCase> {};

// The key is looked for anywhere in a line, and the value is the cell after the line's first
// comma. The first line that has the key decides, even if it has no comma and so gives no value.
TEST_P(SettingsParse, GivesTheValuesOfTheFirstLineWithEachKey)
{
    const ParseCase& c = GetParam();
    const SettingsFile::Values v = SettingsFile::Parse(c.bytes);
    EXPECT_EQ(Shown(v.LoggerPort), Shown(c.port));
    EXPECT_EQ(Shown(v.UseModem), Shown(c.modem));
    EXPECT_EQ(Shown(v.BaudRate), Shown(c.baud));
    EXPECT_EQ(Shown(v.DialNumber), Shown(c.number));
}

// Compose has to give these bytes and Parse has to read them, so one constant ties writing to
// reading.
const QByteArray Written = "Language,0\r\nLoggerPort,7\r\nUseModem,1\r\nBaudRate,9600\r\nDialNumber,0812345678";

// A dial number keeps its digits: +66 (2) 123-45;ATH gives 66212345, and -12.5e3 gives 1253.
// UseModem takes 0 or 1, with spaces around it allowed; 2 and yes leave it unset. In
// LinesEndAtCrLfOnly the lone LF does not end the line, so LoggerPort gets the text up to the next
// comma, with the LF and UseModem in it. The same cell is all that UseModem could get, and it is
// no number, so UseModem stays unset.
INSTANTIATE_TEST_SUITE_P(Table, SettingsParse, ::testing::Values(
    ParseCase{"AsWritten", Written, "7", true, "9600", "0812345678"},
    ParseCase{"AnotherOrderAndExtraLines",
              "DialNumber,42\r\nextra\r\nBaudRate,2400\r\nUseModem,0\r\nLoggerPort,3\r\nLanguage,1\r\n",
              "3", false, "2400", "42"},
    ParseCase{"AnEmptyFile", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    ParseCase{"ALineWithoutACommaGivesNothing", "LoggerPort 7\r\nUseModem,1", std::nullopt, true, std::nullopt,
              std::nullopt},
    ParseCase{"TheFirstLineWithTheKeyCountsEvenWithoutAComma", "LoggerPort\r\nLoggerPort,5", std::nullopt,
              std::nullopt, std::nullopt, std::nullopt},
    ParseCase{"TheKeyAnywhereInTheLine", "my LoggerPort,12,x", "12", std::nullopt, std::nullopt, std::nullopt},
    ParseCase{"KeysAreCaseSensitive", "loggerport,5\r\nusemodem,1", std::nullopt, std::nullopt, std::nullopt,
              std::nullopt},
    ParseCase{"EmptyValuesStayEmpty", "LoggerPort,\r\nBaudRate,\r\nDialNumber,", "", std::nullopt, "", ""},
    ParseCase{"UseModemTakesAWholeNumber", "UseModem, 1 ", std::nullopt, true, std::nullopt, std::nullopt},
    ParseCase{"UseModemOtherThan0Or1ChangesNothing", "UseModem,2", std::nullopt, std::nullopt, std::nullopt,
              std::nullopt},
    ParseCase{"UseModemThatIsNoNumberChangesNothing", "UseModem,yes", std::nullopt, std::nullopt, std::nullopt,
              std::nullopt},
    ParseCase{"ADialNumberKeepsItsDigitsOnly", "DialNumber,+66 (2) 123-45;ATH", std::nullopt, std::nullopt,
              std::nullopt, "66212345"},
    ParseCase{"ASignedOrDecimalNumberLosesSignAndPoint", "DialNumber,-12.5e3", std::nullopt, std::nullopt,
              std::nullopt, "1253"},
    ParseCase{"LinesEndAtCrLfOnly", "LoggerPort,7\nUseModem,1", "7\nUseModem", std::nullopt, std::nullopt,
              std::nullopt},
    ParseCase{"BytesAreLatin1", "BaudRate,\xe9t\xe9", std::nullopt, std::nullopt, QStringLiteral("\u00e9t\u00e9"),
              std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the bytes written ----

TEST(SettingsCompose, FiveLinesInOrderWithoutAFinalLineEnd)
{
    EXPECT_EQ(SettingsFile::Compose({QStringLiteral("7"), true, QStringLiteral("9600"), QStringLiteral("0812345678")}),
              Written);
    EXPECT_EQ(SettingsFile::Compose({}),
              QByteArray("Language,0\r\nLoggerPort,\r\nUseModem,0\r\nBaudRate,\r\nDialNumber,"));
}

TEST(SettingsCompose, TheDialNumberIsWrittenAsDigits)
{
    // The line break and ATH would otherwise form a line of their own in the file; cut down to
    // digits, the whole text gives 0812.
    EXPECT_TRUE(SettingsFile::Compose({{}, false, {}, QStringLiteral("08-12\r\nATH")})
                    .endsWith("DialNumber,0812"));
}

// ---- on disk ----

class SettingsOnDisk : public ::testing::Test {
protected:
    QString Path() const { return SettingsFile::PathIn(folder.path()); }
    QTemporaryDir folder;
};

TEST_F(SettingsOnDisk, WriteThenReadGivesTheSameValues)
{
    ASSERT_TRUE(SettingsFile::Write(Path(), {QStringLiteral("16"), true, QStringLiteral("57600"),
                                             QStringLiteral("021234567")}));
    EXPECT_EQ(QFileInfo(Path()).fileName(), "PQ71.kxi");
    const SettingsFile::Values v = SettingsFile::Read(Path());
    EXPECT_EQ(Shown(v.LoggerPort), "\"16\"");
    EXPECT_EQ(Shown(v.UseModem), "ticked");
    EXPECT_EQ(Shown(v.BaudRate), "\"57600\"");
    EXPECT_EQ(Shown(v.DialNumber), "\"021234567\"");
}

TEST_F(SettingsOnDisk, AMissingFileGivesNothingAndIsNotCreated)
{
    const SettingsFile::Values v = SettingsFile::Read(Path());
    // Each optional is tested for being set, not for its content, so a UseModem that was read as
    // unticked would fail here too.
    EXPECT_FALSE(v.LoggerPort || v.UseModem || v.BaudRate || v.DialNumber);
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(SettingsOnDisk, ALongerOldFileLeavesNoBytesBehind)
{
    // 500 bytes against the 60 of the new text: writing over the start without shortening the file
    // would leave 440 x's at the end.
    WriteBytes(Path(), QByteArray(500, 'x'));
    ASSERT_TRUE(SettingsFile::Write(Path(), {QStringLiteral("1"), false, {}, {}}));
    EXPECT_EQ(ReadBytes(Path()), "Language,0\r\nLoggerPort,1\r\nUseModem,0\r\nBaudRate,\r\nDialNumber,");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PQ71.kxi"});
}

TEST_F(SettingsOnDisk, AnotherUserWritesInAFolderOpenToHim)
{
    WriteBytes(Path(), "old");
    QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                      QFileDevice::WriteOther);
    UnprivilegedUser::OpenFolderTo(folder.path(), true);
    {
        const UnprivilegedUser other;
        ASSERT_TRUE(SettingsFile::Write(Path(), {QStringLiteral("4"), false, {}, {}}));
        EXPECT_EQ(Shown(SettingsFile::Read(Path()).LoggerPort), "\"4\"");
    }
    EXPECT_TRUE(ReadBytes(Path()).startsWith("Language,0\r\nLoggerPort,4\r\n"));
}

TEST_F(SettingsOnDisk, AFolderClosedToTheUserKeepsTheOldFile)
{
    WriteBytes(Path(), Written);
    // Others keep the right to read, so the Read below still gives 7 after the refused Write.
    QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    UnprivilegedUser::OpenFolderTo(folder.path(), false);
    {
        const UnprivilegedUser other;
        EXPECT_FALSE(SettingsFile::Write(Path(), {QStringLiteral("4"), false, {}, {}}));
        EXPECT_EQ(Shown(SettingsFile::Read(Path()).LoggerPort), "\"7\"");
    }
    UnprivilegedUser::OpenFolderTo(folder.path(), true);
    EXPECT_EQ(ReadBytes(Path()), Written);
}

TEST_F(SettingsOnDisk, AFileTheUserMayNotReadGivesNothing)
{
    WriteBytes(Path(), Written);
    QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    UnprivilegedUser::OpenFolderTo(folder.path(), true);
    // As root, the process can act as another user, whom the owner-only bits shut out. Otherwise
    // it stays the owner, so all bits are taken away instead.
    if (::geteuid() == 0) {
        const UnprivilegedUser other;
        EXPECT_FALSE(SettingsFile::Read(Path()).LoggerPort);
    } else {
        QFile::setPermissions(Path(), {});
        EXPECT_FALSE(SettingsFile::Read(Path()).LoggerPort);
    }
}

}  // namespace
