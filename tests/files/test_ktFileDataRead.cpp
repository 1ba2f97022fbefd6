/*
 * Tests how ktFileData reads a data file and rewrites its header. Most tests change a piece of one
 * valid text, put it in a temporary folder and call TestFile, the short look for a list, or
 * OpenFile, the full read that holds the record lines until GetData hands them out. For content
 * that is no data file TestFile answers false, while OpenFile throws ModuleError and leaves the
 * object closed. Later tests read back files of up to 130528 records, check that SaveConfig leaves
 * title and records alone, and check that opening brings graph settings into range.
 */
#include "DataFileTestSupport.h"
#include "GraphSettingRanges.h"
#include "ModuleError.h"
#include "ktFileData.h"

#include <QDir>
#include <QRandomGenerator>

#include <clocale>
#include <functional>
#include <sys/stat.h>
#include <string>

using namespace DataFileTest;

namespace {

// The left cells of a line describe the logger and its records, the right cells the graph, so
// cutting a line short can lose both. The three records, 10 minutes apart, agree with the times:
// 14:07:09 + 2 × 10 min = 14:27:09.
const QByteArray Header(
    "Tovak,PQ71 Data\r\n"
    "Version,1\r\n"
    "Logger Name,Tank 3,,,Plot Color,7\r\n"
    "Channel,1,,,Record in Graph,20\r\n"
    "Store Time,00:10:00,,,Axis,Grid,Major,Minor,Top,Bottom\r\n"
    "Record Count,3,,,Time,1,5,4,,\r\n"
    "Begin Time,5/3/2008,14:07:09,,Left,1,2.5,2,10,-2.5\r\n"
    "End Time,5/3/2008,14:27:09,,Right,0,10,2,100,0\r\n"
    "\r\n"
    "Data Name,Unit,Axis,Color,Max,Max Count,Min,Min Count\r\n"
    "Pi,bar,-2,12,10,1,-0.5,1\r\n"
    "\r\n");
const QByteArray Records(
    "Date,Time,Pi\r\n"
    "5/3/2008,14:07:09,1.25\r\n"
    "5/3/2008,14:17:09,-0.5\r\n"
    "5/3/2008,14:27:09,10");
const QByteArray GoodFile = Header + Records;

// Taking the bytes by value leaves the shared constant alone, as replace works in place. It
// changes each match and does nothing without one; a refusal case whose text no longer matches
// then fails, because the good file is accepted.
QByteArray withReplaced(QByteArray bytes, const QByteArray& from, const QByteArray& to)
{
    return bytes.replace(from, to);
}

class DataFileRead : public ::testing::Test {
protected:
    QString Put(const QByteArray& bytes, const QString& name = "file.csv")
    {
        const QString path = dir_.filePath(name);
        WriteBytes(path, bytes);
        return path;
    }

    QTemporaryDir dir_;
};

}  // namespace

// ---- reading a whole file ----

TEST_F(DataFileRead, OpenFileReadsTheWholeHeader)
{
    const QString path = Put(GoodFile);
    ktFileData f;
    f.OpenFile(path);
    EXPECT_TRUE(f.IsOpen());
    EXPECT_EQ(f.FileName, path);
    EXPECT_EQ(f.LoggerName, "Tank 3");
    EXPECT_EQ(f.StoreTime(), 600);
    EXPECT_EQ(f.RecordCount(), 3);
    EXPECT_FALSE(f.Recovery());
    // Dates in the file have the day first: 5/3/2008 is 5 March.
    EXPECT_DOUBLE_EQ(f.StartTime(), Date(2008, 3, 5, 14, 7, 9));
    EXPECT_DOUBLE_EQ(f.StopTime(), Date(2008, 3, 5, 14, 27, 9));
    EXPECT_EQ(f.PlotColor, 7);
    EXPECT_EQ(f.RecordShow, 20);
    // Rows are Time, Left and Right; columns are grid, major, minor, top and bottom, as in the
    // file. The two empty cells that end the Time row read as 0.
    const float axes[3][5] = {{1, 5, 4, 0, 0}, {1, 2.5f, 2, 10, -2.5f}, {0, 10, 2, 100, 0}};
    for (qint16 a = 0; a < 3; ++a) {
        EXPECT_EQ(f.AxisGrid(a), axes[a][0]) << a;
        EXPECT_FLOAT_EQ(f.AxisMajor(a), axes[a][1]) << a;
        EXPECT_FLOAT_EQ(f.AxisMinor(a), axes[a][2]) << a;
        EXPECT_FLOAT_EQ(f.AxisTop(a), axes[a][3]) << a;
        EXPECT_FLOAT_EQ(f.AxisBottom(a), axes[a][4]) << a;
    }
    EXPECT_EQ(f.LineName(0), "Pi");
    EXPECT_EQ(f.LineUnit(0), "bar");
    EXPECT_EQ(f.LineAxis(0), -2);
    EXPECT_EQ(f.LineColor(0), 12);

    QString clip;
    f.GetData(1, 3, clip);
    EXPECT_EQ(clip, "5/3/2008,14:07:09,1.25\r5/3/2008,14:17:09,-0.5\r5/3/2008,14:27:09,10");
    // the held lines went with the first GetData
    EXPECT_THROW(f.GetData(1, 3, clip), ModuleError);
}

TEST_F(DataFileRead, GetDataFromTheTitleLine)
{
    ktFileData f;
    f.OpenFile(Put(GoodFile));
    QString clip;
    f.GetData(0, 3, clip);
    EXPECT_TRUE(clip.startsWith("Date,Time,Pi\r5/3/2008,14:07:09,1.25\r"));
}

TEST_F(DataFileRead, GetDataPastTheLastLineIsSubscriptOutOfRange)
{
    ktFileData f;
    f.OpenFile(Put(GoodFile));
    QString clip;
    try {
        f.GetData(5, 5, clip);
        FAIL() << "no error";
    } catch (const ModuleError& e) {
        EXPECT_EQ(e.Number(), ktFileData::ErrSubscriptOutOfRange);
    }
}

TEST_F(DataFileRead, RecoverMarkIsReadFromFieldZero)
{
    // The length 27 is needed because the text holds a NUL, at which a plain conversion would
    // stop: 12 characters of Record Count, the NUL, and 14 more. The number of commas stays at
    // four, so the Time cells keep their places.
    const QByteArray recovered = withReplaced(GoodFile, "Record Count,3,,,",
                                              QByteArray("Record Count\0,3,(Recover),,", 27));
    const QString path = Put(recovered);
    ktFileData listing;
    ASSERT_TRUE(listing.TestFile(path));
    EXPECT_TRUE(listing.Recovery());
    ktFileData shown;
    shown.OpenFile(path);
    EXPECT_TRUE(shown.Recovery());
    // the mark is the NUL byte alone; the "(Recover)" field is not read
    const QString plain = Put(withReplaced(GoodFile, "Record Count,3,,,", "Record Count,3,(Recover),,"),
                              "plain.csv");
    ASSERT_TRUE(listing.TestFile(plain));
    EXPECT_FALSE(listing.Recovery());
}

TEST_F(DataFileRead, SeparatorsOfTheLocaleDoNotMatter)
{
    const QLocale saved;
    // German writes 2,5 for 2.5. Both Qt's default locale and the C library's are switched, since
    // a conversion could follow either one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a string because the text behind setlocale's pointer may change with the next
    // call to it.
    const std::string cLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where the system has it
    ktFileData f;
    f.OpenFile(Put(GoodFile));
    std::setlocale(LC_NUMERIC, cLocale.c_str());
    QLocale::setDefault(saved);
    EXPECT_FLOAT_EQ(f.AxisMajor(1), 2.5f);
    EXPECT_FLOAT_EQ(f.AxisBottom(1), -2.5f);
    EXPECT_DOUBLE_EQ(f.StopTime(), Date(2008, 3, 5, 14, 27, 9));
}

// ---- testing a file for the list ----

TEST_F(DataFileRead, TestFileSetsTheListFacts)
{
    ktFileData f;
    ASSERT_TRUE(f.TestFile(Put(GoodFile)));
    EXPECT_EQ(f.RecordCount(), 3);
    EXPECT_FALSE(f.Recovery());
    EXPECT_DOUBLE_EQ(f.StartTime(), Date(2008, 3, 5, 14, 7, 9));
    EXPECT_DOUBLE_EQ(f.StopTime(), Date(2008, 3, 5, 14, 27, 9));
    EXPECT_FALSE(f.IsOpen());
}

TEST_F(DataFileRead, TestFileReadsTheHeaderLinesWholeUpToABound)
{
    // a long logger name (another program's) pushes the time lines past the first bytes
    ktFileData f;
    const QByteArray longName = withReplaced(GoodFile, "Tank 3", QByteArray(600, 'T'));
    ASSERT_TRUE(f.TestFile(Put(longName)));
    EXPECT_EQ(f.RecordCount(), 3);
    EXPECT_DOUBLE_EQ(f.StopTime(), Date(2008, 3, 5, 14, 27, 9));
    // 60000 letters and the rest of the header stay below 65536 bytes; the 70000 further down do
    // not.
    const QByteArray longerStill = withReplaced(GoodFile, "Tank 3", QByteArray(60000, 'T'));
    EXPECT_TRUE(f.TestFile(Put(longerStill, "longer.csv")));
    // past 64 KiB of header it is no data file of this program
    const QByteArray tooLong = withReplaced(GoodFile, "Tank 3", QByteArray(70000, 'T'));
    EXPECT_FALSE(f.TestFile(Put(tooLong, "toolong.csv")));
}

TEST_F(DataFileRead, TestFileKeepsFieldsSetBeforeAFailure)
{
    ktFileData f;
    // Fields are set as their lines are read: count and start time come before the damaged End
    // Time line, so they stay although the result is false.
    const QByteArray noStopTime = withReplaced(GoodFile, "End Time,5/3/2008,14:27:09,,Right,0,10,2,100,0", "End Time");
    EXPECT_FALSE(f.TestFile(Put(noStopTime)));
    EXPECT_EQ(f.RecordCount(), 3);
    EXPECT_DOUBLE_EQ(f.StartTime(), Date(2008, 3, 5, 14, 7, 9));
}

TEST_F(DataFileRead, TestFileOfAMissingFileIsAnError)
{
    ktFileData f;
    EXPECT_THROW(f.TestFile(dir_.filePath("none.csv")), ModuleError);
}

struct TestFileCase {
    const char* name;
    QByteArray bytes;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it stands beside
// TestFileCase. It makes a failed case print its name.
void PrintTo(const TestFileCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds parameters to a fixture that already descends from ::testing::Test;
// TestWithParam would bring in Test a second time.
class TestFileRefuses : public DataFileRead, public ::testing::WithParamInterface<TestFileCase> {};

TEST_P(TestFileRefuses, NotADataFileOfThisProgram)
{
    ktFileData f;
    EXPECT_FALSE(f.TestFile(Put(GetParam().bytes)));
    EXPECT_FALSE(f.IsOpen());
}

// Version12 guards against a match on the first digit alone, and SignatureLineEnd against a lone
// LF. 99999999999 is above the 32-bit limit of 2147483647. A count must be at least 1, so 0 and -3
// are refused as well. HeaderCut ends inside the start date: the six lines before it take 182
// bytes, and 18 more give Begin Time,5/3/200.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestFileRefuses,
    ::testing::Values(
        TestFileCase{"Version2", withReplaced(GoodFile, "Version,1", "Version,2")},
        TestFileCase{"Version12", withReplaced(GoodFile, "Version,1", "Version,12")},
        TestFileCase{"SignatureCase", withReplaced(GoodFile, "Tovak,PQ71 Data", "tovak,PQ71 Data")},
        TestFileCase{"SignatureLineEnd", withReplaced(GoodFile, "Data\r\nVersion", "Data\nVersion")},
        TestFileCase{"Empty", QByteArray()},
        TestFileCase{"SignatureOnly", "Tovak,PQ71 Data\r\nVersion"},
        TestFileCase{"CountNotANumber", withReplaced(GoodFile, "Record Count,3,", "Record Count,three,")},
        TestFileCase{"CountEmpty", withReplaced(GoodFile, "Record Count,3,", "Record Count,,")},
        TestFileCase{"CountOverflow", withReplaced(GoodFile, "Record Count,3,", "Record Count,99999999999,")},
        TestFileCase{"CountZero", withReplaced(GoodFile, "Record Count,3,", "Record Count,0,")},
        TestFileCase{"CountNegative", withReplaced(GoodFile, "Record Count,3,", "Record Count,-3,")},
        TestFileCase{"NoCountField", withReplaced(GoodFile, "Record Count,3,,,Time,1,5,4,,", "Record Count")},
        TestFileCase{"NoTimeField", withReplaced(GoodFile, "Begin Time,5/3/2008,14:07:09,,Left,1,2.5,2,10,-2.5", "Begin Time,5/3/2008")},
        TestFileCase{"HeaderCut", Header.left(200)},
        TestFileCase{"BinaryJunk",
                     [] {
                         QByteArray b(4096, Qt::Uninitialized);
                         // A fixed seed gives the same junk in each run, so a failure can be
                         // repeated.
                         QRandomGenerator rng(71);
                         for (char& c : b) c = char(rng.bounded(256));
                         return b;
                     }()},
        TestFileCase{"SignatureThenJunk",
                     QByteArray("Tovak,PQ71 Data\r\nVersion,1\r\n") + QByteArray(2000, '\xff')}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- damaged and hostile files ----

struct HostileCase {
    const char* name;
    // A function instead of the bytes: the large cases, of 8 MiB and more, are then built when
    // their test runs and not while the tests are registered.
    std::function<QByteArray()> bytes;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileFile : public DataFileRead, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFile, OpenFileFailsClearlyAndClosesTheFile)
{
    ktFileData f;
    const QString path = Put(GetParam().bytes());
    try {
        f.OpenFile(path);
        // FAIL records the failure and returns, so the checks after the try block run only when an
        // error was caught.
        FAIL() << "opened";
    } catch (const ModuleError& e) {
        EXPECT_FALSE(e.Description().isEmpty());
        EXPECT_EQ(e.Source(), "ktFileData");
    }
    EXPECT_FALSE(f.IsOpen());
    QString clip;
    EXPECT_THROW(f.GetData(1, 1, clip), ModuleError);
}

// Lays two groups of records side by side; the last line can lack its second group. 65600 records
// need 32800 full lines. 32799 full lines hold 65598, and 32800 lines with the last one half empty
// hold 65599, so both cases that use this fall short of the count.
QByteArray twoGroupFile(qint32 count, qint32 linesWritten, bool lastSecondGroup)
{
    QByteArray b = withReplaced(Header, "Record Count,3,", "Record Count," + QByteArray::number(count) + ",");
    b += "Date,Time,Pi,,,Date,Time,Pi";
    for (qint32 j = 0; j < linesWritten; ++j) {
        b += "\r\n5/3/2008,14:07:09,1,,,";
        if (j + 1 < linesWritten || lastSecondGroup) b += "5/3/2008,14:07:11,2";
    }
    return b;
}

// 2147483647 still fits a 32-bit count, but the file has three records; 4294967296 is 2 to the
// power 32 and would wrap to 0 if cut to 32 bits. Plot colour 70000 is beyond 16 bits and stops
// the open, whereas 99 is brought into range (see GraphSettingClean). MissingHeaderLines leaves
// out everything from Begin Time up to the title. The cases with long runs of commas, line ends or
// spaces check that sheer size ends in a ModuleError too.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFile,
    ::testing::Values(
        HostileCase{"CountAboveRecords", [] { return withReplaced(GoodFile, "Record Count,3,", "Record Count,4,"); }},
        HostileCase{"CountAboveRecordsTwoGroups", [] { return twoGroupFile(65600, 32799, true); }},
        HostileCase{"SecondGroupMissing", [] { return twoGroupFile(65600, 32800, false); }},
        HostileCase{"HugeCount", [] { return withReplaced(GoodFile, "Record Count,3,", "Record Count,2147483647,"); }},
        HostileCase{"CountOverflow", [] { return withReplaced(GoodFile, "Record Count,3,", "Record Count,4294967296,"); }},
        HostileCase{"CountNotANumber", [] { return withReplaced(GoodFile, "Record Count,3,", "Record Count,1e,"); }},
        HostileCase{"CountZero", [] { return withReplaced(GoodFile, "Record Count,3,", "Record Count,0,"); }},
        HostileCase{"CountNegative", [] { return withReplaced(GoodFile, "Record Count,3,", "Record Count,-1,"); }},
        HostileCase{"BadInterval", [] { return withReplaced(GoodFile, "00:10:00", "10 minutes"); }},
        HostileCase{"PlotColorOverflow", [] { return withReplaced(GoodFile, "Plot Color,7", "Plot Color,70000"); }},
        HostileCase{"MissingAxisField", [] { return withReplaced(GoodFile, "Right,0,10,2,100,0", "Right,0,10"); }},
        HostileCase{"MissingLineTableField", [] { return withReplaced(GoodFile, "Pi,bar,-2,12,10,1,-0.5,1", "Pi,bar"); }},
        HostileCase{"MissingHeaderLines", [] { return Header.left(Header.indexOf("Begin Time")) + "\r\n" + Records; }},
        HostileCase{"RecordWithoutValue", [] { return withReplaced(GoodFile, "5/3/2008,14:17:09,-0.5", "5/3/2008"); }},
        HostileCase{"EmptyRecordLine", [] { return withReplaced(GoodFile, "5/3/2008,14:17:09,-0.5", ""); }},
        HostileCase{"NoTitleLine", [] { return Header; }},
        // Found by fuzzing: a file of another signature was read as a data file.
        HostileCase{"OtherSignature", [] { return withReplaced(GoodFile, "PQ71 Data", "PQ70 Data"); }},
        HostileCase{"LaterVersion", [] { return withReplaced(GoodFile, "Version,1", "Version,2"); }},
        HostileCase{"Empty", [] { return QByteArray(); }},
        HostileCase{"BinaryJunk",
                    [] {
                        QByteArray b(1 << 16, Qt::Uninitialized);
                        QRandomGenerator rng(3101);
                        for (char& c : b) c = char(rng.bounded(256));
                        return b;
                    }},
        HostileCase{"JunkAroundATitle",
                    [] { return QByteArray(3000, '\x01') + "\r\nDate,Time,Pi\r\n" + QByteArray(3000, ','); }},
        HostileCase{"ManyCommas", [] { return withReplaced(GoodFile, "Logger Name,", "Logger Name," + QByteArray(8 << 20, ',')); }},
        HostileCase{"ManyHeaderLines", [] { return QByteArray("Tovak,PQ71 Data") + QByteArray(4 << 20, '\r').replace("\r", "\r\n") + Records; }},
        HostileCase{"OverlongRecordLines",
                    [] { return withReplaced(GoodFile, "5/3/2008,14:27:09,10", "5/3/2008" + QByteArray(1 << 20, ' ')); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFileRead, AxisFieldNoSingleHoldsReadsAsZero)
{
    // Each range keeps a span above 0, so that the graph can draw it.
    ktFileData f;
    // The largest single is about 3.4E38, so 1E39 reads as 0. Top 0 is above bottom -5, and the
    // range needs no further change.
    f.OpenFile(Put(withReplaced(GoodFile, "Right,0,10,2,100,0", "Right,0,10,2,1E39,-5")));
    EXPECT_FLOAT_EQ(f.AxisTop(2), 0.0f);
    EXPECT_FLOAT_EQ(f.AxisBottom(2), -5.0f);
    // The same object opens a second file without a CloseFile between. Major 1E39 and bottom
    // -1E999, too large even for a double, both become 0, and top 5 is still above that bottom.
    f.OpenFile(Put(withReplaced(GoodFile, "Right,0,10,2,100,0", "Right,0,1E39,2,5,-1E999"), "second.csv"));
    EXPECT_FLOAT_EQ(f.AxisTop(2), 5.0f);
    EXPECT_FLOAT_EQ(f.AxisBottom(2), 0.0f);
    EXPECT_FLOAT_EQ(f.AxisMajor(2), 0.0f);
    f.CloseFile();
}

TEST_F(DataFileRead, FailedOpenKeepsTheFieldsReadBeforeTheFailure)
{
    ktFileData f;
    // The header says 9 records and 3 follow. The header values are already in the object when the
    // shortage is found, so they stay after the error.
    EXPECT_THROW(f.OpenFile(Put(withReplaced(GoodFile, "Record Count,3,", "Record Count,9,"))), ModuleError);
    EXPECT_EQ(f.LoggerName, "Tank 3");
    EXPECT_EQ(f.RecordCount(), 9);
    EXPECT_FALSE(f.IsOpen());
}

TEST_F(DataFileRead, OpenFileOfAMissingFileIsFileNotFound)
{
    ktFileData f;
    try {
        f.OpenFile(dir_.filePath("none.csv"));
        FAIL() << "opened";
    } catch (const ModuleError& e) {
        EXPECT_EQ(e.Number(), ktFileData::ErrFileNotFound);
    }
    EXPECT_FALSE(f.IsOpen());
}

TEST_F(DataFileRead, OverlongHeaderLineIsReadWhole)
{
    const QByteArray name(1 << 20, 'N');
    ktFileData f;
    f.OpenFile(Put(withReplaced(GoodFile, "Tank 3", name)));
    EXPECT_EQ(f.LoggerName.size(), name.size());
    EXPECT_EQ(f.RecordCount(), 3);
}

TEST_F(DataFileRead, FileLargerThanAnyDataFileIsRefusedUnread)
{
    const QString path = Put(GoodFile);
    QFile grow(path);
    // One byte over the limit. The bytes of GoodFile stay at the front, which is why TestFile
    // below still accepts the file.
    ASSERT_TRUE(grow.resize(ktFileData::MaxFileBytes + 1));  // sparse: no real bytes
    ktFileData f;
    EXPECT_THROW(f.OpenFile(path), ModuleError);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_TRUE(f.TestFile(path));  // its first 600 bytes are a header
}

// A folder, a device that never ends, a pipe that would block the open.
TEST_F(DataFileRead, NoRegularFileIsNoDataFile)
{
    QDir(dir_.path()).mkdir("folder.csv");
    const QString fifo = dir_.filePath("pipe.csv");
    // The pipe has to exist: on a missing path TestFile throws instead of giving false.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const QString& path : {dir_.filePath("folder.csv"), fifo, QStringLiteral("/dev/zero")}) {
        ktFileData f;
        EXPECT_FALSE(f.TestFile(path)) << path.toStdString();
        EXPECT_THROW(f.OpenFile(path), ModuleError) << path.toStdString();
        EXPECT_FALSE(f.IsOpen());
    }
}

// ---- round trip ----

class RoundTrip : public DataFileRead, public ::testing::WithParamInterface<qint32> {};

TEST_P(RoundTrip, WriteTestOpenGetDataGiveBackTheRecords)
{
    const qint32 count = GetParam();
    // One hour before the new year: at 7 seconds a record, midnight is passed on the 515th step,
    // so the long counts also cross a day, a month and a year.
    const QDateTime start(QDate(2019, 12, 31), QTime(23, 0, 0));
    const int store = 7;
    const Download d = MakeDownload(count, DateValues::FromDateTime(start), store, QuarterValue);
    const QString path = dir_.filePath("trip.csv");
    FileFacts facts;
    facts.storeTime = store;
    facts.recovery = count % 2 == 1;
    WriteDataFile(path, d, facts);

    ktFileData listing;
    ASSERT_TRUE(listing.TestFile(path));
    EXPECT_EQ(listing.RecordCount(), count);
    EXPECT_EQ(listing.Recovery(), facts.recovery);
    EXPECT_DOUBLE_EQ(listing.StartTime(), d.dtTime.front());
    EXPECT_NEAR(listing.StopTime(), d.dtTime.back(), 1e-9);

    ktFileData shown;
    shown.OpenFile(path);
    EXPECT_EQ(shown.RecordCount(), count);
    EXPECT_EQ(shown.StoreTime(), store);
    EXPECT_EQ(shown.LoggerName, "PQ71-A");
    EXPECT_EQ(shown.LineName(0), "Pi");
    EXPECT_EQ(shown.RecordShow, count);
    QString clip;
    shown.GetData(1, count, clip);
    const QStringList lines = clip.split(u'\r');
    // With an odd count the second group is one record short. 65521 records take 32761 lines, room
    // for 65522, and GetData gives the unused place as an empty last line.
    const bool oddTwoGroups = count > ktFileData::SingleGroupLimit && count % 2 == 1;
    ASSERT_EQ(lines.size(), count + (oddTwoGroups ? 1 : 0));
    if (oddTwoGroups) {
        EXPECT_TRUE(lines.last().isEmpty());
    }
    const std::vector<QByteArray> expected = ExpectedGroups(start, store, count);
    for (qint32 i = 0; i < count; ++i) {
        if (lines[i].toLatin1() != expected[size_t(i)]) {
            ADD_FAILURE() << "record " << i + 1 << ": " << lines[i].toStdString() << " / "
                          << expected[size_t(i)].toStdString();
            // One wrong record can shift all that follow, so the loop stops at the first and
            // spares up to 130528 messages.
            break;
        }
    }
}

// 65521 covers the odd two-group file with its empty last line, and 65522 an even one without it.
INSTANTIATE_TEST_SUITE_P(Counts, RoundTrip, ::testing::Values(1, 3, 65520, 65521, 65522, 130528));

TEST_F(DataFileRead, TitleOfATwoGroupFileIsReadOnce)
{
    const QString path = dir_.filePath("two.csv");
    WriteDataFile(path, MakeDownload(65521, DataFileTest::Date(2020, 1, 1), 2, QuarterValue));
    ktFileData f;
    f.OpenFile(path);
    QString clip;
    // The file's title names the columns once for each group; GetData gives them once, followed by
    // record 1.
    f.GetData(0, 1, clip);
    EXPECT_TRUE(clip.startsWith("Date,Time,Pi\r1/1/2020,0:00:00,-50\r"));
}

// ---- rewriting the header ----

class SaveConfigTest : public DataFileRead {
protected:
    void SetUp() override
    {
        path_ = dir_.filePath("shown.csv");
        WriteDataFile(path_, MakeDownload(65521, DataFileTest::Date(2020, 1, 1), 2, QuarterValue));
        before_ = ReadBytes(path_);
        shown_.OpenFile(path_);
        QString clip;
        // GetData lets go of the held lines, so SaveConfig has to take the records from the file
        // on disk.
        shown_.GetData(1, shown_.RecordCount(), clip);
    }

    // Starts at the line end before the title, so title and records are compared together.
    static QByteArray RecordPart(const QByteArray& file) { return file.mid(file.indexOf("\r\nDate,Time,")); }

    QString path_;
    QByteArray before_;
    ktFileData shown_;
};

TEST_F(SaveConfigTest, RewritesTheHeaderAndKeepsTitleAndRecords)
{
    shown_.PlotColor = 3;
    shown_.RecordShow = 200;
    shown_.setAxisGrid(0, 1);
    shown_.setAxisMajor(0, 600);
    shown_.setAxisTop(1, 12.5f);
    shown_.setAxisBottom(1, -0.25f);
    shown_.setLineAxis(0, -1);
    shown_.setLineColor(0, 12);
    shown_.SaveConfig();

    const QByteArray after = ReadBytes(path_);
    EXPECT_BYTES_EQ(RecordPart(after), RecordPart(before_));
    // End Time follows from the data: 65520 steps of 2 s are 131040 s, or 36 h 24 min after the
    // start of 1/1/2020. The counts 163 and 164 fit a cycle of 400 values from -50 to 49.75 in
    // steps of 0.25: 65521 = 163 × 400 + 321, so the low value comes once more than the high one.
    const QByteArray expectedHeader(
        "Tovak,PQ71 Data\r\n"
        "Version,1\r\n"
        "Logger Name,PQ71-A,,,Plot Color,3\r\n"
        "Channel,1,,,Record in Graph,200\r\n"
        "Store Time,00:00:02,,,Axis,Grid,Major,Minor,Top,Bottom\r\n"
        "Record Count,65521,,,Time,1,600,4,,\r\n"
        "Begin Time,1/1/2020,0:00:00,,Left,0,2,2,12.5,-0.25\r\n"
        "End Time,2/1/2020,12:24:00,,Right,0,10,2,100,0\r\n"
        "\r\n"
        "Data Name,Unit,Axis,Color,Max,Max Count,Min,Min Count\r\n"
        "Pi,,-1,12,49.75,163,-50,164\r\n"
        "\r\n");
    EXPECT_BYTES_EQ(after.left(after.indexOf("Date,Time,")), expectedHeader);
    EXPECT_FALSE(HasWriteBits(path_));
    EXPECT_TRUE(shown_.IsOpen());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"shown.csv"});

    ktFileData again;
    again.OpenFile(path_);
    EXPECT_EQ(again.PlotColor, 3);
    EXPECT_EQ(again.LineAxis(0), -1);
    EXPECT_FLOAT_EQ(again.AxisTop(1), 12.5f);
}

TEST_F(SaveConfigTest, UnchangedFieldsGiveBackTheSameFile)
{
    shown_.SaveConfig();
    // The second save works on the file made by the first, so it shows that saving is repeatable
    // and that the missing write bits do not stop it.
    shown_.SaveConfig();
    EXPECT_BYTES_EQ(ReadBytes(path_), before_);
    EXPECT_FALSE(HasWriteBits(path_));
}

TEST_F(SaveConfigTest, ReplacesTheFileInsteadOfWritingOverIt)
{
    // On Unix an open file keeps its old content when another is renamed over its path. Writing in
    // place would show plot colour 1 through this handle.
    QFile oldView(path_);  // a reader that had the old file open
    ASSERT_TRUE(oldView.open(QIODevice::ReadOnly));
    shown_.PlotColor = 1;
    shown_.SaveConfig();
    EXPECT_BYTES_EQ(oldView.readAll(), before_);
}

TEST_F(SaveConfigTest, AFileWithoutTitleLineIsLeftAsItWas)
{
    const QByteArray junk = "not a data file any more";
    WriteBytes(path_, junk);
    // With no write bits from the start, the check below shows that a failed save does not leave
    // the file writable.
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    shown_.PlotColor = 1;
    EXPECT_THROW(shown_.SaveConfig(), ModuleError);
    EXPECT_EQ(ReadBytes(path_), junk);
    EXPECT_FALSE(HasWriteBits(path_));
    EXPECT_TRUE(shown_.IsOpen());
}

// ---- graph settings: opening brings them into the ranges the graph draws ----

namespace {

struct CleanCase {
    const char* name;
    const char* from;
    const char* to;
    std::function<void(const ktFileData&)> check;
};

void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.name; }

class GraphSettingClean : public ::testing::TestWithParam<CleanCase> {
protected:
    QTemporaryDir dir_;
};

// Opening a file brings its graph settings into the ranges the graph draws.
TEST_P(GraphSettingClean, OpenFileBringsTheSettingIntoRange)
{
    const CleanCase& c = GetParam();
    const QString path = dir_.filePath("file.csv");
    WriteBytes(path, QByteArray(GoodFile).replace(c.from, c.to));
    ktFileData f;
    f.OpenFile(path);
    c.check(f);
    EXPECT_TRUE(GraphSettingRanges::InRange(f));
    f.CloseFile();
}

// The bounds follow from the cases: plot colour 0 to 15, line axis -2 to 2, minor 1 to 99. A value
// outside goes to the nearer bound, so axis -9 gives -2 and minor -3 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, GraphSettingClean,
    ::testing::Values(
        CleanCase{"InRangeStaysAsItIs", "", "",
                  [](const ktFileData& f) {
                      EXPECT_EQ(f.PlotColor, 7);
                      EXPECT_EQ(f.LineAxis(0), -2);
                      EXPECT_EQ(f.LineColor(0), 12);
                      EXPECT_EQ(f.AxisMinor(0), 4);
                      EXPECT_EQ(f.AxisTop(1), 10);
                      EXPECT_EQ(f.AxisBottom(1), -2.5f);
                  }},
        CleanCase{"PlotColorAbove15", "Plot Color,7", "Plot Color,99", [](const ktFileData& f) { EXPECT_EQ(f.PlotColor, 15); }},
        CleanCase{"PlotColorBelow0", "Plot Color,7", "Plot Color,-4", [](const ktFileData& f) { EXPECT_EQ(f.PlotColor, 0); }},
        CleanCase{"LineAxis3", "Pi,bar,-2,12", "Pi,bar,3,12", [](const ktFileData& f) { EXPECT_EQ(f.LineAxis(0), 2); }},
        CleanCase{"LineAxisMinus9", "Pi,bar,-2,12", "Pi,bar,-9,12", [](const ktFileData& f) { EXPECT_EQ(f.LineAxis(0), -2); }},
        CleanCase{"LineColor40", "Pi,bar,-2,12", "Pi,bar,1,40", [](const ktFileData& f) { EXPECT_EQ(f.LineColor(0), 15); }},
        CleanCase{"MinorOfAMillion", "Time,1,5,4,,", "Time,1,5,1000000,,", [](const ktFileData& f) { EXPECT_EQ(f.AxisMinor(0), 99); }},
        CleanCase{"MinorZero", "Left,1,2.5,2,", "Left,1,2.5,0,", [](const ktFileData& f) { EXPECT_EQ(f.AxisMinor(1), 1); }},
        CleanCase{"MinorNegative", "Right,0,10,2,", "Right,0,10,-3,", [](const ktFileData& f) { EXPECT_EQ(f.AxisMinor(2), 1); }},
        CleanCase{"TopEqualsBottom", "Left,1,2.5,2,10,-2.5", "Left,1,2.5,2,4,4",
                  [](const ktFileData& f) {
                      // A range without height cannot be drawn. The bottom stays at 4 and the top
                      // becomes 4 + 1.
                      EXPECT_EQ(f.AxisBottom(1), 4);
                      EXPECT_EQ(f.AxisTop(1), 5);
                  }},
        CleanCase{"TopBelowBottom", "Right,0,10,2,100,0", "Right,0,10,2,-1,3",
                  [](const ktFileData& f) {
                      EXPECT_EQ(f.AxisBottom(2), 3);
                      EXPECT_EQ(f.AxisTop(2), 4);
                  }},
        // A cell without a number is left to fail where it is read, as before.
        CleanCase{"LineAxisNoNumber", "Pi,bar,-2,12", "Pi,bar,up,12",
                  [](const ktFileData& f) { EXPECT_THROW(f.LineAxis(0), ModuleError); }},
        CleanCase{"HugeBottom", "Right,0,10,2,100,0", "Right,0,10,2,3E38,3E38",
                  [](const ktFileData& f) {
                      // 3E38 is a valid single, but 3E38 + 1 rounds back to 3E38, so raising the
                      // top by 1 opens no span. The range becomes 0 to 1 instead.
                      EXPECT_EQ(f.AxisBottom(2), 0);
                      EXPECT_EQ(f.AxisTop(2), 1);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
