// Configuration files: the nine lines byte for byte, what the reader accepts, the
// listing of a folder and the writer's safety (whole-file replace, names that stay in
// their folder, a user without the right to write).
#include "ConfigFile.h"
#include "DataFileTestSupport.h"
#include "UnprivilegedUser.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace DataFileTest;
using ConfigFile::Row;

namespace {

// The reference that the builder must match for the settings of Hourly(). The minus in the rate
// line says that averaging is off, so a rate of 60 in the settings stands here as -60. Other tests
// search this text for pieces to change, so an edit here can leave their search texts without a
// match.
const QByteArray HourlyFile(
    "Tovak,PQ71 Config\r\n"
    "Version,1.0\r\n"
    "Logger Name,PQ71\r\n"
    "Record Mode,0\r\n"
    "Store Time,01:00:00\r\n"
    "Sampling Rate,-60\r\n"
    "\r\n"
    "Pi Name,Max Scale,Min Scale\r\n"
    "PI1,100.0,0.0\r\n");

ConfigFile::Settings Hourly()
{
    ConfigFile::Settings s;
    s.loggerName = QStringLiteral("PQ71");
    s.recordMode = 0;
    s.storeSpan = 3600;
    s.average = false;
    s.samplingRate = QStringLiteral("60");
    s.channelName = QStringLiteral("PI1");
    s.maxScale = QStringLiteral("100.0");
    s.minScale = QStringLiteral("0.0");
    return s;
}

// A refused text is reported with EXPECT, because ASSERT needs a function that returns void. The
// row then goes back as the reader left it, and the caller's own checks still run.
Row RowOf(const QByteArray& bytes)
{
    Row row;
    EXPECT_TRUE(ConfigFile::ReadConfigText(bytes, row)) << bytes.toStdString();
    return row;
}

// The bytes come by value, so HourlyFile itself stays unchanged. QByteArray::replace changes every
// occurrence and does nothing when the text is not found, so "from" has to occur exactly once;
// with a misspelt one the case would test the unedited file.
QByteArray With(QByteArray bytes, const char* from, const char* to)
{
    return bytes.replace(QByteArray(from), QByteArray(to));
}

// gtest builds a new fixture for each test, so each starts with an empty folder of its own, which
// is deleted with the fixture. Folder() ends in a slash, the form the writer and the lister are
// given here. Files() includes hidden names, so that a left-over temporary file shows up, but no
// subfolders.
class ConfigFileTest : public ::testing::Test {
protected:
    QString Folder() const { return dir.path() + QStringLiteral("/"); }
    QString PathOf(const QString& name) const { return dir.filePath(name); }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

}  // namespace

TEST(ConfigFileText, NineLinesByteForByte)
{
    EXPECT_BYTES_EQ(ConfigFile::BuildConfigText(Hourly()), HourlyFile);
}

TEST(ConfigFileText, AveragingWritesTheRateWithoutSignAndRollOverWritesOne)
{
    ConfigFile::Settings s = Hourly();
    s.average = true;
    s.recordMode = 1;
    // 64800 seconds, the longest store time the reader accepts (see the validity table), written
    // as 18:00:00.
    s.storeSpan = 18 * 3600;
    s.samplingRate = QStringLiteral("30");
    const QList<QByteArray> lines = SplitCrLf(ConfigFile::BuildConfigText(s));
    // SplitCrLf also returns what follows the last CR LF, so nine ended lines give ten entries,
    // the last one empty. ASSERT stops here on a shorter result, as the lines below index up to 9.
    ASSERT_EQ(lines.size(), 10);  // nine lines, each ended by CR LF
    EXPECT_EQ(lines[3], "Record Mode,1");
    EXPECT_EQ(lines[4], "Store Time,18:00:00");
    EXPECT_EQ(lines[5], "Sampling Rate,30");
    EXPECT_EQ(lines[9], "");
}

TEST(ConfigFileText, NamesAreSingleBytes)
{
    ConfigFile::Settings s = Hourly();
    // The accented letter must come out as the one byte E9, where UTF-8 would give two. The %2
    // looks like a place marker of QString::arg and must pass through as plain text.
    s.loggerName = QStringLiteral("Tank \u00e9%2");
    EXPECT_EQ(SplitCrLf(ConfigFile::BuildConfigText(s))[2], QByteArray("Logger Name,Tank \xe9%2"));
}

TEST(ConfigFileText, ReadsBackToTheRowOfTheSavedValues)
{
    struct Case {
        bool average;
        int mode;
        const char* rate;
        const char* shownAverage;
        const char* shownRate;
        const char* shownMode;
    };
    // The sign of the rate must come back as the Average column and not as part of the rate: 30
    // without averaging is shown as "No" and "30". The last case is the delicate one, since minus
    // zero equals zero as a number and the row must still say "No".
    for (const Case& c : {Case{false, 1, "30", "No", "30", "Roll Over"}, Case{true, 0, "30", "Yes", "30", "Full Stop"},
                          Case{false, 0, "0", "No", "0", "Full Stop"}}) {
        ConfigFile::Settings s = Hourly();
        s.average = c.average;
        s.recordMode = c.mode;
        s.samplingRate = QString::fromLatin1(c.rate);
        s.maxScale = QStringLiteral("9999.9");
        s.minScale = QStringLiteral("-12.25");
        const Row row = RowOf(ConfigFile::BuildConfigText(s));
        // Only the bytes are given to ReadConfigText, so it has no file name to put in this
        // column; the listing test below finds it filled.
        EXPECT_EQ(row[ConfigFile::ColFileName], QString());
        EXPECT_EQ(row[ConfigFile::ColLoggerName], "PQ71");
        EXPECT_EQ(row[ConfigFile::ColRecordMode], c.shownMode);
        EXPECT_EQ(row[ConfigFile::ColStoreTime], "01:00:00");
        EXPECT_EQ(row[ConfigFile::ColAverage], c.shownAverage);
        EXPECT_EQ(row[ConfigFile::ColSamplingRate], c.shownRate);
        EXPECT_EQ(row[ConfigFile::ColChannelName], "PI1");
        EXPECT_EQ(row[ConfigFile::ColMaxScale], "9999.9");
        EXPECT_EQ(row[ConfigFile::ColMinScale], "-12.25");
    }
}

TEST(ConfigFileText, ScalesAreShownWithOneOrTwoDecimals)
{
    // A scale without decimals gains one, so 100 is shown as 100.0, while -0.5 stays as it is.
    const Row row = RowOf(With(HourlyFile, "PI1,100.0,0.0", "PI1,100,-0.5"));
    EXPECT_EQ(row[ConfigFile::ColMaxScale], "100.0");
    EXPECT_EQ(row[ConfigFile::ColMinScale], "-0.5");
}

struct ValidityCase {
    // Also becomes the name of the generated test, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    QByteArray bytes;
    bool valid;
};

// gtest finds this overload through the type's namespace and prints the name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const ValidityCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConfigFileValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(ConfigFileValidity, IsListedOnlyWhenValid)
{
    Row row;
    EXPECT_EQ(ConfigFile::ReadConfigText(GetParam().bytes, row), GetParam().valid);
}

// The edited cases differ from HourlyFile in one place, so a failure points to one rule. The
// limits are tested from both sides: version 1.0 and below passes and 1.1 does not, the mode is 0
// or 1, and the store time runs from 2 seconds to 18 hours inclusive. Keys and signature must
// match in case. CutAfterModeLine keeps a channel table but loses the store time and rate lines,
// which is enough to be refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigFileValidity,
    ::testing::Values(
        ValidityCase{"AsWritten", HourlyFile, true},
        ValidityCase{"VersionBelowOne", With(HourlyFile, "Version,1.0", "Version,0.9"), true},
        ValidityCase{"VersionTwo", With(HourlyFile, "Version,1.0", "Version,2.0"), false},
        ValidityCase{"VersionOnePointOne", With(HourlyFile, "Version,1.0", "Version,1.1"), false},
        ValidityCase{"SignatureInOtherCase", With(HourlyFile, "Tovak,PQ71 Config", "TOVAK,PQ71 Config"), false},
        ValidityCase{"VersionKeyInOtherCase", With(HourlyFile, "Version,", "version,"), false},
        ValidityCase{"DataFileSignature", With(HourlyFile, "PQ71 Config", "PQ71 Data"), false},
        ValidityCase{"Empty", QByteArray(), false},
        ValidityCase{"NoPiNameLine", With(HourlyFile, "Pi Name,Max Scale,Min Scale\r\n", ""), false},
        ValidityCase{"PiNameInOtherCase", With(HourlyFile, "Pi Name,", "PI Name,"), false},
        ValidityCase{"NoChannelLine", With(HourlyFile, "\r\nPI1,100.0,0.0\r\n", "\r\n"), false},
        ValidityCase{"ChannelLineWithoutMinimum", With(HourlyFile, "PI1,100.0,0.0", "PI1,100.0"), false},
        ValidityCase{"ChannelLineWithoutLastCrLf", With(HourlyFile, "0.0\r\n", "0.0"), true},
        ValidityCase{"ModeOne", With(HourlyFile, "Record Mode,0", "Record Mode,1"), true},
        ValidityCase{"ModeTwo", With(HourlyFile, "Record Mode,0", "Record Mode,2"), false},
        ValidityCase{"ModeMinusOne", With(HourlyFile, "Record Mode,0", "Record Mode,-1"), false},
        ValidityCase{"ModeNoNumber", With(HourlyFile, "Record Mode,0", "Record Mode,x"), false},
        ValidityCase{"ModeMissing", With(HourlyFile, "Record Mode,0", "Record Mode"), false},
        ValidityCase{"StoreTimeTwoSeconds", With(HourlyFile, "01:00:00", "00:00:02"), true},
        ValidityCase{"StoreTimeEighteenHours", With(HourlyFile, "01:00:00", "18:00:00"), true},
        ValidityCase{"StoreTimeOneHourDigit", With(HourlyFile, "01:00:00", "1:00:00"), true},
        ValidityCase{"StoreTimeOneSecond", With(HourlyFile, "01:00:00", "00:00:01"), false},
        ValidityCase{"StoreTimeAboveEighteenHours", With(HourlyFile, "01:00:00", "18:00:01"), false},
        ValidityCase{"StoreTimeTwentyFiveHours", With(HourlyFile, "01:00:00", "25:00:00"), false},
        ValidityCase{"StoreTimeSixtyMinutes", With(HourlyFile, "01:00:00", "00:60:00"), false},
        ValidityCase{"StoreTimeNoTime", With(HourlyFile, "01:00:00", "one hour"), false},
        ValidityCase{"StoreTimeOtherDigits", With(HourlyFile, "01:00:00", "\xd9\xa0\xd9\xa1:00:00"), false},
        ValidityCase{"RateNoNumber", With(HourlyFile, "Sampling Rate,-60", "Sampling Rate,sixty"), false},
        ValidityCase{"RateMissing", With(HourlyFile, "Sampling Rate,-60", "Sampling Rate"), false},
        ValidityCase{"CutAfterModeLine", HourlyFile.left(HourlyFile.indexOf("Store Time")) + "\r\nPi Name,\r\nP,1,0\r\n",
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigFileText, DefaultRow)
{
    const Row row = ConfigFile::DefaultRow();
    // The list also fixes the order of the columns, from the file name to the minimum scale. The
    // entry in the file name column is a label in angle brackets.
    const QStringList expected{"<Default Config>", "PQ71", "Full Stop", "01:00:00", "No", "0", "PI1", "100.0", "0.0"};
    EXPECT_EQ(QStringList(row.begin(), row.end()), expected);
}

TEST(ConfigFileText, StoreTimeTexts)
{
    // The spans cover both ends of the accepted range, the last second before a minute carry (59)
    // and one with a 1 in each field (3661).
    for (qint32 span : {2, 59, 3600, 3661, 18 * 3600})
        EXPECT_EQ(ConfigFile::StoreSpanOf(ConfigFile::StoreTimeText(span)), span) << span;
    // 37230 is 10 x 3600 + 20 x 60 + 30. The fixed text is needed because the round trip above
    // would also pass if both functions shared the same mistake.
    EXPECT_EQ(ConfigFile::StoreTimeText(37230), "10:20:30");
}

TEST(ConfigFileText, WrittenTheSameWhateverTheLocale)
{
    // Holds the default locale as it was. setDefault acts on the whole process, so without the
    // restore at the end later tests would run under the last locale of the loop.
    const QLocale saved;
    // The first two locales have digits of their own and the third a decimal comma, so number
    // formatting that followed the default locale would change the bytes.
    for (const char* name : {"ar_EG", "fa_IR", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        EXPECT_BYTES_EQ(ConfigFile::BuildConfigText(Hourly()), HourlyFile);
        EXPECT_EQ(RowOf(HourlyFile)[ConfigFile::ColStoreTime], "01:00:00") << name;
    }
    QLocale::setDefault(saved);
}

TEST(ConfigFileText, SafeFileNames)
{
    // Blanks around the dots do not help a name through, and both slashes are refused on any
    // platform, so a name cannot lead out of its folder.
    for (const char* bad : {"", "  ", ".", "..", " .. ", "../x", "a/b", "a\\b", "/etc/x"})
        EXPECT_FALSE(ConfigFile::IsSafeFileName(QString::fromLatin1(bad))) << bad;
    // Two leading dots are allowed when more follows: "..x" is an ordinary name and not the parent
    // folder.
    for (const char* good : {"x", "..x", "a.b", "Tank 3"})
        EXPECT_TRUE(ConfigFile::IsSafeFileName(QString::fromLatin1(good))) << good;
    // A null character cannot go through the loops above, because a C string ends at it, so the
    // name is built from a QChar.
    EXPECT_FALSE(ConfigFile::IsSafeFileName(QString(QChar(0))));
}

TEST_F(ConfigFileTest, WritesTheFileThatReadsBack)
{
    // The name is given without an extension; the writer adds ".pq71".
    ASSERT_TRUE(ConfigFile::WriteConfigFile(Folder(), QStringLiteral("hourly"), Hourly()));
    EXPECT_BYTES_EQ(ReadBytes(PathOf("hourly.pq71")), HourlyFile);
    Row row;
    ASSERT_TRUE(ConfigFile::ReadConfigFile(PathOf("hourly.pq71"), row));
    EXPECT_EQ(row[ConfigFile::ColSamplingRate], "60");
    EXPECT_EQ(Files(), QStringList{"hourly.pq71"});
}

TEST_F(ConfigFileTest, ShortFileReplacesALongerOneWhole)
{
    // The old file is 5000 bytes longer, so writing over its start without cutting the rest would
    // leave a tail of x.
    WriteBytes(PathOf("hourly.pq71"), HourlyFile + QByteArray(5000, 'x'));
    ASSERT_TRUE(ConfigFile::WriteConfigFile(Folder(), QStringLiteral("hourly"), Hourly()));
    const QByteArray bytes = ReadBytes(PathOf("hourly.pq71"));
    EXPECT_BYTES_EQ(bytes, HourlyFile);
    EXPECT_EQ(bytes.count("\r\n"), 9);
}

TEST_F(ConfigFileTest, UnsafeNamesWriteNothing)
{
    // The target is a subfolder, so a file written through "../x" would land in the fixture's
    // folder, where Files() can see it.
    const QString inner = dir.filePath(QStringLiteral("inner"));
    ASSERT_TRUE(QDir().mkpath(inner));
    for (const char* name : {"../x", "..", ".", "", "a/b", "..\\x"}) {
        QString error;
        EXPECT_FALSE(ConfigFile::WriteConfigFile(inner + QStringLiteral("/"), QString::fromLatin1(name), Hourly(), &error))
            << name;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(QDir(inner).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(ConfigFileTest, AUserWithoutTheRightToTheFolderKeepsTheOldFile)
{
    WriteBytes(PathOf("hourly.pq71"), "old");
    // Others may list and enter the folder but not write to it. On a POSIX system the folder's
    // write right decides whether an entry can be created or replaced there.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner | QFile::ReadOther |
                                          QFile::ExeOther);
    QString error;
    {
        const UnprivilegedUser user;
        EXPECT_FALSE(ConfigFile::WriteConfigFile(Folder(), QStringLiteral("hourly"), Hourly(), &error));
        // The same refusal for a name that does not exist yet; the listing below shows that it
        // left no file behind.
        EXPECT_FALSE(ConfigFile::WriteConfigFile(Folder(), QStringLiteral("new"), Hourly()));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(PathOf("hourly.pq71")), "old");
    EXPECT_EQ(Files(), QStringList{"hourly.pq71"});
}

TEST_F(ConfigFileTest, AUserWithTheRightToTheFolderReplacesAFileOfAnother)
{
    WriteBytes(PathOf("hourly.pq71"), "old");
    // The file gives others no write right and only the folder does. That is enough for a replace,
    // which puts a new file in place of the old one and does not open the old one for writing.
    QFile::setPermissions(PathOf("hourly.pq71"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::WriteOther);
    {
        const UnprivilegedUser user;
        QString error;
        EXPECT_TRUE(ConfigFile::WriteConfigFile(Folder(), QStringLiteral("hourly"), Hourly(), &error))
            << error.toStdString();
    }
    EXPECT_BYTES_EQ(ReadBytes(PathOf("hourly.pq71")), HourlyFile);
}

TEST_F(ConfigFileTest, ListsTheValidFilesInNameOrder)
{
    // Written in the order b, a, c, so the expected order has to come from the listing and not
    // from the order of creation.
    ASSERT_TRUE(ConfigFile::WriteConfigFile(Folder(), QStringLiteral("b"), Hourly()));
    ASSERT_TRUE(ConfigFile::WriteConfigFile(Folder(), QStringLiteral("a"), Hourly()));
    ASSERT_TRUE(ConfigFile::WriteConfigFile(Folder(), QStringLiteral("c"), Hourly()));
    // The right extension with a refused version, followed by accepted content under another
    // extension: a row needs both.
    WriteBytes(PathOf("bad.pq71"), With(HourlyFile, "Version,1.0", "Version,2.0"));
    WriteBytes(PathOf("other.csv"), HourlyFile);
    // Another name than "upper.pq71", which a Save of its row would write beside it.
    WriteBytes(PathOf("upper.PQ71"), HourlyFile);
    // A folder whose name fits the pattern must not be taken for a configuration.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pq71")));
    const ConfigFile::Listing listing = ConfigFile::ListConfigFiles(Folder());
    EXPECT_TRUE(listing.folderRead);
    EXPECT_TRUE(listing.hasFiles);
    QStringList names;
    for (const Row& row : listing.rows) names << row[ConfigFile::ColFileName];
    EXPECT_EQ(names, (QStringList{"a.pq71", "b.pq71", "c.pq71"}));
    EXPECT_EQ(listing.rows[0][ConfigFile::ColLoggerName], "PQ71");
}

TEST_F(ConfigFileTest, FoldersWithoutConfigurations)
{
    ConfigFile::Listing empty = ConfigFile::ListConfigFiles(Folder());
    EXPECT_TRUE(empty.folderRead);
    EXPECT_FALSE(empty.hasFiles);
    EXPECT_TRUE(empty.rows.isEmpty());

    WriteBytes(PathOf("other.csv"), HourlyFile);
    const ConfigFile::Listing others = ConfigFile::ListConfigFiles(Folder());
    // hasFiles tells of files of any kind, so a folder with unrelated files can be told from an
    // empty one even though both give no rows.
    EXPECT_TRUE(others.hasFiles);
    EXPECT_TRUE(others.rows.isEmpty());

    const ConfigFile::Listing missing = ConfigFile::ListConfigFiles(Folder() + QStringLiteral("missing/"));
    // A missing folder also gives no files; folderRead is what separates it from an empty one.
    EXPECT_FALSE(missing.folderRead);
    EXPECT_FALSE(missing.hasFiles);
    EXPECT_EQ(missing.error, "Path not found");
}

TEST_F(ConfigFileTest, AFolderTheUserCannotReadIsReported)
{
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    // Declared outside the block so that the result outlives the guard and is checked after it has
    // ended.
    ConfigFile::Listing listing;
    {
        const UnprivilegedUser user;
        listing = ConfigFile::ListConfigFiles(Folder());
    }
    // Run by someone other than root, the listing may still be made by the folder's owner, whose
    // read right remains; then there is no refusal to check.
    if (::geteuid() != 0 && listing.folderRead) GTEST_SKIP() << "the folder stays readable to this user";
    EXPECT_FALSE(listing.folderRead);
    EXPECT_FALSE(listing.error.isEmpty());
}
