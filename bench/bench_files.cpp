// Figures of the data file at a full logger memory (130528 records): writing it
// (LetData + SaveFile), testing it for the file list (TestFile) and opening it for show
// (OpenFile + GetData). Each figure is the median and the best of a number of runs.
#include "BenchDataFile.h"
#include "BenchTiming.h"
#include "DateValue.h"
#include "ktFileData.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr qint32 FullMemory = 130528;

}  // namespace

int main(int argc, char** argv)
{
    // The folder of the file: the system's temporary folder, or the first argument.
    QTemporaryDir scratch(argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).filePath("pq71-bench-XXXXXX")
                                   : QDir::temp().filePath("pq71-bench-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    const QString path = scratch.filePath("full.csv");

    // A full memory as the download gives it.
    const BenchDownload download = MakeBenchDownload(FullMemory);
    auto writeFile = [&] { WriteBenchFile(path, download); };
    auto deleteFile = [&] {
        if (QFile::exists(path)) ktFileData().DeleteFile(path);
    };

    std::printf("records %d\n", FullMemory);
    ReportTimes("letdata_savefile", 15, deleteFile, writeFile);
    std::printf("file_bytes %lld\n", static_cast<long long>(QFileInfo(path).size()));

    ktFileData listing;
    ReportTimes("testfile", 200, [] {}, [&] { listing.TestFile(path); });

    QString clip;
    ReportTimes("openfile_getdata", 15, [] {}, [&] {
        ktFileData shown;
        shown.OpenFile(path);
        shown.GetData(1, shown.RecordCount(), clip);
        shown.CloseFile();
    });
    std::printf("getdata_chars %lld\n", static_cast<long long>(clip.size()));
    return 0;
}
