/*
 * Exercises a ktFileData object that has read no data file: its starting values, the index checks
 * and text storage behind its axis and line tables, and calls made out of order or on missing
 * files. Errors arrive as ModuleError, and errorNumberOf turns them into a number to compare. A
 * new file takes OpenNew, LetData and SaveFile together; the tests here leave out a step of that
 * chain to see what the others refuse or leave on disk.
 */
#include "DataFileTestSupport.h"
#include "ModuleError.h"
#include "ktFileData.h"

#include <QDir>
#include <QFileInfo>

using namespace DataFileTest;

namespace {

// Returns 0 when nothing is thrown, so a call that wrongly succeeds fails the comparison with an
// error number. Exceptions of other types pass through to GoogleTest.
template <typename F>
long errorNumberOf(F&& f)
{
    try {
        f();
    } catch (const ModuleError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

TEST(ktFileDataObject, NewObjectDefaults)
{
    ktFileData f;
    EXPECT_EQ(f.Channels, 1);
    EXPECT_EQ(f.PlotColor, 15);
    EXPECT_EQ(f.RecordShow, 50);
    EXPECT_TRUE(f.FileName.isEmpty());
    EXPECT_TRUE(f.LoggerName.isEmpty());
    // Of the three axes, 2 alone starts with a scale; 0 and 1 start with zeros.
    EXPECT_FLOAT_EQ(f.AxisTop(2), 100.0f);
    EXPECT_FLOAT_EQ(f.AxisBottom(2), 0.0f);
    EXPECT_FLOAT_EQ(f.AxisMajor(2), 10.0f);
    EXPECT_FLOAT_EQ(f.AxisMinor(2), 2.0f);
    for (qint16 axis : {0, 1}) {
        EXPECT_EQ(f.AxisGrid(axis), 0);
        EXPECT_FLOAT_EQ(f.AxisMajor(axis), 0.0f);
        EXPECT_FLOAT_EQ(f.AxisMinor(axis), 0.0f);
        EXPECT_FLOAT_EQ(f.AxisTop(axis), 0.0f);
        EXPECT_FLOAT_EQ(f.AxisBottom(axis), 0.0f);
    }
    EXPECT_EQ(f.LineAxis(0), 1);
    EXPECT_EQ(f.LineColor(0), 9);
    EXPECT_TRUE(f.LineName(0).isEmpty());
    EXPECT_EQ(f.RecordCount(), 0);
    EXPECT_FALSE(f.Recovery());
    EXPECT_EQ(f.StartTime(), 0.0);
    EXPECT_EQ(f.StopTime(), 0.0);
    EXPECT_EQ(f.StoreTime(), 0);
    EXPECT_FALSE(f.IsOpen());
}

TEST(ktFileDataObject, TimeAxisHasNoTopOrBottom)
{
    ktFileData f;
    // The setters take index 0 without an error, yet the getters still give 0. Indexes 1 and 2
    // keep what they are given.
    f.setAxisTop(0, 5.0f);
    f.setAxisBottom(0, -5.0f);
    EXPECT_FLOAT_EQ(f.AxisTop(0), 0.0f);
    EXPECT_FLOAT_EQ(f.AxisBottom(0), 0.0f);
    f.setAxisTop(1, 10.0f);
    f.setAxisBottom(2, -3.5f);
    EXPECT_FLOAT_EQ(f.AxisTop(1), 10.0f);
    EXPECT_FLOAT_EQ(f.AxisBottom(2), -3.5f);
}

TEST(ktFileDataObject, IndexOutsideTheTablesIsSubscriptOutOfRange)
{
    ktFileData f;
    const long expected = ktFileData::ErrSubscriptOutOfRange;
    // The tables have rows 0 to 2, so 3 and -1 are the nearest wrong indexes on both sides.
    // Setters are checked as well as getters, since a write past a table would do damage that
    // shows elsewhere.
    EXPECT_EQ(errorNumberOf([&] { f.AxisTop(3); }), expected);
    EXPECT_EQ(errorNumberOf([&] { f.setAxisTop(3, 1.0f); }), expected);
    EXPECT_EQ(errorNumberOf([&] { f.setAxisBottom(-1, 1.0f); }), expected);
    EXPECT_EQ(errorNumberOf([&] { f.AxisGrid(-1); }), expected);
    EXPECT_EQ(errorNumberOf([&] { f.setAxisMajor(3, 1.0f); }), expected);
    EXPECT_EQ(errorNumberOf([&] { f.LineName(3); }), expected);
    EXPECT_EQ(errorNumberOf([&] { f.setLineColor(3, 1); }), expected);
}

TEST(ktFileDataObject, LineNumbersAreHeldAsText)
{
    ktFileData f;
    // The values pass through text and come back as numbers; a row without text has no number to
    // give, hence the mismatch errors below.
    f.setLineAxis(0, -2);
    f.setLineColor(0, 12);
    EXPECT_EQ(f.LineAxis(0), -2);
    EXPECT_EQ(f.LineColor(0), 12);
    // rows without values: a type mismatch
    EXPECT_EQ(errorNumberOf([&] { f.LineAxis(1); }), ktFileData::ErrTypeMismatch);
    EXPECT_EQ(errorNumberOf([&] { f.LineColor(2); }), ktFileData::ErrTypeMismatch);
    f.setLineName(1, "Po");
    f.setLineUnit(1, "bar");
    EXPECT_EQ(f.LineName(1), "Po");
    EXPECT_EQ(f.LineUnit(1), "bar");
}

TEST(ktFileDataObject, CloseFileWithoutAFileDoesNothing)
{
    ktFileData f;
    f.CloseFile();
    f.CloseFile();
    EXPECT_FALSE(f.IsOpen());
}

// The path holds no file until SaveFile writes it whole; closing first leaves nothing.
TEST(ktFileDataObject, OpenNewHoldsTheFileAndKeepsItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.csv");
    ktFileData f;
    f.OpenNew(path);
    EXPECT_TRUE(f.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path));
    f.CloseFile();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.FileName, path);
    // Hidden entries count, so a working file must be gone after the close as well.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(ktFileDataObject, OpenNewDoesNotShortenAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.csv");
    WriteBytes(path, "old content");
    ktFileData f;
    f.OpenNew(path);
    f.CloseFile();
    EXPECT_EQ(ReadBytes(path), "old content");
}

TEST(ktFileDataObject, OpenNewInAMissingFolderFails)
{
    QTemporaryDir dir;
    ktFileData f;
    EXPECT_NE(errorNumberOf([&] { f.OpenNew(dir.filePath("no/such/folder.csv")); }), 0);
    EXPECT_FALSE(f.IsOpen());
}

TEST(ktFileDataObject, DeleteFileRemovesAReadOnlyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ro.csv");
    WriteBytes(path, "x");
    // No write bit is set, so a delete that gives up on read-only files would fail here.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    ktFileData f;
    f.DeleteFile(path);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(ktFileDataObject, DeleteFileOfAMissingFileIsFileNotFound)
{
    QTemporaryDir dir;
    ktFileData f;
    EXPECT_EQ(errorNumberOf([&] { f.DeleteFile(dir.filePath("none.csv")); }),
              ktFileData::ErrFileNotFound);
}

TEST(ktFileDataObject, GetDataWithoutHeldLinesIsSubscriptOutOfRange)
{
    ktFileData f;
    QString clip = "unchanged";
    EXPECT_EQ(errorNumberOf([&] { f.GetData(1, 1, clip); }), ktFileData::ErrSubscriptOutOfRange);
    EXPECT_EQ(clip, "unchanged");
}

TEST(ktFileDataObject, SaveFileWithoutOpenNewFails)
{
    ktFileData f;
    const Download d = MakeDownload(3, Date(2008, 3, 5), 2, QuarterValue);
    // Data is handed over first, so that the missing path is the one thing left for SaveFile to
    // fail on.
    f.LetData(d.dtTime, d.sData);
    EXPECT_EQ(errorNumberOf([&] { f.SaveFile(); }), ktFileData::ErrBadFileName);
}

TEST(ktFileDataObject, LetDataNeedsOneRecordAndMatchingArrays)
{
    ktFileData f;
    const long expected = ktFileData::ErrSubscriptOutOfRange;
    // No record at all; then two times against one value; then one time with no list of values.
    // The last call has one of each and is accepted.
    EXPECT_EQ(errorNumberOf([&] { f.LetData({}, ktFileData::RecordValues{{}}); }), expected);
    EXPECT_EQ(errorNumberOf([&] { f.LetData({1.0, 2.0}, ktFileData::RecordValues{{1.0f}}); }),
              expected);
    EXPECT_EQ(errorNumberOf([&] { f.LetData({1.0}, ktFileData::RecordValues{}); }), expected);
    EXPECT_TRUE(f.LetData({1.0}, ktFileData::RecordValues{{1.0f}}));
}
