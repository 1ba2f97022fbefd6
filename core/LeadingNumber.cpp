/*
 * Reads the number at the start of a text in two stages: compact drops the skipped characters and
 * turns the text into plain chars, then decimalRun or hexRun finds how far the number reaches.
 * Whatever follows that run is ignored. A text with no run gives 0 rather than an error, so
 * callers can't tell it from a real 0. The single-precision and byte-array forms go through the
 * same steps.
 */
#include "LeadingNumber.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool isSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The text without the characters that the parse skips.
std::string compact(QStringView text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (isSkipped(c)) continue;
        // A character outside ASCII becomes 0x7F, which is no digit, sign or point, so it ends the
        // number instead of being cut down to some other char.
        out.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f');
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

quint32 hexRun(const std::string& s, size_t from)
{
    quint32 value = 0;
    for (size_t i = from; i < s.size(); ++i) {
        const int d = hexDigit(s[i]);
        if (d < 0) break;
        // Each digit shifts the value by four bits, so a ninth pushes the first one out:
        // "123456789" gives 0x23456789.
        value = (value << 4) | static_cast<quint32>(d);
    }
    return value;
}

// Length of the longest prefix of s that forms a decimal number.
size_t decimalRun(const std::string& s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) { ++j; ++expDigits; }
        // An exponent counts only when it has digits: "2E+" ends after the 2, while "2E+3" is
        // taken whole.
        if (expDigits > 0) end = j;
    }
    return end;
}

}  // namespace

double LeadingNumber(QStringView text)
{
    const std::string s = compact(text);
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
        return static_cast<double>(hexRun(s, 2));
    }
    const size_t n = decimalRun(s);
    if (n == 0) return 0.0;
    // from_chars reads "." whatever the C locale (strtod would follow LC_NUMERIC)
    const size_t from = s[0] == '+' ? 1 : 0;
    double v = 0.0;
    const auto result = std::from_chars(s.data() + from, s.data() + n, v);
    if (result.ec != std::errc()) return 0.0;
    return std::isfinite(v) ? v : 0.0;
}

double LeadingNumber(const QByteArray& text)
{
    return LeadingNumber(QString::fromLatin1(text));
}

float LeadingSingle(QStringView text)
{
    const double v = LeadingNumber(text);
    // The range is checked before the cast, as converting a double beyond float's range is
    // undefined.
    return std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : 0.0f;
}

float LeadingSingle(const QByteArray& text)
{
    return LeadingSingle(QString::fromLatin1(text));
}

quint32 LeadingHexNumber(QStringView text)
{
    return hexRun(compact(text), 0);
}

quint32 LeadingHexNumber(const QByteArray& text)
{
    return LeadingHexNumber(QString::fromLatin1(text));
}
