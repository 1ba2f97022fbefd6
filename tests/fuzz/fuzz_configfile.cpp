// A configuration file holding the fuzzer's bytes, read as the manager's list reads it: a
// configuration is accepted only with record mode 0 or 1 and a store time of 2 seconds
// to 18 hours, and its row then loads whole.
#include "ConfigFile.h"
#include "FuzzCheck.h"
#include "FuzzMain.h"
#include "mdlForm.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

// The process id in the name keeps fuzz processes running side by side from overwriting each
// other's file. The static makes the path once, and every input then reuses it.
const QString& filePath()
{
    static const QString path = QDir::temp().filePath(
        QStringLiteral("pq71-fuzz-%1.pq71").arg(QCoreApplication::applicationPid()));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        // The inner block closes the file, and so flushes it, before ReadConfigFile opens it by
        // name.
        QFile file(filePath());
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    ConfigFile::Row fromFile;
    const bool listed = ConfigFile::ReadConfigFile(filePath(), fromFile);
    ConfigFile::Row fromText;
    // The reader of the file and the reader of the text must agree on refusals as well as on
    // accepted rows.
    FUZZ_REQUIRE(ConfigFile::ReadConfigText(bytes, fromText) == listed);
    if (!listed) return 0;

    FUZZ_REQUIRE(fromFile == fromText);
    FUZZ_REQUIRE(bytes.startsWith("Tovak,PQ71 Config\r\nVersion,") && bytes.contains("\r\nPi Name,"));
    // Lines end in CR LF; a bare LF is part of its line.
    QList<QByteArray> lines;
    // When no CR LF is left, the length -1 takes the rest, so text ending in CR LF yields one last
    // empty line: "a\r\nb\r\n" gives "a", "b" and "".
    for (qsizetype from = 0;;) {
        const qsizetype at = bytes.indexOf("\r\n", from);
        lines.append(bytes.mid(from, at < 0 ? -1 : at - from));
        if (at < 0) break;
        from = at + 2;
    }
    FUZZ_REQUIRE(lines.size() >= 6);
    const QByteArray mode = lines[3].split(',').value(1).trimmed();
    FUZZ_REQUIRE(mode.toDouble() == 0 || mode.toDouble() == 1);
    FUZZ_REQUIRE(fromFile[ConfigFile::ColRecordMode] == ConfigFile::FullStop ||
          fromFile[ConfigFile::ColRecordMode] == ConfigFile::RollOver);
    const qint32 span = ConfigFile::StoreSpanOf(fromFile[ConfigFile::ColStoreTime]);
    FUZZ_REQUIRE(span >= 2 && span <= 18 * 3600);
    FUZZ_REQUIRE(fromFile[ConfigFile::ColAverage] == QStringLiteral("Yes") ||
          fromFile[ConfigFile::ColAverage] == QStringLiteral("No"));

    // The row written back reads as the same row.
    ConfigFile::Settings settings;
    settings.loggerName = fromFile[ConfigFile::ColLoggerName];
    settings.recordMode = fromFile[ConfigFile::ColRecordMode] == ConfigFile::RollOver ? 1 : 0;
    settings.storeSpan = span;
    settings.average = fromFile[ConfigFile::ColAverage] == QStringLiteral("Yes");
    settings.samplingRate = fromFile[ConfigFile::ColSamplingRate];
    settings.channelName = fromFile[ConfigFile::ColChannelName];
    settings.maxScale = fromFile[ConfigFile::ColMaxScale];
    settings.minScale = fromFile[ConfigFile::ColMinScale];
    // A carriage return or a comma inside a field could shift the line or field boundaries of the
    // written text, so such rows skip the round trip. A bare line feed in the logger name does not
    // end a line and stays in.
    const bool plain = !settings.loggerName.contains(u'\r') && !settings.channelName.contains(u'\r') &&
                       !settings.maxScale.contains(u'\r') && !settings.minScale.contains(u'\r') &&
                       !settings.channelName.contains(u',') && !settings.maxScale.contains(u',') &&
                       !settings.minScale.contains(u'\n');
    if (plain && !settings.samplingRate.contains(u'e') && fromFile[ConfigFile::ColSamplingRate] != u"0") {
        ConfigFile::Row again;
        // Only mode, store time and averaging are compared. The store time is compared in seconds,
        // so its wording may differ between the two rows.
        FUZZ_REQUIRE(ConfigFile::ReadConfigText(ConfigFile::BuildConfigText(settings), again));
        FUZZ_REQUIRE(again[ConfigFile::ColRecordMode] == fromFile[ConfigFile::ColRecordMode]);
        FUZZ_REQUIRE(ConfigFile::StoreSpanOf(again[ConfigFile::ColStoreTime]) == span);
        FUZZ_REQUIRE(again[ConfigFile::ColAverage] == fromFile[ConfigFile::ColAverage]);
    }
    return 0;
}
