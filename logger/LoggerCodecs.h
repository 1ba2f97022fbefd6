#pragma once

#include <QByteArray>
#include <QtGlobal>

// Byte-level codecs of the logger protocol. Texts of bytes are QByteArrays: one element
// per byte, values 0 to 255.
namespace LoggerCodecs {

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

}  // namespace LoggerCodecs
