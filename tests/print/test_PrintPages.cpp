// The pages of the Print command set up from a data file and its records: every header
// text, the legend line and the table columns, in any locale.
#include "PrintPages.h"
#include "PrintRecorder.h"
#include "ktFileData.h"
#include "ktPrint.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// A small data file with its records, where index 0 of times and values is a filler because
// records count from 1. The 64800 seconds of store time are 18 hours, which is also the step
// between the three record times.
struct Page {
    ktFileData file;
    RecordArrays records;

    Page()
    {
        file.FileName = QStringLiteral("/home/u/PQ71 Data/site,2/tank,3.csv");
        file.LoggerName = QStringLiteral("Tank 3");
        file.setStoreTime(64800);
        file.setLineName(0, QStringLiteral("Pi"));
        file.setLineColor(0, 9);
        // -1 is a hidden line on the left axis; the graph page still has to print "Left" for it.
        file.setLineAxis(0, -1);
        records.lRecords = 3;
        records.stTimeText = {QString(), "05/03/2008  00:00:00", "05/03/2008  18:00:00", "06/03/2008  12:00:00"};
        records.sValue = {{0.0f, 2.0f, 10.0f, 2.3456f}};
        records.sngMax = {10.0f};
        records.lMaxCount = {1};
        records.sngMin = {2.0f};
        records.lMinCount = {1};
    }
};

// The texts of each printed row, by the row's y, left to right.
std::vector<QStringList> rowsOf(const PrintRecorder& rec)
{
    std::vector<std::pair<double, QStringList>> rows;
    for (const auto& t : rec.Texts()) {
        // Only the last row is compared, so this relies on texts being drawn row by row; going
        // back to an earlier height would open a second row for it.
        if (rows.empty() || std::abs(rows.back().first - t.from.y()) > 1e-9) rows.push_back({t.from.y(), {}});
        rows.back().second.append(t.text);
    }
    std::vector<QStringList> out;
    for (auto& r : rows) out.push_back(r.second);
    return out;
}


class PrintPagesTest : public ::testing::TestWithParam<const char*> {
protected:
    // The locales bring decimal commas and other digits, yet the expected texts are the same for
    // all of them.
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()))); }
    void TearDown() override { QLocale::setDefault(saved_); }

    // Takes the default locale when the fixture is built, before SetUp changes it, so that
    // TearDown can put it back for later tests.
    QLocale saved_;
};

}  // namespace

TEST_P(PrintPagesTest, TheTablePage)
{
    Page page;
    PrintRecorder rec(19.0, 27.7);
    ktPrint print;
    PrintPages::SetUpTable(print, rec, page.file, page.records, 2, 3);
    ASSERT_TRUE(print.PrintTable());
    const std::vector<QStringList> rows = rowsOf(rec);
    // Only records 2 and 3 are printed. A date gets a row of its own ahead of the first time of
    // that day, and 2.3456 is rounded to 2.346. The long path keeps its first folder, its last
    // folder and the file name, and the commas in it must not split it into cells.
    const std::vector<QStringList> expected = {
        {"PQ71 DataTable", "/home/.../site,2/tank,3.csv"},
        {"Logger Name", "Tank 3", "View From", "05/03/2008  18:00:00"},
        {"Store Time", "18:00:00", "View To", "06/03/2008  12:00:00"},
        {"DataName", "Input Type", "Max (Count)", "Min (Count)"},
        {" Pi", " 0~10 Bar", " 10.0 (1)", " 2.0 (1)"},
        {"Time", "Pi"},
        {"05/03/2008"},
        {"18:00:00", "10.0"},
        {"06/03/2008"},
        {"12:00:00", "2.346"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << i;
    EXPECT_NEAR(rec.Texts()[1].from.x(), 5.5, 1e-9);
    EXPECT_EQ(print.BlocksPerPage(), 2);
}

TEST_P(PrintPagesTest, TheGraphPage)
{
    Page page;
    page.file.setStoreTime(2);
    PrintRecorder rec(19.0, 27.7);
    ktPrint print;
    PrintPages::SetUpGraph(print, rec, page.file, page.records, 1, 3);
    // The two calls are the stages around the curve drawing; without an engine between them, only
    // the header and legend texts are left to compare.
    print.PrintGraph(0);
    print.PrintGraph(1);
    const std::vector<QStringList> expected = {
        {"PQ71 DataGraph", "/home/.../site,2/tank,3.csv"},
        {"Logger Name", "Tank 3", "View From", "05/03/2008  00:00:00"},
        {"Store Time", "00:00:02", "View To", "06/03/2008  12:00:00"},
        {"DataName", "Input Type", "Axis", "Color"},
        // a hidden left line (axis -1) is still on the left axis
        {" Pi", " 0~10 Bar", " Left", " Blue"},
    };
    EXPECT_EQ(rowsOf(rec), expected);
    // The last legend cell holds the colour as a number, 255 * 65536 = 16711680, in plain digits
    // whatever the locale.
    EXPECT_EQ(print.LegendCells(0).last(), QString::number(255 * 65536));
}

INSTANTIATE_TEST_SUITE_P(Locales, PrintPagesTest, ::testing::Values("en_US", "de_DE", "ar_EG", "fa_IR"));
