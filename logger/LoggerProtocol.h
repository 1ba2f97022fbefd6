#pragma once

#include <QByteArray>
#include <QString>

// Facts of the PQ71's protocol that more than one place needs: the line settings of a
// direct link and the layout of the EEPROM in bank 0.
namespace LoggerProtocol {

// A direct link runs at 57600 baud; every link has no parity, 8 data bits, 1 stop bit.
inline constexpr int DirectBaud = 57600;
inline const QString LineFraming = QStringLiteral(",n,8,1");
inline const QString DirectLineSettings = QString::number(DirectBaud) + LineFraming;

// An EEPROM write must not cross a page of this many bytes.
inline constexpr long EepromPage = 128;

// One field of the EEPROM: its first address and its length in bytes.
struct EepromField {
    long address;
    long length;
    long end() const { return address + length; }
};

// The EEPROM fields, by address. The configuration block is read whole; its fields
// are also read and written one by one.
namespace Eeprom {
inline constexpr EepromField VersionStamp{16, 2};   // "10" once stamped
inline constexpr EepromField Password{18, 9};       // length, then the encoded password
inline constexpr EepromField Signature{27, 4};      // "PQ71" on a calibrated logger
inline constexpr EepromField MaxBatt{27, 2};        // battery count at full (over the signature)
inline constexpr EepromField MinBatt{29, 2};        // battery count at empty
inline constexpr EepromField BlankByte{31, 1};
inline constexpr EepromField ConfigBlock{32, 47};   // TypeDigit to Offset
inline constexpr EepromField TypeDigit{32, 1};
inline constexpr EepromField LoggerName{33, 12};
inline constexpr EepromField ChannelName{45, 12};
inline constexpr EepromField MaxScale{57, 6};       // scale text at 10 bar
inline constexpr EepromField MinScale{63, 6};       // scale text at 0 bar
inline constexpr EepromField Max10Bar{69, 4};       // hex count at 10 bar
inline constexpr EepromField Min0Bar{73, 4};        // hex count at 0 bar
inline constexpr EepromField Offset{77, 2};         // offset word
inline constexpr EepromField BlankBytes{79, 8};
inline constexpr EepromField StartTime{768, 6};     // BCD clock of the recording's start
}  // namespace Eeprom

// The bytes of `field` within `bytes` read from the EEPROM at `from`.
inline QByteArray FieldIn(const QByteArray& bytes, EepromField from, EepromField field)
{
    return bytes.mid(field.address - from.address, field.length);
}

}  // namespace LoggerProtocol
