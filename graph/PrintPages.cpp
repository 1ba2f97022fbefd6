/*
 * Fills a print layout with the header rows, column widths and record data of the table page or
 * the graph page. Both set-up functions share setUpHeader for rows 0 to 4 and then add their own
 * line for channel 0. They only prepare the layout; printing it is left to the caller.
 */
#include "PrintPages.h"

#include "ColorPalette.h"
#include "TableRange.h"
#include "ktFileData.h"
#include "ktPrint.h"
#include "mdlForm.h"

#include <iterator>

namespace PrintPages {

namespace {

// A record's text; "" for a record the arrays do not hold (the layout then refuses the range).
QString recordText(const RecordArrays& records, qint32 record)
{
    // The sign is tested before the cast, since a negative record would turn into a huge unsigned
    // index.
    return record >= 0 && size_t(record) < records.stTimeText.size() ? records.stTimeText[size_t(record)] : QString();
}

// Rows 0 to 4, common to both pages but for the page's name and the column titles of row 4.
void setUpHeader(ktPrint& print, const ktFileData& file, const RecordArrays& records, const QString& pageName,
                 qint32 from, qint32 to, const QStringList& row4)
{
    print.SetHDText(0, {pageName, mdlForm::ShortenPath(file.FileName, 1, 1)});
    print.SetHDText(1, {QStringLiteral("Logger Name"), file.LoggerName, QStringLiteral("View From"),
                        recordText(records, from)});
    print.SetHDText(2, {QStringLiteral("Store Time"), TableRange::StoreTimeText(file.StoreTime()),
                        QStringLiteral("View To"), recordText(records, to)});
    // Row 3 gets no texts and separates the file's details from the column titles in row 4.
    print.SetHDText(3, {});
    print.SetHDText(4, row4);
}

// Takes entry 0 of both arrays, which is channel 0. A value whose text is 5.2, reached 3 times,
// gives " 5.2 (3)"; an empty array gives an empty text.
QString statistic(const std::vector<float>& values, const std::vector<long>& counts)
{
    if (values.empty() || counts.empty()) return QString();
    return u' ' + TableRange::ValueText(values[0]) + QStringLiteral(" (") + QString::number(counts[0]) + u')';
}

std::vector<double> widths(const double* from, const double* to)
{
    return std::vector<double>(from, to);
}

}  // namespace

void SetUpTable(ktPrint& print, PrintSurface& surface, const ktFileData& file, const RecordArrays& records,
                qint32 from, qint32 to)
{
    print.SetHDColWidth(widths(std::begin(HeaderColumns), std::end(HeaderColumns)));
    print.SetTBColWidth(widths(std::begin(TableColumns), std::end(TableColumns)));
    print.InitialTB(surface);
    setUpHeader(print, file, records, QStringLiteral("PQ71 DataTable"), from, to,
                {QStringLiteral("DataName"), QStringLiteral("Input Type"), QStringLiteral("Max (Count)"),
                 QStringLiteral("Min (Count)")});
    // The four texts follow the order of the titles in row 4: name, input type, maximum, minimum.
    print.SetHDText(5, {u' ' + file.LineName(0), u' ' + QString::fromLatin1(InputType),
                        statistic(records.sngMax, records.lMaxCount), statistic(records.sngMin, records.lMinCount)});
    print.SetTBHeader(QStringLiteral("Time,") + file.LineName(0));
    print.SetData(records.stTimeText, records.sValue, from, to);
}

void SetUpGraph(ktPrint& print, PrintSurface& surface, const ktFileData& file, const RecordArrays& records,
                qint32 plotFrom, qint32 plotTo)
{
    print.SetHDColWidth(widths(std::begin(HeaderColumns), std::end(HeaderColumns)));
    print.InitialGP(surface);
    setUpHeader(print, file, records, QStringLiteral("PQ71 DataGraph"), plotFrom, plotTo,
                {QStringLiteral("DataName"), QStringLiteral("Input Type"), QStringLiteral("Axis"),
                 QStringLiteral("Color")});
    const int colour = file.LineColor(0);
    const QColor rgb = ColorPalette::Color(colour);
    // The colour is packed into one number with red in the lowest byte, then green, then blue: red
    // 255, green 128, blue 0 gives 255 + 256 * 128 = 33023.
    const qint32 value = rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
    print.SetHDLine(0, file.LineName(0), QString::fromLatin1(InputType), file.LineAxis(0), value,
                    ColorPalette::Name(colour));
    print.SetData(records.stTimeText, records.sValue, plotFrom, plotTo);
}

}  // namespace PrintPages
