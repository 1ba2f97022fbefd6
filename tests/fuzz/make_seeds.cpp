// Writes the seed corpus of the fuzz targets with the program's own writers:
//   make_seeds OUTPUT_FOLDER   (tests/fuzz/corpus)
#include "ktFileData.h"
#include "mdlMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void writeDataFile(const QString& path, int records, bool recovery)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(path);
    ktFileData file;
    file.OpenNew(path);
    file.LoggerName = QStringLiteral("Station 12");
    file.setStoreTime(60);
    ktFileData::RecordTimes times;
    ktFileData::RecordValues values(1);
    const DateValue start = mdlMain::ParseDateTimeText(QStringLiteral("5/3/2008 14:07:09"));
    for (int i = 0; i < records; ++i) {
        times.push_back(start + i * 60 * mdlMain::OneSecond);
        values[0].push_back(static_cast<float>(i % 17) * 0.25f - 1.0f);
    }
    file.setStartTime(times.front());
    file.setStopTime(times.back());
    file.setRecordCount(records);
    file.setRecovery(recovery);
    file.setAxisTop(1, 10.0f);
    file.setAxisBottom(1, 0.0f);
    file.setLineName(0, QStringLiteral("Pi1"));
    file.LetData(times, values);
    file.SaveFile();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    mdlMain::ReadLocaleSettings();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("fuzz_datafile"));
    writeDataFile(out.filePath(QStringLiteral("fuzz_datafile/normal.csv")), 12, false);
    writeDataFile(out.filePath(QStringLiteral("fuzz_datafile/recover.csv")), 5, true);
    // Two records to a line above 65520 records; the seed keeps to a few lines' worth by
    // being cut after its header, which the reader must refuse cleanly.
    writeDataFile(out.filePath(QStringLiteral("fuzz_datafile/two_groups.csv")), 65523, false);
    QFile big(out.filePath(QStringLiteral("fuzz_datafile/two_groups.csv")));
    big.open(QIODevice::ReadWrite);
    big.resize(4000);
    return 0;
}
