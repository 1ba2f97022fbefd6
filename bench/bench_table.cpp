// Figures of the Data Table tab at a full logger memory (130528 records): showing the
// whole file as one range (the fill and the first paint of the table) and the memory
// that showing it takes beyond the record arrays. Run with QT_QPA_PLATFORM=offscreen.
#include "BenchTiming.h"
#include "DataFileTestSupport.h"
#include "DataTablePanel.h"
#include "FrmMain.h"
#include "MessageBoxResponder.h"
#include "OpenedFile.h"
#include "mdlMain.h"

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr qsizetype FullMemory = 130528;

// Bytes the program holds on the heap.
double HeapMb()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBoxResponder boxes;
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    mdlMain::DataFolder = scratch.path() + QStringLiteral("/");

    // A full memory as the download gives it: 2-second records, a slow wave to two decimals.
    const QString path = scratch.filePath(QStringLiteral("full.csv"));
    const auto value = [](qsizetype i) {
        return float(std::nearbyint(100.0 * (5.0 + 4.0 * std::sin(double(i) / 500.0))) / 100.0);
    };
    DataFileTest::WriteDataFile(path, DataFileTest::MakeDownload(FullMemory, DataFileTest::Date(2024, 3, 1, 8), 2, value));

    FrmMain window;
    window.show();
    window.SelectTab(FrmMain::TabDataTable);
    const double heapBeforeArrays = HeapMb();
    OpenInWindow(window, path);
    window.SelectTab(FrmMain::TabDataTable);
    app.processEvents();
    QTableView* table = window.findChild<QTableView*>(QStringLiteral("gridTB"));

    long from = 1;
    long to = 1;
    const auto showOne = [&] {
        from = to = 1;
        window.DataTable().ShowTableRange(from, to);
        table->repaint();
    };
    showOne();
    malloc_trim(0);
    const double heapWithArrays = HeapMb();
    const long residentWithArrays = ResidentKb();

    const auto showAll = [&] {
        from = 1;
        to = FullMemory;
        window.DataTable().ShowTableRange(from, to);
        table->repaint();
    };
    std::printf("records %lld\n", static_cast<long long>(FullMemory));
    ReportTimes("show_full_range", 15, showOne, showAll);
    ReportTimes("show_full_range_again", 15, [] {}, showAll);
    table->scrollToBottom();
    ReportTimes("scroll_to_end", 15, [&] { table->scrollToTop(); }, [&] {
        table->scrollToBottom();
        table->repaint();
    });

    std::printf("rows_shown %d\n", table->model()->rowCount());
    std::printf("arrays_heap_mb %.1f\n", heapWithArrays - heapBeforeArrays);
    std::printf("full_range_heap_mb_beyond_arrays %.1f\n", HeapMb() - heapWithArrays);
    std::printf("full_range_resident_mb_beyond_arrays %.1f\n", double(ResidentKb() - residentWithArrays) / 1024.0);
    return 0;
}
