// Reading the record lines of an opened data file into the record arrays.
#include "RecordLines.h"

#include "DateValue.h"
#include "ModuleError.h"
#include "mdlMain.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Fixed to 5 March 2008, the date used in the record lines below.
DateValue At(int h, int mi, int s)
{
    return DateValues::FromDateTime(QDate(2008, 3, 5), QTime(h, mi, s));
}

// One text to read, the number of records asked for and the values expected from them.
struct ReadCase {
    const char* name;
    const char* lines;
    long records;
    std::vector<float> values;  // empty: the read fails
};

// GoogleTest finds this function by its name and argument type and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecordLinesRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RecordLinesRead, FillsTheArraysOrLeavesThemUntouched)
{
    RecordArrays arrays;
    arrays.lRecords = 77;  // what a file shown before left
    const ReadCase& c = GetParam();
    const QString text = QString::fromLatin1(c.lines);
    if (c.values.empty()) {
        // A failed read must throw before it touches the arrays: the 77 set above has to survive.
        EXPECT_THROW(RecordLines::Read(text, c.records, arrays), ModuleError);
        EXPECT_EQ(arrays.lRecords, 77);
        return;
    }
    RecordLines::Read(text, c.records, arrays);
    ASSERT_EQ(arrays.lRecords, c.records);
    ASSERT_EQ(arrays.sValue.size(), 1u);
    // Records are numbered from 1, so each array has one element more than there are records, and
    // element 0 is not compared here.
    ASSERT_EQ(arrays.sValue[0].size(), size_t(c.records) + 1);
    for (long k = 1; k <= c.records; ++k) {
        EXPECT_FLOAT_EQ(arrays.sValue[0][size_t(k)], c.values[size_t(k - 1)]) << k;
        // The table's times start at 14:07:09 and rise by one second for each record, so record k
        // is at second 8 + k.
        EXPECT_DOUBLE_EQ(arrays.dTime[size_t(k)], At(14, 7, int(8 + k))) << k;
        // The seconds are padded to two digits: record 1 gives "09", record 2 gives "10".
        EXPECT_EQ(arrays.stTimeText[size_t(k)], QStringLiteral("05/03/2008  14:07:%1").arg(8 + k, 2, 10, QChar(u'0')));
    }
    // One value column gives one row list, with a zero for each record and for element 0.
    EXPECT_EQ(arrays.lMaxRows, std::vector<std::vector<long>>(1, std::vector<long>(size_t(c.records) + 1)));
    EXPECT_EQ(arrays.lMinRows, arrays.lMaxRows);
}

// A carriage return separates the records. Lines beyond the number asked for are ignored, but a
// missing or empty line among those asked for fails the read. A line that ends in its comma reads
// as 0, while one without that comma fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordLinesRead,
    ::testing::Values(
        ReadCase{"Plain", "5/3/2008,14:07:09,12.5\r5/3/2008,14:07:10,-1.25", 2, {12.5f, -1.25f}},
        ReadCase{"ExponentAndWhole", "5/3/2008,14:07:09,1E-05\r5/3/2008,14:07:10,10", 2, {1e-05f, 10.0f}},
        // A two-group file leaves an empty line after its records.
        ReadCase{"EmptyLineAfterTheRecords", "5/3/2008,14:07:09,1\r5/3/2008,14:07:10,2\r", 2, {1.0f, 2.0f}},
        ReadCase{"MoreLinesThanAsked", "5/3/2008,14:07:09,1\r5/3/2008,14:07:10,2", 1, {1.0f}},
        ReadCase{"NoValueReadsZeroOnlyWithItsComma", "5/3/2008,14:07:09,", 1, {0.0f}},
        ReadCase{"TimeInAnotherForm", "5/3/2008,14:7:9,1\r5/3/2008, 14:07:10,2", 2, {1.0f, 2.0f}},
        ReadCase{"FewerLines", "5/3/2008,14:07:09,1", 2, {}},
        ReadCase{"ALineWithoutItsValue", "5/3/2008,14:07:09,1\r5/3/2008,14:07:10", 2, {}},
        ReadCase{"AnEmptyLine", "5/3/2008,14:07:09,1\r\r5/3/2008,14:07:11,3", 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The value's point is "." and the digits are ASCII whatever the user's locale.
TEST(RecordLines, ReadsTheSameUnderEveryLocale)
{
    // Keeps the default locale that was in force, to be set again after the loop.
    const QLocale previous;
    for (const char* name : {"en_US", "de_DE", "ar_EG", "fa_IR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        RecordArrays arrays;
        RecordLines::Read(u"5/3/2008,14:07:09,12.5", 1, arrays);
        EXPECT_FLOAT_EQ(arrays.sValue[0][1], 12.5f) << name;
        EXPECT_DOUBLE_EQ(arrays.dTime[1], At(14, 7, 9)) << name;
    }
    QLocale::setDefault(previous);
}

}  // namespace
