/*
 * Prints a header with a legend and, below it, either the frame of a graph page or a table in
 * blocks over several pages. The order of calls matters: column widths go in before InitialTB,
 * which fits blocks to the page by their width, and legend lines after InitialGP or InitialTB,
 * which empty the legend. For a table, PlanTable turns the records given to SetData into a list of
 * placed steps, and PrintTable draws them one by one. Drawing goes through Surface, which fails
 * until one of the Initial methods has run.
 */
#include "ktPrint.h"

#include "ModuleError.h"
#include "mdlForm.h"

#include <cmath>

namespace {

const QString TwoBlanks = QStringLiteral("  ");
const QString ValueFormat = QStringLiteral("0.0##");
constexpr int LegendDrawWidth = 5;
constexpr double SampleFromColumn = 0.2;
constexpr double SampleLength = 0.5;
constexpr double ColourNameFromColumn = 0.7;

// One error serves a missing surface, a row index out of range and a record range that does not
// fit the data.
[[noreturn]] void failSubscript()
{
    throw ModuleError(ktPrint::ErrSubscriptOutOfRange, QStringLiteral("ktPrint"),
                      QStringLiteral("Subscript out of range"));
}

void checkIndex(int index, int count)
{
    if (index < 0 || index >= count) failSubscript();
}

bool hasText(const QStringList& cells)
{
    for (const QString& cell : cells) {
        if (!cell.isEmpty()) return true;
    }
    return false;
}

// Offsets from 0, each the sum of the widths before it.
std::vector<double> offsetsOf(const std::vector<double>& widths)
{
    std::vector<double> offsets;
    double at = 0.0;
    for (double w : widths) {
        // Stored before the width is added, so widths 3, 2, 2 give 0, 3, 5. The total of 7 is not
        // among them; SetTBColWidth sums it separately.
        offsets.push_back(at);
        at += w;
    }
    return offsets;
}

}  // namespace

// ---- set-up ----

void ktPrint::InitialPrinter(PrintSurface& nPrintObj)
{
    for (QStringList& row : hdLine_) row.clear();
    // Only the address is kept, so the surface has to outlive the printing.
    surface_ = &nPrintObj;
    surface_->SetDrawWidth(4);
    surface_->SetFontSize(HeaderFont);
}

PrintSurface& ktPrint::Surface() const
{
    if (!surface_) failSubscript();
    return *surface_;
}

void ktPrint::InitialGP(PrintSurface& nPrintObj)
{
    InitialPrinter(nPrintObj);
    // Makes the next PrintGraph measure the header again, as its rows may have changed.
    graphMeasured_ = false;
}

void ktPrint::InitialTB(PrintSurface& nPrintObj)
{
    InitialPrinter(nPrintObj);
    pageBottom_ = nPrintObj.Height() - BottomMargin;
    const double room = nPrintObj.Width() - Margin - RightMargin - blockWidth_;
    // The first block has already been taken off the room, and each further one needs its width
    // plus a gap. Room 13 with 6 a block gives 2 + 1 = 3. A block wider than the page makes the
    // room negative, and the lower limit of 1 still places it.
    blocksPerPage_ = std::max(1, static_cast<int>(std::floor(room / (blockWidth_ + BlockGap))) + 1);
}

bool ktPrint::PrintEnd()
{
    return Surface().End();
}

void ktPrint::PrintAbort()
{
    Surface().Abort();
}

// ---- setters ----

void ktPrint::SetHDColWidth(const std::vector<double>& vHdWidth)
{
    hdCol_ = offsetsOf(vHdWidth);
}

void ktPrint::SetHDText(int iRow, const QStringList& vHdText)
{
    checkIndex(iRow, HeaderRows);
    hdText_[size_t(iRow)] = vHdText;
    // Counts calls, not the highest index, so rows should be filled from 0 without gaps;
    // PrintHeader prints that many from the top.
    ++hdRows_;
}

void ktPrint::SetHDLine(int iLine, const QString& stName, const QString& stUnit, int iAxis, qint32 lColor,
                        const QString& stColor)
{
    checkIndex(iLine, LegendRows);
    // The sign, which marks a hidden line, is ignored: -2 still reads Right.
    const QString axisWord = std::abs(iAxis) <= 1 ? QStringLiteral("Left") : QStringLiteral("Right");
    // PrintHeader relies on this order: three text cells, then the colour's name, then its number.
    hdLine_[size_t(iLine)] = {u' ' + stName, u' ' + stUnit, u' ' + axisWord, stColor, QString::number(lColor)};
    // Red sits in the lowest byte: 255 is pure red and 16711680 pure blue.
    hdColor_[size_t(iLine)] = QColor(lColor & 0xFF, (lColor >> 8) & 0xFF, (lColor >> 16) & 0xFF);
}

QStringList ktPrint::LegendCells(int iLine) const
{
    checkIndex(iLine, LegendRows);
    return hdLine_[size_t(iLine)];
}

void ktPrint::SetTBColWidth(const std::vector<double>& TbWidth)
{
    tbCol_ = offsetsOf(TbWidth);
    blockWidth_ = 0.0;
    for (double w : TbWidth) blockWidth_ += w;
}

void ktPrint::SetTBHeader(const QString& stHd)
{
    // Empty parts are kept, so a title stays with its column: "A,,C" leaves the second one blank.
    tbHeader_ = stHd.split(u',');
}

void ktPrint::SetData(const std::vector<QString>& arrayTime, const std::vector<std::vector<float>>& arrayData,
                      qint32& pFrom, qint32& pTo)
{
    times_ = arrayTime;
    values_ = arrayData;
    // A reversed range asks for all records and is passed back to the caller through the
    // references. Entry 0 of the times is no record, so 11 entries give 1 to 10. The range is not
    // checked here but in CheckRange.
    if (pTo < pFrom) {
        pFrom = 1;
        pTo = static_cast<qint32>(arrayTime.size()) - 1;
    }
    from_ = pFrom;
    to_ = pTo;
}

// ---- the header ----

double ktPrint::HeaderColumn(int j) const
{
    // A cell without a column of its own stands at the left of the page.
    return j < static_cast<int>(hdCol_.size()) ? Margin + hdCol_[size_t(j)] : 0.0;
}

// With draw false the same walk only measures, so the plan and the print agree on the header's
// height. The result is the lower edge of the last row with text, so empty rows at the end do not
// push the table down.
double ktPrint::PrintHeader(bool draw)
{
    PrintSurface& s = Surface();
    // The font comes first because TextHeight below depends on it.
    s.SetFontSize(HeaderFont);
    double y = Margin;
    double bottom = Margin;
    const int rows = std::min(hdRows_, HeaderRows);
    for (int i = 0; i < rows; ++i) {
        const QStringList& cells = hdText_[size_t(i)];
        if (!hasText(cells)) {
            y += EmptyRow;
            continue;
        }
        for (int j = 0; j < cells.size(); ++j) {
            if (draw) s.Text({HeaderColumn(j), y}, cells[j]);
        }
        bottom = y + s.TextHeight();
        y += TextRow;
    }
    for (int i = 0; i < LegendRows; ++i) {
        const QStringList& cells = hdLine_[size_t(i)];
        if (!cells.isEmpty() && draw) {
            // Stops before the last two cells, so of five only name, unit and axis are printed
            // here. The colour's name follows its line sample, and its number is not printed.
            for (int j = 0; j + 2 < cells.size(); ++j) s.Text({HeaderColumn(j), y}, cells[j]);
            s.SetDrawWidth(LegendDrawWidth);
            const double column = HeaderColumn(3);
            s.Line({column + SampleFromColumn, y + TextInset},
                   {column + SampleFromColumn + SampleLength, y + TextInset}, hdColor_[size_t(i)]);
            s.Text({column + ColourNameFromColumn, y}, cells[cells.size() - 2]);
        }
        if (!cells.isEmpty()) bottom = y + s.TextHeight();
        y += TextRow;
    }
    return bottom;
}

// ---- the graph page ----

void ktPrint::PrintGraph(int iPrint)
{
    PrintSurface& s = Surface();
    if (iPrint == 0 || !graphMeasured_) {
        double y = Margin;
        for (int i = 0; i < std::min(hdRows_, HeaderRows); ++i) y += hasText(hdText_[size_t(i)]) ? TextRow : EmptyRow;
        for (const QStringList& cells : hdLine_) y += cells.isEmpty() ? 0.0 : TextRow;
        tableTop_ = y + TextRow;
        graphMeasured_ = true;
    }
    if (iPrint == 0) {
        s.SetCurrentY(tableTop_);
    } else {
        PrintHeader(true);
        s.Box(QRectF(QPointF(Margin, tableTop_), QPointF(s.Width() - RightMargin, s.Height() - BottomMargin)),
              Qt::black);
    }
    // Set last, since PrintHeader switches to the header font and the graph's own text comes after
    // this call.
    s.SetFontSize(GraphFont);
}

// ---- the table ----

void ktPrint::CheckRange() const
{
    // Entry 0 is not a record, so an empty list gives -1 and fails the test below.
    const qint64 records = static_cast<qint64>(times_.size()) - 1;
    bool ok = from_ >= 1 && from_ <= to_ && to_ <= records && !tbCol_.empty();
    for (size_t line = 0; ok && line + 1 < tbCol_.size(); ++line) {
        // The first column holds the time, so n columns need n - 1 value series. Each is indexed
        // by record number and must therefore be longer than to_.
        ok = line < values_.size() && qint64(values_[line].size()) > to_;
    }
    if (!ok) failSubscript();
}

QString ktPrint::DatePart(qint32 record) const
{
    const QString& text = times_[size_t(record)];
    const qsizetype gap = text.indexOf(TwoBlanks);
    return gap < 0 ? text : text.left(gap);
}

QString ktPrint::TimePart(qint32 record) const
{
    const QString& text = times_[size_t(record)];
    const qsizetype gap = text.indexOf(TwoBlanks);
    return gap < 0 ? QString() : text.mid(gap + TwoBlanks.size());
}

// The pages laid out once: the page count and the print both come from this plan.
std::vector<ktPrint::TableStep> ktPrint::PlanTable()
{
    std::vector<TableStep> steps;
    // A guess at the capacity, not a limit: a date and a record step for each record, and a few
    // more for titles and closings.
    steps.reserve(size_t(to_ - from_ + 1) * 2 + 8);
    double tableTop = PrintHeader(false) + BelowHeader;
    tableTop_ = tableTop;
    double x = Margin;
    double y = tableTop;
    double blockTop = y;
    int block = 1;
    auto titles = [&] {
        steps.push_back({TableStep::Titles, x, y, 0, 0.0});
        y += TitleRow;
    };
    auto dateRow = [&](qint32 r) {
        steps.push_back({TableStep::Date, x, y, r, 0.0});
        y += DateRow;
        // Taken below the date row, so the box drawn on closing encloses the record rows only.
        blockTop = y;
    };
    auto recordRow = [&](qint32 r) {
        steps.push_back({TableStep::Record, x, y, r, 0.0});
        y += TextRow;
    };
    auto closeBlock = [&] {
        steps.push_back({TableStep::Close, x, y, 0, blockTop});
        y += BelowBlock;
    };
    auto newBlock = [&](qint32 r) {
        if (block + 1 > blocksPerPage_) {
            steps.push_back({TableStep::NewPage, 0.0, 0.0, r, 0.0});
            // Later pages carry no header, so their blocks start at the top margin instead of
            // below it.
            tableTop = Margin;
            x = Margin;
            block = 1;
        } else {
            // Uses the count before it is raised: the second block stands one block width and one
            // gap from the margin.
            x = Margin + block * (blockWidth_ + BlockGap);
            ++block;
        }
        y = tableTop;
        titles();
        dateRow(r);
        recordRow(r);
    };

    titles();
    // The first date row is placed here, and prev is set to match, so the loop's first record adds
    // only its own row.
    dateRow(from_);
    QString prev = DatePart(from_);
    for (qint32 r = from_; r <= to_; ++r) {
        const QString date = DatePart(r);
        if (date != prev) {
            prev = date;
            closeBlock();
            // A new date needs room for its row and one record, so that a date never stands alone
            // at the foot of a block.
            if (y + DateRow + TextRow > pageBottom_) {
                newBlock(r);
            } else {
                dateRow(r);
                recordRow(r);
            }
        } else if (y + TextRow > pageBottom_) {
            // The date has not changed, but newBlock repeats it, so each block can be read without
            // the one before.
            closeBlock();
            newBlock(r);
        } else {
            recordRow(r);
        }
    }
    closeBlock();
    return steps;
}

int ktPrint::TablePageCount()
{
    CheckRange();
    int pages = 1;
    for (const TableStep& step : PlanTable()) pages += step.kind == TableStep::NewPage ? 1 : 0;
    return pages;
}

bool ktPrint::PrintTable(const Progress& progress)
{
    // Has to come before the plan, which reads the times by record number without a check of its
    // own.
    CheckRange();
    const std::vector<TableStep> steps = PlanTable();
    int pages = 1;
    for (const TableStep& step : steps) pages += step.kind == TableStep::NewPage ? 1 : 0;
    PrintSurface& s = Surface();
    int page = 1;
    // Asked before each page, the first time before anything is drawn. A false answer stops at
    // once and leaves the surface open; ending or aborting it is up to the caller.
    if (progress && !progress(page, pages)) return false;
    PrintHeader(true);
    // PrintHeader leaves the header font behind, so the table's size is set after it.
    s.SetFontSize(TableFont);
    for (const TableStep& step : steps) {
        if (step.kind != TableStep::NewPage) {
            DrawStep(step);
            continue;
        }
        // Belongs to the page being left, so it is drawn before the surface moves on.
        PrintPageNumber(page, pages);
        s.NewPage();
        ++page;
        if (progress && !progress(page, pages)) return false;
    }
    // The last page has no NewPage step after it and gets its number here. A table of one page
    // gets none.
    if (pages > 1) PrintPageNumber(page, pages);
    return true;
}

void ktPrint::DrawStep(const TableStep& step)
{
    PrintSurface& s = Surface();
    const double x = step.x;
    const double y = step.y;
    const int columns = static_cast<int>(tbCol_.size());
    switch (step.kind) {
    case TableStep::Titles:
        s.Box(QRectF(x, y, blockWidth_, TitleRow), Qt::black);
        for (int c = 0; c < columns; ++c) {
            s.Line({x + tbCol_[size_t(c)], y}, {x + tbCol_[size_t(c)], y + TitleRow}, Qt::black);
            // Columns beyond the titles given keep an empty title cell.
            if (c < tbHeader_.size()) s.Text({x + tbCol_[size_t(c)] + TextInset, y + TextInset}, tbHeader_[c]);
        }
        break;
    case TableStep::Date: {
        s.Box(QRectF(x, y, blockWidth_, DateRow), Qt::black);
        // The offset of the second column equals the width of the first, so the date starts near
        // the first column's middle. With a single column the block's width takes its place.
        const double second = columns > 1 ? tbCol_[1] : blockWidth_;
        s.Text({x + (second + TextInset) / 2.0, y + RowInset}, DatePart(step.record));
        break;
    }
    case TableStep::Record:
        s.Text({x + TextInset, y + RowInset}, TimePart(step.record));
        for (int c = 1; c < columns; ++c) {
            // Column 0 is the time, so column 1 shows series 0.
            const float value = values_[size_t(c - 1)][size_t(step.record)];
            s.Text({x + tbCol_[size_t(c)] + TextInset, y + RowInset}, mdlForm::FormatNumber(value, ValueFormat));
        }
        break;
    case TableStep::Close:
        // Runs from below the date row to the bottom that the plan reserved with BelowBlock, so
        // the next date row starts on this edge.
        s.Box(QRectF(QPointF(x, step.blockTop), QPointF(x + blockWidth_, y + BelowBlock)), Qt::black);
        for (int c = 1; c < columns; ++c) {
            s.Line({x + tbCol_[size_t(c)], step.blockTop}, {x + tbCol_[size_t(c)], y + BelowBlock}, Qt::black);
        }
        break;
    // PrintTable turns the page itself and never passes this step on.
    case TableStep::NewPage:
        break;
    }
}

void ktPrint::PrintPageNumber(int page, int pages)
{
    PrintSurface& s = Surface();
    const QString text = QStringLiteral("%1 / %2").arg(page).arg(pages);
    // Centred by its measured width: on a 21 cm page a text 1 cm wide starts at 10.
    s.Text({s.Width() / 2.0 - s.TextWidth(text) / 2.0, s.Height() - FooterFromBottom}, text);
}
