/*
 * Drives ktFileData through whole writes and compares the resulting file with bytes spelled out
 * here, so a change in spacing, number format or line ends shows up. Most tests go through
 * WriteDataFile with a Download and optional FileFacts; the others call OpenNew, the setters,
 * LetData and SaveFile themselves because they look at the object or at an open handle as well.
 * ThreeRecordFile is the reference for the short tests, and ExpectedFile builds its counterpart
 * for downloads around the one-group limit. Single lines are picked by their zero-based position
 * after SplitCrLf, so moving a header line breaks several tests at once.
 */
#include "DataFileTestSupport.h"
#include "ModuleError.h"
#include "ktFileData.h"
#include "mdlMain.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace DataFileTest;

namespace {

// Three records across midnight at a 2-second interval.
Download threeRecords()
{
    Download d;
    d.dtTime = {Date(2008, 12, 31, 23, 59, 58), Date(2009, 1, 1, 0, 0, 0), Date(2009, 1, 1, 0, 0, 2)};
    // The three values line up with the three times by position. They are exact in binary, so
    // their printed text doesn't depend on rounding.
    d.sData = {{1.25f, -0.5f, 10.0f}};
    return d;
}

// Days, months and hours have no leading zero in the Begin, End and record lines, but the store
// time does. The Left row's major step 2 is a fifth of its range 10 to 0. There is no line break
// after the last record, so a split gives 16 lines.
const QByteArray ThreeRecordFile(
    "Tovak,PQ71 Data\r\n"
    "Version,1\r\n"
    "Logger Name,PQ71-A,,,Plot Color,15\r\n"
    "Channel,1,,,Record in Graph,3\r\n"
    "Store Time,00:00:02,,,Axis,Grid,Major,Minor,Top,Bottom\r\n"
    "Record Count,3,,,Time,0,5,4,,\r\n"
    "Begin Time,31/12/2008,23:59:58,,Left,0,2,2,10,0\r\n"
    "End Time,1/1/2009,0:00:02,,Right,0,10,2,100,0\r\n"
    "\r\n"
    "Data Name,Unit,Axis,Color,Max,Max Count,Min,Min Count\r\n"
    "Pi,,1,9,10,1,-0.5,1\r\n"
    "\r\n"
    "Date,Time,Pi\r\n"
    "31/12/2008,23:59:58,1.25\r\n"
    "1/1/2009,0:00:00,-0.5\r\n"
    "1/1/2009,0:00:02,10");

// The same file from Recover Data: a NUL after "Record Count" and "(Recover)".
const QByteArray ThreeRecordRecoverFile = [] {
    // Objects at namespace scope in one source file are initialised from top to bottom, so this
    // must stay below ThreeRecordFile.
    QByteArray b = ThreeRecordFile;
    // The length has to be given, since a plain literal would end at the NUL: 12 characters, the
    // NUL, then 18 more make 31. Adjust the number when the text changes.
    b.replace(QByteArray("Record Count,3,,,Time"),
              QByteArray("Record Count\0,3,(Recover),,Time", 31));
    return b;
}();

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder of its
// own.
class DataFileWrite : public ::testing::Test {
protected:
    const Download ThreeRecords = threeRecords();

    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    // A new QDir is made on each call, so the listing shows the folder as it is now.
    QStringList FilesInFolder() const { return QDir(dir_.path()).entryList(QDir::Files); }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(DataFileWrite, NormalFileByteForByte)
{
    const QString path = PathOf("three.csv");
    WriteDataFile(path, ThreeRecords);
    EXPECT_BYTES_EQ(ReadBytes(path), ThreeRecordFile);
}

TEST_F(DataFileWrite, RecoverFileCarriesTheMarkWithItsNulByte)
{
    const QString path = PathOf("recover.csv");
    FileFacts facts;
    facts.recovery = true;
    WriteDataFile(path, ThreeRecords, facts);
    const QByteArray bytes = ReadBytes(path);
    EXPECT_BYTES_EQ(bytes, ThreeRecordRecoverFile);
    // The length 14 makes the NUL and the comma after it part of the comparison.
    EXPECT_TRUE(SplitCrLf(bytes)[5].startsWith(QByteArray("Record Count\0,", 14)));
}

TEST_F(DataFileWrite, FileIsReadOnlyClosedAndAloneInItsFolder)
{
    const QString path = PathOf("three.csv");
    ktFileData f;
    f.OpenNew(path);
    f.setRecordCount(3);
    f.LetData(ThreeRecords.dtTime, ThreeRecords.sData);
    f.SaveFile();
    // f is still alive here, so it is SaveFile, not the destructor, that has closed the file.
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(HasWriteBits(path));
    EXPECT_EQ(FilesInFolder(), QStringList{"three.csv"});
    // the record lines are released after writing
    QString clip;
    EXPECT_THROW(f.GetData(1, 3, clip), ModuleError);
}

// Other separators (de_DE) and digits of their own (ar_EG, fa_IR): the file is the same.
TEST_F(DataFileWrite, FormsWhateverTheLocale)
{
    // A default-constructed QLocale takes the current default, which is what gets restored below.
    const QLocale saved;
    const QString dateSep = mdlMain::DateSeparator, timeSep = mdlMain::TimeSeparator;
    for (const char* name : {"de_DE", "ar_EG", "fa_IR"}) {
        const QLocale locale(QString::fromLatin1(name));
        QLocale::setDefault(locale);
        mdlMain::DateSeparator = mdlMain::GetLocaleString(locale, mdlMain::LocaleItem::DateSeparator);
        mdlMain::TimeSeparator = mdlMain::GetLocaleString(locale, mdlMain::LocaleItem::TimeSeparator);
        const QString path = PathOf(QStringLiteral("%1.csv").arg(QString::fromLatin1(name)));
        WriteDataFile(path, ThreeRecords);
        // The default locale and the two separators are shared by the whole process, so they are
        // put back before anything is compared and before later tests run.
        QLocale::setDefault(saved);
        mdlMain::DateSeparator = dateSep;
        mdlMain::TimeSeparator = timeSep;
        EXPECT_BYTES_EQ(ReadBytes(path), ThreeRecordFile) << name;
    }
}

TEST_F(DataFileWrite, SeparatorsInNamesAreWrittenAsBlanks)
{
    const QString path = PathOf("names.csv");
    FileFacts facts;
    // Each comma, CR and LF turns into one blank, so CR LF leaves two. The blank at the end of the
    // channel name isn't trimmed.
    facts.loggerName = "Tank,3\r\nNorth";
    facts.channelName = "P,i\r";
    WriteDataFile(path, ThreeRecords, facts);
    const QList<QByteArray> lines = SplitCrLf(ReadBytes(path));
    // Stops here on a wrong line count, because the indexes below would otherwise run past the
    // list.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[2], "Logger Name,Tank 3  North,,,Plot Color,15");
    EXPECT_EQ(lines[10], "P i ,,1,9,10,1,-0.5,1");
    EXPECT_EQ(lines[12], "Date,Time,P i ");
    // Field counts of the 13 lines before the first record. An empty line counts as 1, having no
    // comma.
    const int fieldsPerLine[] = {2, 2, 6, 6, 10, 10, 10, 10, 1, 8, 8, 1, 3};
    for (int line = 0; line < 13; ++line) {
        EXPECT_EQ(lines[line].count(',') + 1, fieldsPerLine[line]) << "line " << line;
    }
}

TEST_F(DataFileWrite, StoreIntervalOfEighteenHours)
{
    const QString path = PathOf("slow.csv");
    FileFacts facts;
    // 64800 seconds are 18 * 3600. The value is more than a signed 16-bit integer can hold.
    facts.storeTime = 64800;
    WriteDataFile(path, MakeDownload(3, Date(2008, 3, 5), 64800, QuarterValue), facts);
    EXPECT_EQ(SplitCrLf(ReadBytes(path))[4], "Store Time,18:00:00,,,Axis,Grid,Major,Minor,Top,Bottom");
}

TEST_F(DataFileWrite, LeftAxisStepFromTheScale)
{
    const QString path = PathOf("scale.csv");
    FileFacts facts;
    // The step is a fifth of the range: (2.5 - -1) / 5 = 0.7. The minor value stays at 2.
    facts.scaleTop = 2.5f;
    facts.scaleBottom = -1.0f;
    WriteDataFile(path, ThreeRecords, facts);
    EXPECT_EQ(SplitCrLf(ReadBytes(path))[6], "Begin Time,31/12/2008,23:59:58,,Left,0,0.7,2,2.5,-1");
}

// ---- the time axis' major step of a new file ----

struct MajorCase {
    qint32 count;
    // From 7 records up, the tabled steps equal (count - 1) / 5 without the fraction: 100 gives 99
    // / 5 = 19, and 101 gives 20. Below 5 records the step is 5.
    float major;
};

// WithParamInterface adds GetParam without a second ::testing::Test base, which DataFileWrite
// already brings.
class TimeAxisMajor : public DataFileWrite, public ::testing::WithParamInterface<MajorCase> {};

TEST_P(TimeAxisMajor, FollowsTheRecordCount)
{
    const qint32 count = GetParam().count;
    const QString path = PathOf("major.csv");
    const Download d = MakeDownload(count, Date(2008, 3, 5), 2, QuarterValue);
    ktFileData f;
    f.OpenNew(path);
    f.setRecordCount(count);
    f.LetData(d.dtTime, d.sData);
    f.SaveFile();
    // Axis 0 is the time axis; its settings can still be read after SaveFile.
    EXPECT_FLOAT_EQ(f.AxisMajor(0), GetParam().major) << count;
    EXPECT_FLOAT_EQ(f.AxisMinor(0), 4.0f);
    EXPECT_EQ(f.RecordShow, count);
    const QByteArray expectedLine =
        "Record Count," + QByteArray::number(count) + ",,,Time,0,"
        + QByteArray::number(GetParam().major) + ",4,,";
    EXPECT_EQ(SplitCrLf(ReadBytes(path))[5], expectedLine);
}

// 5 to 9 records get 1: a step of 0 cannot be drawn.
INSTANTIATE_TEST_SUITE_P(Table, TimeAxisMajor,
                         ::testing::Values(MajorCase{1, 5}, MajorCase{4, 5}, MajorCase{5, 1},
                                           MajorCase{7, 1}, MajorCase{9, 1}, MajorCase{10, 1},
                                           MajorCase{11, 2}, MajorCase{15, 2},
                                           MajorCase{100, 19}, MajorCase{101, 20}));

// ---- statistics ----

struct StatisticsCase {
    std::vector<float> values;
    // The results are kept as text because the written form is tested too, not just the number.
    const char* max;
    const char* maxCount;
    const char* min;
    const char* minCount;
};

class Statistics : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(Statistics, MaximumMinimumAndTheirCounts)
{
    const StatisticsCase& c = GetParam();
    ktFileData f;
    const Download d = MakeDownload(qsizetype(c.values.size()), Date(2008, 3, 5), 2,
                                    [&](qsizetype i) { return c.values[size_t(i)]; });
    // Here the data goes in before OpenNew, the reverse of the other tests, so the statistics must
    // survive the opening of a new file.
    ASSERT_TRUE(f.LetData(d.dtTime, d.sData));
    QTemporaryDir dir;
    const QString path = dir.filePath("s.csv");
    f.OpenNew(path);
    f.SaveFile();
    const QList<QByteArray> row = SplitCrLf(ReadBytes(path))[10].split(',');
    ASSERT_EQ(row.size(), 8);
    EXPECT_EQ(row[4], c.max);
    EXPECT_EQ(row[5], c.maxCount);
    EXPECT_EQ(row[6], c.min);
    EXPECT_EQ(row[7], c.minCount);
}

// Equal values count even when they are not adjacent: in the third case 3 occurs twice, then once
// more after the run of -2. The last case expects 0.1, not the longer digits a float shows when
// widened to double.
INSTANTIATE_TEST_SUITE_P(
    Table, Statistics,
    ::testing::Values(StatisticsCase{{2.5f}, "2.5", "1", "2.5", "1"},
                      StatisticsCase{{2.5f, 2.5f, 2.5f, 2.5f, 2.5f}, "2.5", "5", "2.5", "5"},
                      StatisticsCase{{1, 3, 3, -2, -2, -2, 3}, "3", "3", "-2", "3"},
                      StatisticsCase{{-1, -3, 5, 5, -3}, "5", "2", "-3", "2"},
                      StatisticsCase{{0.1f, 0.2f, 0.1f}, "0.2", "1", "0.1", "2"}));

// ---- layouts at the group limit ----

struct LayoutCase {
    qint32 count;
    int major;
};

class Layout : public DataFileWrite, public ::testing::WithParamInterface<LayoutCase> {
protected:
    static constexpr int Store = 2;
    const QDateTime start_{QDate(2020, 1, 1), QTime(0, 0, 0)};

    QByteArray ExpectedFile(qint32 count, int major) const
    {
        // The last record lies count - 1 intervals after the first: 65520 records end 131038
        // seconds later, at 12:23:58 on 2 January.
        const QDateTime stop = start_.addSecs(qint64(count - 1) * Store);
        const QString header = QStringLiteral(
            "Tovak,PQ71 Data\r\n"
            "Version,1\r\n"
            "Logger Name,PQ71-A,,,Plot Color,15\r\n"
            "Channel,1,,,Record in Graph,%1\r\n"
            "Store Time,00:00:02,,,Axis,Grid,Major,Minor,Top,Bottom\r\n"
            "Record Count,%1,,,Time,0,%2,4,,\r\n"
            "Begin Time,1/1/2020,0:00:00,,Left,0,2,2,10,0\r\n"
            "End Time,%3,,Right,0,10,2,100,0\r\n"
            "\r\n"
            "Data Name,Unit,Axis,Color,Max,Max Count,Min,Min Count\r\n"
            "Pi,,1,9,49.75,%4,-50,%5\r\n"
            "\r\n");
        const std::vector<QByteArray> groups = ExpectedGroups(start_, Store, count);
        // Each arg call fills every place of the lowest marker left, so count goes into both %1.
        // The last two expect a cycle of 400 values that starts at the minimum and ends at the
        // maximum: 65520 records hold 163 full cycles, and the unfinished one adds a minimum,
        // giving 164.
        QByteArray file = header.arg(count)
                              .arg(major)
                              .arg(stop.toString("d/M/yyyy,H:mm:ss"))
                              .arg(count / 400)
                              .arg((count + 399) / 400)
                              .toLatin1();
        if (count <= ktFileData::SingleGroupLimit) {
            file += "Date,Time,Pi";
            for (qsizetype i = 0; i < count; ++i) file += "\r\n" + groups[size_t(i)];
            return file;
        }
        file += "Date,Time,Pi,,,Date,Time,Pi";
        // Rounding up gives the left group the extra record: 65521 splits into 32761 and 32760.
        const qsizetype half = (count + 1) / 2;
        for (qsizetype j = 0; j < half; ++j) {
            // The three commas are written even when no right-hand record follows, so an odd count
            // ends the file with them.
            file += "\r\n" + groups[size_t(j)] + ",,,";
            if (j + half < count) file += groups[size_t(j + half)];
        }
        return file;
    }
};

TEST_P(Layout, ByteForByte)
{
    const qint32 count = GetParam().count;
    const QString path = PathOf("layout.csv");
    WriteDataFile(path, MakeDownload(count, DateValues::FromDateTime(start_), Store, QuarterValue));
    const QByteArray bytes = ReadBytes(path);
    EXPECT_BYTES_EQ(bytes, ExpectedFile(count, GetParam().major));

    // These checks use fixed numbers, so they don't share the arithmetic of ExpectedFile.
    const QList<QByteArray> lines = SplitCrLf(bytes);
    if (count == 65520) {
        EXPECT_EQ(lines.size(), 65533);
    } else {
        EXPECT_EQ(lines.size(), 13 + 32761);
        EXPECT_EQ(lines.last().endsWith(",,,"), count == 65521);
        // A left group has 2 commas and the gap 3, making 5; a right group adds 2 more.
        EXPECT_EQ(lines.last().count(','), count == 65521 ? 5 : 7);
    }
}

// The last count that fits one group, then the first odd and the first even count that need two.
INSTANTIATE_TEST_SUITE_P(Boundary, Layout,
                         ::testing::Values(LayoutCase{65520, 13103}, LayoutCase{65521, 13104},
                                           LayoutCase{65522, 13104}));

// ---- replacing an existing file ----

TEST_F(DataFileWrite, SaveFileReplacesAnExistingFileWhole)
{
    const QString path = PathOf("exists.csv");
    const QByteArray old = "old content that is longer than nothing\r\n";
    WriteBytes(path, old);
    ktFileData f;
    f.OpenNew(path);
    // Opened before SaveFile and read only afterwards, so writing into the old file in place would
    // show up in this handle.
    QFile oldView(path);  // a reader that had the old file open
    ASSERT_TRUE(oldView.open(QIODevice::ReadOnly));
    // These values must match the header of ThreeRecordFile; axis 1 is the left one, and its top
    // of 10 leads to the step 2.
    f.setRecordCount(3);
    f.LoggerName = "PQ71-A";
    f.setStoreTime(2);
    f.setStartTime(ThreeRecords.dtTime.front());
    f.setStopTime(ThreeRecords.dtTime.back());
    f.setAxisTop(1, 10.0f);
    f.setLineName(0, "Pi");
    f.LetData(ThreeRecords.dtTime, ThreeRecords.sData);
    f.SaveFile();
    // the old file was never shortened or written over: it was replaced by the new one
    EXPECT_EQ(oldView.readAll(), old);
    EXPECT_BYTES_EQ(ReadBytes(path), ThreeRecordFile);
    EXPECT_EQ(FilesInFolder(), QStringList{"exists.csv"});
}
