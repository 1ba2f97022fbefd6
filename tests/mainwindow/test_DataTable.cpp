// The "Data Table" tab through the real window, on data files the program wrote: the
// file's facts, range normalising, the time search, the maximum and minimum with their
// lists and coloured cells, the column boxes and the keys of the range editors.
#include "MainWindowFixture.h"

#include "ControlTag.h"
#include "DataFileTestSupport.h"
#include "OpenedFile.h"
#include "TableRange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <functional>
#include <tuple>

using DataFileTest::Download;
using DataFileTest::FileFacts;
using DataFileTest::MakeDownload;

namespace {

// Record times count from this moment, and the picker tests spell out the same 1 March 2024, 08:00
// as a UTC QDateTime. Changing it means changing those and the expected cell texts too.
const DateValue Start = DataFileTest::Date(2024, 3, 1, 8, 0, 0);
const QColor MaximumCell(255, 192, 192);
const QColor MinimumCell(192, 224, 255);

// Rows of the file's fact grid that the tests read. EndRow is set by hand because rows 4 to 6 lie
// between the begin and the end and are not checked here.
enum InfoRow { NameRow, StoreTimeRow, RecordsRow, BeginRow, EndRow = 7 };

// Drives the tab through its real controls, found by name. Each test opens a file first, since the
// helpers read whatever the window shows at that moment and keep no copy of it.
class DataTableTest : public MainWindowTest {
protected:
    // Writes a data file of these records and opens it as the data file list does.
    void Open(const Download& records, FileFacts facts = {}, const QString& unit = QString())
    {
        // The counter gives each file of a test its own name, table-1.csv, table-2.csv and so on,
        // so a second Open never writes over the file the window already shows.
        const QString path = dataFolder.filePath(QStringLiteral("table-%1.csv").arg(++files_));
        DataFileTest::WriteDataFile(path, records, facts);
        // The unit goes into the finished file before the window reads it. Without one, the file
        // stays as it was written.
        if (!unit.isEmpty()) SetChannelUnit(path, unit);
        OpenPath(path);
    }

    void OpenPath(const QString& path)
    {
        OpenInWindow(*window, path);
        // The tab must be in front: Qt reports a control on a hidden page as not visible, and
        // several tests check isVisible or click at a position.
        window->SelectTab(FrmMain::TabDataTable);
    }

    // n records a store interval apart from Start.
    static Download Records(qsizetype n, int storeSeconds, const std::function<float(qsizetype)>& value)
    {
        return MakeDownload(n, Start, storeSeconds, value);
    }

    QTableView* Table() { return Control<QTableView>("gridTB"); }
    // Asked from the table on each call, so no test holds on to a model from before another file
    // was opened.
    QAbstractItemModel* Model() { return Table()->model(); }
    int Rows() { return Model()->rowCount(); }
    QString Cell(int row, int column) { return Model()->index(row, column).data().toString(); }
    // Column 3 holds the values. An invalid variant means the cell has no colour of its own, which
    // is how the tests recognise a record that is no extreme.
    QVariant CellFill(int row) { return Model()->index(row, 3).data(Qt::BackgroundRole); }
    // Column 1 holds the fact itself. Its text begins with a blank, so the expected strings do
    // too.
    QString Info(int row) { return Control<QTableWidget>("gridTBFile")->item(row, 1)->text(); }
    QString Text(const char* box) { return Control<QLineEdit>(box)->text(); }
    QString Label(const char* label) { return Control<QLabel>(label)->text(); }
    QListWidget* List(const char* name) { return Control<QListWidget>(name); }
    // Boxes count from 1 and table columns from 0: box 1 belongs to column 0, the record number,
    // and box 4 to column 3, the value.
    QCheckBox* ColumnBox(int index) { return Control<QCheckBox>(QStringLiteral("chkTBView_%1").arg(index).toLatin1()); }
    // The text array is indexed by the record number itself, so record 1 is at index 1 and not at
    // index 0.
    QString TimeText(long record) { return window->Records().stTimeText.at(size_t(record)); }

    // Types a range into the record boxes and presses ">>".
    void ShowRange(const QString& from, const QString& to)
    {
        // setText bypasses a validator, so texts that could not be typed, such as "abc" or "12.5",
        // still reach the button and its range check.
        Control<QLineEdit>("txtTBFrom")->setText(from);
        Control<QLineEdit>("txtTBTo")->setText(to);
        QTest::mouseClick(Control<QPushButton>("cmdTBView"), Qt::LeftButton);
    }

    // Takes the range as it should come out after normalising, and checks that boxes, tags, rows,
    // side panel and print data agree on it. Both ends are included.
    void ExpectShown(long from, long to)
    {
        EXPECT_EQ(Text("txtTBFrom"), QString::number(from));
        EXPECT_EQ(Text("txtTBTo"), QString::number(to));
        // The tags keep the range last applied. Enter compares the boxes with them to decide
        // whether to fill the table again, so they must follow every change of range.
        EXPECT_EQ(TagOf(Control("txtTBFrom")), QString::number(from));
        EXPECT_EQ(TagOf(Control("txtTBTo")), QString::number(to));
        // Records 201 to 600 make 600 - 201 + 1 = 400 rows. ASSERT leaves only this helper, not
        // the calling test, and keeps the cell checks below from reading rows that do not exist.
        ASSERT_EQ(Rows(), to - from + 1);
        EXPECT_EQ(Cell(0, 0), QString::number(from));
        EXPECT_EQ(Cell(Rows() - 1, 0), QString::number(to));
        // What printing takes: the range and the statistics the side panel shows.
        const TableRange::Shown shown = window->DataTable().ShownTable();
        // The statistics are compared as formatted text, because the boxes hold rounded decimals
        // and not the floats themselves.
        EXPECT_EQ(shown.range, (TableRange::Range{from, to}));
        EXPECT_EQ(TableRange::ValueText(shown.maximum), Text("txtTBMax_0"));
        EXPECT_EQ(TableRange::ValueText(shown.minimum), Text("txtTBMin_0"));
        EXPECT_EQ(QString::number(shown.maxCount), Label("labTBMaxCnt_0"));
        EXPECT_EQ(QString::number(shown.minCount), Label("labTBMinCnt_0"));
    }

    // Collects the hidden columns in ascending order, so a test can compare the result with a
    // plain list.
    std::vector<int> HiddenColumns()
    {
        std::vector<int> hidden;
        for (int column = 0; column < 4; ++column)
            if (Table()->isColumnHidden(column)) hidden.push_back(column);
        return hidden;
    }

private:
    int files_ = 0;
};

TEST_F(DataTableTest, ShowsTheFileAndAllItsRecords)
{
    FileFacts facts;
    facts.storeTime = 60;
    // The values climb by 0.25 from -50, so record 300 holds -50 + 299 * 0.25 = 24.75. Each
    // extreme therefore occurs once, at the two ends of the file.
    Open(Records(300, 60, DataFileTest::QuarterValue), facts, QStringLiteral("Bar"));

    EXPECT_EQ(Info(NameRow), " PQ71-A");
    EXPECT_EQ(Info(StoreTimeRow), " 00:01:00");
    EXPECT_EQ(Info(RecordsRow), " 300");
    EXPECT_EQ(Info(BeginRow), " 01/03/2024  08:00:00");
    // 300 records have 299 intervals between them: 299 minutes after 08:00 is 12:59, not 13:00.
    EXPECT_EQ(Info(EndRow), " 01/03/2024  12:59:00");

    ExpectShown(1, 300);
    EXPECT_EQ(Cell(0, 1), "01/03/2024");
    EXPECT_EQ(Cell(0, 2), "08:00:00");
    EXPECT_EQ(Cell(299, 2), "12:59:00");
    // "0.0#": one decimal at least, two at most.
    EXPECT_EQ(Cell(0, 3), "-50.0");
    EXPECT_EQ(Cell(1, 3), "-49.75");
    EXPECT_EQ(Cell(2, 3), "-49.5");
    EXPECT_EQ(Model()->headerData(3, Qt::Horizontal).toString(), "Pi");
    EXPECT_EQ(Text("txtTBCh_0"), "Pi (Bar)");

    EXPECT_EQ(Text("txtTBMax_0"), "24.75");
    EXPECT_EQ(Text("lnkTBMax_0"), "24.75");
    EXPECT_EQ(Text("txtTBMin_0"), "-50.0");
    EXPECT_EQ(Text("lnkTBMin_0"), "-50.0");
    EXPECT_EQ(Label("labTBMaxCnt_0"), "1");
    EXPECT_EQ(Label("labTBMinCnt_0"), "1");
    EXPECT_EQ(List("lstTBMax_0")->item(0)->text(), TimeText(300));
    EXPECT_EQ(List("lstTBMin_0")->item(0)->text(), TimeText(1));

    // Entry 0 of the view box shows the record number boxes and entry 1 the frame with the time
    // pickers. A newly opened file starts with record numbers.
    EXPECT_EQ(Control<QComboBox>("cmbTBView")->currentIndex(), 0);
    EXPECT_TRUE(Control("txtTBFrom")->isVisible());
    EXPECT_FALSE(Control("fmeTBFrom")->isVisible());
    EXPECT_EQ(Control<QTabWidget>("tabTB")->currentIndex(), 0);
    for (int index = 1; index <= 4; ++index) EXPECT_TRUE(ColumnBox(index)->isChecked()) << index;
    EXPECT_TRUE(HiddenColumns().empty());
    // The pickers cover the file and show the first and last record.
    auto* from = Control<QDateTimeEdit>("dtpTBFrom");
    EXPECT_EQ(from->minimumDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(from->maximumDateTime(), QDateTime(QDate(2024, 3, 1), QTime(12, 59), Qt::UTC));
    EXPECT_EQ(Control<QDateTimeEdit>("dtpTBTo")->dateTime(), QDateTime(QDate(2024, 3, 1), QTime(12, 59), Qt::UTC));
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor) << "the hourglass stayed";
}

TEST_F(DataTableTest, StoreIntervalsAsTimesOfDay)
{
    // The last case tells a 24 hour clock from a 12 hour one: 64800 s is 18 hours, which the
    // latter would write as 06:00:00.
    const std::pair<qint32, const char*> cases[] = {{2, " 00:00:02"}, {43200, " 12:00:00"}, {64800, " 18:00:00"}};
    for (const auto& [seconds, text] : cases) {
        FileFacts facts;
        facts.storeTime = seconds;
        // Opens three files one after the other in the same window, so the fact grid must also
        // replace what the previous file left there.
        Open(Records(3, seconds, DataFileTest::QuarterValue), facts);
        EXPECT_EQ(Info(StoreTimeRow), text) << seconds;
    }
}

TEST_F(DataTableTest, RangesAreNormalisedAndShownInTheBoxes)
{
    Open(Records(1000, 2, DataFileTest::QuarterValue));
    // With 1000 records, 500..20 is swapped, 0 is raised to 1 and 5000 lowered to 1000. A range
    // wholly past the end becomes the last record, and text that is no number ends up as record 1.
    // 12.5 gives 12 and 13.5 gives 14, as rounding halves to the even neighbour does.
    const struct {
        const char* from;
        const char* to;
        long shownFrom, shownTo;
    } cases[] = {
        {"500", "20", 20, 500}, {"0", "50", 1, 50},     {"10", "5000", 10, 1000}, {"7", "7", 7, 7},
        {"", "abc", 1, 1},      {"1200", "1500", 1000, 1000}, {"12.5", "13.5", 12, 14}, {"1", "1000", 1, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        ShowRange(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        ExpectShown(c.shownFrom, c.shownTo);
        // A record's text is date, two blanks, time. Part 1 of the split is the time, which must
        // match the first row also when the range does not begin at record 1.
        EXPECT_EQ(Cell(0, 2), TimeText(c.shownFrom).section(QStringLiteral("  "), 1));
    }
}

// With a single record the maximum is also the minimum, so there is nothing to point out: the
// counts stay 1, but the lists are empty and the cell is not coloured. Record 7 holds -50 + 6 *
// 0.25 = -48.5.
TEST_F(DataTableTest, OneRecordHasEqualExtremesAndNoLists)
{
    Open(Records(50, 2, DataFileTest::QuarterValue));
    ShowRange(QStringLiteral("7"), QStringLiteral("7"));
    ExpectShown(7, 7);
    EXPECT_EQ(Text("txtTBMax_0"), Text("txtTBMin_0"));
    EXPECT_EQ(Text("txtTBMax_0"), "-48.5");
    EXPECT_EQ(Label("labTBMaxCnt_0"), "1");
    EXPECT_EQ(Label("labTBMinCnt_0"), "1");
    EXPECT_EQ(List("lstTBMax_0")->count(), 0);
    EXPECT_EQ(List("lstTBMin_0")->count(), 0);
    EXPECT_FALSE(CellFill(0).isValid());
}

TEST_F(DataTableTest, EveryMaximumIsColouredAndAHundredListed)
{
    // 150 records at the maximum (every second one of the first 300), one minimum.
    const auto value = [](qsizetype i) { return i < 300 && i % 2 == 0 ? 9.5f : i == 350 ? -1.0f : 3.0f; };
    Open(Records(400, 2, value));
    EXPECT_EQ(Label("labTBMaxCnt_0"), "150");
    EXPECT_EQ(Label("labTBMinCnt_0"), "1");
    QListWidget* maxima = List("lstTBMax_0");
    // The list stops at 100 entries while the count above goes on to 150. The maxima sit at even
    // indexes, so entry n is record 2n + 1: entry 0 is record 1 and entry 99 is record 199.
    ASSERT_EQ(maxima->count(), 100);
    for (int n = 0; n < 100; ++n) EXPECT_EQ(maxima->item(n)->text(), TimeText(2 * n + 1)) << n;
    ASSERT_EQ(List("lstTBMin_0")->count(), 1);
    EXPECT_EQ(List("lstTBMin_0")->item(0)->text(), TimeText(351));

    int red = 0;
    for (int row = 0; row < Rows(); ++row) {
        const QVariant fill = CellFill(row);
        // The table starts at record 1 here, so the row equals the index the value was made from.
        // Comparing floats with == holds because 9.5 and -1 are exact in binary.
        const float v = value(row);
        if (v == 9.5f) {
            EXPECT_EQ(fill.value<QColor>(), MaximumCell) << row;
            ++red;
        } else if (v == -1.0f) {
            EXPECT_EQ(fill.value<QColor>(), MinimumCell) << row;
        } else {
            EXPECT_FALSE(fill.isValid()) << row;
        }
    }
    // Colouring goes past the hundred listed records: each of the 150 maxima has its cell filled.
    EXPECT_EQ(red, 150);
}

// When all values are equal, every record counts as maximum and as minimum, 20 each. Listing or
// colouring them would mark the whole table, so neither happens.
TEST_F(DataTableTest, ConstantRangeShowsCountsButNoHits)
{
    Open(Records(20, 2, [](qsizetype) { return 4.25f; }));
    EXPECT_EQ(Label("labTBMaxCnt_0"), "20");
    EXPECT_EQ(Label("labTBMinCnt_0"), "20");
    EXPECT_EQ(List("lstTBMax_0")->count(), 0);
    for (int row = 0; row < Rows(); ++row) EXPECT_FALSE(CellFill(row).isValid()) << row;
}

TEST_F(DataTableTest, HitOfARangeFrom201SelectsItsRow)
{
    // Maxima at records 250 and 420, the minimum at record 300.
    const auto value = [](qsizetype i) { return i == 249 || i == 419 ? 7.0f : i == 299 ? -2.0f : 1.0f; };
    Open(Records(600, 2, value));
    // Starting at 201 makes row and record number differ by more than one. A hit placed by its
    // record number alone would land on a wrong row.
    ShowRange(QStringLiteral("201"), QStringLiteral("600"));
    ExpectShown(201, 600);
    QListWidget* maxima = List("lstTBMax_0");
    ASSERT_EQ(maxima->count(), 2);
    EXPECT_EQ(maxima->item(0)->text(), TimeText(250));
    EXPECT_EQ(maxima->item(1)->text(), TimeText(420));

    // Record 420 is row 219, record 300 row 99 and record 250 row 49. The rows lie far apart, so
    // each click has to move both the selection and the visible part of the table.
    const struct {
        const char* list;
        int item;
        int row;  // 0-based table row: record - 201
    } clicks[] = {{"lstTBMax_0", 1, 219}, {"lstTBMin_0", 0, 99}, {"lstTBMax_0", 0, 49}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.list);
        QListWidget* list = List(click.list);
        // The click goes to the viewport, since that is the widget that receives mouse events for
        // the items of a Qt list, and visualItemRect is given in its coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(click.item)).center());
        EXPECT_EQ(Table()->currentIndex().row(), click.row);
        // selectedRows returns only rows selected across all columns, so this also requires the
        // whole row to be marked, and no row of an earlier click to stay selected.
        const QModelIndexList selected = Table()->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0].row(), click.row);
        EXPECT_EQ(Cell(click.row, 0), QString::number(click.row + 201));
        // Lets pending layout and scroll events run before the cell's position is read.
        QCoreApplication::processEvents();
        const QRect cell = Table()->visualRect(Model()->index(click.row, 3));
        EXPECT_TRUE(Table()->viewport()->rect().contains(cell)) << "row not scrolled into view";
    }
}

TEST_F(DataTableTest, UntickingEveryColumnLeavesNumbers)
{
    Open(Records(30, 2, DataFileTest::QuarterValue));
    // The result must not depend on the order of the clicks, so the boxes are unticked forwards,
    // backwards and mixed.
    const std::vector<int> orders[] = {{1, 2, 3, 4}, {4, 3, 2, 1}, {2, 4, 1, 3}};
    for (const std::vector<int>& order : orders) {
        for (int index : order) {
            // The previous round leaves boxes 2 to 4 unticked. They are ticked again first, so
            // that each click below starts from a full table.
            if (!ColumnBox(index)->isChecked()) QTest::mouseClick(ColumnBox(index), Qt::LeftButton);
        }
        for (int index : order) QTest::mouseClick(ColumnBox(index), Qt::LeftButton);
        // One column must remain, and it is the record number: box 1 ends up ticked even when it
        // was the last one clicked.
        EXPECT_TRUE(ColumnBox(1)->isChecked());
        for (int index = 2; index <= 4; ++index) EXPECT_FALSE(ColumnBox(index)->isChecked()) << index;
        EXPECT_EQ(HiddenColumns(), (std::vector<int>{1, 2, 3}));
    }
    // The next file shows every column again.
    Open(Records(30, 2, DataFileTest::QuarterValue));
    EXPECT_TRUE(HiddenColumns().empty());
    for (int index = 1; index <= 4; ++index) EXPECT_TRUE(ColumnBox(index)->isChecked()) << index;
}

// Adds what keyboard tests need: an active window and a file of 1000 records, whose four digit
// count sets the limits of the boxes.
class DataTableKeys : public DataTableTest {
protected:
    void SetUp() override
    {
        DataTableTest::SetUp();
        window->activateWindow();
        // A widget reports focus only in the active window. When this fails, the fatal failure in
        // SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Open(Records(1000, 2, DataFileTest::QuarterValue));
    }

    // Moving the focus here also takes it away from the previous box, which is how the tests
    // trigger the checks made on leaving one.
    QLineEdit* Box(const char* name)
    {
        auto* box = Control<QLineEdit>(name);
        box->setFocus(Qt::OtherFocusReason);
        return box;
    }
};

TEST_F(DataTableKeys, EnterAppliesOnlyAChangedRange)
{
    // The model is reset once per filling, so the count of resets tells whether the range was
    // applied. The spy starts after the file is on show, and the filling done by opening is not
    // counted.
    QSignalSpy refills(Model(), &QAbstractItemModel::modelReset);
    QLineEdit* from = Box("txtTBFrom");
    QTest::keyClick(from, Qt::Key_Return);
    QTest::keyClick(Box("txtTBTo"), Qt::Key_Enter);
    EXPECT_EQ(refills.count(), 0) << "both boxes equal their tags";

    from = Box("txtTBFrom");
    // With the old text selected, the typed digits replace it instead of being added to the "1".
    from->selectAll();
    QTest::keyClicks(from, QStringLiteral("50"));
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(refills.count(), 1);
    // Only the start was typed. The end keeps its 1000, which leaves 951 rows.
    ExpectShown(50, 1000);
}

// Both boxes answer alike: Shift with PageUp puts the record count, with PageDown record 1. The
// new text is selected, so typing replaces it.
TEST_F(DataTableKeys, ShiftPageKeysPutTheEnds)
{
    for (const char* name : {"txtTBFrom", "txtTBTo"}) {
        SCOPED_TRACE(name);
        QLineEdit* box = Box(name);
        QTest::keyClick(box, Qt::Key_PageUp, Qt::ShiftModifier);
        EXPECT_EQ(box->text(), "1000");
        EXPECT_EQ(box->selectedText(), "1000");
        QTest::keyClick(box, Qt::Key_PageDown, Qt::ShiftModifier);
        EXPECT_EQ(box->text(), "1");
        EXPECT_EQ(box->selectedText(), "1");
    }
}

TEST_F(DataTableKeys, BoxTakesTheDigitsOfTheCountAndIsClampedOnLeaving)
{
    QLineEdit* to = Box("txtTBTo");
    to->selectAll();
    // The x is refused and the 5 finds the box full, as 1000 has four digits. What remains, 1234,
    // is still above the count and may stand until the focus leaves.
    QTest::keyClicks(to, QStringLiteral("12x345"));
    EXPECT_EQ(to->text(), "1234");
    Box("txtTBFrom");
    EXPECT_EQ(to->text(), "1000");
    QLineEdit* from = Box("txtTBFrom");
    from->selectAll();
    // A lone 0 can be typed, but leaving the box raises it to 1, the lowest record number.
    QTest::keyClick(from, Qt::Key_0);
    Box("txtTBTo");
    EXPECT_EQ(from->text(), "1");
}

TEST_F(DataTableKeys, BoxesSelectTheirWholeTextOnFocus)
{
    for (const char* name : {"txtTBFrom", "txtTBTo", "lnkTBMax_0", "lnkTBMin_0", "txtTBMax_0", "txtTBMin_0"}) {
        SCOPED_TRACE(name);
        // Parks the focus on the button, so that each box really gains it. A box that already had
        // the focus would get no focus event.
        Control("cmdTBView")->setFocus(Qt::OtherFocusReason);
        QLineEdit* box = Box(name);
        ASSERT_TRUE(box->hasFocus());
        // Without this, an empty box would pass the next check, since its selection is empty too.
        EXPECT_FALSE(box->text().isEmpty());
        EXPECT_EQ(box->selectedText(), box->text());
    }
}

// Letters, digits and Backspace must all leave the channel's name and unit unchanged.
TEST_F(DataTableKeys, ChannelBoxOnlyCopies)
{
    QLineEdit* channel = Box("txtTBCh_0");
    const QString shown = channel->text();
    QTest::keyClicks(channel, QStringLiteral("x1"));
    QTest::keyClick(channel, Qt::Key_Backspace);
    EXPECT_EQ(channel->text(), shown);
}

TEST_F(DataTableKeys, ShiftPageKeysSetThePickersToTheFileEnds)
{
    // The pickers must be on show first, because a hidden widget cannot take the focus.
    Control<QComboBox>("cmbTBView")->setCurrentIndex(1);
    auto* picker = Control<QDateTimeEdit>("dtpTBFrom");
    picker->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(picker, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(picker->dateTime(), picker->maximumDateTime());
    QTest::keyClick(picker, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(picker->dateTime(), picker->minimumDateTime());
}

// The time search through the pickers, with and without a store interval, in locales
// that write dates and numbers their own way.
class DataTableByTime : public DataTableTest,
                        public ::testing::WithParamInterface<std::tuple<qint32, const char*>> {
protected:
    void SetUp() override
    {
        // Set before the window is used, because locale objects made without a name take the
        // default in force at that time.
        QLocale::setDefault(QLocale(QString::fromLatin1(std::get<1>(GetParam()))));
        DataTableTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        DataTableTest::TearDown();
        // Put back last, or the tests that run afterwards in this process would inherit the
        // parameter's locale.
        QLocale::setDefault(saved_);
    }

    // Counts from the first record: At(90) is 08:01:30. Fractions of a second are cut off.
    static QDateTime At(double seconds)
    {
        return QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(seconds));
    }

private:
    // Filled when the fixture is constructed, before SetUp changes the default, so it holds the
    // locale to return to.
    QLocale saved_;
};

TEST_P(DataTableByTime, FromAtOrBeforeToAtOrAfter)
{
    FileFacts facts;
    // The second parameter value is 0: the header then names no interval although the records
    // still lie 60 s apart. The same rows are expected either way.
    facts.storeTime = std::get<0>(GetParam());
    Open(Records(10, 60, DataFileTest::QuarterValue), facts);
    EXPECT_EQ(Info(StoreTimeRow), QLatin1Char(' ') + TableRange::StoreTimeText(facts.storeTime));
    // Values keep "." and the time its colons; the date and time columns split the
    // record's text at its two blanks.
    EXPECT_EQ(Cell(1, 3), "-49.75");
    EXPECT_EQ(Cell(1, 2), "08:01:00");
    EXPECT_EQ(Cell(1, 1) + QStringLiteral("  ") + Cell(1, 2), TimeText(2));
    Control<QComboBox>("cmbTBView")->setCurrentIndex(1);
    EXPECT_FALSE(Control("txtTBFrom")->isVisible());
    EXPECT_TRUE(Control("fmeTBFrom")->isVisible());

    auto* from = Control<QDateTimeEdit>("dtpTBFrom");
    auto* to = Control<QDateTimeEdit>("dtpTBTo");
    // Record k lies at 60 * (k - 1) seconds. 90 falls between records 2 and 3, so as a start it
    // gives 2 and as an end 3. Exact hits such as 60 and 120 stay where they are, and 300..0 is
    // swapped to 0..300, records 1 to 6.
    const struct {
        double from, to;
        long shownFrom, shownTo;
    } cases[] = {{90, 90, 2, 3}, {60, 120, 2, 3}, {0, 0, 1, 1}, {120, 150, 3, 4}, {540, 540, 10, 10}, {300, 0, 1, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        from->setDateTime(At(c.from));
        to->setDateTime(At(c.to));
        QTest::mouseClick(Control<QPushButton>("cmdTBView"), Qt::LeftButton);
        ExpectShown(c.shownFrom, c.shownTo);
        // The pickers then show the times of the first and last row.
        EXPECT_EQ(from->dateTime(), At(60.0 * double(c.shownFrom - 1)));
        // After 90..90 the pickers read 08:01:00 and 08:02:00, the times really shown and not
        // those asked for.
        EXPECT_EQ(to->dateTime(), At(60.0 * double(c.shownTo - 1)));
    }

    // Enter in a picker applies a changed range, and only a changed one.
    QSignalSpy refills(Model(), &QAbstractItemModel::modelReset);
    // The last case left 0..300 applied and the pickers on those times, so this Enter finds
    // nothing to do.
    from->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(refills.count(), 0);
    to->setDateTime(At(200));
    // Enter in the start picker also applies a changed end: the record at or after 200 s is the
    // one at 240 s, number 5.
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(refills.count(), 1);
    ExpectShown(1, 5);
}

// Two intervals by three locales give six runs, named like Interval_en_US. The Arabic and Persian
// locales write numbers with digits of their own, which would show in any text formatted through
// the default locale.
INSTANTIATE_TEST_SUITE_P(Table, DataTableByTime,
                         ::testing::Combine(::testing::Values(60, 0), ::testing::Values("en_US", "ar_EG", "fa_IR")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) > 0 ? "Interval_" : "NoInterval_")
                                    + std::get<1>(info.param);
                         });

// A header whose start lies after its stop (the data file list refuses such a file; the
// table must not fail on one all the same).
TEST_F(DataTableTest, StartAfterStopDoesNotFail)
{
    const Download records = Records(20, 60, DataFileTest::QuarterValue);
    const QString path = dataFolder.filePath(QStringLiteral("swapped.csv"));
    ktFileData file;
    file.OpenNew(path);
    file.setStoreTime(60);
    // Only the header is turned round. The records below keep their ascending times, so all 20 can
    // still be shown.
    file.setStartTime(records.dtTime.back());
    file.setStopTime(records.dtTime.front());
    file.setRecordCount(20);
    file.setLineName(0, QStringLiteral("Pi"));
    file.LetData(records.dtTime, records.sData);
    file.SaveFile();
    OpenPath(path);

    ExpectShown(1, 20);
    auto* from = Control<QDateTimeEdit>("dtpTBFrom");
    // A picker needs its minimum before its maximum, so the limits must come out in order although
    // the header has them reversed.
    EXPECT_LT(from->minimumDateTime(), from->maximumDateTime());
    Control<QComboBox>("cmbTBView")->setCurrentIndex(1);
    QTest::mouseClick(Control<QPushButton>("cmdTBView"), Qt::LeftButton);
    EXPECT_GE(Rows(), 1);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

// The list empties the arrays when an opening fails half-way; the table on show must
// then neither read past them nor fail on any control.
TEST_F(DataTableTest, EmptiedArraysAreNeverRead)
{
    // One record stands out, so the maximum list has an entry that can be clicked after the arrays
    // are gone.
    const auto value = [](qsizetype i) { return i == 5 ? 9.0f : 1.0f; };
    Open(Records(40, 60, value));
    // Empties the arrays behind the table's back: the model still has its 40 rows and the list its
    // entry when the steps below use them.
    window->Records() = RecordArrays{};
    // The first row, the one with the maximum and the last must give no value instead of reading
    // at an index that is gone.
    for (int row : {0, 5, 39}) EXPECT_FALSE(Model()->index(row, 3).data().isValid()) << row;
    QListWidget* maxima = List("lstTBMax_0");
    QTest::mouseClick(maxima->viewport(), Qt::LeftButton, {}, maxima->visualItemRect(maxima->item(0)).center());
    Control<QComboBox>("cmbTBView")->setCurrentIndex(1);
    // Searches by time with no times left to search. The call must return, leaving the window
    // usable for the range below.
    QTest::mouseClick(Control<QPushButton>("cmdTBView"), Qt::LeftButton);
    Control<QComboBox>("cmbTBView")->setCurrentIndex(0);
    ShowRange(QStringLiteral("1"), QStringLiteral("40"));
    // Applying a range now finds no records: the table becomes empty instead of keeping 40 rows,
    // and printing would get a count of 0.
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(window->DataTable().ShownTable().maxCount, 0);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
