// The "Data File List" tab through the real window: which files of a folder are listed
// and how, the folder's colour, sorting by a heading, opening a file into the record
// arrays (and what a failed open leaves), deleting, the keys, the folder buttons, and a
// look at the filled list.
#include "MainWindowFixture.h"

#include "../files/DataFileTestSupport.h"
#include "DataFileListModel.h"
#include "DataListPanel.h"
#include "DesktopLinks.h"
#include "UnprivilegedUser.h"
#include "ktFileData.h"
#include "mdlFormWidgets.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

using namespace DataFileTest;

namespace {

// Seconds between two records of the files written here. Record k, counted from 1, lies 2 * (k -
// 1) seconds after the start, so 30 records from 12:00:00 end at 12:00:58. The expected end times
// below depend on this.
constexpr int StoreSeconds = 2;

// Values come from QuarterValue by zero-based index, so a test can work out the value expected in
// record k as QuarterValue(k - 1).
Download Records(qsizetype count, DateValue start)
{
    return MakeDownload(count, start, StoreSeconds, QuarterValue);
}

// The user id "nobody" runs the unprivileged tests as.
constexpr uid_t Nobody = 65534;

// Fixture for the tests below. Googletest builds a new object for each test, so the temporary
// folder and the recorded links start empty every time.
class DataList : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Links are recorded instead of handed to the desktop, and the true reported back counts
        // as a successful open. The lambda holds this, so TearDown has to replace it before the
        // fixture goes away.
        previousOpener = DesktopLinks::Install([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Both hooks outlive a test unless they are put back. The folder chooser one test installs
    // refers to locals of its body, which are already gone when this runs.
    void TearDown() override
    {
        DesktopLinks::Install(previousOpener);
        mdlForm::InstallFolderChooser({});
        MainWindowTest::TearDown();
    }

    QTableView* grid() { return Control<QTableView>("gridDL"); }
    QLineEdit* pathBox() { return Control<QLineEdit>("txtDLPath"); }
    QPushButton* button(const char* name) { return Control<QPushButton>(name); }
    const DataFileListModel& files() { return window->DataList().Files(); }
    QString Path(const char* name) { return folder.filePath(QString::fromLatin1(name)); }
    // The trailing slash matters: the folder box, mdlMain::DataFolder and the opened link are
    // compared with this exact text.
    QString FolderText() { return folder.path() + u'/'; }

    void Write(const char* name, qsizetype count, DateValue start, FileFacts facts = {})
    {
        WriteDataFile(Path(name), Records(count, start), facts);
    }

    // The box is filled by hand because ListDataFiles is called directly here, not through the
    // chooser. Tests that press F5 or a folder button afterwards rely on the box holding the
    // listed path.
    void ShowList(const QString& path)
    {
        pathBox()->setText(path);
        window->SelectTab(FrmMain::TabDataList);
        window->DataList().ListDataFiles(path);
    }

    // Texts of one column from top to bottom in the order the grid shows, so a sort shows up here.
    // A list without files gives one empty text, not an empty QStringList, because one blank row
    // remains.
    QStringList Column(int column)
    {
        QStringList texts;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            texts << grid()->model()->index(r, column).data().toString();
        return texts;
    }

    // Gives -1 when the name is not listed. The row holds only until the next sort, delete or
    // listing, so look it up right before using it.
    int RowOf(const QString& name) { return int(Column(DataFileListModel::ColFile).indexOf(name)); }

    void SelectRow(int row) { grid()->selectRow(row); }

    // Goes straight to the panel, without mouse or keys, for tests that are about what opening
    // does and not about how it is triggered.
    void Open(const QString& name) { window->DataList().OpenRow(RowOf(name)); }

    // The plain click has to come first: a Qt item view reports a double click only on the index
    // that was pressed before, and otherwise treats the event as a simple press. The events go to
    // the viewport because visualRect gives viewport coordinates.
    void DoubleClick(int row)
    {
        const QModelIndex index = grid()->model()->index(row, 0);
        const QPoint at = grid()->visualRect(index).center();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    }

    // sectionViewportPosition already takes horizontal scrolling into account. The few pixels
    // added move the click off the section's border, where a header may start a resize instead of
    // a sort.
    void ClickHeading(int column)
    {
        QHeaderView* header = grid()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    // Reads the text colour from the folder box's palette, which is where the list shows the state
    // of the folder.
    QColor FolderColour() { return pathBox()->palette().color(QPalette::Text); }
    bool TabEnabled(int tab) { return window->Tabs().isTabEnabled(tab); }

    QTemporaryDir folder;
    std::vector<QUrl> opened;
    DesktopLinks::Opener previousOpener;
    const DateValue march = Date(2008, 3, 15, 12, 0, 0);
};

// ---- listing ----

TEST_F(DataList, ListsTheDataFilesOfAFolderWithTheirFacts)
{
    // Ends 29 steps of 2 seconds after 12:00:00, at 12:00:58.
    Write("b_load.csv", 30, march);
    // The recovery facts are what turns the type column from "Load" to "Recovery". Five records
    // from 03:04:06 end at 03:04:14.
    Write("a_recover.csv", 5, Date(2009, 1, 2, 3, 4, 6), RecoveryFacts());
    // Checks two things at once: the extension matches in capitals, and names sort without regard
    // to case. By character code "UPPER.CSV" would come before "a_recover.csv", but it is expected
    // last.
    Write("UPPER.CSV", 2, march);
    // Header lines longer than the first few hundred bytes: a long name of another program.
    Write("longname.csv", 3, march, FactsNamed(QString(900, u'L')));
    // A header past any sane size is no data file of this program.
    Write("hugename.csv", 3, march, FactsNamed(QString(70000, u'L')));
    WriteBytes(Path("notdata.csv"), "Date,Time,Pi\r\n1/1/2008,0:00:00,1\r\n");
    WriteBytes(Path("empty.csv"), "");
    // Begins with the right first line but breaks off inside the header, so recognising the first
    // line alone is not enough to list a file.
    WriteBytes(Path("damaged.csv"), "Tovak,PQ71 Data\r\nVersion,1\r\nLogger Name,x\r\n");
    Write("version2.csv", 3, march);
    // Takes a file that would be listed and changes nothing but its version, so the version must
    // be the reason it is left out.
    QByteArray v2 = ReadBytes(Path("version2.csv"));
    v2.replace("Version,1", "Version,2");
    WriteBytes(Path("version2.csv"), v2);
    // Valid contents under another extension: the name has to match as well as the contents.
    Write("data.txt", 3, march);
    // A folder whose name ends in .csv must not be taken for a file.
    QDir(folder.path()).mkdir(QStringLiteral("folder.csv"));

    ShowList(FolderText());

    EXPECT_EQ(Column(DataFileListModel::ColFile),
              (QStringList{"a_recover.csv", "b_load.csv", "longname.csv", "UPPER.CSV"}));
    EXPECT_EQ(Column(DataFileListModel::ColBegin),
              (QStringList{"02/01/2009  03:04:06", "15/03/2008  12:00:00", "15/03/2008  12:00:00",
                           "15/03/2008  12:00:00"}));
    EXPECT_EQ(Column(DataFileListModel::ColEnd),
              (QStringList{"02/01/2009  03:04:14", "15/03/2008  12:00:58", "15/03/2008  12:00:04",
                           "15/03/2008  12:00:02"}));
    EXPECT_EQ(Column(DataFileListModel::ColType), (QStringList{"Recovery", "Load", "Load", "Load"}));
    EXPECT_EQ(Column(DataFileListModel::ColRecords), (QStringList{"5", "30", "3", "2"}));
    EXPECT_EQ(FolderColour(), QColor(Qt::black));
    EXPECT_EQ(mdlMain::DataFolder, FolderText());
    // Files that do not qualify are passed over without a message.
    EXPECT_TRUE(boxes.Boxes().empty());
    // The first row is selected after listing. value(0) gives an invalid index with row -1 when
    // nothing is selected, so the check then fails instead of reading past the end.
    EXPECT_EQ(grid()->selectionModel()->selectedRows().value(0).row(), 0);
}

// Begin and end time each appear twice: once as text to read, and once in a hidden column that
// holds the value to sort by. This is why the last two headings repeat the second and third.
TEST_F(DataList, ColumnsHeadingsAndHiddenSortColumns)
{
    const QStringList headings{"File Name", "Begin Time", "End Time", "Data Type", "Record", "Begin Time", "End Time"};
    const int widths[] = {176, 118, 118, 62, 48};
    for (int c = 0; c < DataFileListModel::Columns; ++c) {
        EXPECT_EQ(grid()->model()->headerData(c, Qt::Horizontal).toString(), headings[c]) << c;
        EXPECT_EQ(grid()->isColumnHidden(c), c >= DataFileListModel::ColBeginValue) << c;
        // The widths array covers the five visible columns, so the loop must not index it for the
        // hidden ones.
        if (c < 5) {
            // At least as wide as given, and as the texts in the font the system has.
            EXPECT_GE(grid()->columnWidth(c), widths[c]) << c;
            const QFontMetrics metrics(grid()->font());
            EXPECT_GE(grid()->columnWidth(c), metrics.horizontalAdvance(DataFileListModel::WidestText(c))) << c;
        }
    }
    EXPECT_EQ(grid()->verticalHeader()->defaultSectionSize(), 18);
    EXPECT_FALSE(grid()->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(grid()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(grid()->alternatingRowColors());
    EXPECT_EQ(grid()->palette().color(QPalette::AlternateBase), QColor(240, 240, 240));
}

// The three differ in how the list reports them: an empty folder turns the path red without a box,
// a folder with other files keeps it black, and a missing folder turns it red and brings up a box.
enum class Folder { Empty, HoldingOtherFiles, Missing };

struct EmptyListCase {
    const char* name;
    Folder folder;
    bool box;  // "Show Data Error"
    QColor colour;
};

// WithParamInterface adds the parameter to a fixture that already derives from a test class;
// TestWithParam would bring in a second test base.
class EmptyLists : public DataList, public ::testing::WithParamInterface<EmptyListCase> {};

// A folder without data files, or one that cannot be read, leaves exactly one empty row
// (never the rows of the folder listed before) on which the row commands do nothing.
TEST_P(EmptyLists, LeaveOneEmptyRowThatNothingActsOn)
{
    // A filled folder is listed first, so that rows wrongly kept from it would be noticed after
    // the second listing.
    Write("shown.csv", 10, march);
    ShowList(FolderText());
    ASSERT_EQ(Column(DataFileListModel::ColFile), QStringList{"shown.csv"});

    QTemporaryDir other;
    QString path = other.path() + u'/';
    if (GetParam().folder == Folder::HoldingOtherFiles) WriteBytes(other.filePath("notes.txt"), "x");
    if (GetParam().folder == Folder::Missing) path = other.path() + QStringLiteral("/gone/");
    boxes.Clear();
    ShowList(path);

    EXPECT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(Column(DataFileListModel::ColFile), QStringList{""});
    EXPECT_TRUE(files().IsEmpty());
    EXPECT_EQ(FolderColour(), GetParam().colour);
    // The path asked for is remembered even when the folder does not exist.
    EXPECT_EQ(mdlMain::DataFolder, path);
    ASSERT_EQ(boxes.Boxes().size(), GetParam().box ? 1u : 0u);
    if (GetParam().box) {
        EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Show Data Error");
        EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Critical);
        EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("Path not found"));
    }

    // Tries the blank row by double click, Return, Delete and the delete button. None may ask a
    // question, leave the tab or open a file.
    boxes.Clear();
    grid()->setFocus();
    DoubleClick(0);
    QTest::keyClick(grid(), Qt::Key_Return);
    QTest::keyClick(grid(), Qt::Key_Delete);
    button("cmdDLDelete")->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(window->CurrentTab(), FrmMain::TabDataList);
    // Accepts both no file object at all and one that is closed.
    EXPECT_FALSE(window->FileData() && window->FileData()->IsOpen());
}

// The last argument turns the case name into the test name, so the names may hold only letters and
// digits and must differ from one another.
INSTANTIATE_TEST_SUITE_P(Folders, EmptyLists,
                         ::testing::Values(EmptyListCase{"Empty", Folder::Empty, false, QColor(255, 0, 0)},
                                           EmptyListCase{"OtherFiles", Folder::HoldingOtherFiles, false, Qt::black},
                                           EmptyListCase{"Missing", Folder::Missing, true, QColor(255, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- sorting ----

struct SortCase {
    const char* name;
    std::vector<int> clicks;  // headings clicked, in order
    QStringList order;        // the file names afterwards
};

// The clicks hold column numbers: 0 name, 1 begin, 2 end, 3 type, 4 records.
class Sorting : public DataList, public ::testing::WithParamInterface<SortCase> {};

TEST_P(Sorting, ByHeading)
{
    // Names, times and counts in three different orders; 9 < 10 < 100 only as numbers.
    Write("b.csv", 100, Date(2008, 1, 1, 0, 0, 0));
    // The dates are chosen so that sorting by text would fail. As texts, 01/01/2008, 01/02/2009
    // and 01/06/2007 give b, a, c; by time the order is c, b, a. The counts as texts would give
    // 10, 100, 9.
    Write("c.csv", 9, Date(2007, 6, 1, 0, 0, 0));
    Write("a.csv", 10, Date(2009, 2, 1, 0, 0, 0), RecoveryFacts());
    ShowList(FolderText());
    for (int column : GetParam().clicks) ClickHeading(column);
    EXPECT_EQ(Column(DataFileListModel::ColFile), GetParam().order);
}

// A click on another heading sorts ascending and a further click on the same one turns the order
// round, so {1, 0, 0} ends with names descending. In the type case b and c are both "Load" and
// stay in name order.
INSTANTIATE_TEST_SUITE_P(
    Headings, Sorting,
    ::testing::Values(SortCase{"ListedByName", {}, {"a.csv", "b.csv", "c.csv"}},
                      SortCase{"BeginOldestFirst", {1}, {"c.csv", "b.csv", "a.csv"}},
                      SortCase{"BeginAgainNewestFirst", {1, 1}, {"a.csv", "b.csv", "c.csv"}},
                      SortCase{"BeginThreeTimesOldestFirst", {1, 1, 1}, {"c.csv", "b.csv", "a.csv"}},
                      SortCase{"EndOldestFirst", {2}, {"c.csv", "b.csv", "a.csv"}},
                      SortCase{"RecordsAsNumbers", {4}, {"c.csv", "a.csv", "b.csv"}},
                      SortCase{"RecordsDescending", {4, 4}, {"b.csv", "a.csv", "c.csv"}},
                      SortCase{"NameDescendingFirstTimeAfterOtherColumn", {1, 0, 0}, {"c.csv", "b.csv", "a.csv"}},
                      SortCase{"TypeLoadBeforeRecovery", {3}, {"b.csv", "c.csv", "a.csv"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sorting by begin time moves a.csv from row 0 to row 1. A selection that stayed on the row number
// would end up on b.csv.
TEST_F(DataList, SortingKeepsTheSelectedFileSelected)
{
    Write("b.csv", 100, Date(2008, 1, 1));
    Write("a.csv", 10, Date(2009, 2, 1));
    ShowList(FolderText());
    SelectRow(RowOf("a.csv"));
    ClickHeading(1);
    const QModelIndexList rows = grid()->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(files().FileName(rows[0].row()), "a.csv");
}

// ---- opening ----

TEST_F(DataList, DoubleClickOpensTheFileIntoTheRecordArrays)
{
    Write("other.csv", 4, march);
    // The start is close to midnight so that the date changes inside the file. Record 11 lies 20
    // seconds on, at 00:00:00 of the 16th, and record 25 lies 48 seconds on, at 00:00:28.
    Write("shown.csv", 25, Date(2008, 3, 15, 23, 59, 40));
    ShowList(FolderText());
    DoubleClick(RowOf("shown.csv"));

    const RecordArrays& r = window->Records();
    ASSERT_EQ(r.lRecords, 25);
    // Record k sits at index k, so the arrays are one longer than the record count.
    ASSERT_EQ(r.dTime.size(), 26u);
    EXPECT_EQ(r.stTimeText[1], "15/03/2008  23:59:40");
    EXPECT_EQ(r.stTimeText[11], "16/03/2008  00:00:00");
    EXPECT_DOUBLE_EQ(r.dTime[25], Date(2008, 3, 16, 0, 0, 28));
    for (int k = 1; k <= 25; ++k) EXPECT_FLOAT_EQ(r.sValue[0][size_t(k)], QuarterValue(k - 1)) << k;
    ASSERT_EQ(r.lMaxRows.size(), 1u);
    // Sized for every record; the table fills them for the range it shows.
    EXPECT_EQ(r.lMaxRows[0].size(), 26u);
    EXPECT_EQ(r.lMinRows[0].size(), 26u);

    ASSERT_TRUE(window->FileData());
    EXPECT_TRUE(window->FileData()->IsOpen());
    EXPECT_EQ(window->FileData()->FileName, Path("shown.csv"));
    // The label shortens the path to its last folder and the file name.
    EXPECT_EQ(mdlMain::DataFileLabel, QStringLiteral("/.../") + QDir(folder.path()).dirName() + "/shown.csv");
    EXPECT_EQ(window->windowTitle(), "Tovak PQ71 Datalogger | Data = " + mdlMain::DataFileLabel);
    EXPECT_EQ(window->CurrentTab(), FrmMain::TabDataTable);
    EXPECT_TRUE(TabEnabled(FrmMain::TabDataTable));
    EXPECT_TRUE(TabEnabled(FrmMain::TabDataGraph));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(window->TabArea().isEnabled());
    EXPECT_TRUE(Control("fmeDL")->isEnabled());
}

TEST_F(DataList, EnterOpensTheSelectedRowAndTheFileOnShowIsNotReadAgain)
{
    Write("a.csv", 3, march);
    Write("b.csv", 6, march);
    ShowList(FolderText());
    SelectRow(RowOf("b.csv"));
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    ASSERT_EQ(window->Records().lRecords, 6);

    // Opening it again only switches to the table: the arrays are not read anew.
    window->Records().lRecords = -1;
    window->SelectTab(FrmMain::TabDataList);
    DoubleClick(RowOf("b.csv"));
    // The -1 is a marker put into the arrays by hand; reading the file again would have replaced
    // it with 6.
    EXPECT_EQ(window->Records().lRecords, -1);
    EXPECT_EQ(window->CurrentTab(), FrmMain::TabDataTable);
}

// The damage is done after listing, so the row is still there and it is the opening that has to
// notice.
struct FailedOpenCase {
    const char* name;
    std::function<void(const QString& path)> damage;  // done to the file after listing
    const char* text;  // the start of the box's text
};

class FailedOpens : public DataList, public ::testing::WithParamInterface<FailedOpenCase> {};

// A file that fails to open leaves no file on show: not the failed one, and not the one
// shown before it either.
TEST_P(FailedOpens, LeaveNoFileOnShow)
{
    // Opened first so that there are arrays, a label and enabled tabs to clear when the second
    // file fails.
    Write("good.csv", 8, march);
    Write("bad.csv", 8, march);
    ShowList(FolderText());
    Open("good.csv");
    ASSERT_EQ(window->Records().lRecords, 8);
    // Opening good.csv moved to the table tab. Going back lets the later check prove that a failed
    // open stays on the list.
    window->SelectTab(FrmMain::TabDataList);

    GetParam().damage(Path("bad.csv"));
    Open("bad.csv");

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71");
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Critical);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(QString::fromLatin1(GetParam().text)))
        << boxes.Boxes()[0].text.toStdString();
    EXPECT_EQ(window->CurrentTab(), FrmMain::TabDataList);
    EXPECT_FALSE(TabEnabled(FrmMain::TabDataTable));
    EXPECT_FALSE(TabEnabled(FrmMain::TabDataGraph));
    // The failure empties the arrays too, so nothing of good.csv's eight records can still be
    // shown.
    EXPECT_EQ(window->Records().lRecords, 0);
    EXPECT_TRUE(window->Records().dTime.empty());
    EXPECT_TRUE(mdlMain::DataFileLabel.isEmpty());
    EXPECT_EQ(window->windowTitle(), "Tovak PQ71 Datalogger");
    // The file object remains after the failure, but closed and without a name.
    ASSERT_TRUE(window->FileData());
    EXPECT_FALSE(window->FileData()->IsOpen());
    EXPECT_TRUE(window->FileData()->FileName.isEmpty());
    EXPECT_TRUE(window->TabArea().isEnabled());
    EXPECT_TRUE(Control("fmeDL")->isEnabled());

    // The good file opens again afterwards.
    boxes.Clear();
    // Also proves that good.csv no longer counts as the file on show: otherwise opening it would
    // just switch tabs and the record count would stay 0.
    Open("good.csv");
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(window->Records().lRecords, 8);
}

// Applies a change to the whole contents of a file in memory and writes the result back under the
// same name.
void Rewrite(const QString& path, const std::function<void(QByteArray&)>& change)
{
    QByteArray bytes = ReadBytes(path);
    change(bytes);
    WriteBytes(path, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpens,
    ::testing::Values(
        FailedOpenCase{"FewerRecordsThanItsCount",
                       [](const QString& p) { Rewrite(p, [](QByteArray& b) { b.chop(b.size() - b.lastIndexOf("\r\n")); }); },
                       "Damaged data file"},
        FailedOpenCase{"ARecordWithoutItsValue",
                       [](const QString& p) { Rewrite(p, [](QByteArray& b) { b.truncate(b.lastIndexOf(',')); }); },
                       "Damaged data file"},
        FailedOpenCase{"NoRecords",
                       [](const QString& p) {
                           // The text to replace must match the 8 records the test writes.
                           // QByteArray::replace does nothing when it finds no match, so a
                           // different count there would leave the file undamaged.
                           Rewrite(p, [](QByteArray& b) { b.replace("Record Count,8,", "Record Count,0,"); });
                       },
                       "Damaged data file : it holds no record"},
        FailedOpenCase{"BeginAfterEnd",
                       [](const QString& p) {
                           // Moves the begin to 12:00:00 on the 16th while the end stays at
                           // 12:00:14 on the 15th. The header writes the month without a leading
                           // zero, unlike the grid.
                           Rewrite(p, [](QByteArray& b) { b.replace("Begin Time,15/3/2008", "Begin Time,16/3/2008"); });
                       },
                       "Damaged data file : its begin time is after its end time"},
        FailedOpenCase{"RemovedAfterListing", [](const QString& p) { QFile::remove(p); }, "File not found"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- deleting ----

TEST_F(DataList, DeletingTheFileOnShowClosesItAndClearsTheCaption)
{
    // A second file, so that the check on the list shows that one row went and the other stayed.
    Write("a.csv", 3, march);
    Write("shown.csv", 5, march);
    ShowList(FolderText());
    Open("shown.csv");
    window->SelectTab(FrmMain::TabDataList);
    SelectRow(RowOf("shown.csv"));

    // The answer must be queued before the click, because the question is asked and answered while
    // click() runs.
    boxes.Queue(MessageBox::Answer::Ok);
    button("cmdDLDelete")->click();

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const MessageBox::Request& q = boxes.Boxes()[0];
    EXPECT_EQ(q.text, "Are you sure to delete this data file :\r\n\r\n'" + Path("shown.csv") + "' ?");
    EXPECT_EQ(q.caption, "Tovak PQ71, Delete Data File");
    EXPECT_EQ(q.buttons, MessageBox::Buttons::OkCancel);
    // The second button, Cancel, is the default, so a hasty Enter deletes nothing.
    EXPECT_EQ(q.defaultButton, 2);
    EXPECT_EQ(q.icon, MessageBox::Icon::Exclamation);
    EXPECT_FALSE(QFile::exists(Path("shown.csv")));
    EXPECT_EQ(Column(DataFileListModel::ColFile), QStringList{"a.csv"});
    EXPECT_FALSE(TabEnabled(FrmMain::TabDataTable));
    EXPECT_FALSE(TabEnabled(FrmMain::TabDataGraph));
    EXPECT_TRUE(mdlMain::DataFileLabel.isEmpty());
    EXPECT_EQ(window->windowTitle(), "Tovak PQ71 Datalogger");
}

TEST_F(DataList, DeleteAnsweredCancelKeepsTheFileAndTheDeleteKeyAsksToo)
{
    Write("a.csv", 3, march);
    ShowList(FolderText());
    // No row is selected by hand: listing has already selected the first one, and the Delete key
    // acts on it.
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Delete);  // answered with the default: Cancel
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(QFile::exists(Path("a.csv")));
    EXPECT_EQ(Column(DataFileListModel::ColFile), QStringList{"a.csv"});

    boxes.Queue(MessageBox::Answer::Ok);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(Path("a.csv")));
    EXPECT_TRUE(files().IsEmpty());
}

// A user who owns the folder deletes the read-only data file in it; a user who may not
// write the folder gets the failure in a box and the list stays as it was.
TEST_F(DataList, AnUnprivilegedUserDeletesAReadOnlyFileOnlyWhereTheFolderLetsHim)
{
    const QString own = folder.filePath("own");
    ASSERT_TRUE(QDir().mkpath(own));
    // QTemporaryDir creates its folder for the owner alone. Without the wider rights another user
    // could not reach the "own" folder inside it.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    // Giving a folder to another user takes root. Without root the folder already belongs to the
    // user running the test.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), Nobody, 0), 0);
    }
    {
        // The guard stands in its own block so that it ends before theirs.csv is written below.
        const UnprivilegedUser nobody;
        WriteDataFile(own + "/mine.csv", Records(4, march));
    }
    Write("theirs.csv", 4, march);
    // Makes sure the file really is read-only. Deleting it can still succeed, because POSIX asks
    // for write permission on the folder, not on the file.
    ASSERT_FALSE(HasWriteBits(own + "/mine.csv"));

    {
        const UnprivilegedUser nobody;
        ShowList(own + u'/');
        boxes.Queue(MessageBox::Answer::Ok);
        button("cmdDLDelete")->click();
        EXPECT_FALSE(QFile::exists(own + "/mine.csv"));
        EXPECT_TRUE(files().IsEmpty());

        ShowList(FolderText());
        // Drops the question from the first delete, so that the two boxes counted below are this
        // delete's question and then its failure.
        boxes.Clear();
        SelectRow(RowOf("theirs.csv"));
        boxes.Queue(MessageBox::Answer::Ok);
        button("cmdDLDelete")->click();
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[1].caption, "Tovak PQ71");
        EXPECT_EQ(boxes.Boxes()[1].icon, MessageBox::Icon::Critical);
    }
    EXPECT_TRUE(QFile::exists(Path("theirs.csv")));
    EXPECT_EQ(Column(DataFileListModel::ColFile), (QStringList{"theirs.csv"}));
}

// ---- keys and the folder buttons ----

TEST_F(DataList, F5ListsTheFolderAgainFromTheListAndFromTheFolderBox)
{
    ShowList(FolderText());
    ASSERT_TRUE(files().IsEmpty());
    // Written after the listing, so it can appear only if F5 reads the folder again.
    Write("new.csv", 3, march);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_F5);
    EXPECT_EQ(Column(DataFileListModel::ColFile), QStringList{"new.csv"});

    Write("newer.csv", 3, march);
    pathBox()->setFocus();
    QTest::keyClick(pathBox(), Qt::Key_F5);
    EXPECT_EQ(Column(DataFileListModel::ColFile), (QStringList{"new.csv", "newer.csv"}));
    // The box is read-only to typing.
    QTest::keyClicks(pathBox(), "xyz");
    EXPECT_EQ(pathBox()->text(), FolderText());
}

TEST_F(DataList, TheFolderChooserListsTheChosenFolderAndACancelListsTheBoxAgain)
{
    QTemporaryDir chosen;
    WriteDataFile(chosen.filePath("c.csv"), Records(3, march));
    std::vector<mdlForm::FolderRequest> asked;
    // An empty optional stands for a cancelled chooser, which reports an empty path.
    std::optional<QString> answer = chosen.path();
    mdlForm::InstallFolderChooser([&](const mdlForm::FolderRequest& r) {
        asked.push_back(r);
        return answer.value_or(QString());
    });
    ShowList(FolderText());

    button("cmdDLPath")->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].startFolder, FolderText());
    EXPECT_EQ(asked[0].title, "Please select folder that contain 'PQ71' data file (*.csv) .");
    // The chooser returned the folder without a trailing slash; the box and DataFolder get it with
    // one.
    EXPECT_EQ(pathBox()->text(), chosen.path() + u'/');
    EXPECT_EQ(mdlMain::DataFolder, chosen.path() + u'/');
    EXPECT_EQ(Column(DataFileListModel::ColFile), QStringList{"c.csv"});

    // Enter in the folder box opens the chooser; a cancel keeps the folder.
    answer.reset();
    // The new file shows that a cancel lists the folder again: without a new listing d.csv would
    // be absent.
    WriteDataFile(chosen.filePath("d.csv"), Records(3, march));
    pathBox()->setFocus();
    QTest::keyClick(pathBox(), Qt::Key_Return);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(pathBox()->text(), chosen.path() + u'/');
    EXPECT_EQ(Column(DataFileListModel::ColFile), (QStringList{"c.csv", "d.csv"}));
}

TEST_F(DataList, TheFolderButtonOpensAnExistingFolderOnly)
{
    ShowList(FolderText());
    button("cmdDLExp")->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(FolderText()));
    // Neither a missing folder nor an empty box may reach the opener, so the count stays at the
    // one link from before.
    pathBox()->setText(folder.filePath("missing/"));
    button("cmdDLExp")->click();
    pathBox()->clear();
    button("cmdDLExp")->click();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(window->TabArea().isEnabled());
}

// ---- locales ----

class LocaleGuard {
public:
    // The current default is copied before the body replaces it, since members are initialised
    // first.
    explicit LocaleGuard(const char* name) : previous_(QLocale()) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    // Runs even when a failed ASSERT leaves the test early, so a foreign locale does not leak into
    // later tests.
    ~LocaleGuard() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

// Values and times read the same whatever the user's separators and digits; the time
// texts are the program's fixed date-time texts.
TEST_F(DataList, OpeningReadsTheSameUnderEveryLocale)
{
    // Values with a fraction, 12.5, 13.5 and 14.5, because a decimal point read by the user's
    // locale would go wrong where that locale uses a comma.
    WriteDataFile(Path("v.csv"), MakeDownload(3, march, 2, [](qsizetype i) { return 12.5f + float(i); }));
    for (const char* locale : {"en_US", "de_DE", "ar_EG", "fa_IR"}) {
        const LocaleGuard guard(locale);
        // Forgets the file on show. Otherwise the second round would just switch to the table, and
        // the checks would look at the arrays read under the previous locale.
        window->FileData().reset();
        window->SelectTab(FrmMain::TabDataList);
        ShowList(FolderText());
        DateValue first = march;
        DateValue third = Date(2008, 3, 15, 12, 0, 4);
        EXPECT_EQ(Column(DataFileListModel::ColBegin), QStringList{mdlMain::FormatDateTimeText(first, 2)}) << locale;
        Open("v.csv");
        const RecordArrays& r = window->Records();
        ASSERT_EQ(r.lRecords, 3) << locale;
        EXPECT_FLOAT_EQ(r.sValue[0][1], 12.5f) << locale;
        EXPECT_FLOAT_EQ(r.sValue[0][3], 14.5f) << locale;
        EXPECT_DOUBLE_EQ(r.dTime[2], Date(2008, 3, 15, 12, 0, 2)) << locale;
        EXPECT_EQ(r.stTimeText[3], mdlMain::FormatDateTimeText(third, 2)) << locale;
    }
}

// ---- a look ----

TEST_F(DataList, RenderTheFilledList)
{
    Write("2008-03-15 site A.csv", 30, march);
    Write("recovered.csv", 130, Date(2009, 1, 2, 3, 4, 6), RecoveryFacts());
    Write("site B.csv", 7, Date(2010, 10, 10, 10, 10, 10));
    // No file is open here, so the data tabs are enabled by hand to appear enabled in the picture.
    window->EnableDataTabs(true);
    ShowList(FolderText());
    // Lets pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    // Checks that the picture could be saved, not what it shows; that is left to whoever looks at
    // it.
    EXPECT_TRUE(window->grab().save(QStringLiteral(PQ71_RENDER_DIR "/datalist-filled.png")));
    // A second picture for the missing folder, with the single blank row in place of the files.
    ShowList(folder.filePath("gone/"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QStringLiteral(PQ71_RENDER_DIR "/datalist-missing.png")));
}

}  // namespace
