/*
 * Turns the connection settings into "key,value" lines and back. Read loads a bounded number of
 * bytes and hands them to Parse, which splits them once and then looks up each key separately, so
 * one unusable value leaves the others intact. Compose builds the whole text that Write passes to
 * AtomicFile in one piece. The dial number goes through DialNumber::Digits in both directions.
 */
#include "SettingsFile.h"

#include "AtomicFile.h"
#include "DialNumber.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace SettingsFile {

namespace {

constexpr QByteArrayView CrLf = "\r\n";
// A settings file is a few dozen bytes: anything far larger is not one.
constexpr qint64 MaxFileBytes = 64 * 1024;

QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (qsizetype from = 0;;) {
        const qsizetype at = bytes.indexOf(CrLf, from);
        // A length of -1 makes mid() run to the end, so the text after the last CR LF is still a
        // line: "a\r\nb" gives "a" and "b".
        lines << bytes.mid(from, at < 0 ? -1 : at - from);
        if (at < 0) return lines;
        from = at + CrLf.size();
    }
}

// The second comma-separated part of the first line that holds the key anywhere.
std::optional<QString> ValueOf(const QList<QByteArray>& lines, QByteArrayView key)
{
    for (const QByteArray& line : lines) {
        if (!line.contains(key)) continue;
        const QList<QByteArray> parts = line.split(',');
        // The first line with the key decides: without a comma it ends the search, and later lines
        // are not tried.
        if (parts.size() < 2) return std::nullopt;
        return QString::fromLatin1(parts[1]);
    }
    return std::nullopt;
}

std::optional<bool> TickOf(const std::optional<QString>& value)
{
    if (!value) return std::nullopt;
    bool whole = false;
    const int number = value->trimmed().toInt(&whole);
    // "1" and " 0 " are ticks; "2" or "yes" gives no value, which is not the same as false.
    if (!whole || (number != 0 && number != 1)) return std::nullopt;
    return number == 1;
}

QByteArray Line(QByteArrayView key, const QString& value)
{
    return key.toByteArray() + ',' + value.toLatin1();
}

}  // namespace

QString PathIn(const QString& folder)
{
    return QDir(folder).filePath(FileName);
}

Values Parse(const QByteArray& bytes)
{
    const QList<QByteArray> lines = SplitLines(bytes);
    Values values;
    values.LoggerPort = ValueOf(lines, "LoggerPort");
    values.UseModem = TickOf(ValueOf(lines, "UseModem"));
    values.BaudRate = ValueOf(lines, "BaudRate");
    if (const auto number = ValueOf(lines, "DialNumber")) values.DialNumber = DialNumber::Digits(*number);
    return values;
}

QByteArray Compose(const Written& settings)
{
    // Language is a constant here, and Parse does not read it back.
    const QList<QByteArray> lines = {
        Line("Language", QStringLiteral("0")),
        Line("LoggerPort", settings.LoggerPort),
        Line("UseModem", settings.UseModem ? QStringLiteral("1") : QStringLiteral("0")),
        Line("BaudRate", settings.BaudRate),
        Line("DialNumber", DialNumber::Digits(settings.DialNumber)),
    };
    return lines.join(CrLf.toByteArray());
}

Values Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Parse(file.read(MaxFileBytes));
}

bool Write(const QString& path, const Written& settings)
{
    const QByteArray text = Compose(settings);
    return AtomicFile::WriteWhole(path, {text});
}

}  // namespace SettingsFile
