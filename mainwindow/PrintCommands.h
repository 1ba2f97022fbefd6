#pragma once

#include <QString>

#include <functional>
#include <memory>

class FrmMain;
class QPrinter;
class QWidget;
class ktFileData;
class ktGraph;
struct RecordArrays;

// The File menu's "Print" and "Print Setup": the table range on show or the graph's
// view, printed on the program's one printer (a system printer when there is one, else
// a PDF file in the program's folder).
class PrintCommands {
public:
    explicit PrintCommands(FrmMain& window);
    ~PrintCommands();

    // The program's printer, lent to the full-screen graph.
    QPrinter& Printer() { return *printer_; }
    // Where the printer writes when it has no printer: "PQ71 Print.pdf" in the program's folder.
    static QString DefaultPdfFile();

    // "Print": the table page on the "Data Table" tab, the graph page on "Data Graph",
    // nothing on another tab; a failure is shown in its box.
    void Print();
    // "Print Setup": the printer dialog, then Print on the two data tabs (the dialog's
    // orientation kept only then). Cancelling is silent.
    void PrintSetup();
    // "Print Graph" of the full-screen window: the printer dialog (its orientation kept),
    // then the graph page of that window's engine. Cancelling is silent; a failure is
    // shown in its box, over the owner.
    void PrintGraphOf(const ktGraph& graph, const ktFileData& file, const RecordArrays& records);

    // Shows the printer dialog; false when cancelled. Tests answer it so.
    using PrinterDialog = std::function<bool(QPrinter&, QWidget* owner)>;
    void SetPrinterDialog(PrinterDialog dialog) { dialog_ = std::move(dialog); }

private:
    void PrintTablePage();
    void PrintGraphPage(const ktGraph& graph, const ktFileData& file, const RecordArrays& records);
    // The file the printer writes, or "" for a system printer.
    QString PdfFile() const;

    FrmMain& window_;
    std::unique_ptr<QPrinter> printer_;
    PrinterDialog dialog_;
};
