// A configuration file holding the fuzzer's bytes, read as the manager's list reads it: a
// configuration is accepted only with record mode 0 or 1 and a store time of 2 seconds
// to 18 hours, and its row then loads whole.
#include "ConfigFile.h"
#include "FuzzMain.h"
#include "mdlForm.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

const QString& filePath()
{
    static const QString path = QDir::temp().filePath(
        QStringLiteral("pq71-fuzz-%1.pq71").arg(QCoreApplication::applicationPid()));
    return path;
}

void check(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(filePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(bytes);
    }
    ConfigFile::Row fromFile;
    const bool listed = ConfigFile::ReadConfigFile(filePath(), fromFile);
    ConfigFile::Row fromText;
    check(ConfigFile::ReadConfigText(bytes, fromText) == listed);
    if (!listed) return 0;

    check(fromFile == fromText);
    check(bytes.startsWith("Tovak,PQ71 Config\r\nVersion,") && bytes.contains("\r\nPi Name,"));
    const QList<QByteArray> lines = bytes.split('\n');
    check(lines.size() >= 6);
    const QByteArray mode = lines[3].split(',').value(1).trimmed();
    check(mode.toDouble() == 0 || mode.toDouble() == 1);
    check(fromFile[ConfigFile::ColRecordMode] == ConfigFile::FullStop ||
          fromFile[ConfigFile::ColRecordMode] == ConfigFile::RollOver);
    const qint32 span = ConfigFile::StoreSpanOf(fromFile[ConfigFile::ColStoreTime]);
    check(span >= 2 && span <= 18 * 3600);
    check(fromFile[ConfigFile::ColAverage] == QStringLiteral("Yes") ||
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
    const bool plain = !settings.loggerName.contains(u'\r') && !settings.channelName.contains(u'\r') &&
                       !settings.maxScale.contains(u'\r') && !settings.minScale.contains(u'\r') &&
                       !settings.channelName.contains(u',') && !settings.maxScale.contains(u',') &&
                       !settings.minScale.contains(u'\n');
    if (plain && !settings.samplingRate.contains(u'e') && fromFile[ConfigFile::ColSamplingRate] != u"0") {
        ConfigFile::Row again;
        check(ConfigFile::ReadConfigText(ConfigFile::BuildConfigText(settings), again));
        check(again[ConfigFile::ColRecordMode] == fromFile[ConfigFile::ColRecordMode]);
        check(ConfigFile::StoreSpanOf(again[ConfigFile::ColStoreTime]) == span);
        check(again[ConfigFile::ColAverage] == fromFile[ConfigFile::ColAverage]);
    }
    return 0;
}
