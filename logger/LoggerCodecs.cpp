/*
 * Translates between the logger's bytes or text and the program's values, without any port access
 * or stored state. Encoders and decoders come in pairs that must agree on width, byte order and
 * substitutions, so a change to one side needs the same change to the other. Several fields avoid
 * the carriage return and "#", and most decoders answer malformed input with 0 or an empty
 * optional instead of throwing.
 */
#include "LoggerCodecs.h"

#include "ChannelScale.h"
#include "LeadingNumber.h"
#include "mdlMain.h"

#include <cmath>

namespace LoggerCodecs {

namespace {
unsigned byteSum(const QByteArray& bytes)
{
    unsigned sum = 0;
    for (char c : bytes) sum += static_cast<unsigned char>(c);
    return sum;
}
}  // namespace

// Upper case matters: DecodeOffsetWord compares the result with upper-case prefixes.
QByteArray BytesToHex(const QByteArray& bytes)
{
    return bytes.toHex().toUpper();
}

QByteArray HexToBytes(const QByteArray& hex)
{
    QByteArray out;
    out.reserve(hex.size() / 2);
    // Works on whole pairs only; a single digit left at the end is dropped, so "0D4" gives the one
    // byte 0x0D.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        out.append(static_cast<char>(LeadingHexNumber(hex.mid(i, 2)) & 0xFF));
    return out;
}

bool IsChecksumValid(const QByteArray& bytes)
{
    return byteSum(bytes) % 256 == 0;
}

char MakeCheckChar(const QByteArray& bytes)
{
    // Bytes 01 and 02 sum to 3, giving 253, and 3 + 253 = 256 passes IsChecksumValid. The outer
    // remainder turns 256 into 0 when the sum is already a multiple of 256.
    return static_cast<char>((256 - byteSum(bytes) % 256) % 256);
}

// Lowest byte first: 0x01020304 becomes 04 03 02 01. The unsigned copy keeps the shifts well
// defined for negative values.
QByteArray LongToBytes(qint32 value)
{
    const auto v = static_cast<quint32>(value);
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

qint32 BytesToLong(const QByteArray& bytes)
{
    if (bytes.size() < 4) return 0;
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<qint32>(v);
}

QByteArray FormatHex4(qint64 value)
{
    // Keeps the low 16 bits, so 10 gives "000A" and -16 gives "FFF0"; larger values wrap.
    return QByteArray::number(static_cast<quint16>(value & 0xFFFF), 16).toUpper().rightJustified(4, '0');
}

// ---- reply readers ----

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Length of the run of hexadecimal digits at the start, blanks skipped as the leading
// number does.
int hexRunLength(const QByteArray& reply)
{
    int digits = 0;
    for (char c : reply) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        if (!isHexDigit(c)) break;
        ++digits;
    }
    return digits;
}

}  // namespace

// The number of digits decides the sign: up to four are read as a signed 16-bit value, so "FFFF"
// is -1, while the five digits "0FFFF" give 65535.
qint32 ParseHexReply(const QByteArray& reply)
{
    const quint32 value = LeadingHexNumber(reply);
    if (hexRunLength(reply) <= 4) return static_cast<qint16>(value & 0xFFFF);
    return static_cast<qint32>(value);
}

quint32 ParseUnsignedHexReply(const QByteArray& reply)
{
    return LeadingHexNumber(reply);
}

// Stricter than ParseHexReply: exactly four digits and no blanks, otherwise no value. The result
// is signed, so "FFFE" is -2.
std::optional<qint32> ParseFourHexDigits(const QByteArray& reply)
{
    if (reply.size() != 4) return std::nullopt;
    for (char c : reply)
        if (!isHexDigit(c)) return std::nullopt;
    return static_cast<qint16>(LeadingHexNumber(reply) & 0xFFFF);
}

std::optional<int> ParseFlagReply(const QByteArray& reply)
{
    if (reply.isEmpty()) return std::nullopt;
    const double value = LeadingNumber(reply);
    if (value == 0.0) return 0;
    if (value == 1.0) return 1;
    return std::nullopt;
}

qsizetype FindModelName(const QByteArray& reply)
{
    return reply.toLower().indexOf("pq71");
}

std::optional<float> ParseVersionReply(const QByteArray& reply)
{
    const QByteArray lower = reply.toLower();
    const qsizetype version = lower.indexOf("version");
    if (version < 0 || !lower.contains("pq71")) return std::nullopt;
    // The number starts after the seven letters of "version"; the model name may stand before or
    // after that word.
    return LeadingSingle(lower.mid(version + 7));
}

// ---- the clock text ----

QByteArray FormatClockText(DateValue value)
{
    const QDateTime dt = DateValues::ToDateTime(value);
    // Two digits each, seconds first: second 9, minute 7, hour 14, day 5, month 3 and year 24 give
    // "090714050324". ParseClockText reads the same order.
    const int fields[6] = {dt.time().second(), dt.time().minute(), dt.time().hour(),
                           dt.date().day(),    dt.date().month(),  dt.date().year() % 100};
    QByteArray text;
    for (int f : fields) text += QByteArray::number(f).rightJustified(2, '0');
    return text;
}

namespace {

int clockField(const QByteArray& text, int index)
{
    const double v = LeadingNumber(text.mid(2 * index, 2));
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

DateValue ParseClockText(const QByteArray& text)
{
    int second = clockField(text, 0);
    int minute = clockField(text, 1);
    int hour = clockField(text, 2);
    int day = clockField(text, 3);
    int month = clockField(text, 4);
    const int year = 2000 + clockField(text, 5);
    // Each field out of range is replaced on its own and the others are kept. The day is not
    // checked against the month here, so day 31 of month 2 goes on to ParseDateTimeText.
    if (day == 0 || day >= 32) day = 1;
    if (month == 0 || month > 12) month = 1;
    if (hour >= 24) hour = 0;
    if (minute >= 60) minute = 0;
    if (second >= 60) second = 0;
    return mdlMain::ParseDateTimeText(
        QStringLiteral("%1/%2/%3   %4:%5:%6").arg(day).arg(month).arg(year).arg(hour).arg(minute).arg(second));
}

DateValue ParseBcdClock(const QByteArray& bytes)
{
    // Each BCD byte holds two decimal digits, so its hexadecimal text is already the clock text:
    // 0x59 becomes "59".
    return ParseClockText(BytesToHex(bytes));
}

// ---- EEPROM fields ----

QByteArray FormatScaleText(float value)
{
    const float clamped = qBound(SmallestScale, value, LargestScale);
    QByteArray text = QByteArray::number(std::fabs(double(clamped)), 'f', 4);
    while (text.endsWith('0') && !text.endsWith(".0")) text.chop(1);
    // Always six characters, cut and not rounded at the end: 12.3456 inside the limits becomes
    // "12.345".
    text = (text + "000000").left(6);
    // The minus sign takes the place of the decimal point, so a negative number needs no extra
    // character: -1.5 is stored as "1-5000", and ParseScaleText reverses it.
    if (clamped < 0) text.replace('.', '-');
    return text;
}

float ParseScaleText(const QByteArray& text)
{
    if (text.size() < 6) return 0.0f;
    // The field is six characters; what follows it is not part of the number.
    const QByteArray field = text.left(6);
    // A number no single-precision value holds ("1E0110") reads as 0, like a short field.
    if (!field.contains('-')) return LeadingSingle(field);
    QByteArray positive = field;
    positive.replace('-', '.');
    return -LeadingSingle(positive);
}

namespace {

// High bytes that the protocol reserves, and what the offset word stores instead.
constexpr double OffsetLimit = 10.0;
constexpr char OffsetSubstitutes[][2][3] = {{"0D", "4D"}, {"23", "43"}};

}  // namespace

QByteArray EncodeOffsetWord(double bar)
{
    // Written as a negated comparison so that a NaN also becomes 0, along with values beyond the
    // limit.
    if (!(std::fabs(bar) <= OffsetLimit)) bar = 0.0;
    const double hundredths = std::nearbyint(bar * 100.0);
    // Multiplying by 16 leaves the last hex digit 0, which DecodeOffsetWord checks. 1.5 bar is 150
    // hundredths, 2400, stored as 09 60. 2.08 bar gives 0D00 and is stored as 4D 00. Within 10 bar
    // the high byte stays in 00 to 3E or C1 to FF, so the substitutes 43 and 4D cannot be mistaken
    // for real values.
    QByteArray hex = FormatHex4(static_cast<qint64>(hundredths) * 16);
    for (const auto& s : OffsetSubstitutes)
        if (hex.startsWith(s[0])) hex.replace(0, 2, s[1]);
    return HexToBytes(hex);
}

float DecodeOffsetWord(const QByteArray& word)
{
    QByteArray hex = BytesToHex(word.left(2));
    // A word that does not end in 0 was not made by the encoder and reads as 0; FFFF is one such
    // word.
    if (hex.size() != 4 || !hex.endsWith('0')) return 0.0f;
    for (const auto& s : OffsetSubstitutes)
        if (hex.startsWith(s[1])) hex.replace(0, 2, s[0]);
    const qint16 word16 = static_cast<qint16>(LeadingHexNumber(hex) & 0xFFFF);
    double hundredths = std::nearbyint(word16 / 16.0);
    if (hundredths > 1000 || hundredths < -1000) hundredths = 0;
    return static_cast<float>(hundredths / 100.0);
}

QByteArray EncodeCalWord(int value)
{
    int low = value & 0xFF;
    // A low byte equal to carriage return or "#" is raised by one, so 0x120D is stored as 12 0E.
    // DecodeCalWord cannot undo this and returns a value one higher.
    if (low == '\r' || low == '#') ++low;
    QByteArray word(2, '\0');
    word[0] = static_cast<char>((value >> 8) & 0xFF);
    word[1] = static_cast<char>(low);
    return word;
}

qint32 DecodeCalWord(const QByteArray& word)
{
    if (word.size() < 2) return 0;
    // High byte first, unlike BytesToLong, and signed: FF FE is -2.
    return static_cast<qint16>((static_cast<unsigned char>(word[0]) << 8) | static_cast<unsigned char>(word[1]));
}

namespace {

constexpr qsizetype PasswordLength = 8;

}  // namespace

QByteArray MakePasswordField(const QByteArray& password)
{
    QByteArray field = password.left(PasswordLength);
    field.append(PasswordLength - field.size(), '\0');
    // Computed over the zero-padded eight characters, so all nine bytes together sum to a multiple
    // of 256.
    field.append(MakeCheckChar(field));
    return field;
}

// Has to be asked of the finished field, because the check character itself can be one of the two:
// a byte sum of 243 modulo 256 gives 13, the carriage return, and 221 gives 35, the "#".
bool IsPasswordFieldSendable(const QByteArray& field)
{
    return !field.contains('\r') && !field.contains('#');
}

bool PasswordMatches(const QByteArray& storedField, const QByteArray& password)
{
    if (!IsChecksumValid(storedField)) return true;
    // Both sides are compared as zero-padded eight-character fields, so characters after the
    // eighth make no difference.
    return storedField.left(PasswordLength) == MakePasswordField(password).left(PasswordLength);
}

QByteArray NameField(const QString& name, int width)
{
    QByteArray bytes = name.toLatin1().left(width);
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Control characters, the carriage return among them, and "#" become blanks one for one,
        // so the width set by the cut above is kept.
        if (b < 0x20 || (b >= 0x7F && b <= 0x9F) || c == '#') c = ' ';
    }
    return bytes.leftJustified(width, ' ');
}

// ---- EEPROM and memory commands ----

QByteArray ReadEepromCommand(long address, long count, int bank)
{
    // Address 0x20, count 16 and bank 0 give "#RE002000100". Address and count go through
    // FormatHex4 and so carry 16 bits each.
    return "#RE" + FormatHex4(address) + FormatHex4(count) + QByteArray::number(bank);
}

QByteArray WriteEepromCommand(long address, const QByteArray& data)
{
    return "#WE" + FormatHex4(address) + data;
}

bool IsMemoryReplyValid(const QByteArray& reply, long count)
{
    // The extra byte is the check character, and the checksum runs over data and check character
    // together.
    return reply.size() == count + 1 && IsChecksumValid(reply);
}

// ---- the record memory's pointers ----

BankPointers ParsePointerReply(const QByteArray& reply)
{
    BankPointers pointers{};
    const QList<QByteArray> parts = reply.split(',');
    for (int b = 0; b < BankCount && b < parts.size(); ++b) {
        const quint32 value = ParseUnsignedHexReply(parts[b]);
        // Capped before the signed conversion: FFFFFFFF would otherwise turn into -1, and
        // ClampPointers would move it to the start of the bank instead of its end. Banks without a
        // part in the reply stay 0.
        pointers[b] = static_cast<qint32>(qMin<quint32>(value, 0x7FFFFFFF));
    }
    return pointers;
}

bool ClampPointers(BankPointers& pointers, const BankPointers& bankStart)
{
    bool moved = false;
    for (int b = 0; b < BankCount; ++b) {
        // Expects each bank's start to be no higher than BankEnd. The result tells the caller
        // whether at least one pointer had to be changed.
        const qint32 inBank = qBound(bankStart[b], pointers[b], BankEnd);
        moved = moved || inBank != pointers[b];
        pointers[b] = inBank;
    }
    return moved;
}

bool ArePointersConsistent(const BankPointers& pointers, const BankPointers& bankStart)
{
    for (qint32 p : pointers)
        if (p % 2 != 0) return false;
    for (int b = 0; b + 1 < BankCount; ++b) {
        const bool empty = pointers[b] == bankStart[b];
        const bool full = pointers[b] >= BankEnd;
        const bool nextEmpty = pointers[b + 1] == bankStart[b + 1];
        // A part-filled bank may only be followed by an empty one, as records run on into the next
        // bank only after the current one is full. Full then part-filled passes; part-filled then
        // in use fails.
        if (!empty && !full && !nextEmpty) return false;
    }
    return true;
}

}  // namespace LoggerCodecs
