#pragma once

#include "DateValue.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// Byte-level codecs of the logger protocol. Texts of bytes are QByteArrays: one element
// per byte, values 0 to 255.
namespace LoggerCodecs {

// ---- hexadecimal text and the check byte ----

// Every byte as two upper-case hexadecimal digits, in order.
QByteArray BytesToHex(const QByteArray& bytes);
// One byte per pair of hexadecimal digits (a trailing odd digit is ignored; a pair that
// is not hexadecimal gives the value of its leading digits).
QByteArray HexToBytes(const QByteArray& hex);
// True when the sum of all bytes is a multiple of 256 (an empty text passes).
bool IsChecksumValid(const QByteArray& bytes);
// The byte that, added to the sum of the bytes, makes a multiple of 256.
char MakeCheckChar(const QByteArray& bytes);
// The four bytes of a 32-bit number, lowest first.
QByteArray LongToBytes(qint32 value);
// The inverse of LongToBytes on the first four bytes; 0 for a shorter text.
qint32 BytesToLong(const QByteArray& bytes);

// The last four digits of the upper-case hexadecimal text of value, zero-padded: the
// form of every 4-digit command argument (-1 gives "FFFF").
QByteArray FormatHex4(qint64 value);

// ---- reply readers ----

// A hexadecimal number of a reply: the leading run of hexadecimal digits (none gives
// 0). Up to four digits with the top bit set read as a negative 16-bit number; longer
// runs as a 32-bit number.
qint32 ParseHexReply(const QByteArray& reply);
// The same digits read as a positive 32-bit number.
quint32 ParseUnsignedHexReply(const QByteArray& reply);
// A reply of exactly four hexadecimal digits (either case), read as a signed 16-bit
// number; nothing for any other reply.
std::optional<qint32> ParseFourHexDigits(const QByteArray& reply);
// The flag of a "#RD" or "#RC" reply: its decimal number when that is 0 or 1; nothing
// for an empty reply or any other number.
std::optional<int> ParseFlagReply(const QByteArray& reply);
// The firmware version of an identity reply that names a PQ71 ("PQ71 Version 1.2" gives
// 1.2, in any case); nothing for a reply of another model.
std::optional<float> ParseVersionReply(const QByteArray& reply);
// Where "pq71" stands in an identity reply, in any case; -1 when it does not.
qsizetype FindModelName(const QByteArray& reply);

// ---- the clock text ----

// Six two-digit fields: seconds, minutes, hours, day, month, year within the century.
QByteArray FormatClockText(DateValue value);
// Reads the six fields (characters after the twelfth are ignored); impossible fields are
// moved into range (day or month 0 → 1, hour 24 → 0 ...); a day that the month does not
// have gives 0.
DateValue ParseClockText(const QByteArray& text);
// The recording start time: six BCD bytes in clock-text order.
DateValue ParseBcdClock(const QByteArray& bytes);

// ---- EEPROM fields ----

// Six characters: the absolute value (clamped to 9999.9) with one to four decimals,
// padded with "0" and cut; a negative value has its "." replaced by "-".
QByteArray FormatScaleText(float value);
// The inverse of FormatScaleText, on the first six characters; a shorter text is 0.
float ParseScaleText(const QByteArray& text);

// The pressure offset word: hundredths of a bar times 16, high byte first, a high byte
// of CR stored as 4D and of "#" as 43. The offset is rounded to hundredths first; one
// outside -10 to 10 bar is stored as 0.
QByteArray EncodeOffsetWord(double bar);
// The offset of a stored word; 0 when the word holds none (its low digit is not 0, or
// it lies outside -10 to 10 bar).
float DecodeOffsetWord(const QByteArray& word);

// The battery word: two bytes, high byte first; a low byte that would be CR or "#" is
// raised by one count, so the framing bytes never appear.
QByteArray EncodeCalWord(int value);
qint32 DecodeCalWord(const QByteArray& word);

// The password field: the first eight bytes of the password padded with zero bytes,
// then the check byte that completes the sum of the nine to a multiple of 256.
QByteArray MakePasswordField(const QByteArray& password);
// False when a byte of the field is CR or "#": the field could not reach the logger.
bool IsPasswordFieldSendable(const QByteArray& field);
// True when the stored field holds no password (its sum does not check) or holds this
// one (exact comparison of the first eight bytes).
bool PasswordMatches(const QByteArray& storedField, const QByteArray& password);

// A name field: the text as single bytes (Latin-1), control bytes and "#" replaced by
// blanks, padded with blanks and cut to width.
QByteArray NameField(const QString& name, int width);

// ---- EEPROM and memory commands ----

// "#RE", address and count as 4 hexadecimal digits, the bank digit (no CR).
QByteArray ReadEepromCommand(long address, long count, int bank);
// "#WE", the address as 4 hexadecimal digits, the raw data (no CR).
QByteArray WriteEepromCommand(long address, const QByteArray& data);
// True when a "#RE" reply (without its CR) holds exactly count bytes and a check byte
// that completes their sum.
bool IsMemoryReplyValid(const QByteArray& reply, long count);

// ---- the record memory's pointers ----

inline constexpr int BankCount = 4;
// The address after the last usable byte of a bank.
inline constexpr qint32 BankEnd = 65520;
using BankPointers = std::array<qint32, BankCount>;

// The four numbers of a "#RI" / "#RM" reply, separated by ","; missing numbers are 0.
BankPointers ParsePointerReply(const QByteArray& reply);
// Brings every pointer into its bank (not below its start, not above BankEnd); true
// when one had to be moved (a damaged reply).
bool ClampPointers(BankPointers& pointers, const BankPointers& bankStart);
// Every pointer even, and no bank holding data behind one that is partly filled.
bool ArePointersConsistent(const BankPointers& pointers, const BankPointers& bankStart);

}  // namespace LoggerCodecs
