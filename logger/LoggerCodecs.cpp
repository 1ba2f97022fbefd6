#include "LoggerCodecs.h"

#include "LeadingNumber.h"

namespace LoggerCodecs {

namespace {
unsigned byteSum(const QByteArray& bytes)
{
    unsigned sum = 0;
    for (char c : bytes) sum += static_cast<unsigned char>(c);
    return sum;
}
}  // namespace

QByteArray BytesToHex(const QByteArray& bytes)
{
    return bytes.toHex().toUpper();
}

QByteArray HexToBytes(const QByteArray& hex)
{
    QByteArray out;
    out.reserve(hex.size() / 2);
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
    return static_cast<char>((256 - byteSum(bytes) % 256) % 256);
}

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

}  // namespace LoggerCodecs
