/*
 * Turns logger settings into the nine-line text and such a text back into a list row. Writing goes
 * from Settings through BuildConfigText to AtomicFile; reading goes from bytes through
 * ReadConfigText to a Row of display texts, and ListConfigFiles runs that reader over a folder.
 * The average flag has no line of its own: it travels as the sign of the sampling rate, a minus
 * meaning no average. Start, ChannelMark and the Line indexes describe the layout to the reader,
 * so they must change together with the text that BuildConfigText puts out.
 */
#include "ConfigFile.h"

#include "AtomicFile.h"
#include "ChannelScale.h"
#include "LeadingNumber.h"
#include "mdlForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <optional>

namespace ConfigFile {

namespace {

const QByteArray Start("Tovak,PQ71 Config\r\nVersion,");
const QByteArray ChannelMark("\r\nPi Name,");
constexpr double NewestVersion = 1.0;
// A nine-line file is a few hundred bytes; anything far larger is no configuration.
constexpr qint64 LargestFile = 64 * 1024;

// 0-based line index of each setting.
enum Line { LineLoggerName = 2, LineRecordMode, LineStoreTime, LineSamplingRate };

// Cuts at the CR LF pair only, so a lone CR or LF stays inside its line. A text that ends in CR LF
// yields a last empty item: "a\r\nb\r\n" gives "a", "b" and "".
QList<QByteArray> SplitCrLf(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = bytes.indexOf("\r\n", from);
        lines.append(bytes.mid(from, at < 0 ? -1 : at - from));
        if (at < 0) return lines;
        from = at + 2;
    }
}

// Field 2 (the value after the key) of a line, none when the line or field is missing.
std::optional<QString> ValueOf(const QList<QByteArray>& lines, int line)
{
    if (line >= lines.size()) return std::nullopt;
    const QList<QByteArray> fields = lines[line].split(',');
    if (fields.size() < 2) return std::nullopt;
    return QString::fromLatin1(fields[1]);
}

// The whole trimmed text must pass as numeric before LeadingNumber sees it, so a text refused
// there gives no value at all.
std::optional<double> NumberOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!mdlForm::IsNumericText(trimmed)) return std::nullopt;
    return LeadingNumber(trimmed);
}

// A scale as the list shows it; a text that is no number stays as it is.
QString ScaleText(const QByteArray& field)
{
    const QString text = QString::fromLatin1(field);
    if (!NumberOf(text)) return text;
    return mdlForm::FormatNumber(LeadingSingle(text.trimmed()), ValuePattern);
}

QString Digits2(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Compares with "0" to "9" directly, as QChar's own digit test also takes the digits of other
// scripts. An empty text counts as no digits.
bool IsAsciiDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return !text.isEmpty();
}

}  // namespace

// Row is a plain array, so the nine texts must stand in the order of Column; the default name
// takes the place of a file name.
Row DefaultRow()
{
    return {DefaultName, QStringLiteral("PQ71"), FullStop, QStringLiteral("01:00:00"), QStringLiteral("No"),
            QStringLiteral("0"), QStringLiteral("PI1"), QStringLiteral("100.0"), QStringLiteral("0.0")};
}

qint32 StoreSpanOf(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() != 2 || parts[2].size() != 2) return -1;
    for (const QString& part : parts) {
        // This check comes before toInt, which would take a sign: "+1:00:00" has an hour part of
        // two characters and is refused here, as is an empty hour part.
        if (!IsAsciiDigits(part)) return -1;
    }
    const int h = parts[0].toInt(), m = parts[1].toInt(), s = parts[2].toInt();
    if (m > 59 || s > 59) return -1;
    // "01:30:05" gives 3600 + 1800 + 5 = 5405. The limits are checked on the sum, so "18:00:00"
    // (64800) passes and "18:00:01" gives -1.
    const qint32 span = h * 3600 + m * 60 + s;
    return span >= 2 && span <= 18 * 3600 ? span : -1;
}

QString StoreTimeText(qint32 seconds)
{
    // For 5405 seconds: 5405 / 3600 = 1, 90 % 60 = 30 and 5405 % 60 = 5, hence "01:30:05".
    return Digits2(seconds / 3600) + u':' + Digits2(seconds / 60 % 60) + u':' + Digits2(seconds % 60);
}

QByteArray BuildConfigText(const Settings& settings)
{
    const QString crlf = QStringLiteral("\r\n");
    // The first literal has to begin with Start, and the header line after the empty one has to
    // match ChannelMark, or ReadConfigText refuses the result. With average off, a rate of "5" is
    // written as "-5".
    const QString text = QStringLiteral("Tovak,PQ71 Config\r\nVersion,1.0\r\n") +
                         QStringLiteral("Logger Name,") + settings.loggerName + crlf +
                         QStringLiteral("Record Mode,") + QString::number(settings.recordMode) + crlf +
                         QStringLiteral("Store Time,") + StoreTimeText(settings.storeSpan) + crlf +
                         QStringLiteral("Sampling Rate,") + (settings.average ? QString() : QStringLiteral("-")) +
                         settings.samplingRate + crlf + crlf + QStringLiteral("Pi Name,Max Scale,Min Scale") + crlf +
                         settings.channelName + u',' + settings.maxScale + u',' + settings.minScale + crlf;
    return text.toLatin1();
}

bool ReadConfigText(const QByteArray& bytes, Row& row)
{
    if (!bytes.startsWith(Start)) return false;
    if (LeadingNumber(bytes.mid(Start.size(), 3)) > NewestVersion) return false;
    // The mark begins with CR LF, so it matches only at the start of a line. It is searched for,
    // which leaves the number of lines before it open.
    const qsizetype mark = bytes.indexOf(ChannelMark);
    if (mark < 0) return false;

    // The four settings are found by line index alone; their keys are not compared.
    const QList<QByteArray> settingLines = SplitCrLf(bytes);
    const auto name = ValueOf(settingLines, LineLoggerName);
    const auto modeText = ValueOf(settingLines, LineRecordMode);
    const auto storeText = ValueOf(settingLines, LineStoreTime);
    const auto rateText = ValueOf(settingLines, LineSamplingRate);
    if (!name || !modeText || !storeText || !rateText) return false;
    const auto mode = NumberOf(*modeText);
    const auto rate = NumberOf(*rateText);
    // Each optional is tested before it is dereferenced, so the order within this condition
    // matters.
    if (!mode || (*mode != 0 && *mode != 1) || !rate || !std::isfinite(*rate) || StoreSpanOf(*storeText) < 0)
        return false;

    // The line after the "Pi Name," line.
    const QByteArray afterMark = bytes.mid(mark + ChannelMark.size());
    const qsizetype channelStart = afterMark.indexOf("\r\n");
    if (channelStart < 0) return false;
    const QByteArray rest = afterMark.mid(channelStart + 2);
    const qsizetype channelEnd = rest.indexOf("\r\n");
    // The channel line may end the file without CR LF; fields after the third are ignored.
    const QList<QByteArray> channel = (channelEnd < 0 ? rest : rest.left(channelEnd)).split(',');
    if (channel.size() < 3) return false;

    // The row is touched only now, after the last check, so a refused text leaves the caller's row
    // as it was.
    row = Row{};
    row[ColLoggerName] = *name;
    row[ColRecordMode] = *mode == 0 ? FullStop : RollOver;
    row[ColStoreTime] = *storeText;
    // A rate of -5 becomes "No" and "5"; a rate of 0 counts as "No" as well.
    row[ColAverage] = *rate > 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    row[ColSamplingRate] = QString::number(std::abs(*rate), 'g', 15);
    row[ColChannelName] = QString::fromLatin1(channel[0]);
    row[ColMaxScale] = ScaleText(channel[1]);
    row[ColMinScale] = ScaleText(channel[2]);
    return true;
}

bool ReadConfigFile(const QString& path, Row& row)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestFile) return false;
    // Asks for one byte more than the limit, so that a file which grew after the size check is
    // still noticed.
    const QByteArray bytes = file.read(LargestFile + 1);
    if (bytes.size() > LargestFile) return false;
    return ReadConfigText(bytes, row);
}

bool IsSafeFileName(const QString& name)
{
    // Trimming serves the test only; the name itself is used untrimmed. A "/" would lead out of
    // the folder, and a NUL would end the path early in a system call.
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed != u"." && trimmed != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

bool WriteConfigFile(const QString& folder, const QString& name, const Settings& settings, QString* error)
{
    if (!IsSafeFileName(name)) {
        if (error) *error = QStringLiteral("Bad file name");
        return false;
    }
    const QByteArray text = BuildConfigText(settings);
    return AtomicFile::WriteWhole(QDir(folder).filePath(name + Extension), {text}, error);
}

Listing ListConfigFiles(const QString& folder)
{
    Listing listing;
    const QFileInfo info(folder);
    if (!info.isDir()) {
        listing.error = QStringLiteral("Path not found");
        return listing;
    }
    // The rights of the effective user (the file information asks for the real one's).
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), R_OK | X_OK, AT_EACCESS) != 0) {
        listing.error = QStringLiteral("Permission denied");
        return listing;
    }
    const QDir dir(folder);
    listing.folderRead = true;
    // Counts hidden and system files too, whatever their extension, so a caller can tell a folder
    // without files from one without valid configurations.
    listing.hasFiles = !dir.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
    const QStringList names =
        dir.entryList({QStringLiteral("*") + Extension}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (const QString& fileName : names) {
        Row row;
        // A file that is unreadable or no valid configuration is passed over without an error.
        if (!ReadConfigFile(dir.filePath(fileName), row)) continue;
        // Set after the read, because ReadConfigText clears the whole row.
        row[ColFileName] = fileName;
        listing.rows.append(row);
    }
    return listing;
}

}  // namespace ConfigFile
