#pragma once

#include "PrintSurface.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The program's printed pages, laid out in centimetres on a page surface: a record table
// in blocks side by side with a date row at each change of date and a footer "page / pages",
// or the header and frame of a graph page whose drawing the graph engine makes. One object
// a print: set-up (InitialTB or InitialGP), the setters, PrintTable or PrintGraph(0),
// the engine's drawing, PrintGraph(1), then PrintEnd. Failures are ModuleErrors with the
// source "ktPrint".
class ktPrint {
public:
    static constexpr int HeaderRows = 11;
    static constexpr int LegendRows = 4;
    static constexpr long ErrSubscriptOutOfRange = 9;

    // ---- page geometry ----
    static constexpr double Margin = 1.5;        // left and top
    static constexpr double RightMargin = 1.2;
    static constexpr double BottomMargin = 1.2;  // the table's lowest row and the frame
    static constexpr double BlockGap = 1.0;
    static constexpr double TextRow = 0.6;       // a header, legend or record row
    static constexpr double EmptyRow = 0.3;      // an empty header row
    static constexpr double TitleRow = 0.9;      // the column titles of a block
    static constexpr double DateRow = 0.8;
    static constexpr double BelowBlock = 0.2;    // below a date section's last row
    static constexpr double TextInset = 0.3;     // a title or value from its column line
    static constexpr double RowInset = 0.2;      // a row's text from the row's top
    static constexpr double BelowHeader = 0.7;
    static constexpr double FooterFromBottom = 0.7;
    static constexpr double HeaderFont = 12.0;
    static constexpr double TableFont = 10.0;
    static constexpr double GraphFont = 9.0;

    // ---- set-up ----
    void InitialGP(PrintSurface& nPrintObj);
    // Counts the blocks a page takes from the table column widths (SetTBColWidth first).
    void InitialTB(PrintSurface& nPrintObj);
    // Ends the document; false when its pages could not be written.
    bool PrintEnd();
    // Ends the document without printing it (a cancelled or failed print).
    void PrintAbort();

    // ---- setters ----
    // Header column widths in cm; cell j of a row stands at the margin + the widths before j.
    void SetHDColWidth(const std::vector<double>& vHdWidth);
    // One header row, its cells in column order (no cell: an empty row). Rows 0 to 10.
    void SetHDText(int iRow, const QStringList& vHdText);
    // One legend row (0 to 3): name, unit and the axis word ("Left" for an axis of -1 to 1,
    // "Right" beyond), a colour sample in lColor (red + 256 green + 65536 blue) and stColor.
    void SetHDLine(int iLine, const QString& stName, const QString& stUnit, int iAxis, qint32 lColor,
                   const QString& stColor);
    void SetTBColWidth(const std::vector<double>& TbWidth);
    // The table column titles, separated by ",".
    void SetTBHeader(const QString& stHd);
    // The records (arrays from record 1; element 0 unused): texts "dd/MM/yyyy  HH:mm:ss"
    // and values [line][record]. pTo below pFrom takes every record, written back.
    void SetData(const std::vector<QString>& arrayTime, const std::vector<std::vector<float>>& arrayData,
                 qint32& pFrom, qint32& pTo);

    // ---- printing ----
    // 0: the header is measured and the surface's position set below it (the engine draws
    // from there); 1: the header and the page frame are printed. Font 9 points after both.
    void PrintGraph(int iPrint);
    // Pages the table takes, as PrintTable prints it. Fails for a range without records.
    int TablePageCount();
    // Called before each page with its number and the page count; false stops the print.
    using Progress = std::function<bool(int page, int pages)>;
    // Prints the table of records pFrom to pTo; false when progress stopped it. A range
    // outside the records fails before anything is printed.
    bool PrintTable(const Progress& progress = {});

    // The legend row's cells (name, unit, axis word, colour name, colour value).
    QStringList LegendCells(int iLine) const;
    int BlocksPerPage() const { return blocksPerPage_; }
    double TableTop() const { return tableTop_; }

private:
    // One step of a table, placed: what the printing draws at (x, y).
    struct TableStep {
        enum Kind { Titles, Date, Record, Close, NewPage } kind;
        double x;
        double y;
        qint32 record;
        double blockTop;  // Close: the top of the date section
    };

    void InitialPrinter(PrintSurface& nPrintObj);
    PrintSurface& Surface() const;
    void CheckRange() const;
    // The header's bottom: the position after its last printed text (no print: its top).
    double PrintHeader(bool draw);
    std::vector<TableStep> PlanTable();
    void DrawStep(const TableStep& step);
    void PrintPageNumber(int page, int pages);
    QString DatePart(qint32 record) const;
    QString TimePart(qint32 record) const;
    double HeaderColumn(int j) const;

    PrintSurface* surface_ = nullptr;
    std::vector<QStringList> hdText_ = std::vector<QStringList>(HeaderRows);
    int hdRows_ = 0;
    std::vector<double> hdCol_;
    std::vector<QStringList> hdLine_ = std::vector<QStringList>(LegendRows);
    std::vector<QColor> hdColor_ = std::vector<QColor>(LegendRows);
    std::vector<double> tbCol_;
    double blockWidth_ = 0.0;
    QStringList tbHeader_;
    std::vector<QString> times_;
    std::vector<std::vector<float>> values_;
    qint32 from_ = 0;
    qint32 to_ = 0;
    double pageBottom_ = 0.0;
    int blocksPerPage_ = 1;
    double tableTop_ = 0.0;
    bool graphMeasured_ = false;
};
