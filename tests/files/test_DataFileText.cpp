/*
 * Checks, character by character, the texts that data files are built from: numbers, dates with
 * times, store intervals, whole numbers and text fields. Writing is tested by comparing the
 * returned bytes with a fixed text. Parsing is tested by the returned success flag, and the value
 * is looked at only when the text should be accepted. Most cases sit in tables that feed a small
 * parameterised test, so a new rule usually needs just a new row. The tests share no data, but one
 * changes the process-wide locale and has to put it back.
 */
#include "DataFileTestSupport.h"
#include "DataFileText.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <limits>

using namespace DataFileText;
using DataFileTest::Date;

// ---- number form ----

struct NumberCase {
    float value;
    // The expected text of the value as a float: 0.1f is not exactly 0.1, but seven digits hide
    // the difference.
    const char* text;
};

class NumberForm : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberForm, WritesSevenSignificantDigits)
{
    EXPECT_EQ(Number(GetParam().value), QByteArray(GetParam().text)) << GetParam().text;
}

// Trailing zeros and a bare point are dropped, and minus zero loses its sign. 9999999 is the last
// whole number written plainly; 12345678 has eight digits, so it is rounded to seven and becomes
// 1.234568E+07. The exponent has a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberForm,
    ::testing::Values(
        NumberCase{0.0f, "0"}, NumberCase{-0.0f, "0"}, NumberCase{10.0f, "10"},
        NumberCase{100.0f, "100"}, NumberCase{0.5f, "0.5"}, NumberCase{-1.25f, "-1.25"},
        NumberCase{0.1f, "0.1"}, NumberCase{0.01f, "0.01"}, NumberCase{12.35f, "12.35"},
        NumberCase{-999.99f, "-999.99"}, NumberCase{123456.7f, "123456.7"},
        NumberCase{1.0f / 3.0f, "0.3333333"}, NumberCase{2.0f / 3.0f, "0.6666667"},
        NumberCase{1234567.0f, "1234567"}, NumberCase{9999999.0f, "9999999"},
        NumberCase{0.0001f, "0.0001"}, NumberCase{0.00012345f, "0.00012345"},
        // exponent form below 1E-04 and from 1E+07 on
        NumberCase{0.00001f, "1E-05"}, NumberCase{-0.000025f, "-2.5E-05"},
        NumberCase{2.5e-7f, "2.5E-07"}, NumberCase{1e7f, "1E+07"},
        NumberCase{12345678.0f, "1.234568E+07"}, NumberCase{-1.5e10f, "-1.5E+10"},
        NumberCase{3.4028235e38f, "3.402823E+38"}, NumberCase{1e-30f, "1E-30"},
        // a value that underflows to minus zero in single precision
        NumberCase{static_cast<float>(-1e-60), "0"}));

TEST(NumberForm, PointWhateverTheLocale)
{
    // Two separate settings are changed here: Qt's default locale and the C library's LC_NUMERIC,
    // which functions such as printf and strtod follow. Both are restored at the end for the tests
    // that run later.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* cSaved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the pointer from setlocale may refer to storage that the next setlocale call
    // overwrites.
    const std::string cLocale = cSaved ? cSaved : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where the system has it
    EXPECT_EQ(Number(-1.25f), "-1.25");
    EXPECT_EQ(Number(1234.5f), "1234.5");
    qint64 v = 0;
    EXPECT_TRUE(ParseWhole("12.5", INT32_MIN, INT32_MAX, &v));
    // The point must be read as a decimal point; the half then goes to the even neighbour, 12.
    EXPECT_EQ(v, 12);
    std::setlocale(LC_NUMERIC, cLocale.c_str());
    QLocale::setDefault(saved);
}

// ---- date and time ----

struct DateTimeCase {
    DateValue value;
    const char* text;
};

class DateTimeForm : public ::testing::TestWithParam<DateTimeCase> {};

TEST_P(DateTimeForm, WritesDayFirstAndWholeSeconds)
{
    EXPECT_EQ(DateTime(GetParam().value), QByteArray(GetParam().text)) << GetParam().text;
}

// One second as a DateValue, which counts in days.
constexpr double Second = 1.0 / 86400.0;

// Day, month and hour have no leading zero, minutes and seconds have two digits. Rounding can
// carry through every field: 23:59:59 plus 0.6 seconds becomes 0:00:00 of the next day. The value
// 0.0 is 30/12/1899, and a NaN gives the same text as a value below the range.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeForm,
    ::testing::Values(
        DateTimeCase{Date(2008, 3, 5, 14, 7, 9), "5/3/2008,14:07:09"},
        DateTimeCase{Date(2008, 12, 31, 23, 59, 59), "31/12/2008,23:59:59"},
        DateTimeCase{Date(2009, 1, 1), "1/1/2009,0:00:00"},
        DateTimeCase{Date(2000, 2, 29, 9, 0, 5), "29/2/2000,9:00:05"},
        // rounded to the nearest second, never cut
        DateTimeCase{Date(2010, 6, 1, 12) - 0.4 * Second, "1/6/2010,12:00:00"},
        DateTimeCase{Date(2010, 6, 1, 12) - 0.6 * Second, "1/6/2010,11:59:59"},
        DateTimeCase{Date(2010, 6, 1, 12) + 0.4 * Second, "1/6/2010,12:00:00"},
        DateTimeCase{Date(2010, 6, 1, 23, 59, 59) + 0.6 * Second, "2/6/2010,0:00:00"},
        DateTimeCase{Date(2010, 6, 1) + 43200.0 * Second * (1.0 - 1e-15), "1/6/2010,12:00:00"},
        DateTimeCase{0.0, "30/12/1899,0:00:00"},
        // outside the calendar's range: its ends
        DateTimeCase{1e300, "31/12/9999,23:59:59"},
        DateTimeCase{-1e300, "1/1/0100,0:00:00"},
        DateTimeCase{std::numeric_limits<double>::quiet_NaN(), "1/1/0100,0:00:00"}));

TEST(DateTimeForm, TimesOfAStoreIntervalAreWholeSeconds)
{
    // start + i x interval accumulates rounding error; every record lands on its second
    const DateValue start = Date(2020, 1, 1, 0, 0, 1);
    const QDateTime startDt(QDate(2020, 1, 1), QTime(0, 0, 1));
    // Steps of 977 take 134 samples, the last at record 129941, about ten and a half days after
    // the start, so the check crosses midnight many times without visiting each record.
    for (qint64 i = 0; i < 130528; i += 977) {
        const DateValue t = start + double(i) * 7.0 / DateValues::SecondsPerDay;
        // Counted in whole seconds and so free of rounding, unlike the fraction of a day in t.
        const QDateTime expected = startDt.addSecs(i * 7);
        EXPECT_EQ(DateTime(t),
                  (expected.toString("d/M/yyyy") + "," + expected.toString("H:mm:ss")).toLatin1());
    }
}

// ---- store interval ----

TEST(IntervalForm, WritesTwoDigitFields)
{
    EXPECT_EQ(Interval(2), "00:00:02");
    EXPECT_EQ(Interval(3661), "01:01:01");
    EXPECT_EQ(Interval(64800), "18:00:00");
    EXPECT_EQ(Interval(86399), "23:59:59");
    // A full day wraps to zero, so this text cannot tell 86400 from 0.
    EXPECT_EQ(Interval(86400), "00:00:00");
}

struct IntervalCase {
    const char* text;
    bool ok;
    qint32 seconds;
};

class IntervalParse : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalParse, ReadsHoursMinutesSeconds)
{
    // A start value that no row expects, so a parser that reports success without storing a result
    // is noticed.
    qint32 seconds = -1;
    EXPECT_EQ(ParseInterval(GetParam().text, &seconds), GetParam().ok) << GetParam().text;
    if (GetParam().ok) {
        EXPECT_EQ(seconds, GetParam().seconds) << GetParam().text;
    }
}

// Exactly three fields are needed, with hours up to 23 and minutes and seconds up to 59. Blanks
// around the text and a one-digit hour are accepted. The limit of 18 hours for configuration files
// does not apply here. The last case is too large for 32 bits and must be refused, not wrapped
// into range.
INSTANTIATE_TEST_SUITE_P(
    Table, IntervalParse,
    ::testing::Values(IntervalCase{"18:00:00", true, 64800}, IntervalCase{"00:00:02", true, 2},
                      IntervalCase{"0:00:02", true, 2}, IntervalCase{" 01:01:01 ", true, 3661},
                      IntervalCase{"23:59:59", true, 86399}, IntervalCase{"24:00:00", false, 0},
                      IntervalCase{"1:60:00", false, 0}, IntervalCase{"1:00:60", false, 0},
                      IntervalCase{"1:02", false, 0}, IntervalCase{"1:02:03:04", false, 0},
                      IntervalCase{"", false, 0}, IntervalCase{"a:bb:cc", false, 0},
                      IntervalCase{"-1:00:00", false, 0},
                      IntervalCase{"99999999999:00:00", false, 0}));

// ---- whole numbers ----

struct WholeCase {
    const char* text;
    bool ok;
    // Compared only when ok is true; the 0 of the refused rows is a filler.
    qint64 value;
};

class WholeParse : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeParse, ReadsA32BitWholeNumber)
{
    qint64 value = -7;
    EXPECT_EQ(ParseWhole(GetParam().text, INT32_MIN, INT32_MAX, &value), GetParam().ok)
        << GetParam().text;
    if (GetParam().ok) {
        EXPECT_EQ(value, GetParam().value) << GetParam().text;
    }
}

// Halves go to the even neighbour, so 12.5 gives 12 but 13.5 gives 14. Both ends of the 32-bit
// range are accepted and the number one above the upper end is refused. The words nan and inf,
// which strtod would accept, count as no number, and so does a number followed by other
// characters.
INSTANTIATE_TEST_SUITE_P(
    Table, WholeParse,
    ::testing::Values(WholeCase{"12", true, 12}, WholeCase{" 12 ", true, 12},
                      WholeCase{"-3", true, -3}, WholeCase{"+4", true, 4},
                      WholeCase{"12.5", true, 12}, WholeCase{"13.5", true, 14},
                      WholeCase{"1E3", true, 1000}, WholeCase{"2147483647", true, 2147483647},
                      WholeCase{"-2147483648", true, -2147483648LL},
                      WholeCase{"2147483648", false, 0}, WholeCase{"99999999999999999999", false, 0},
                      WholeCase{"1e400", false, 0}, WholeCase{"", false, 0},
                      WholeCase{"abc", false, 0}, WholeCase{"12abc", false, 0},
                      WholeCase{"1 2", false, 0}, WholeCase{".", false, 0},
                      WholeCase{"-", false, 0}, WholeCase{"1e", false, 0},
                      WholeCase{"nan", false, 0}, WholeCase{"inf", false, 0}));

// ---- text fields ----

TEST(TextField, SeparatorsBecomeBlanks)
{
    EXPECT_EQ(TextField("Tank 3"), "Tank 3");
    // Each separator character gives one blank, so CR LF leaves two and the text keeps its length.
    EXPECT_EQ(TextField("A,B\r\nC\rD\nE"), "A B  C D E");
    EXPECT_EQ(TextField(QString::fromLatin1("M\xfc" "ller")), QByteArray("M\xfc" "ller"));
}
