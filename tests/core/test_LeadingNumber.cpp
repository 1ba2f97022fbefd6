/*
 * Checks the readers that take a number from the start of a text and ignore what follows it:
 * decimal, hexadecimal and single precision.
 */
#include "LeadingNumber.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

struct NumberCase {
    const char* text;
    double value;
};

class LeadingNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberCases, Parses)
{
    EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(GetParam().text)), GetParam().value)
        << GetParam().text;
}

// Blanks are skipped even between digits, so "  1 2 3" is 123. A second point ends the number, an
// exponent without digits is dropped, and "&H" switches to hexadecimal, where "&h1g" stops at the
// g and gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadingNumberCases,
    ::testing::Values(NumberCase{"12", 12}, NumberCase{"  1 2 3", 123}, NumberCase{"-1.25x", -1.25},
                      NumberCase{"1.2.3", 1.2}, NumberCase{"1E-05", 1e-5}, NumberCase{"2e", 2},
                      NumberCase{"", 0}, NumberCase{"abc", 0}, NumberCase{".5", 0.5},
                      NumberCase{"&HFF", 255}, NumberCase{"&h1g", 1}, NumberCase{"\t\n7", 7},
                      NumberCase{"+3", 3}, NumberCase{"-", 0}));

TEST(LeadingHexNumber, Table)
{
    EXPECT_EQ(LeadingHexNumber(QStringLiteral("FD1F")), 0xFD1Fu);
    EXPECT_EQ(LeadingHexNumber(QStringLiteral("0a3f")), 0x0A3Fu);
    EXPECT_EQ(LeadingHexNumber(QStringLiteral("12,34")), 0x12u);
    EXPECT_EQ(LeadingHexNumber(QStringLiteral("")), 0u);
    EXPECT_EQ(LeadingHexNumber(QStringLiteral("xyz")), 0u);
    // Nine digits exceed 32 bits; the leading 1 falls away and the low eight digits remain.
    EXPECT_EQ(LeadingHexNumber(QStringLiteral("123456789")), 0x23456789u);
}

TEST(LeadingNumber, PointWhateverTheCLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("-2.5E-1")), -0.25);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(LeadingSingle, NumbersNoSingleHoldsReadAsZero)
{
    EXPECT_FLOAT_EQ(LeadingSingle(QStringLiteral("2.5")), 2.5f);
    EXPECT_FLOAT_EQ(LeadingSingle(QStringLiteral("-1E38")), -1e38f);
    // The largest single is about 3.4E38, so 1E39 must give 0 and not infinity.
    EXPECT_FLOAT_EQ(LeadingSingle(QStringLiteral("1E39")), 0.0f);
    EXPECT_FLOAT_EQ(LeadingSingle(QStringLiteral("-1E999")), 0.0f);
}
