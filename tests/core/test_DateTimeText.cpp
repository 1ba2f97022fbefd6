/*
 * Checks that date values turn into fixed day-first texts and back, whatever locale and separators
 * are in force, and covers the calendar year offset, unsigned number texts and the module error
 * box. The separators and Qt's default locale are global state, so tests that change them hold a
 * guard object whose destructor puts the old values back.
 */
#include "MessageBoxResponder.h"
#include "mdlMain.h"

#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

// Without a time the value is midnight, a whole number of days.
DateValue dateValue(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateValues::FromDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Copies the global separator when constructed and restores it on leaving the scope, so it must be
// created before the test changes TimeSeparator.
struct SeparatorGuard {
    QString saved = TimeSeparator;
    ~SeparatorGuard() { TimeSeparator = saved; }
};

}  // namespace

TEST(FormatDateTimeText, FixedFormWithGap)
{
    DateValue v = dateValue(2008, 3, 5, 14, 7, 9);
    // The second argument is the number of spaces between date and time.
    EXPECT_EQ(FormatDateTimeText(v, 2), "05/03/2008  14:07:09");
    EXPECT_EQ(FormatDateTimeText(v, 1), "05/03/2008 14:07:09");
}

TEST(FormatDateTimeText, ZeroBecomesFirstOf2000InCallersVariable)
{
    DateValue v = 0.0;
    EXPECT_EQ(FormatDateTimeText(v, 2), "01/01/2000  00:00:00");
    // The argument is taken by reference: formatting a zero value also writes 1 January 2000 back
    // into v.
    EXPECT_DOUBLE_EQ(v, dateValue(2000, 1, 1));
}

TEST(FormatDateTimeText, LocaleTimeSeparatorStillGivesColons)
{
    SeparatorGuard guard;
    for (const char* sep : {".", "", "h"}) {
        TimeSeparator = QString::fromLatin1(sep);
        DateValue v = dateValue(2008, 3, 5, 14, 7, 9);
        EXPECT_EQ(FormatDateTimeText(v, 1), "05/03/2008 14:07:09") << sep;
    }
}

TEST(ReplaceSeparator, EmptySeparatorChangesNothing)
{
    EXPECT_EQ(ReplaceSeparator("14.07.09", "", ":"), "14.07.09");
    EXPECT_EQ(ReplaceSeparator("14.07.09", ".", ":"), "14:07:09");
}

// An expected 0.0 stands for a text that is refused.
struct ParseCase {
    const char* text;
    DateValue expected;
};

class ParseDateTimeTextCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTimeTextCases, Reads)
{
    EXPECT_DOUBLE_EQ(ParseDateTimeText(QString::fromLatin1(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

// The day comes first, so "5/3/2008" is 5 March and "5/13/2008" is refused for its month 13
// instead of being read the other way round. Days missing from the calendar, such as 29 February
// 2023, give 0 too. A bad time refuses the whole text, although its date is good. A date alone
// means midnight, and several spaces before the time are accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseDateTimeTextCases,
    ::testing::Values(ParseCase{"5/3/2008 14:07:09", dateValue(2008, 3, 5, 14, 7, 9)},
                      ParseCase{"01/01/2000", dateValue(2000, 1, 1)},
                      ParseCase{"05/03/2008   14:07:09", dateValue(2008, 3, 5, 14, 7, 9)},
                      ParseCase{"31/12/2099 23:59:59", dateValue(2099, 12, 31, 23, 59, 59)},
                      ParseCase{"29/2/2024 0:00:00", dateValue(2024, 2, 29)},
                      ParseCase{"31/2/2008 10:00:00", 0.0},
                      ParseCase{"29/2/2023", 0.0},
                      ParseCase{"", 0.0},
                      ParseCase{"abc", 0.0},
                      ParseCase{"5/3", 0.0},
                      ParseCase{"5/13/2008", 0.0},
                      ParseCase{"5/3/2008 25:00:00", 0.0},
                      ParseCase{"5/3/2008 xx", 0.0}));

TEST(ParseDateTimeText, RoundTripsFormatToTheSecond)
{
    // The step has a fraction of a day, so the time of day changes along with the date on each of
    // the roughly 118 steps.
    for (DateValue v = dateValue(2000, 1, 1); v < dateValue(2040, 1, 1); v += 123.4567891) {
        // FormatDateTimeText can write to its argument, so it gets a copy and v stays the loop's
        // own counter.
        DateValue shown = v;
        const DateValue back = ParseDateTimeText(FormatDateTimeText(shown, 2));
        // The text holds whole seconds, so rounding to the nearest one may move the value by up to
        // half a second, which is 0.5 / 86400 of a day.
        EXPECT_NEAR(back, v, 0.5 / 86400.0);
    }
}

TEST(GetYearOffset, ZeroInGregorianLocale)
{
    EXPECT_EQ(GetYearOffset(dateValue(2008, 3, 5)), 0);
}

// The offset is the calendar's, not the digits': the Persian calendar's year 1386 began
// in March 2007 (Nowruz, 21 March).
TEST(GetYearOffset, ComesFromTheCalendar)
{
    const QCalendar persian(QCalendar::System::Jalali);
    // 5 March lies before the Persian new year, so the offset is 622; 25 March lies after it, in
    // 1387, and the offset drops to 621.
    EXPECT_EQ(GetYearOffset(dateValue(2008, 3, 5), persian), 2008 - 1386);
    EXPECT_EQ(GetYearOffset(dateValue(2008, 3, 25), persian), 2008 - 1387);
    EXPECT_EQ(GetYearOffset(dateValue(2008, 3, 5), QCalendar(QCalendar::System::Gregorian)), 0);
}

// Every locale Qt has taken as the user's and the system's: the texts keep Latin digits,
// "/" and ":", read back to the second, and no year is shifted, whatever digits, date
// order and separators the locale writes (ar_EG, fa_IR, bn_BD, mr_IN, ne_NP and my_MM
// have digits of their own).
class LocaleGuard {
public:
    ~LocaleGuard()
    {
        QLocale::setDefault(saved_);
        DateSeparator = date_;
        TimeSeparator = time_;
    }

    // Qt's default locale and the two separator globals are changed together, so the functions
    // under test see one consistent locale.
    void Use(const QLocale& locale)
    {
        QLocale::setDefault(locale);
        DateSeparator = GetLocaleString(locale, LocaleItem::DateSeparator);
        TimeSeparator = GetLocaleString(locale, LocaleItem::TimeSeparator);
    }

private:
    // A default-constructed QLocale is a copy of the current default. The three members take their
    // values when the guard is created, which must come before the first Use.
    QLocale saved_;
    QString date_ = DateSeparator;
    QString time_ = TimeSeparator;
};

TEST(DateTimeText, RoundTripsInEveryLocale)
{
    struct Case {
        DateValue value;
        const char* text;
    };
    const Case cases[] = {
        {dateValue(2008, 3, 5, 14, 7, 9), "05/03/2008  14:07:09"},
        {dateValue(2000, 1, 1), "01/01/2000  00:00:00"},
        {dateValue(2099, 12, 31, 23, 59, 59), "31/12/2099  23:59:59"},
        {dateValue(2024, 2, 29, 9, 5, 1), "29/02/2024  09:05:01"},
    };
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Keeps the test from passing on a short or empty list, where the loop would check little or
    // nothing.
    ASSERT_GT(locales.size(), 300);
    LocaleGuard guard;
    for (const QLocale& locale : locales) {
        guard.Use(locale);
        for (const Case& c : cases) {
            DateValue v = c.value;
            const QString text = FormatDateTimeText(v, 2);
            // ASSERT ends the test at the first locale that fails, instead of repeating the
            // failure for hundreds more; the guard still restores the globals on that early
            // return.
            ASSERT_EQ(text.toStdString(), c.text) << locale.name().toStdString();
            ASSERT_DOUBLE_EQ(ParseDateTimeText(text), c.value) << locale.name().toStdString();
            ASSERT_EQ(GetYearOffset(c.value), 0) << locale.name().toStdString();
        }
    }
}

TEST(FormatUnsigned32, Table)
{
    EXPECT_EQ(FormatUnsigned32(65535), "65535");
    EXPECT_EQ(FormatUnsigned32(0), "0");
    // The 32 bits are read as unsigned: -1 becomes 2^32 - 1, and the smallest signed value becomes
    // 2^31.
    EXPECT_EQ(FormatUnsigned32(-1), "4294967295");
    EXPECT_EQ(FormatUnsigned32(INT32_MIN), "2147483648");
}

TEST(ShowModuleError, EmptyMessageBecomesNoResponse)
{
    MessageBoxResponder boxes;
    QString message;
    // The message goes in by reference, so the default text is found both in the caller's variable
    // and in the box that the responder recorded.
    ShowModuleError(message, "Load Data Failed");
    EXPECT_EQ(message, "No response from module .");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const auto& box = boxes.Boxes()[0];
    EXPECT_EQ(box.text, "No response from module .\r\n\r\nPlease try again .");
    EXPECT_EQ(box.caption, "Tovak PQ71, Load Data Failed");
    EXPECT_EQ(box.icon, MessageBox::Icon::Critical);
    EXPECT_EQ(box.buttons, MessageBox::Buttons::Ok);
}

TEST(DateValues, EpochAndRoundTrip)
{
    // Day 0 is 30 December 1899. Whole days are counted from there, 36526 of them up to 1 January
    // 2000, and the fraction is the time of day, so .5 is noon.
    EXPECT_DOUBLE_EQ(DateValues::FromDateTime(QDate(1899, 12, 30)), 0.0);
    EXPECT_DOUBLE_EQ(DateValues::FromDateTime(QDate(2000, 1, 1)), 36526.0);
    EXPECT_EQ(DateValues::ToDateTime(36526.5), QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
}
