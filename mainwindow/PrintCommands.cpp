/*
 * Prints the data table or the graph on one QPrinter that is kept for the object's lifetime. Print
 * chooses the page by the current tab; PrintSetup runs the printer dialog and then goes through
 * Print, while PrintGraphOf does the same for a graph its caller hands in. Both page methods open
 * a PrinterSurface, lay the page out in a ktPrint and let PrintRun carry it out. Failures travel
 * as ModuleError up to Print or PrintGraphOf, which turn them into a message box.
 */
#include "PrintCommands.h"

#include "DataTablePanel.h"
#include "FrmMain.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "OverrideCursor.h"
#include "PrintPages.h"
#include "PrintRun.h"
#include "PrinterSurface.h"
#include "ktGraph.h"
#include "ktPrint.h"
#include "mdlMain.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTabWidget>

namespace {

bool showPrinterDialog(QPrinter& printer, QWidget* owner)
{
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

constexpr long ErrPrinter = 482;

QString printerName(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

// A printer that did not take the document.
[[noreturn]] void failStart(const QPrinter& printer)
{
    throw ModuleError(ErrPrinter, QStringLiteral("ktPrint"),
                      QStringLiteral("The printer %1 cannot be used .").arg(printerName(printer)));
}

// A document whose pages could not be written.
[[noreturn]] void failEnd(const QPrinter& printer)
{
    throw ModuleError(ErrPrinter, QStringLiteral("ktPrint"),
                      QStringLiteral("The print to %1 could not be completed .").arg(printerName(printer)));
}

}  // namespace

PrintCommands::PrintCommands(FrmMain& window)
    : window_(window), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), dialog_(showPrinterDialog)
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(DefaultPdfFile());
    }
}

PrintCommands::~PrintCommands() = default;

QString PrintCommands::DefaultPdfFile()
{
    return mdlMain::AppPath + QStringLiteral("PQ71 Print.pdf");
}

// Read from the printer at each call, so a change of output format made in the printer dialog is
// followed.
QString PrintCommands::PdfFile() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
}

void PrintCommands::Print()
{
    const int tab = window_.CurrentTab();
    if (tab != FrmMain::TabDataTable && tab != FrmMain::TabDataGraph) return;
    const OverrideCursor busy;
    try {
        if (tab == FrmMain::TabDataTable) {
            PrintTablePage();
        } else if (window_.FileData() && window_.Graph()) {
            PrintGraphPage(*window_.Graph(), *window_.FileData(), window_.Records());
        }
    } catch (const ModuleError& e) {
        MessageBox::Show(e.Description(), MessageBox::Icon::Critical, MessageBox::Buttons::Ok,
                         MessageBox::ProgramTitle() + QStringLiteral(", Print ") + window_.Tabs().tabText(tab) +
                             QStringLiteral(" Failed"));
    }
}

void PrintCommands::PrintTablePage()
{
    if (!window_.FileData()) return;
    DataTablePanel& table = window_.DataTable();
    // Has to come before ShownTable, so that the range taken for printing agrees with the range
    // editors.
    table.SyncRangeEditors();
    const TableRange::Shown shown = table.ShownTable();
    PrinterSurface surface(*printer_);
    if (!surface.IsActive()) failStart(*printer_);
    ktPrint print;
    PrintPages::SetUpTable(print, surface, *window_.FileData(), window_.Records(), shown);

    // The maximum of 1 only holds until the first callback, which brings the real page count.
    QProgressDialog progress(QStringLiteral("Printing ..."), QStringLiteral("Cancel"), 0, 1, &window_);
    progress.setObjectName(QStringLiteral("dlgPrintProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const PrintRun::Outcome outcome = PrintRun::PrintTable(print, PdfFile(), [&](int page, int pages) {
        progress.setMaximum(pages);
        // The bar counts finished pages: while page 3 of 5 prints it stands at 2. It stays below
        // the maximum during the run, so the dialog does not reset and hide itself before the last
        // page is done.
        progress.setValue(page - 1);
        progress.setLabelText(QStringLiteral("Printing page %1 / %2 ...").arg(page).arg(pages));
        // Lets a click on Cancel arrive before wasCanceled() is asked; the print loop itself does
        // not return to the event loop.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    // Only Failed becomes an error; any other outcome ends without a message.
    if (outcome == PrintRun::Outcome::Failed) failEnd(*printer_);
}

void PrintCommands::PrintGraphOf(const ktGraph& graph, const ktFileData& file, const RecordArrays& records)
{
    if (!dialog_(*printer_, QApplication::activeModalWidget())) return;
    const OverrideCursor busy;
    try {
        PrintGraphPage(graph, file, records);
    } catch (const ModuleError& e) {
        MessageBox::Show(e.Description(), MessageBox::Icon::Critical, MessageBox::Buttons::Ok,
                         MessageBox::ProgramTitle() + QStringLiteral(", Print Graph Failed"));
    }
}

void PrintCommands::PrintGraphPage(const ktGraph& graph, const ktFileData& file, const RecordArrays& records)
{
    // Starting values for GetAxisTime to fill. Only plotFrom and plotTo are used further on, as
    // the limits of the printed graph.
    qint16 grid = -1, minor = 0;
    qint32 plotFrom = 0, plotTo = 0;
    float major = -1;
    graph.GetAxisTime(grid, plotFrom, plotTo, major, minor);
    // Runs before the surface is opened, so an exception from it leaves the printer untouched by
    // this page.
    graph.CheckPrintableView();
    printer_->setColorMode(QPrinter::Color);
    PrinterSurface surface(*printer_);
    if (!surface.IsActive()) failStart(*printer_);
    ktPrint print;
    PrintPages::SetUpGraph(print, surface, file, records, plotFrom, plotTo);
    const PrintRun::Outcome outcome = PrintRun::PrintGraph(print, PdfFile(), [&] { graph.PrintGraph(surface); });
    if (outcome == PrintRun::Outcome::Failed) failEnd(*printer_);
}

void PrintCommands::PrintSetup()
{
    // The dialog writes straight into printer_, so the orientation must be saved first. On a tab
    // that cannot be printed only the orientation is put back; the dialog's other choices stay.
    const QPageLayout::Orientation before = printer_->pageLayout().orientation();
    if (!dialog_(*printer_, &window_)) return;
    const int tab = window_.CurrentTab();
    if (tab != FrmMain::TabDataTable && tab != FrmMain::TabDataGraph) {
        printer_->setPageOrientation(before);
        return;
    }
    Print();
}
