/*
 * Checks the codec helpers on fixed values and round trips: hex text, the one-byte check character
 * and four-byte integers.
 */
#include "LoggerCodecs.h"

#include <gtest/gtest.h>

using namespace LoggerCodecs;

TEST(Codecs, HexRoundTrip)
{
    const QByteArray all = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i) b.append(char(i));
        return b;
    }();
    const QByteArray hex = BytesToHex(all);
    EXPECT_EQ(hex.size(), 512);
    EXPECT_TRUE(hex.startsWith("000102"));
    EXPECT_TRUE(hex.endsWith("FEFF"));
    EXPECT_EQ(HexToBytes(hex), all);
    EXPECT_EQ(HexToBytes("0a3F"), QByteArray("\x0a\x3f", 2));
}

TEST(Codecs, CheckChar)
{
    EXPECT_EQ(MakeCheckChar(QByteArray(8, '\0')), '\0');
    // 65 + 191 = 256: the text and its check character together sum to 0 modulo 256, which is why
    // zero bytes give 0.
    EXPECT_EQ(static_cast<unsigned char>(MakeCheckChar("A")), 191);
    EXPECT_TRUE(IsChecksumValid(""));
    for (const QByteArray& text : {QByteArray("abc"), QByteArray("\xff\xff\x10", 3), QByteArray(513, '\x80')}) {
        EXPECT_TRUE(IsChecksumValid(text + MakeCheckChar(text)));
        EXPECT_FALSE(IsChecksumValid(text + char(MakeCheckChar(text) + 1)));
    }
}

TEST(Codecs, LongBytes)
{
    EXPECT_EQ(LongToBytes(0x01020304), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(BytesToLong(LongToBytes(-5)), -5);
    // Three bytes are too short for a long and give 0.
    EXPECT_EQ(BytesToLong("abc"), 0);
}
