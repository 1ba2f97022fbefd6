// The print layout on the recording surface: header cells, legend, blocks, date rows,
// pagination and footer, the graph page's frame; and real PDF pages of both kinds.
#include "ModuleError.h"
#include "PrintRecorder.h"
#include "PrinterSurface.h"
#include "ktPrint.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using Kind = PrintRecorder::Kind;

namespace {

// Expected positions are sums of decimals such as 4.6 and 0.6, which have no exact binary form, so
// they are compared within this margin and not for equality.
constexpr double Near = 1e-9;

// Records from 1 (element 0 unused), one minute apart from 5/3/2008 00:00:00, with a
// new date every datePeriod records.
struct Records {
    std::vector<QString> times{QString()};
    std::vector<std::vector<float>> values{{0.0f}};
};

// Record i falls on day 5 + i / datePeriod, and the clock restarts at midnight with each date:
// with a period of 10, i = 10 gives "06/03/2008  00:00:00". The default period keeps the few
// hundred records used here on one date. The day is not carried into the next month, so i /
// datePeriod must stay at 26 or below.
Records makeRecords(int count, int datePeriod = 1000000, float value = 1.5f)
{
    Records r;
    for (int i = 0; i < count; ++i) {
        const int day = 5 + i / datePeriod;
        const int minute = i % datePeriod;
        r.times.push_back(QStringLiteral("%1/03/2008  %2:%3:00")
                              .arg(day, 2, 10, QLatin1Char('0'))
                              .arg(minute / 60 % 24, 2, 10, QLatin1Char('0'))
                              .arg(minute % 60, 2, 10, QLatin1Char('0')));
        r.values[0].push_back(value);
    }
    return r;
}

// A table as the Print command lays it out.
void setUpTable(ktPrint& print, PrintSurface& surface, const Records& records, qint32 from, qint32 to,
                const QString& path = QStringLiteral("/home/u/.../site/tank.csv"))
{
    print.SetHDColWidth({4, 4, 4.6, 4.6});
    print.SetTBColWidth({2.2, 2.7});
    print.InitialTB(surface);
    print.SetHDText(0, {"PQ71 DataTable", path});
    // The range texts are read straight from the array, so from and to must be valid indexes here.
    // The cases with a bad range set up their table by hand instead.
    print.SetHDText(1, {"Logger Name", "Tank 3", "View From", records.times[size_t(from)]});
    print.SetHDText(2, {"Store Time", "00:01:00", "View To", records.times[size_t(to)]});
    print.SetHDText(3, {});
    print.SetHDText(4, {"DataName", "Input Type", "Max (Count)", "Min (Count)"});
    print.SetHDText(5, {" Pi", " 0~10 Bar", " 1.5 (3)", " 1.5 (3)"});
    print.SetTBHeader("Time,Pi");
    // SetData can rewrite the range it is given. Here it works on this function's own copies, so
    // the caller does not see a corrected from or to.
    print.SetData(records.times, records.values, from, to);
}

// Matches the whole text on all pages, so the header's " 1.5 (3)" is not found by "1.5", and the
// legend's " Pi" stays apart from the column title "Pi".
std::vector<PrintRecorder::Item> textsNamed(const PrintRecorder& rec, const QString& text)
{
    std::vector<PrintRecorder::Item> found;
    for (const auto& t : rec.Texts()) {
        if (t.text == text) found.push_back(t);
    }
    return found;
}

}  // namespace

// ---- header and legend ----

TEST(ktPrintHeader, CellsStandInTheirColumnsWhateverTheyHold)
{
    PrintRecorder rec(19.0, 27.7);
    ktPrint print;
    const Records records = makeRecords(3);
    setUpTable(print, rec, records, 1, 3, QStringLiteral("/home/u/a,b/...,x/t,1.csv"));
    ASSERT_TRUE(print.PrintTable());
    const std::vector<PrintRecorder::Item> page = rec.Texts(1);
    // Row 0: two cells; the comma in the path keeps it one cell.
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page[0].text, "PQ71 DataTable");
    EXPECT_EQ(page[1].text, "/home/u/a,b/...,x/t,1.csv");
    struct Cell { const char* text; double x; double y; };
    // The column starts add up the widths: 1.5, then 1.5 + 4 = 5.5, 9.5 and 9.5 + 4.6 = 14.1. A
    // row with text takes 0.6 and the empty row 3 only 0.3, so the rows stand at 1.5, 2.1, 2.7,
    // 3.3, 3.6 and 4.2.
    const Cell cells[] = {
        {"PQ71 DataTable", 1.5, 1.5}, {"Logger Name", 1.5, 2.1}, {"Tank 3", 5.5, 2.1},
        {"View From", 9.5, 2.1},  {"05/03/2008  00:00:00", 14.1, 2.1},
        {"Store Time", 1.5, 2.7}, {"View To", 9.5, 2.7},
        // row 3 is empty: 0.3
        {"DataName", 1.5, 3.6}, {"Min (Count)", 14.1, 3.6}, {" Pi", 1.5, 4.2}, {" 0~10 Bar", 5.5, 4.2},
    };
    for (const Cell& c : cells) {
        const auto found = textsNamed(rec, c.text);
        ASSERT_FALSE(found.empty()) << c.text;
        EXPECT_NEAR(found[0].from.x(), c.x, Near) << c.text;
        EXPECT_NEAR(found[0].from.y(), c.y, Near) << c.text;
        EXPECT_EQ(found[0].fontSize, 12.0) << c.text;
    }
    EXPECT_NEAR(textsNamed(rec, "/home/u/a,b/...,x/t,1.csv")[0].from.x(), 5.5, Near);
    // The table starts 0.7 under the last header text: row 5 at 4.2 and its line height.
    EXPECT_NEAR(print.TableTop(), 4.2 + 1.15 * 12 * 2.54 / 72 + 0.7, Near);
}

TEST(ktPrintHeader, ARowOutsideTheHeaderIsASubscriptErrorAndNotCounted)
{
    ktPrint print;
    EXPECT_THROW(print.SetHDText(11, {"x"}), ModuleError);
    EXPECT_THROW(print.SetHDText(-1, {"x"}), ModuleError);
    EXPECT_THROW(print.SetHDLine(4, "Pi", "0~10 Bar", 1, 0, " Black"), ModuleError);
    PrintRecorder rec(19.0, 27.7);
    print.SetHDColWidth({4, 4, 4.6, 4.6});
    print.InitialGP(rec);
    print.PrintGraph(0);
    // With no rows, measuring leaves the position at the 1.5 margin plus the 0.6 gap above the
    // drawing, which is 2.1. A rejected row that was still counted would push this down by at
    // least 0.3.
    EXPECT_NEAR(rec.CurrentY(), 1.5 + 0.6, Near) << "no header row was counted";
}

struct AxisWordCase {
    int axis;
    const char* word;
};

class LegendAxisWord : public ::testing::TestWithParam<AxisWordCase> {};

// The word follows the line's axis, a hidden line (a negative axis) too.
TEST_P(LegendAxisWord, FollowsTheLinesAxis)
{
    ktPrint print;
    // The colour holds blue in its third byte: 255 * 65536 = 16711680, drawn as QColor(0, 0, 255).
    // LegendCells puts a space before the name and input type and gives this number as the fifth
    // cell.
    print.SetHDLine(0, "Pi", "0~10 Bar", GetParam().axis, 255 * 65536, " Blue");
    EXPECT_EQ(print.LegendCells(0),
              (QStringList{" Pi", " 0~10 Bar", QString::fromLatin1(GetParam().word), " Blue", "16711680"}));
}

INSTANTIATE_TEST_SUITE_P(Table, LegendAxisWord,
                         ::testing::Values(AxisWordCase{1, " Left"}, AxisWordCase{-1, " Left"},
                                           AxisWordCase{0, " Left"}, AxisWordCase{2, " Right"},
                                           AxisWordCase{-2, " Right"}));

TEST(ktPrintGraphPage, LegendSampleAndFrame)
{
    PrintRecorder rec(19.0, 27.7);
    ktPrint print;
    print.SetHDColWidth({4, 4, 4.6, 4.6});
    print.InitialGP(rec);
    print.SetHDText(0, {"PQ71 DataGraph", "/a/.../d/f.csv"});
    print.SetHDText(1, {"Logger Name", "Tank 3", "View From", "05/03/2008  00:00:00"});
    print.SetHDText(2, {"Store Time", "00:01:00", "View To", "05/03/2008  00:09:00"});
    print.SetHDText(3, {});
    print.SetHDText(4, {"DataName", "Input Type", "Axis", "Color"});
    print.SetHDLine(0, "Pi", "0~10 Bar", 1, 255 * 65536, " Blue");

    // Argument 0 only measures: it moves the current position to the top of the drawing area and
    // sets its font, so a caller knows where the graph starts before anything is drawn.
    print.PrintGraph(0);
    // 1.5 + 4 rows of text + 1 empty row + 1 legend row, then 0.6.
    const double top = 1.5 + 4 * 0.6 + 0.3 + 0.6 + 0.6;
    EXPECT_NEAR(rec.CurrentY(), top, Near);
    EXPECT_EQ(rec.FontSize(), 9.0);
    EXPECT_TRUE(rec.Items().empty()) << "measuring prints nothing";

    // Argument 1 draws the header, legend and frame. It has to start again from the top margin,
    // since the measuring call has already moved the position down to 5.4.
    print.PrintGraph(1);
    EXPECT_EQ(rec.FontSize(), 9.0);
    // The legend row at 1.5 + 4 x 0.6 + 0.3 = 4.2.
    for (const char* cell : {" Pi", " 0~10 Bar", " Left", " Blue"}) ASSERT_EQ(textsNamed(rec, cell).size(), 1u) << cell;
    EXPECT_NEAR(textsNamed(rec, " Left")[0].from.x(), 9.5, Near);
    // The fourth column starts at 14.1, but the colour's name is moved right by 0.7 to leave room
    // for the sample line, which runs from 14.3 to 14.8 at half the row's height, 4.2 + 0.3.
    EXPECT_NEAR(textsNamed(rec, " Blue")[0].from.x(), 14.8, Near);
    EXPECT_NEAR(textsNamed(rec, " Blue")[0].from.y(), 4.2, Near);
    EXPECT_TRUE(textsNamed(rec, "16711680").empty()) << "the colour value is no text";
    std::vector<PrintRecorder::Item> lines, boxes;
    for (const auto& item : rec.Items()) {
        if (item.kind == Kind::Line) lines.push_back(item);
        if (item.kind == Kind::Box) boxes.push_back(item);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].from.x(), 14.3, Near);
    EXPECT_NEAR(lines[0].to.x(), 14.8, Near);
    EXPECT_NEAR(lines[0].from.y(), 4.5, Near);
    EXPECT_EQ(lines[0].color, QColor(0, 0, 255));
    EXPECT_EQ(lines[0].drawWidth, 5);
    // The frame stands where the drawing was measured to start.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].from.x(), 1.5, Near);
    EXPECT_NEAR(boxes[0].from.y(), top, Near);
    // The right and bottom margins are 1.2, so the frame ends at 17.8 and 26.5.
    EXPECT_NEAR(boxes[0].to.x(), 19.0 - 1.2, Near);
    EXPECT_NEAR(boxes[0].to.y(), 27.7 - 1.2, Near);
}

// ---- the table ----

TEST(ktPrintTable, BlocksPerPageFromTheColumnWidths)
{
    struct Case { double width; std::vector<double> columns; int blocks; };
    // The 1.5 and 1.2 margins and one block come off the width first, and each further block needs
    // its width plus a gap of 1.0. For 20.0 that is 20 - 2.7 - 4.9 = 12.4, and 12.4 / 5.9 gives 2
    // more blocks. Without column widths it is 17.3 / 1.0, so 17 more and 18 in all.
    const Case cases[] = {
        {20.0, {2.2, 2.7}, 3},  // 12.4 / 5.9 -> 2, plus 1
        {19.0, {2.2, 2.7}, 2},  // 11.4 / 5.9 -> 1, plus 1
        {27.7, {2.2, 2.7}, 4},
        {5.0, {2.2, 2.7}, 1},   // not even one block fits: still one
        {20.0, {}, 18},         // no widths yet: a block width of 0
    };
    for (const Case& c : cases) {
        PrintRecorder rec(c.width, 28.0);
        ktPrint print;
        print.SetTBColWidth(c.columns);
        print.InitialTB(rec);
        EXPECT_EQ(print.BlocksPerPage(), c.blocks) << c.width;
    }
}

TEST(ktPrintTable, ValuesWithOneToThreeDecimals)
{
    struct Case { float value; const char* text; };
    // Values are rounded to three decimals and lose trailing zeros down to the first decimal:
    // 2.3456 gives 2.346, and 2.000 gives 2.0. The float nearest to 0.0005 lies slightly above it,
    // so it rounds up to 0.001.
    const Case cases[] = {{2.0f, "2.0"}, {2.3456f, "2.346"}, {-0.5f, "-0.5"}, {10.0f, "10.0"},
                          {0.0005f, "0.001"}, {1234.5678f, "1234.568"}, {0.0f, "0.0"}};
    for (const Case& c : cases) {
        PrintRecorder rec(19.0, 27.7);
        ktPrint print;
        setUpTable(print, rec, makeRecords(1, 1000000, c.value), 1, 1);
        ASSERT_TRUE(print.PrintTable());
        EXPECT_EQ(textsNamed(rec, c.text).size(), 1u) << c.text;
    }
}

TEST(ktPrintTable, ABlockOpensWithTitlesAndADateRow)
{
    PrintRecorder rec(19.0, 27.7);
    ktPrint print;
    const Records records = makeRecords(20, 10);
    setUpTable(print, rec, records, 1, 20);
    ASSERT_TRUE(print.PrintTable());
    // One block: titles, the date row of 05/03, 10 rows, the date row of 06/03, 10 rows.
    EXPECT_EQ(textsNamed(rec, "Time").size(), 1u);
    const auto first = textsNamed(rec, "05/03/2008");
    const auto second = textsNamed(rec, "06/03/2008");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    const double top = print.TableTop();
    EXPECT_NEAR(first[0].from.x(), 1.5 + (2.2 + 0.3) / 2, Near);
    // The title row takes 0.9, and a text stands 0.2 below the top of its row.
    EXPECT_NEAR(first[0].from.y(), top + 0.9 + 0.2, Near);
    // 10 rows, the section's bottom 0.2, then the next date row.
    EXPECT_NEAR(second[0].from.y(), top + 0.9 + 0.8 + 10 * 0.6 + 0.2 + 0.2, Near);
    const auto firstTime = textsNamed(rec, "00:00:00");
    // The clock restarts with the second date, so midnight appears once under each date row. The
    // header's "View From" cell holds date and time in one text and does not match.
    ASSERT_EQ(firstTime.size(), 2u);
    EXPECT_NEAR(firstTime[0].from.x(), 1.8, Near);
    EXPECT_NEAR(firstTime[0].from.y(), top + 0.9 + 0.8 + 0.2, Near);
    EXPECT_NEAR(textsNamed(rec, "1.5")[0].from.x(), 1.5 + 2.2 + 0.3, Near);
    EXPECT_EQ(rec.Pages(), 1);
    EXPECT_TRUE(textsNamed(rec, "1 / 1").empty()) << "one page has no footer";
}

TEST(ktPrintTable, ABlockFullInTheMiddleOfADateRepeatsTheDate)
{
    PrintRecorder rec(19.0, 27.7);
    ktPrint print;
    const Records records = makeRecords(100);
    setUpTable(print, rec, records, 1, 100);
    ASSERT_TRUE(print.PrintTable());
    const auto dates = textsNamed(rec, "05/03/2008");
    // Below the header a block holds 32 rows: the table top is about 5.39, the titles and date row
    // take 1.7, and 19.41 / 0.6 rounds down to 32. Two blocks on the first page take 64 records.
    // The other 36 fit in one block because the table starts higher on the second page.
    ASSERT_EQ(dates.size(), 3u) << "three blocks, each opening with the date";
    EXPECT_NEAR(dates[1].from.x(), 1.5 + 4.9 + 1.0 + 2.5 / 2, Near);
    EXPECT_NEAR(dates[1].from.y(), print.TableTop() + 0.9 + 0.2, Near);
    EXPECT_EQ(textsNamed(rec, "Time").size(), 3u);
    for (const auto& t : rec.Texts()) {
        // The footer stands below the bottom margin on purpose and is left out. For other texts, y
        // - 0.2 is the top of a row and + 0.6 its bottom, which may not pass 26.5.
        if (t.from.y() < 27.7 - 0.7) {
            EXPECT_LE(t.from.y() - 0.2 + 0.6, 27.7 - 1.2 + Near) << t.text.toStdString();
        }
    }
}

// A pagination sweep: one date, or a new date every 30 records. The footer's count is the
// number of pages printed, and each page shows its own number.
TEST(ktPrintTable, FooterCountsThePagesPrinted)
{
    // A period of 30 makes blocks end early: under the header, 30 rows leave too little room for
    // another date row and a record. Blocks then fill by a different rule than with a single date.
    for (const int period : {1000000, 30}) {
        for (int count = 1; count <= 400; ++count) {
            PrintRecorder rec(19.0, 27.7);
            ktPrint print;
            const Records records = makeRecords(count, period);
            setUpTable(print, rec, records, 1, count);
            // The total has to be known before printing, because page 1 already shows it. It is
            // therefore worked out apart from the drawing, and the two must agree for every record
            // count.
            const int counted = print.TablePageCount();
            ASSERT_TRUE(print.PrintTable());
            ASSERT_EQ(rec.Pages(), counted) << count << " records";
            std::map<int, QString> footers;
            for (const auto& t : rec.Texts()) {
                // The footer is picked out by its exact height, so this must stay the same
                // expression as the one that places it. Keying by page shows a page without a
                // footer as a missing entry.
                if (t.from.y() == 27.7 - 0.7) footers[t.page] = t.text;
            }
            if (counted == 1) {
                EXPECT_TRUE(footers.empty()) << count;
                continue;
            }
            ASSERT_EQ(int(footers.size()), counted) << count;
            for (int p = 1; p <= counted; ++p) EXPECT_EQ(footers[p], QStringLiteral("%1 / %2").arg(p).arg(counted));
            const auto footer = textsNamed(rec, QStringLiteral("1 / %1").arg(counted))[0];
            EXPECT_NEAR((footer.from.x() + footer.to.x()) / 2, 19.0 / 2, Near) << "centred";
        }
    }
}

TEST(ktPrintTable, ANewDateWithoutRoomForTwoRowsStartsANewBlock)
{
    const double bottom = 27.7 - 1.2;
    for (const int shift : {0, 1, 2, 3}) {
        PrintRecorder rec(19.0, 27.7);
        ktPrint print;
        // The first block holds `rows` rows under one date; the date changes `shift` rows
        // before that, where a new date needs 0.2 + 0.8 + 0.6 below the last row.
        setUpTable(print, rec, makeRecords(1), 1, 1);
        // This one-record print serves only to learn where the table starts. The header has the
        // same rows in both prints, so the top holds for the second one too.
        ASSERT_TRUE(print.PrintTable());
        const double first = print.TableTop() + 0.9 + 0.8;
        const int rows = int(std::floor((bottom - first) / 0.6 + 1e-9));
        PrintRecorder changed(19.0, 27.7);
        ktPrint again;
        // With 32 rows to a block the periods are 32, 31, 30 and 29. All are below 80, so a second
        // date is present in each round.
        const int period = rows - shift;
        setUpTable(again, changed, makeRecords(80, period), 1, 80);
        ASSERT_TRUE(again.PrintTable());
        const auto dates = textsNamed(changed, "06/03/2008");
        ASSERT_FALSE(dates.empty());
        const double yAfter = first + period * 0.6 + 0.2;
        // The 1.4 is the date row of 0.8 and one record of 0.6; the 0.2 under the last row is
        // already in yAfter. With 29 rows the new date would end at about 26.09 and stays in the
        // block. With 30 it would end at about 26.69, past 26.5, and moves on.
        const bool fits = yAfter + 1.4 <= bottom + Near;
        // The second block starts one block width and gap further right, at 1.5 + 5.9 = 7.4, so
        // its date stands at 8.65 instead of 2.75.
        EXPECT_NEAR(dates[0].from.x(), fits ? 1.5 + 2.5 / 2 : 1.5 + 5.9 + 2.5 / 2, Near) << shift;
        EXPECT_NEAR(dates[0].from.y(), fits ? yAfter + 0.2 : print.TableTop() + 0.9 + 0.2, Near) << shift;
    }
}

TEST(ktPrintTable, ARangeFromAboveToTakesEveryRecord)
{
    PrintRecorder rec(19.0, 27.7);
    ktPrint print;
    const Records records = makeRecords(12);
    print.SetTBColWidth({2.2, 2.7});
    print.InitialTB(rec);
    // SetData takes these by reference and writes the range it really uses back into them, so they
    // cannot be constants.
    qint32 from = 10, to = 5;
    print.SetData(records.times, records.values, from, to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 12);
    ASSERT_TRUE(print.PrintTable());
    EXPECT_EQ(textsNamed(rec, "1.5").size(), 12u);
}

TEST(ktPrintTable, NoRecordsFailsBeforeAnythingIsPrinted)
{
    struct Case { int records; qint32 from; qint32 to; };
    // The failing ranges are an empty table, a start at the unused element 0 and an end past the
    // last record.
    const Case cases[] = {{0, 1, 0}, {0, 1, 1}, {5, 0, 3}, {5, 2, 6}, {5, 4, 3 + 0}};
    for (const Case& c : cases) {
        PrintRecorder rec(19.0, 27.7);
        ktPrint print;
        const Records records = makeRecords(c.records);
        // A header row is set so that a check made too late would show: the header would already
        // be on the surface when the error comes.
        print.SetHDText(0, {"PQ71 DataTable"});
        print.SetTBColWidth({2.2, 2.7});
        print.InitialTB(rec);
        qint32 from = c.from, to = c.to;
        print.SetData(records.times, records.values, from, to);
        // A range of 4 to 3 is widened to all five records by SetData, so PrintTable has no reason
        // to throw.
        if (c.records == 5 && c.from == 4) continue;  // from above to: every record, fine
        try {
            print.PrintTable();
            ADD_FAILURE() << c.records << " " << c.from << " " << c.to;
        } catch (const ModuleError& e) {
            EXPECT_EQ(e.Number(), ktPrint::ErrSubscriptOutOfRange);
        }
        EXPECT_TRUE(rec.Items().empty());
    }
}

TEST(ktPrintTable, ProgressStopsThePrint)
{
    PrintRecorder rec(19.0, 27.7);
    ktPrint print;
    const Records records = makeRecords(400);
    setUpTable(print, rec, records, 1, 400);
    std::vector<std::pair<int, int>> seen;
    // The callback is asked after a page has been started but before it is drawn. Refusing page 2
    // therefore leaves two pages, the second of them blank, and PrintTable returns false.
    EXPECT_FALSE(print.PrintTable([&](int page, int pages) {
        seen.emplace_back(page, pages);
        return page < 2;
    }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, 1);
    EXPECT_EQ(seen[1].first, 2);
    EXPECT_EQ(rec.Pages(), 2);
    for (const auto& item : rec.Items()) EXPECT_LE(item.page, 1) << "nothing drawn on the stopped page";
}

// ---- real pages ----

namespace {

// Counts the page objects by the character that follows "/Type /Page". Searching for the bare
// words would also count the "/Type /Pages" node of the page tree.
int pdfPages(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
               pdf.count("/Type /Page>") + pdf.count("/Type /Page/"));
}

}  // namespace

TEST(ktPrintPdf, ATableAndAGraphPage)
{
    QTemporaryDir dir;
    const Records records = makeRecords(400, 30);
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QString path = dir.filePath(orientation == QPageLayout::Portrait ? "table.pdf" : "table-landscape.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        PrinterSurface surface(printer);
        ASSERT_TRUE(surface.IsActive());
        // The wide tolerance leaves room for the printer's margins and still tells 21.0 from 29.7,
        // so an orientation that was not applied would fail.
        EXPECT_NEAR(surface.Width(), orientation == QPageLayout::Portrait ? 21.0 : 29.7, 3.0);
        ktPrint print;
        setUpTable(print, surface, records, 1, 400);
        const int pages = print.TablePageCount();
        ASSERT_TRUE(print.PrintTable());
        // The print must be ended before the file is read, since the PDF is complete only once
        // painting has finished.
        ASSERT_TRUE(print.PrintEnd());
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        EXPECT_EQ(pdfPages(bytes), pages);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("graph.pdf"));
    PrinterSurface surface(printer);
    ktPrint print;
    print.SetHDColWidth({4, 4, 4.6, 4.6});
    print.InitialGP(surface);
    print.SetHDText(0, {"PQ71 DataGraph", "/a/.../d/f.csv"});
    print.SetHDText(3, {});
    print.SetHDLine(0, "Pi", "0~10 Bar", 1, 255 * 65536, " Blue");
    print.PrintGraph(0);
    // Measuring and then drawing must share one page, so the count below is 1.
    print.PrintGraph(1);
    ASSERT_TRUE(print.PrintEnd());
    QFile pdf(dir.filePath("graph.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPages(pdf.readAll()), 1);
    // The temporary folder is deleted with dir at the end of the test. Setting this variable to an
    // existing folder keeps copies for viewing; QFile::copy does not replace files already there.
    if (const QByteArray keep = qgetenv("PQ71_KEEP_PRINTS"); !keep.isEmpty()) {
        for (const char* name : {"table.pdf", "table-landscape.pdf", "graph.pdf"})
            QFile::copy(dir.filePath(name), QString::fromLocal8Bit(keep) + "/" + name);
    }
}
