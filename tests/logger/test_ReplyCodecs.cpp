// The byte codecs of the logger's replies and EEPROM fields, without a port.
#include "LoggerCodecs.h"
#include "mdlMain.h"

#include <gtest/gtest.h>

#include <optional>

using namespace LoggerCodecs;

namespace {

// Builds a byte string from numbers. Taking int lets values such as 0xFF be listed without a
// narrowing error, and appending one by one keeps zero bytes that a C string would end at.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

// Reads day/month/year text, so the tables can state times legibly.
DateValue at(const char* text)
{
    return mdlMain::ParseDateTimeText(QString::fromLatin1(text));
}

}  // namespace

// Two digits each for second, minute, hour, day, month and year: 56 34 12 15 03 08 is 12:34:56 on
// 15 March 2008. A field outside its own range is replaced, but a day that its month lacks makes
// the whole value zero.
TEST(ClockText, ReadsTheSixFieldsAndMovesImpossibleOnesIntoRange)
{
    struct Case {
        const char* text;
        const char* expected;  // "" for the zero date value
    } cases[] = {
        {"56341215030800", "15/3/2008 12:34:56"},
        {"563412150308", "15/3/2008 12:34:56"},
        {"563412150308XYZ", "15/3/2008 12:34:56"},  // characters after the fields are ignored
        {"000000000108", "1/1/2008 00:00:00"},     // day 00 reads as 1
        {"000000320108", "1/1/2008 00:00:00"},     // day 32 reads as 1
        {"000000150008", "15/1/2008 00:00:00"},    // month 00 reads as 1
        {"000000151308", "15/1/2008 00:00:00"},    // month 13 reads as 1
        {"000025150308", "15/3/2008 00:00:00"},    // hour 25 reads as 0
        {"756012150308", "15/3/2008 12:00:00"},    // minute 60 and second 75 read as 0
        {"000000010100", "1/1/2000 00:00:00"},
        {"0000", "1/1/2000 00:00:00"},             // missing fields are 0
        {"5x3412150308", "15/3/2008 12:34:05"},    // a field is its leading number
        {"000000310208", ""},                       // 31 February
        {"000000290201", ""},                       // 29 February 2001
        {"000000290204", "29/2/2004 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty expectation stands for the zero date value and is not passed to the text
        // parser.
        const DateValue expected = *c.expected ? at(c.expected) : 0.0;
        EXPECT_DOUBLE_EQ(ParseClockText(c.text), expected);
    }
}

TEST(ClockText, WritesSecondsFirstAndTheYearWithinTheCentury)
{
    EXPECT_EQ(FormatClockText(at("15/3/2008 12:34:56")), "563412150308");
    EXPECT_EQ(FormatClockText(at("1/1/2000 00:00:00")), "000000010100");
    EXPECT_EQ(FormatClockText(at("31/12/2099 23:59:59")), "595923311299");
    // Six different fields, so that any two swapped by the writer or the reader would show. The
    // year 2031 is written as 31 and read back with 2000 added.
    const DateValue t = at("7/6/2031 05:04:03");
    EXPECT_DOUBLE_EQ(ParseClockText(FormatClockText(t)), t);
}

// Each byte holds two decimal digits as its hex digits: 0x56 is second 56, not 86.
TEST(ClockText, StartTimeIsBcdBytesInClockOrder)
{
    EXPECT_DOUBLE_EQ(ParseBcdClock(bytes({0x56, 0x34, 0x12, 0x15, 0x03, 0x08})), at("15/3/2008 12:34:56"));
    // An erased EEPROM (FF bytes): every field reads as 0, so the clock's unset value.
    EXPECT_DOUBLE_EQ(ParseBcdClock(QByteArray(6, '\xff')), at("1/1/2000 00:00:00"));
}

// In a negative value the dash takes the place of the decimal point, so one character carries
// both: -2.5 is "2-5000". The rows agree with rounding to four decimals and then cutting to six
// characters: 1.23456 gives 1.2346, but 123.4567 loses its last two digits and gives 123.45.
// Values beyond the field stop at 9999.9 on either side.
TEST(ScaleText, WritesSixCharactersWithADashForTheSign)
{
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {10.0f, "10.000"},   {0.0f, "0.0000"},     {-2.5f, "2-5000"},   {9999.9f, "9999.9"},
        {123.4567f, "123.45"}, {10000.0f, "9999.9"}, {-10000.0f, "9999-9"}, {0.1f, "0.1000"},
        {1.23456f, "1.2346"}, {-0.75f, "0-7500"},  {250.0f, "250.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatScaleText(c.value), c.text);
    }
}

// A field is exactly six characters: less reads as 0, and what follows the sixth is ignored.
TEST(ScaleText, ReadsBackWhatItWrites)
{
    for (float v : {10.0f, 0.0f, -2.5f, 9999.9f, -9999.9f, 0.1f, -0.75f, 250.0f, 1.2346f})
        EXPECT_NEAR(ParseScaleText(FormatScaleText(v)), v, 1e-4f) << v;
    EXPECT_FLOAT_EQ(ParseScaleText("123.45"), 123.45f);
    EXPECT_FLOAT_EQ(ParseScaleText("12345"), 0.0f);  // shorter than a field
    EXPECT_FLOAT_EQ(ParseScaleText("abcdef"), 0.0f);
    // Found by fuzzing: a long run of digits read past the field overflowed to infinity.
    EXPECT_FLOAT_EQ(ParseScaleText(QByteArray(60, '3') + "#000"), 333333.0f);
    // Only "2-5000" is read; the dash gives the sign and the point.
    EXPECT_FLOAT_EQ(ParseScaleText("2-5000123"), -2.5f);
    // An exponent of 110 is beyond single precision and reads as 0, while 1e30 in the next line
    // still fits.
    EXPECT_FLOAT_EQ(ParseScaleText("1E0110"), 0.0f);
    EXPECT_FLOAT_EQ(ParseScaleText("1E+030"), 1e30f);
}

// The word is the offset in hundredths as a 12-bit two's complement number, moved up by one hex
// digit: 2.1 bar is 210, 0x0D2, so 0x0D20. A high byte of 0D is stored as 4D and one of 23 as 43.
// Offsets within 10 bar have high bytes up to 3E or from C1, so the two substitutes cannot be
// mistaken for real values.
TEST(OffsetWord, KeepsTheFramingBytesOutOfTheHighByte)
{
    struct Case {
        double bar;
        QByteArray word;
        float readBack;
    } cases[] = {
        {2.1, bytes({0x4D, 0x20}), 2.1f},     // 0D20: CR as high byte
        {5.65, bytes({0x43, 0x50}), 5.65f},   // 2350: "#" as high byte
        {-0.01, bytes({0xFF, 0xF0}), -0.01f},
        {0.0, bytes({0x00, 0x00}), 0.0f},
        {10.0, bytes({0x3E, 0x80}), 10.0f},
        {-10.0, bytes({0xC1, 0x80}), -10.0f},
        {12.0, bytes({0x00, 0x00}), 0.0f},    // out of range: no offset
        {2.123, bytes({0x4D, 0x40}), 2.12f},  // rounded to hundredths before the word is made
        {-3.456, bytes({0xEA, 0x60}), -3.46f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        // Compared as hex text, so that a failure shows readable bytes.
        EXPECT_EQ(EncodeOffsetWord(c.bar).toHex(), c.word.toHex());
        EXPECT_FLOAT_EQ(DecodeOffsetWord(EncodeOffsetWord(c.bar)), c.readBack);
    }
}

// Covers the full range of -10.00 to 10.00 bar in steps of a hundredth, 2001 words. Counting in
// whole hundredths keeps rounding errors from adding up over the loop.
TEST(OffsetWord, EveryHundredthRoundTripsWithoutAFramingByte)
{
    for (int h = -1000; h <= 1000; ++h) {
        const QByteArray word = EncodeOffsetWord(h / 100.0);
        ASSERT_FALSE(word.contains('\r') || word.contains('#')) << h;
        ASSERT_FLOAT_EQ(DecodeOffsetWord(word), float(h / 100.0)) << h;
    }
}

// Reading undoes the layout and rejects what writing cannot produce: 0x3E90 is 0x3E9, or 1001
// hundredths, one step past the limit.
TEST(OffsetWord, WordsThatHoldNoOffsetReadAsZero)
{
    EXPECT_FLOAT_EQ(DecodeOffsetWord(bytes({0x00, 0x05})), 0.0f);  // low digit not 0
    EXPECT_FLOAT_EQ(DecodeOffsetWord(bytes({0x3E, 0x90})), 0.0f);  // 10.01 bar
    EXPECT_FLOAT_EQ(DecodeOffsetWord(bytes({0xFF, 0xFF})), 0.0f);  // erased
    EXPECT_FLOAT_EQ(DecodeOffsetWord(bytes({0x01})), 0.0f);        // short
}

// A low byte of 0D or 23 goes up by one, so such a word reads back one count higher: 0x0123
// becomes 0x0124. Other words come back unchanged, as 2048 does. The high byte comes first.
TEST(CalWord, RaisesALowByteThatWouldFrameTheProtocol)
{
    EXPECT_EQ(EncodeCalWord(0x0A0D), bytes({0x0A, 0x0E}));
    EXPECT_EQ(EncodeCalWord(0x0123), bytes({0x01, 0x24}));
    EXPECT_EQ(EncodeCalWord(0x0FFF), bytes({0x0F, 0xFF}));
    EXPECT_EQ(DecodeCalWord("PQ"), 0x5051);
    EXPECT_EQ(DecodeCalWord(EncodeCalWord(2048)), 2048);
}

// Shorter passwords are filled with zero bytes and longer ones cut to eight.
TEST(PasswordField, IsEightBytesAndACheckByte)
{
    const QByteArray field = MakePasswordField("abc");
    ASSERT_EQ(field.size(), 9);
    EXPECT_EQ(field.left(8), QByteArray("abc\0\0\0\0\0", 8));
    EXPECT_TRUE(IsChecksumValid(field));
    EXPECT_EQ(MakePasswordField("abcdefghij").left(8), "abcdefgh");
    EXPECT_EQ(MakePasswordField(""), QByteArray(9, '\0'));
}

// Nine FF bytes add up to 2295, which is no multiple of 256, so the check fails and the field
// counts as never written. The comparison is exact in case and length, up to the eighth character.
TEST(PasswordField, MatchesExactlyOrWhenNoneWasEverSet)
{
    struct Case {
        QByteArray stored;
        const char* tried;
        bool matches;
    } cases[] = {
        {QByteArray(9, '\xff'), "anything", true},  // never written: the sum does not check
        {QByteArray(9, '\xff'), "", true},
        {MakePasswordField("abc"), "abc", true},
        {MakePasswordField("abc"), "ABC", false},
        {MakePasswordField("abc"), "abcd", false},
        {MakePasswordField("abcdefghij"), "abcdefghij", true},
        {MakePasswordField("abcdefghij"), "abcdefghXY", true},  // only eight count
        {MakePasswordField(""), "", true},
        {MakePasswordField(""), "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tried);
        EXPECT_EQ(PasswordMatches(c.stored, c.tried), c.matches);
    }
}

// The check byte brings the sum to a multiple of 256, so it can itself be a framing byte though
// the password holds none: 243 + 13 and 221 + 35 are both 256.
TEST(PasswordField, FieldsHoldingAFramingByteCannotBeSent)
{
    EXPECT_TRUE(IsPasswordFieldSendable(MakePasswordField("abc")));
    EXPECT_FALSE(IsPasswordFieldSendable(MakePasswordField("a#b")));
    EXPECT_FALSE(IsPasswordFieldSendable(MakePasswordField("a\rb")));
    // Check bytes of 13 and 35.
    EXPECT_EQ(MakePasswordField(bytes({243})).at(8), '\r');
    EXPECT_FALSE(IsPasswordFieldSendable(MakePasswordField(bytes({243}))));
    EXPECT_EQ(MakePasswordField(bytes({221})).at(8), '#');
    EXPECT_FALSE(IsPasswordFieldSendable(MakePasswordField(bytes({221}))));
}

// The result has exactly the given width: filled with blanks or cut, with a blank for each framing
// or control byte so that the other characters keep their places.
TEST(NameField, SingleBytesWithoutFramingOrControlBytes)
{
    EXPECT_EQ(NameField("Tank 1", 12), "Tank 1      ");
    EXPECT_EQ(NameField(QString::fromLatin1("A\rB#C\x01\x7f"), 12), "A B C       ");
    // The literal is split because a hex escape takes in every hex digit that follows, and the c
    // of "cke" is one.
    EXPECT_EQ(NameField(QString::fromUtf8("Br\xc3\xbc" "cke"), 12), QByteArray("Br\xfc" "cke      "));
    EXPECT_EQ(NameField("A name longer than twelve", 12), "A name longe");
    EXPECT_EQ(NameField(QString::fromUtf8("\xe2\x82\xac"), 3), "?  ");  // no single byte for it
    EXPECT_EQ(NameField("", 4), "    ");
}

// Four digits are read as a 16-bit number in the signed form: fd1f is 64799, or 64799 - 65536 =
// -737. Five digits no longer wrap at 16 bits, so 1FFFF stays 131071. Reading stops at the first
// character that is no hex digit: 12G4 is 0x12, or 18.
TEST(HexReplies, SignedUnsignedAndExactlyFourDigits)
{
    struct Case {
        const char* reply;
        qint32 signedValue;
        quint32 unsignedValue;
    } cases[] = {
        {"0A3F", 2623, 2623},     {"FFFF", -1, 65535},         {"8000", -32768, 32768},
        {"1FFFF", 131071, 131071}, {"", 0, 0},                   {"zz", 0, 0},
        {"12G4", 18, 18},         {"FFFFFFFF", -1, 4294967295u}, {"fd1f", -737, 64799},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(ParseHexReply(c.reply), c.signedValue);
        EXPECT_EQ(ParseUnsignedHexReply(c.reply), c.unsignedValue);
    }
    EXPECT_EQ(ParseFourHexDigits("0a3f"), 2623);
    EXPECT_EQ(ParseFourHexDigits("FFFF"), -1);
    // The strict reader gives no value for a wrong length or a stray character, a leading blank
    // included, where the lenient ones above would return a number.
    for (const char* bad : {"0A3", "0A3F5", "0G3F", "", " A3F"})
        EXPECT_EQ(ParseFourHexDigits(bad), std::nullopt) << bad;
}

// Four upper-case digits of the low 16 bits, filled with zeros; anything above is dropped, as
// 0x12345 shows.
TEST(HexReplies, FourDigitArguments)
{
    EXPECT_EQ(FormatHex4(64799), "FD1F");
    EXPECT_EQ(FormatHex4(0), "0000");
    EXPECT_EQ(FormatHex4(10), "000A");
    EXPECT_EQ(FormatHex4(-1), "FFFF");
    EXPECT_EQ(FormatHex4(0x12345), "2345");
}

// A leading blank is accepted, but 0.5 is refused and not cut to 0.
TEST(FlagReplies, OnlyZeroOrOne)
{
    EXPECT_EQ(ParseFlagReply("0"), 0);
    EXPECT_EQ(ParseFlagReply("1"), 1);
    EXPECT_EQ(ParseFlagReply(" 1"), 1);
    for (const char* bad : {"", "2", "-1", "0.5"}) EXPECT_EQ(ParseFlagReply(bad), std::nullopt) << bad;
}

// The name is found in either case and behind a stray leading byte, hence position 1. A reply
// without the name or without a version gives no value, which differs from version 0.
TEST(VersionReply, NamesAPq71AndItsVersion)
{
    EXPECT_FLOAT_EQ(*ParseVersionReply("PQ71 Version 1.2"), 1.2f);
    EXPECT_FLOAT_EQ(*ParseVersionReply("pq71 version 2"), 2.0f);
    EXPECT_FLOAT_EQ(*ParseVersionReply("\x05PQ71 Version 0.9"), 0.9f);
    EXPECT_EQ(FindModelName("\x05PQ71 Version 0.9"), 1);
    EXPECT_EQ(ParseVersionReply("PQ70 Version 1.0"), std::nullopt);
    EXPECT_EQ(ParseVersionReply("PQ71"), std::nullopt);
    EXPECT_EQ(ParseVersionReply(""), std::nullopt);
    // A version no single-precision number holds reads as 0, never infinity.
    EXPECT_FLOAT_EQ(*ParseVersionReply("PQ71 Version 1E99"), 0.0f);
}

// A read command carries address and count as four hex digits each and then the bank: 18, 9 and 0
// become 0012, 0009 and 0. A write has the address and then the data, with no count.
TEST(MemoryCommands, AddressCountAndBank)
{
    EXPECT_EQ(ReadEepromCommand(18, 9, 0), "#RE001200090");
    EXPECT_EQ(ReadEepromCommand(0x8000, 512, 3), "#RE800002003");
    EXPECT_EQ(WriteEepromCommand(120, "ab"), "#WE0078ab");
    // The length is given explicitly. Data in a reply may hold framing bytes, so validity rests on
    // the length and the check character.
    const QByteArray data("\r#x", 3);
    EXPECT_TRUE(IsMemoryReplyValid(data + MakeCheckChar(data), 3));
    EXPECT_FALSE(IsMemoryReplyValid(data + char(MakeCheckChar(data) + 1), 3));
    EXPECT_FALSE(IsMemoryReplyValid(data + MakeCheckChar(data) + '\0', 3));  // one byte too many
    EXPECT_FALSE(IsMemoryReplyValid(data, 3));
}

// The reply lists one end address per bank in hex, and missing fields read as 0. Clamping moves
// each pointer between its bank's start and 65520 and reports whether it had to move one.
TEST(Pointers, ParseClampAndConsistency)
{
    const BankPointers starts{1024, 0, 0, 0};
    EXPECT_EQ(ParsePointerReply("0C00,0000,0000,0000"), (BankPointers{3072, 0, 0, 0}));
    EXPECT_EQ(ParsePointerReply("0C00,0200"), (BankPointers{3072, 512, 0, 0}));
    EXPECT_EQ(ParsePointerReply(""), (BankPointers{0, 0, 0, 0}));

    struct Case {
        BankPointers read;
        BankPointers clamped;
        bool damaged;
    } clamps[] = {
        {{3072, 0, 0, 0}, {3072, 0, 0, 0}, false},
        {{65520, 65520, 65520, 65520}, {65520, 65520, 65520, 65520}, false},
        {{512, 0, 0, 0}, {1024, 0, 0, 0}, true},          // below bank 0's start
        {{65535, 0, 0, 0}, {65520, 0, 0, 0}, true},       // past the bank's end
        {{65520, 0x7FFFFFFF, 0, 0}, {65520, 65520, 0, 0}, true},
    };
    for (const Case& c : clamps) {
        // Works on a copy, because ClampPointers changes its argument in place.
        BankPointers p = c.read;
        EXPECT_EQ(ClampPointers(p, starts), c.damaged);
        EXPECT_EQ(p, c.clamped);
    }

    // Pointers are consistent when they are even and a bank holds data only behind full ones,
    // ending at FFF0. With FFF0, 0200, 0100 bank 1 is partly filled, so bank 2 must still be
    // empty. Bank 0 at its start of 1024 is an empty memory and passes.
    struct Consistency {
        BankPointers pointers;
        bool consistent;
    } rules[] = {
        {{0x0C00, 0, 0, 0}, true},
        {{0x0C01, 0, 0, 0}, false},             // odd
        {{0x0C00, 0x0200, 0, 0}, false},        // bank 1 holds data behind a partly filled bank 0
        {{0xFFF0, 0x0200, 0, 0}, true},
        {{0xFFF0, 0xFFF0, 0xFFF0, 0x0100}, true},
        {{0xFFF0, 0x0200, 0x0100, 0}, false},
        {{1024, 0, 0, 0}, true},
    };
    for (const Consistency& r : rules) EXPECT_EQ(ArePointersConsistent(r.pointers, starts), r.consistent);
}
