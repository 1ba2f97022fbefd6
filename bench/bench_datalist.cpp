// Figures of the data file list through the real window: listing a folder of 1000 data
// files, and opening a file of a full logger memory (130528 records) from the list into
// the record arrays. Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include "BenchDataFile.h"
#include "BenchTiming.h"
#include "DataListPanel.h"
#include "DateValue.h"
#include "FrmMain.h"
#include "RecordLines.h"
#include "ktFileData.h"
#include "mdlMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint32 FullMemory = 130528;
constexpr int ListedFiles = 1000;

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir full(QDir::temp().filePath("pq71-bench-XXXXXX"));
    QTemporaryDir many(QDir::temp().filePath("pq71-bench-XXXXXX"));
    if (!full.isValid() || !many.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    WriteBenchFile(full.filePath("full.csv"), MakeBenchDownload(FullMemory));
    const QString small = many.filePath("file0000.csv");
    WriteBenchFile(small, MakeBenchDownload(500));
    for (int i = 1; i < ListedFiles; ++i)
        QFile::copy(small, many.filePath(QStringLiteral("file%1.csv").arg(i, 4, 10, QChar(u'0'))));

    mdlMain::DataFolder = full.path() + u'/';
    FrmMain window;
    window.SetExitProcedure([] {});
    window.show();
    DataListPanel& list = window.DataList();

    const QString manyFolder = many.path() + u'/';
    std::printf("listed_files %d\n", ListedFiles);
    ReportTimes("list_1000_files", 15, [] {}, [&] { list.ListDataFiles(manyFolder); });

    const QString fullFolder = full.path() + u'/';
    list.ListDataFiles(fullFolder);
    std::printf("records %d\n", FullMemory);
    ReportTimes(
        "open_full_memory", 10,
        [&] {
            window.FileData().reset();
            window.SelectTab(FrmMain::TabDataList);
        },
        [&] { list.OpenRow(0); });
    std::printf("records_read %ld\n", window.Records().lRecords);

    // The part of the opening that reads the record lines into the arrays.
    QString lines;
    ReportTimes(
        "read_record_lines", 10,
        [&] {
            ktFileData file;
            file.OpenFile(full.filePath("full.csv"));
            file.GetData(1, file.RecordCount(), lines);
        },
        [&] { RecordLines::Read(lines, FullMemory, window.Records()); });
    return window.Records().lRecords == FullMemory ? 0 : 1;
}
