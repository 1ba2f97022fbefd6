/*
 * Carries the phone book between file bytes, clip text and entries. Read and Write join the file
 * to the clip text, Rows and Clip join the clip text to the entries, and the clip text is the form
 * they share.
 */
#include "PhoneBookFile.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace PhoneBookFile {

namespace {

// Twenty short lines: anything far larger is not a phone book.
constexpr qint64 MaxFileBytes = 64 * 1024;

}  // namespace

QString PathIn(const QString& folder)
{
    return QDir(folder).filePath(FileName);
}

QString ToClip(const QByteArray& bytes)
{
    QByteArray clip = bytes;
    clip.replace(',', '\t').replace("\r\n", "\r");
    return QString::fromLatin1(clip);
}

QByteArray FromClip(const QString& clip)
{
    QByteArray bytes = clip.toLatin1();
    bytes.replace('\t', ',').replace("\r", "\r\n");
    return bytes;
}

std::optional<QString> Read(const QString& path)
{
    QFile file(path);
    // An empty text, not nullopt, so a missing file differs from an unreadable one.
    if (!file.exists()) return QString();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return ToClip(file.read(MaxFileBytes));
}

bool Write(const QString& path, const QString& clip)
{
    const QByteArray bytes = FromClip(clip);
    return AtomicFile::WriteWhole(path, {bytes});
}

std::vector<Entry> Rows(const QString& clip)
{
    std::vector<Entry> rows;
    // Splitting an empty text gives one empty line, which becomes the single empty row.
    for (const QString& line : clip.split(u'\r')) {
        if (rows.size() == MaxEntries) break;
        const QStringList cells = line.split(u'\t');
        // value() gives an empty string for a cell the line does not have.
        rows.push_back({cells.value(0), cells.value(1)});
    }
    return rows;
}

QString Clip(const std::vector<Entry>& rows)
{
    QStringList lines;
    for (const Entry& row : rows) lines << row.Name + u'\t' + row.Number;
    return lines.join(u'\r');
}

bool IsNameSeparator(QChar c)
{
    return c == u',' || c == u'\t' || c == u'\r' || c == u'\n';
}

}  // namespace PhoneBookFile
