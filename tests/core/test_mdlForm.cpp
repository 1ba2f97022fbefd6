/*
 * Runs the text rules of input boxes on plain strings, with no window involved. Keys and pastes
 * are judged from the box's text, its selection and the new input, and answered with an action the
 * caller would carry out; the clean-up functions take a finished text and return the corrected
 * one. Tables of cases feed the parameterised tests, and single tests cover what a table shows
 * badly, such as a run of keys in a combo box. The tests can run in any order: they share only
 * constant data and the process-wide default locale, which the tests that change it put back.
 */
#include "mdlForm.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace mdlForm;
using K = FilterKind;
using A = KeyAction;

namespace {

// Builds texts of a known length, so a case can sit exactly at a limit or a known number of
// characters over it.
QString repeated(char c, int n)
{
    return QString(n, QChar::fromLatin1(c));
}

// ---- keys ----

struct KeyCase {
    // Becomes part of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    FilterKind kind;
    QString text;
    // The caret position when selLength is 0, otherwise the first selected character, counted from
    // 0.
    int selStart;
    int selLength;
    // One UTF-16 unit; control keys arrive here as control characters, as Enter does with '\r'.
    char16_t key;
    // The most characters the box may hold; 0 means no limit.
    int limit;
    KeyAction expected;
};

class FilterKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FilterKeyTest, GivesTheKeyItsAction)
{
    const KeyCase& c = GetParam();
    // The braces form the box's state before the key: text, selection start and selection length.
    EXPECT_EQ(FilterKey(c.kind, {c.text, c.selStart, c.selLength}, c.key, c.limit), c.expected);
}

// Exactly as long as the limit of 25 in the cases that use it, so one more letter is too many
// unless something is selected.
const QString full25 = repeated('n', 25);

// The selection counts as already gone when a key is judged. In SelectionMakesNameNotFull 25 - 2 +
// 1 = 24 characters fit the limit of 25. In "1.5" a point typed over the old point passes, but
// typed over the 5 it would leave "1.." and is refused. A minus needs position 0 and no other
// minus left behind, so over the old minus of "-5" it passes and before it not. Refuse and Drop
// are different answers: a colon is refused in a name but dropped in a number box.
INSTANTIATE_TEST_SUITE_P(Table, FilterKeyTest, ::testing::Values(
    // a full name box refuses letters, never control keys or the paste
    KeyCase{"FullNameRefusesLetter", K::Name, full25, 25, 0, u'a', 25, A::Refuse},
    KeyCase{"FullNamePassesBackspace", K::Name, full25, 25, 0, KeyCode::Backspace, 25, A::Pass},
    KeyCase{"FullNamePassesEnter", K::Name, full25, 25, 0, u'\r', 25, A::Pass},
    KeyCase{"FullNamePastes", K::Name, full25, 25, 0, KeyCode::Paste, 25, A::Paste},
    KeyCase{"SelectionMakesNameNotFull", K::Name, full25, 3, 2, u'a', 25, A::Pass},
    KeyCase{"NoLimitNeverFull", K::Name, full25, 25, 0, u'a', 0, A::Pass},
    // forbidden characters: refused in names, dropped in number boxes
    KeyCase{"NameRefusesColon", K::Name, "", 0, 0, u':', 0, A::Refuse},
    KeyCase{"NameRefusesHash", K::Name, "ab", 2, 0, u'#', 0, A::Refuse},
    KeyCase{"NumberDropsColon", K::UnsignedInt, "", 0, 0, u':', 0, A::Drop},
    KeyCase{"DecimalDropsComma", K::UnsignedDecimal, "1", 1, 0, u',', 0, A::Drop},
    KeyCase{"NamePassesDotAndMinus", K::Name, "a", 1, 0, u'-', 0, A::Pass},
    // names take single-byte text only
    KeyCase{"NamePassesLatin1Letter", K::Name, "", 0, 0, u'\u00e9', 0, A::Pass},
    KeyCase{"NameRefusesWideLetter", K::Name, "", 0, 0, u'\u0141', 0, A::Refuse},
    KeyCase{"NameRefusesEuroSign", K::Name, "", 0, 0, u'\u20ac', 0, A::Refuse},
    KeyCase{"NameRefusesDelete", K::Name, "", 0, 0, u'\u007f', 0, A::Refuse},
    // the decimal point rule
    KeyCase{"SecondPointRefused", K::UnsignedDecimal, "1.5", 3, 0, u'.', 0, A::Refuse},
    KeyCase{"PointOverWholeTextPasses", K::UnsignedDecimal, "1.5", 0, 3, u'.', 0, A::Pass},
    KeyCase{"PointOverOldPointPasses", K::SignedDecimal, "1.5", 1, 1, u'.', 0, A::Pass},
    KeyCase{"PointBesideOldPointRefused", K::SignedDecimal, "1.5", 2, 1, u'.', 0, A::Refuse},
    KeyCase{"FirstPointPasses", K::UnsignedDecimal, "15", 1, 0, u'.', 0, A::Pass},
    KeyCase{"PointInFullBoxRefused", K::SignedDecimal, "15", 2, 0, u'.', 2, A::Refuse},
    KeyCase{"WholeNumberDropsPoint", K::UnsignedInt, "15", 2, 0, u'.', 0, A::Drop},
    // the minus rule
    KeyCase{"MinusAtStartPasses", K::SignedDecimal, "5", 0, 0, u'-', 0, A::Pass},
    KeyCase{"MinusBeforeMinusRefused", K::SignedDecimal, "-5", 0, 0, u'-', 0, A::Refuse},
    KeyCase{"MinusOverMinusPasses", K::SignedDecimal, "-5", 0, 1, u'-', 0, A::Pass},
    KeyCase{"MinusInsideRefused", K::SignedDecimal, "5", 1, 0, u'-', 0, A::Refuse},
    KeyCase{"MinusInFullBoxRefused", K::SignedDecimal, "12", 0, 0, u'-', 2, A::Refuse},
    KeyCase{"UnsignedDropsMinus", K::UnsignedDecimal, "5", 0, 0, u'-', 0, A::Drop},
    KeyCase{"WholeNumberDropsMinus", K::UnsignedInt, "5", 0, 0, u'-', 0, A::Drop},
    // digits, letters and control keys in number boxes
    KeyCase{"DigitPasses", K::UnsignedInt, "12", 2, 0, u'7', 5, A::Pass},
    KeyCase{"DigitInFullBoxRefused", K::UnsignedInt, "12345", 5, 0, u'7', 5, A::Refuse},
    KeyCase{"LetterDropped", K::SignedDecimal, "1", 1, 0, u'x', 0, A::Drop},
    KeyCase{"NumberDropsEnter", K::UnsignedInt, "1", 1, 0, u'\r', 0, A::Drop},
    KeyCase{"NumberPassesBackspace", K::UnsignedDecimal, "1", 1, 0, KeyCode::Backspace, 0, A::Pass},
    KeyCase{"NumberPassesCut", K::SignedDecimal, "1", 0, 1, KeyCode::Cut, 0, A::Pass},
    KeyCase{"NumberPastesThroughRule", K::UnsignedInt, "", 0, 0, KeyCode::Paste, 0, A::Paste},
    KeyCase{"SelectAllInNumberBox", K::UnsignedInt, "1", 1, 0, KeyCode::SelectAll, 0, A::SelectAllPass},
    // the combo box types its own characters
    KeyCase{"ComboCompletesLetter", K::NameCombo, "", 0, 0, u'd', 20, A::Complete},
    KeyCase{"ComboRefusesColon", K::NameCombo, "", 0, 0, u':', 20, A::Refuse},
    KeyCase{"ComboSelectsAll", K::NameCombo, "x", 0, 0, KeyCode::SelectAll, 20, A::SelectAllPass},
    // read-only boxes: select-all and copy only
    KeyCase{"ReadOnlyDropsLetter", K::ReadOnly, "abc", 1, 0, u'a', 0, A::Drop},
    KeyCase{"ReadOnlyDropsDigit", K::ReadOnly, "abc", 1, 0, u'1', 0, A::Drop},
    KeyCase{"ReadOnlySelectsAll", K::ReadOnly, "abc", 1, 0, KeyCode::SelectAll, 0, A::SelectAllPass},
    KeyCase{"ReadOnlyCopies", K::ReadOnly, "abc", 1, 1, KeyCode::Copy, 0, A::CopyPass},
    KeyCase{"ReadOnlyDropsBackspace", K::ReadOnly, "abc", 1, 0, KeyCode::Backspace, 0, A::Drop},
    KeyCase{"ReadOnlyDropsPaste", K::ReadOnly, "abc", 1, 0, KeyCode::Paste, 0, A::Drop},
    KeyCase{"ReadOnlyDropsCut", K::ReadOnly, "abc", 0, 3, KeyCode::Cut, 0, A::Drop},
    KeyCase{"ReadOnlyDropsUndo", K::ReadOnly, "abc", 0, 0, KeyCode::Undo, 0, A::Drop},
    KeyCase{"NameCopyPasses", K::Name, "abc", 0, 3, KeyCode::Copy, 0, A::Pass},
    KeyCase{"NoFilterPassesAll", K::None, "", 0, 0, u':', 1, A::Pass}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForbiddenNameCharacters, AreTheThirteenAndNoneIsANameCharacter)
{
    // The count is checked first, since an empty or shortened list would let the loop below pass
    // without testing much.
    ASSERT_EQ(ForbiddenNameCharacters.size(), 13);
    for (QChar c : ForbiddenNameCharacters) EXPECT_FALSE(IsNameCharacter(c)) << int(c.unicode());
    EXPECT_TRUE(IsNameCharacter(u' '));
    // U+00FF is the last Latin-1 character and still allowed; the control characters inside that
    // range, such as U+0085, are not.
    EXPECT_TRUE(IsNameCharacter(u'\u00ff'));
    EXPECT_FALSE(IsNameCharacter(u'\u0085'));  // a Latin-1 control character
    EXPECT_FALSE(IsNameCharacter(u'\t'));
}

// ---- pastes ----

struct PasteCase {
    const char* name;
    FilterKind kind;
    QString text;
    // Selection as in KeyCase: with selLength 0 the paste is an insertion at this position.
    int selStart;
    int selLength;
    // The text to be pasted, before any cleaning.
    QString offered;
    // -1 means no length bound; otherwise the text that would result is cut to this many
    // characters.
    int maxLength;
    KeyAction expected;
    QString result;    // checked when the paste passes
    QString cleaned;   // checked when sourceChanged is expected
    // Tells that cleaning altered the offered text itself. Cutting the result to the box's length
    // does not set it.
    bool sourceChanged;
};

class PasteTextTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteTextTest, ChecksTheTextThatWouldResult)
{
    const PasteCase& c = GetParam();
    const PasteOutcome out = PasteText(c.kind, {c.text, c.selStart, c.selLength}, c.offered, c.maxLength);
    EXPECT_EQ(out.action, c.expected);
    EXPECT_EQ(out.sourceChanged, c.sourceChanged);
    // Rows that expect no change leave cleaned empty as a filler, so it is compared only here.
    if (c.sourceChanged) {
        EXPECT_EQ(out.cleaned, c.cleaned);
    }
    if (c.expected == A::Pass) {
        EXPECT_EQ(out.result, c.result);
        // The caret belongs right after the inserted part. It is measured from the end, since
        // cleaning or cutting can make that part shorter than the offered text: "xy" put into "ab"
        // at 1 gives "axyb", and 4 - (2 - 1 - 0) = 3.
        EXPECT_EQ(out.caret, out.result.size() - (c.text.size() - c.selStart - c.selLength));
    }
}

// A name keeps what is left after cleaning: "x:(y)" becomes "xy", while "::" leaves nothing and is
// dropped, still reported as changed. Number boxes check twice, the offered text and then the
// whole result: "+5" is a number, but inside "12" it would make "1+52" and is refused; "1.5"
// behind "2.5" fails the same way. A whole-number box cuts "12.75" to "12" but leaves "12.0"
// alone, as no value is lost, and refuses 3000000000.5 because its whole part exceeds 2147483647.
INSTANTIATE_TEST_SUITE_P(Table, PasteTextTest, ::testing::Values(
    // names: the offered text is cleaned, never refused for length
    PasteCase{"NameRemovesForbidden", K::Name, "ab", 2, 0, "x:(y)", -1, A::Pass, "abxy", "xy", true},
    PasteCase{"NameCleanTextUntouched", K::Name, "ab", 1, 0, "xy", -1, A::Pass, "axyb", "", false},
    PasteCase{"NameIntoFullBox", K::Name, full25, 25, 0, "xy", -1, A::Pass, full25 + "xy", "", false},
    PasteCase{"NameReplacesSelection", K::NameCombo, "abcd", 1, 2, "X", -1, A::Pass, "aXd", "", false},
    PasteCase{"NameDropsWideAndControl", K::Name, "", 0, 0, QString::fromUtf16(u"\u0141\u00f3d\u017a\tx\ny"), -1,
              A::Pass, QString::fromUtf16(u"\u00f3dxy"), QString::fromUtf16(u"\u00f3dxy"), true},
    PasteCase{"NameNothingLeft", K::Name, "ab", 2, 0, "::", -1, A::Drop, "", "", true},
    PasteCase{"NameCutToBoxLength", K::Name, "abcd", 4, 0, "xyz", 5, A::Pass, "abcdx", "", false},
    // whole numbers: numeric and not negative; a fraction is cut to its whole part
    PasteCase{"WholeRefusesLetters", K::UnsignedInt, "", 0, 0, "abc", -1, A::Refuse, "", "", false},
    PasteCase{"WholeRefusesNegative", K::UnsignedInt, "", 0, 0, "-5", -1, A::Refuse, "", "", false},
    PasteCase{"WholeCutsFraction", K::UnsignedInt, "", 0, 0, "12.75", -1, A::Pass, "12", "12", true},
    PasteCase{"WholeKeepsZeroFraction", K::UnsignedInt, "", 0, 0, "12.0", -1, A::Pass, "12.0", "", false},
    PasteCase{"WholeRefusesOver32Bits", K::UnsignedInt, "", 0, 0, "3000000000.5", -1, A::Refuse, "", "", false},
    PasteCase{"WholeRefusesBadResult", K::UnsignedInt, "12", 1, 0, "+5", -1, A::Refuse, "", "", false},
    PasteCase{"WholeIntoFullBox", K::UnsignedInt, "12345", 5, 0, "6", -1, A::Pass, "123456", "", false},
    // decimals: the offered text and the text that would result must be numbers
    PasteCase{"DecimalRefusesNegative", K::UnsignedDecimal, "", 0, 0, "-1.5", -1, A::Refuse, "", "", false},
    PasteCase{"DecimalPasses", K::UnsignedDecimal, "", 0, 0, "1.5", -1, A::Pass, "1.5", "", false},
    PasteCase{"DecimalSecondPointRefused", K::UnsignedDecimal, "2.5", 3, 0, "1.5", -1, A::Refuse, "", "", false},
    PasteCase{"DecimalOverSelectionPasses", K::UnsignedDecimal, "2.5", 0, 3, "1.5", -1, A::Pass, "1.5", "", false},
    PasteCase{"SignedTakesNegative", K::SignedDecimal, "", 0, 0, "-2.5", -1, A::Pass, "-2.5", "", false},
    PasteCase{"SignedMinusInsideRefused", K::SignedDecimal, "3", 1, 0, "-5", -1, A::Refuse, "", "", false},
    PasteCase{"SignedRefusesLetters", K::SignedDecimal, "", 0, 0, "1x", -1, A::Refuse, "", "", false},
    PasteCase{"SignedRefusesComma", K::SignedDecimal, "", 0, 0, "1,5", -1, A::Refuse, "", "", false},
    PasteCase{"SignedReplacesAll", K::SignedDecimal, "12.5", 0, 4, "-3", -1, A::Pass, "-3", "", false},
    PasteCase{"ReadOnlyDrops", K::ReadOnly, "abc", 0, 0, "x", -1, A::Drop, "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IsNumericText, TakesPlainNumbersOnly)
{
    // A digit on one side of the point is enough, and a sign or an exponent may come with it.
    for (const char* t : {"0", "12", "-5", "+5", "1.5", ".5", "5.", "-0.25", "1e5", "1.5E-3"})
        EXPECT_TRUE(IsNumericText(QString::fromLatin1(t))) << t;
    // Blanks are not trimmed, an exponent needs digits on both sides of the e, and hexadecimal
    // text does not count, although ClampNumberText can read it.
    for (const char* t : {"", "-", ".", "1.2.3", "1e", "e5", "12a", " 12", "12 ", "1,5", "&H10", "--1"})
        EXPECT_FALSE(IsNumericText(QString::fromLatin1(t))) << t;
}

// ---- the combo box's completion ----

TEST(TypeIntoCombo, CompletesFromTheListAndKeepsTypingOverTheTail)
{
    // Both entries start alike, so the test also fixes that the first match in the list wins.
    const QStringList entries{"Data1", "Data2"};
    // Matching ignores case and the text takes the entry's spelling, so 'd' shows "Data1". The
    // four characters not typed are selected, which lets the next key replace them.
    const ComboTyping first = TypeIntoCombo({"", 0, 0}, u'd', 20, entries, false);
    EXPECT_EQ(first.action, A::Complete);
    EXPECT_EQ(first.entry, 0);
    EXPECT_EQ(first.text, "Data1");
    EXPECT_EQ(first.selStart, 1);
    EXPECT_EQ(first.selLength, 4);

    // The box's new state is fed back in as a real second key would find it. The x replaces the
    // selected "ata1", giving "Dx"; no entry starts so, hence -1 and a bare caret at the end.
    const ComboTyping second = TypeIntoCombo({first.text, first.selStart, first.selLength}, u'x', 20,
                                             entries, false);
    EXPECT_EQ(second.entry, -1);
    EXPECT_EQ(second.text, "Dx");
    EXPECT_EQ(second.selStart, 2);
    EXPECT_EQ(second.selLength, 0);

    // Typing on through the selected tail: "D" and 'A' match "Data1" again, now with two
    // characters typed and three selected.
    const ComboTyping onward = TypeIntoCombo({"Data1", 1, 4}, u'A', 20, entries, false);
    EXPECT_EQ(onward.entry, 0);
    EXPECT_EQ(onward.selStart, 2);
    EXPECT_EQ(onward.selLength, 3);

    // With the caret at 0 and nothing selected the character goes in front of the old text, and
    // the caret follows it rather than jumping to the end.
    const ComboTyping middle = TypeIntoCombo({"Data1", 0, 0}, u'x', 20, entries, false);
    EXPECT_EQ(middle.text, "xData1");
    EXPECT_EQ(middle.selStart, 1);
}

TEST(TypeIntoCombo, RefusesWhenFullOrNotANameAndPassesWhenLocked)
{
    const QStringList entries{"Data1"};
    EXPECT_EQ(TypeIntoCombo({"abc", 3, 0}, u'd', 3, entries, false).action, A::Refuse);
    // Selecting all three characters makes room for the new one. The limit counts the typed text:
    // the only entry is five characters long, yet a limit of 3 does not stop the completion.
    EXPECT_EQ(TypeIntoCombo({"abc", 0, 3}, u'd', 3, entries, false).action, A::Complete);
    EXPECT_EQ(TypeIntoCombo({"", 0, 0}, u'?', 3, entries, false).action, A::Refuse);
    // The last argument marks the box as locked; the key is then passed on with no completion,
    // even though an entry would match.
    EXPECT_EQ(TypeIntoCombo({"", 0, 0}, u'd', 3, entries, true).action, A::Pass);
}

// ---- clean-ups ----

struct CleanCase {
    const char* name;
    QString text;
    // Bounds the text in front of the suffix, not the whole: with 25 and ".csv" the result can be
    // 29 characters long.
    int limit;
    QString suffix;
    QString expected;
};

class CleanNameTextTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanNameTextTest, CleansTrimsCutsAndAddsTheSuffix)
{
    const CleanCase& c = GetParam();
    // Cleaning comes before the suffix is looked at, and cutting happens only when a suffix is to
    // be added.
    EXPECT_EQ(CleanNameText(c.text, c.limit, c.suffix), c.expected);
}

// A text that already ends in the suffix is kept at full length, so 40 letters and ".csv" stay as
// they are, while 30 letters without it are cut to 25 first. The suffix is compared with case, so
// "DATA.CSV" gets a second one. An empty text stays empty instead of becoming a bare ".csv", and
// blanks are removed at the ends only.
INSTANTIATE_TEST_SUITE_P(Table, CleanNameTextTest, ::testing::Values(
    CleanCase{"TrimsAndRemovesColon", "  my:file  ", 25, ".csv", "myfile.csv"},
    CleanCase{"KeepsTextWithSuffix", "data.csv", 25, ".csv", "data.csv"},
    CleanCase{"LongTextWithSuffixNotCut", repeated('a', 40) + ".csv", 25, ".csv", repeated('a', 40) + ".csv"},
    CleanCase{"CutsBeforeSuffix", repeated('b', 30), 25, ".csv", repeated('b', 25) + ".csv"},
    CleanCase{"NoSuffixNeverCut", repeated('c', 30), 25, "", repeated('c', 30)},
    CleanCase{"EmptyStaysEmpty", "", 25, ".csv", ""},
    CleanCase{"RemovesEveryForbidden", "a\\/:*?\"<>|,()#b", 0, "", "ab"},
    CleanCase{"RemovesWideCharacters", QString::fromUtf16(u"\u03a9name\u20ac"), 0, "", "name"},
    CleanCase{"SuffixComparedExactly", "DATA.CSV", 25, ".csv", "DATA.CSV.csv"},
    CleanCase{"InnerBlanksKept", " a b ", 0, "", "a b"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClampCase {
    const char* name;
    QString text;
    // In the decimals a 0 is a digit that is always written, a # one that is written only when
    // needed.
    QString pattern;
    // Maximum stands before minimum, here and in the call; both are floats, so a swap would
    // compile unnoticed.
    float maximum;
    float minimum;
    QString expected;
};

class ClampNumberTextTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampNumberTextTest, ClampsAndFormats)
{
    const ClampCase& c = GetParam();
    EXPECT_EQ(ClampNumberText(c.text, c.pattern, c.maximum, c.minimum), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ClampNumberTextTest, ::testing::Values(
    ClampCase{"AboveMaximum", "12345", "0.0#", 9999.9f, -9999.9f, "9999.9"},
    ClampCase{"BelowMinimum", "-12345", "0.0#", 9999.9f, -9999.9f, "-9999.9"},
    ClampCase{"NoNumberIsZero", "abc", "0.0#", 9999.9f, -9999.9f, "0.0"},
    ClampCase{"RoundsByPattern", "-2.346", "0.0#", 9999.9f, -9999.9f, "-2.35"},
    ClampCase{"OneRequiredDecimal", "5", "0.0#", 9999.9f, -9999.9f, "5.0"},
    ClampCase{"HalfAwayFromZero", "1.005", "0.0#", 9999.9f, -9999.9f, "1.01"},
    ClampCase{"ThreeDecimals", "3.14159", "0.0##", 9999.9f, -9999.9f, "3.142"},
    ClampCase{"WholePattern", "2.5", "0", 100.0f, 1.0f, "3"},
    ClampCase{"CarryIntoWhole", "9.996", "0.0#", 9999.9f, -9999.9f, "10.0"},
    ClampCase{"NoNegativeZero", "-0.001", "0.0#", 10.0f, -10.0f, "0.0"},
    ClampCase{"LeadingNumberOnly", "12,5", "0.0#", 9999.9f, -9999.9f, "12.0"},
    ClampCase{"MaximumEqualsMinimumClamps", "7", "0", 1.0f, 1.0f, "1"},
    ClampCase{"MaximumBelowMinimumNoBound", "7", "0", 0.0f, 1.0f, "7"},
    ClampCase{"HugeValueClampsWithoutOverflow", "1e39", "0.0#", 9999.9f, -9999.9f, "9999.9"},
    ClampCase{"HexText", "&H10", "0", 100.0f, 0.0f, "16"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClampNumberText, WritesThePointWhateverTheLocale)
{
    // Holds the default locale so that it can be put back; German writes a decimal comma, which
    // would show up in the result.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ClampNumberText("1.25", "0.0#", 10.0f, -10.0f), "1.25");
    QLocale::setDefault(previous);
}

struct DigitsCase {
    const char* name;
    QString text;
    // Applies only to text that had to be cleaned; 0 means no cut.
    int limit;
    QString expected;
};

class CleanDigitsTextTest : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(CleanDigitsTextTest, KeepsOnlyDigits)
{
    const DigitsCase& c = GetParam();
    EXPECT_EQ(CleanDigitsText(c.text, c.limit), c.expected);
}

// Text made of digits alone is returned untouched, even when longer than the limit: "123456" with
// 3 stays whole. Other text loses its non-digits first and is cut afterwards, so "12 34 56"
// becomes "123456" and then "1234". "1e5" must not pass as a number; it loses the e and gives
// "15".
INSTANTIATE_TEST_SUITE_P(Table, CleanDigitsTextTest, ::testing::Values(
    DigitsCase{"PlusBlanksHyphen", "+1 800-555 01", 0, "180055501"},
    DigitsCase{"PlainDigitsUnchanged", "0123456789", 0, "0123456789"},
    DigitsCase{"NumericKeptWhateverLength", "123456", 3, "123456"},
    DigitsCase{"ExponentSplit", "1e5", 0, "15"},
    DigitsCase{"CutToLimit", "12 34 56", 4, "1234"},
    DigitsCase{"EmptyStays", "", 4, ""},
    DigitsCase{"NoDigitsGivesEmpty", "abc", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- date-time text ----

struct AlignCase {
    const char* text;
    // False stands for a calendar with other year numbers, which changes where blanks are added.
    bool gregorian;
    const char* expected;
};

class AlignDateTimeTextTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignDateTimeTextTest, PadsTheOneCharacterFields)
{
    const AlignCase& c = GetParam();
    // Compared character by character, blanks at the end included, as the added blanks are the
    // whole result.
    EXPECT_EQ(AlignDateTimeText(QString::fromLatin1(c.text), c.gregorian).toStdString(), c.expected);
}

// A day, month or hour of one digit gets a blank on each side: "5/3/2008 9:05:01" becomes " 5 / 3
// /2008  9 :05:01" and two blanks. With PM behind the time the hour 2 stays as it is. The two
// closing blanks come only when the text is worked through to its end, so a date without a time,
// or a time written with points, keeps the padding done so far and gets none.
INSTANTIATE_TEST_SUITE_P(Table, AlignDateTimeTextTest, ::testing::Values(
    // the clock dialog's own text: two-digit fields stay, two blanks follow
    AlignCase{"05/03/2008  14:07:09", true, "05/03/2008  14:07:09  "},
    AlignCase{"5/3/2008 14:07:09", true, " 5 / 3 /2008 14:07:09  "},
    AlignCase{"5/3/2008 9:05:01", true, " 5 / 3 /2008  9 :05:01  "},
    AlignCase{"15/3/2008 9:05:01", true, "15/ 3 /2008  9 :05:01  "},
    AlignCase{"5/12/2008 23:05:01", true, " 5 /12/2008 23:05:01  "},
    AlignCase{"5/3/2008   14:07:09", true, " 5 / 3 /2008  14:07:09  "},
    AlignCase{"5/3/2008 2:07:09 PM", true, " 5 / 3 /2008 2:07:09 PM  "},
    // another era's calendar: a blank before the year and one at the start
    AlignCase{"5/3/2551 14:07:09", false, "  5 / 3 / 2551 14:07:09  "},
    AlignCase{"15/03/2551 9:05:01", false, " 15/03/ 2551  9 :05:01  "},
    // what stops it early
    AlignCase{"", true, ""},
    AlignCase{"14:07:09", true, "14:07:09"},
    AlignCase{"5/3", true, " 5 /3"},
    AlignCase{"5/3/2008", true, " 5 / 3 /2008"},
    AlignCase{"5/3/2008 14.07.09", true, " 5 / 3 /2008 14.07.09"}));

TEST(AlignDateTimeText, AsksTheUsersCalendar)
{
    // Without the second argument the function finds the calendar itself, so this expectation
    // holds where the user's calendar is Gregorian.
    EXPECT_EQ(AlignDateTimeText(QStringLiteral("5/3/2008 14:07:09")), QStringLiteral(" 5 / 3 /2008 14:07:09  "));
}

// ---- path and list helpers ----

struct PathCase {
    QString path;
    // Folders to keep at the start; values below 0 count as 0.
    int head;
    // Folders to keep directly before the last part, which itself always stays.
    int tail;
    QString expected;
};

class ShortenPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ShortenPathTest, LeavesOutTheMiddleFolders)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(ShortenPath(c.path, c.head, c.tail), c.expected);
}

// For "/a/b/c/d/f.csv" with 1 and 1, a and d stay and the dots replace b and c. If nothing lies
// between the kept ends, the path comes back unchanged, as it does when the tail asks for more
// folders than exist. A path starting with two slashes keeps server and share together, so only x
// is left out there.
INSTANTIATE_TEST_SUITE_P(Table, ShortenPathTest, ::testing::Values(
    PathCase{"/a/b/c/d/f.csv", 1, 1, "/a/.../d/f.csv"},
    PathCase{"/a/d/f.csv", 1, 1, "/a/d/f.csv"},
    PathCase{"/f.csv", 1, 1, "/f.csv"},
    PathCase{"f.csv", 1, 1, "f.csv"},
    PathCase{"//srv/share/x/y/f.csv", 1, 1, "//srv/share/.../y/f.csv"},
    PathCase{"/home/u/PQ71 Data/site/f.csv", 0, 1, "/.../site/f.csv"},
    PathCase{"/home/u/PQ71 Config/cfg", 0, 2, "/.../u/PQ71 Config/cfg"},
    PathCase{"/a/b/c/d/e/f", 2, 1, "/a/b/.../e/f"},
    PathCase{"/a/b/c/d/e/f", -5, 40, "/a/b/c/d/e/f"},
    PathCase{"/a/b/c/d/e/f", -5, -5, "/.../f"}));

struct DivisorCase {
    qint32 n;
    QStringList expected;
};

class ListDivisorsTest : public ::testing::TestWithParam<DivisorCase> {};

TEST_P(ListDivisorsTest, ListsTheDivisorsFromTwoThenTheNumber)
{
    EXPECT_EQ(ListDivisors(GetParam().n), GetParam().expected);
}

// The list rises from the smallest divisor above 1 to the number itself, so a prime lists only
// itself and anything below 2 gives an empty list. A square root appears once: 16 has a single 4.
INSTANTIATE_TEST_SUITE_P(Table, ListDivisorsTest, ::testing::Values(
    DivisorCase{-5, {}},
    DivisorCase{0, {}},
    DivisorCase{1, {}},
    DivisorCase{2, {"2"}},
    DivisorCase{7, {"7"}},
    DivisorCase{12, {"2", "3", "4", "6", "12"}},
    DivisorCase{16, {"2", "4", "8", "16"}},
    DivisorCase{30, {"2", "3", "5", "6", "10", "15", "30"}}));

TEST(ListDivisors, OfAnHourEndsWithHalfAndWhole)
{
    const QStringList list = ListDivisors(3600);
    // first() and the slice below need these entries, so a shorter list ends the test here.
    ASSERT_GE(list.size(), 2);
    EXPECT_EQ(list.first(), "2");
    EXPECT_EQ(list.mid(list.size() - 2), (QStringList{"1800", "3600"}));
    // 3600 is 2^4 * 3^2 * 5^2, which gives 5 * 3 * 3 = 45 divisors.
    EXPECT_EQ(list.size(), 44);  // the 45 divisors of 3600 but 1
}

}  // namespace

// A number kept in double precision rounds on its own digits, not on the float nearest
// to it (1.24499999 is the float 1.245).
TEST(FormatDouble, RoundsTheDoubleItself)
{
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    const QLocale previous;
    for (const char* locale : {"en_US", "de_DE", "ar_EG", "fa_IR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        // 1.24499999 lies below the half and must round down, where 1.245 rounds up. Halves go
        // away from zero, so -12.5 gives -13, and -0.004 loses its sign with its last digit.
        for (const Case& c : {Case{1.24499999, "0.0#", "1.24"}, Case{1.245, "0.0#", "1.25"},
                              Case{68.765, "0.0#", "68.77"}, Case{-0.004, "0.0#", "0.0"}, Case{100.0, "0.0#", "100.0"},
                              Case{-12.5, "0", "-13"}}) {
            EXPECT_EQ(mdlForm::FormatDouble(c.value, QString::fromLatin1(c.pattern)), c.text) << c.value << locale;
        }
    }
    // Put back before the last check, which therefore runs under the original locale.
    QLocale::setDefault(previous);
    // The same number forced through a float becomes 1.245 and rounds up, so the two functions
    // must not be exchanged for each other.
    EXPECT_EQ(mdlForm::FormatNumber(static_cast<float>(1.24499999), QStringLiteral("0.0#")), "1.25");
}
