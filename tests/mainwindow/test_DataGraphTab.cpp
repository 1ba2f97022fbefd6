/*
 * Drives the main window's data graph tab through its named widgets and checks the outcome in
 * three places: what is drawn, what the labels and boxes say, and what stands in the file on disk.
 * Each test first writes a data file and opens it in the window through Show; the file data, the
 * record arrays and the graph are then shared state that clicks and keys act on. The settings
 * dialog and the full-screen window block their caller while open, so what is to happen inside
 * them is arranged beforehand, by a ModalScript or a polling timer. Whether a save took place is
 * judged by the file's bytes and its inode number.
 */
#include "ColorPalette.h"
#include "FileBytes.h"
#include "DataGraphPanel.h"
#include "GraphFileSupport.h"
#include "GraphSurface.h"
#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "UnprivilegedUser.h"
#include "ktGraph.h"
#include "ktGraphSet.h"
#include "pq71FullScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <sys/stat.h>

namespace {


// In the settings dialog: plot colour 4 ("Dark Red") and 80 records shown, then OK.
void ChooseDarkRedAnd80(QWidget* dialog)
{
    dialog->findChild<QComboBox*>("cmbPAColor")->setCurrentIndex(4);
    dialog->findChild<QLineEdit*>("txtXShow")->setText("80");
    ModalScript::Later(dialog, "cmdOK");
}

// A file of 100 records shown after ChooseDarkRedAnd80: the plot colour, the records
// shown and the time axis's major step, which the dialog keeps within the records shown.
QByteArray DarkRedAnd80(QByteArray before)
{
    // QByteArray::replace changes nothing when its text is not found, so these checks make sure
    // that the replacements below have something to act on. Without them a changed header layout
    // would show up as a puzzling difference later.
    EXPECT_TRUE(before.contains("Logger Name,Tank 3,,,Plot Color,15\r\nChannel,1,,,Record in Graph,100\r\n"));
    EXPECT_TRUE(before.contains(",,,Time,1,99,4,,\r\n"));
    // The argument is a copy, so the caller keeps its bytes from before the change. The major step
    // goes from 99 to 80 although no test types it: 99 would exceed the 80 records shown.
    return before.replace("Plot Color,15\r\n", "Plot Color,4\r\n")
        .replace("Record in Graph,100\r\n", "Record in Graph,80\r\n")
        .replace(",,,Time,1,99,4,,\r\n", ",,,Time,1,80,4,,\r\n");
}

// Identifies the file that the path names at this moment. A save that puts a new file in place of
// the old one changes the number, even when the contents are equal, which a comparison of bytes
// would miss. If stat fails, the zeroed struct makes the result 0.
ino_t Inode(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

}  // namespace

// Show has to come first in a test: it sets path and gives the window the file and records that
// the other helpers and the checks rely on.
class DataGraphTab : public MainWindowTest {
protected:
    // Writes a file of `count` records, opens it as the data file list does and shows it.
    void Show(long count, const std::function<void(ktFileData&)>& settings = {},
              const std::function<float(long)>& value = GraphFile::Pressure)
    {
        // The value function receives the record's number, counted from 1, so a test can give one
        // record a value that stands out.
        path = GraphFile::Write(dataFolder.filePath(QStringLiteral("tank.csv")), count, value);
        if (settings) {
            // The settings travel through the file: a separate ktFileData applies them, saves and
            // closes before the window opens the same path. The window therefore starts with what
            // it read from disk. With an empty function this step is left out and the file stays
            // as written.
            ktFileData f;
            f.OpenFile(path);
            settings(f);
            f.SaveConfig();
            f.CloseFile();
        }
        // The file and its records are put in place before the graph loads, since LoadGraphData
        // takes no arguments and works from what the window holds.
        window->FileData() = GraphFile::Open(path, window->Records());
        window->EnableDataTabs(true);
        window->SelectTab(FrmMain::TabDataGraph);
        window->DataGraph().LoadGraphData();
        // Pending layout and paint events are handled here, so that checks on positions and
        // visibility see the settled tab.
        QCoreApplication::processEvents();
    }

    ktGraph& Graph() { return *window->Graph(); }
    // Boxes 0 and 1 hold the first and last record drawn, 2 and 3 the top and bottom of the left
    // value axis. The temporary byte array lives until the full expression ends, so the pointer
    // stays valid during the lookup.
    QLineEdit* Box(int i) { return Control<QLineEdit>(QStringLiteral("txtGPSet_%1").arg(i).toLatin1().constData()); }
    QString Text(const char* label) { return Control<QLabel>(label)->text(); }
    void SetBoxes(const QStringList& texts)
    {
        // Fills from box 0 on; a list shorter than the row of boxes leaves the remaining ones as
        // they are.
        for (int i = 0; i < texts.size(); ++i) Box(i)->setText(texts[i]);
    }
    void Save(const QString& file)
    {
        // Events are handled first so that the picture shows the state after the last click. The
        // folder is created as needed because saving an image does not create one.
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
        EXPECT_TRUE(window->grab().save(QStringLiteral(PQ71_RENDER_DIR "/") + file));
    }

    // The file on show. A test that opens another file by itself has to assign it here too, if it
    // goes on to use Inode or ReadBytes.
    QString path;
};

TEST_F(DataGraphTab, ANewFileShowsItsRecordsWithItsSettings)
{
    Show(2000);
    EXPECT_EQ(Text("labGPLength"), " Graph Length = 1 ~ 2000 / 2000 ");
    EXPECT_EQ(Control<QLineEdit>("txtGPLine_0")->text(), "Pi (bar)");
    EXPECT_EQ(Control<QLineEdit>("txtGPLine_1")->text(), "Line 2");
    // The pointer has not yet moved over the plot, so the readout labels still hold their captions
    // instead of a record's value and date.
    EXPECT_EQ(Text("labGPValue_0"), "Value 1");
    EXPECT_EQ(Text("labGPDate"), "Date");
    EXPECT_EQ(Box(0)->text(), "1");
    EXPECT_EQ(Box(1)->text(), "2000");
    EXPECT_EQ(Box(2)->text(), "10");
    EXPECT_EQ(Box(3)->text(), "0");
    EXPECT_TRUE(Graph().IsDrawn());
    EXPECT_EQ(Graph().Records(), &window->Records());  // the window's one copy
    // White plot, black pointer line and grid.
    EXPECT_EQ(Control("picGPFix")->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(Control("lnPointer")->palette().color(QPalette::Window), QColor(0, 0, 0));
    Save(QStringLiteral("main-4-datagraph-file.png"));
}

TEST_F(DataGraphTab, RendersBothAxesAndADarkPlot)
{
    Show(600, [](ktFileData& f) {
        f.PlotColor = 1;
        f.setLineAxis(0, 2);
        f.setLineColor(0, 14);
        f.setAxisGrid(ktFileData::AxisRight, 1);
        f.RecordShow = 240;
    });
    EXPECT_EQ(Text("labGPLength"), " Graph Length = 1 ~ 240 / 600 ");
    EXPECT_EQ(Control("lnPointer")->palette().color(QPalette::Window), QColor(255, 255, 255));
    // A line on the right axis: the square at the legend's right end, the value near its left.
    const QWidget* legend = Control("txtGPLine_0");
    EXPECT_EQ(Control("shpGPLine_0")->x(), legend->x() + legend->width() - 18);
    EXPECT_EQ(Control("labGPValue_0")->x(), legend->x() + 5);
    EXPECT_EQ(Control("shpGPLine_0")->palette().color(QPalette::Window), QColor(255, 255, 0));
    Save(QStringLiteral("main-4-datagraph-right.png"));
}

// A plot colour index and the pointer line colour that must go with it.
struct PointerCase {
    qint16 plotColor;
    QColor pointer;
};

class PointerColour : public DataGraphTab, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerColour, IsWhiteOnDarkPlotsAndBlackOnLightOnes)
{
    // GetParam is a static member function, so the lambda can call it without capturing the test.
    Show(10, [](ktFileData& f) { f.PlotColor = GetParam().plotColor; });
    EXPECT_EQ(Control("lnPointer")->palette().color(QPalette::Window), GetParam().pointer);
    EXPECT_EQ(Control("picGPMove1")->palette().color(QPalette::Window), ColorPalette::Color(GetParam().plotColor));
}

// The change of pointer colour lies between plot colours 8 and 9; both neighbours are tested,
// along with the end values 0 and 15. A shift of the limit by one fails one of the middle cases.
INSTANTIATE_TEST_SUITE_P(Plots, PointerColour,
                         ::testing::Values(PointerCase{0, Qt::white}, PointerCase{8, Qt::white},
                                           PointerCase{9, Qt::black}, PointerCase{15, Qt::black}));

TEST_F(DataGraphTab, ReplotStoresTheViewAndSavesOnlyAChange)
{
    Show(500);
    Control<QPushButton>("cmdQuickSet")->click();
    EXPECT_TRUE(Control("fmeGPSet")->isVisible());
    // The file has 500 records, so the typed end of 900 is cut to 500. The view 100 to 500 counts
    // both ends: 500 - 100 + 1 = 401 records, the number expected in RecordShow.
    SetBoxes({"100", "900", "8", "2", "100", "0"});
    const ino_t before = Inode(path);
    Control<QPushButton>("cmdGPReplot")->click();
    EXPECT_FALSE(Control("fmeGPSet")->isVisible());
    EXPECT_EQ(Graph().PlotFrom(), 100);
    EXPECT_EQ(Graph().PlotTo(), 500);
    EXPECT_EQ(Box(1)->text(), "500");  // the range as drawn
    EXPECT_EQ(window->FileData()->RecordShow, 401);
    EXPECT_EQ(window->FileData()->AxisTop(1), 8);
    EXPECT_NE(Inode(path), before);  // the header was saved
    {
        // Reads the file again into arrays of its own, so that the window's records stay untouched
        // and the values checked come from disk, not from the window's memory.
        RecordArrays reread;
        const auto saved = GraphFile::Open(path, reread);
        EXPECT_EQ(saved->RecordShow, 401);
        EXPECT_EQ(saved->AxisBottom(1), 2);
        saved->CloseFile();
    }
    // The same range again: nothing to save.
    const ino_t saved = Inode(path);
    // The boxes already hold 100 and 500 as drawn, so this Replot passes the stored values back
    // unchanged and the inode must stay the same.
    Control<QPushButton>("cmdQuickSet")->click();
    Control<QPushButton>("cmdGPReplot")->click();
    EXPECT_EQ(Inode(path), saved);
    // A range of one record and an axis whose top is not above its bottom change nothing.
    Control<QPushButton>("cmdQuickSet")->click();
    // Both refusals are tried at once: 50 to 50 is a single record, and a top of 3 equals its
    // bottom. The earlier view from 100 and the axis top of 8 must survive, in the window and on
    // disk.
    SetBoxes({"50", "50", "3", "3", "100", "0"});
    Control<QPushButton>("cmdGPReplot")->click();
    EXPECT_EQ(Graph().PlotFrom(), 100);
    EXPECT_EQ(window->FileData()->AxisTop(1), 8);
    EXPECT_EQ(Inode(path), saved);
}

TEST_F(DataGraphTab, FromAboveToIsDrawnInOrder)
{
    Show(300);
    Control<QPushButton>("cmdQuickSet")->click();
    // The ends are swapped before drawing and written back to the boxes in order. The count
    // follows from the sorted range: 250 - 40 + 1 = 211.
    SetBoxes({"250", "40", "10", "0", "100", "0"});
    Control<QPushButton>("cmdGPReplot")->click();
    EXPECT_EQ(Graph().PlotFrom(), 40);
    EXPECT_EQ(Graph().PlotTo(), 250);
    EXPECT_EQ(Box(0)->text(), "40");
    EXPECT_EQ(Box(1)->text(), "250");
    EXPECT_EQ(window->FileData()->RecordShow, 211);
}

TEST_F(DataGraphTab, CancelAfterQuickSetLeavesGraphAndFile)
{
    Show(300);
    // Takes the whole file before anything is typed. The QFile is local to the lambda and closes
    // when it returns, so no handle stays open during the test.
    const QByteArray bytes = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    Control<QPushButton>("cmdQuickSet")->click();
    EXPECT_EQ(Box(0)->text(), "1");
    EXPECT_EQ(Box(1)->text(), "300");
    // Sets just the two range boxes; they differ from the drawn range, so a Cancel that applied
    // them would show in PlotFrom.
    SetBoxes({"10", "20"});
    Control<QPushButton>("cmdGPCancel")->click();
    EXPECT_FALSE(Control("fmeGPSet")->isVisible());
    EXPECT_EQ(Graph().PlotFrom(), 1);
    EXPECT_EQ(Box(0)->text(), "10");  // the boxes keep their texts
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), bytes);
}

TEST_F(DataGraphTab, EnterAndEscapeFollowTheMode)
{
    Show(100);
    Control<QPushButton>("cmdQuickSet")->click();
    Box(0)->setText("20");
    Box(1)->setText("60");
    // The key goes to the window, not to a button. What it does depends on the default and cancel
    // buttons, which change with the mode: Replot and Cancel while the quick settings are open,
    // Graph Setting and full screen afterwards.
    QTest::keyClick(window.get(), Qt::Key_Return);  // Replot
    EXPECT_EQ(Graph().PlotFrom(), 20);
    EXPECT_FALSE(Control("fmeGPSet")->isVisible());
    Control<QPushButton>("cmdQuickSet")->click();
    QTest::keyClick(window.get(), Qt::Key_Escape);  // Cancel
    EXPECT_FALSE(Control("fmeGPSet")->isVisible());
    EXPECT_EQ(window->DefaultButton(), Control<QPushButton>("cmdGPSet"));
    EXPECT_EQ(window->CancelButton(), Control<QPushButton>("cmdGPFull"));
}

TEST_F(DataGraphTab, KeysOnTheBackBoxStepTheGraph)
{
    Show(1000, [](ktFileData& f) { f.RecordShow = 100; });
    QWidget* back = Control("picGPBack");
    // With 100 records a view, End shows 901 to 1000. Ctrl+Backspace then goes back by 99, not
    // 100, to 802 to 901, so record 901 appears in both views and the curve joins up.
    QTest::keyClick(back, Qt::Key_End);
    EXPECT_EQ(Graph().PlotTo(), 1000);
    QTest::keyClick(back, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(Graph().PlotFrom(), 802);
    EXPECT_EQ(Text("labGPLength"), " Graph Length = 802 ~ 901 / 1000 ");
}

TEST_F(DataGraphTab, ReadoutFollowsThePointer)
{
    // Record 6 gets 2.5 while its neighbours hold 5 and 7, so a readout that is one record off
    // gives a visibly different text.
    Show(11, {}, [](long r) { return r == 6 ? 2.5f : static_cast<float>(r); });
    QWidget* pane = Graph().DataPane();
    // Record 1 lies at the left edge, so record 6 is five pitches to the right of it. The cast
    // drops any fraction, which can place the pointer slightly before the record.
    QTest::mouseMove(pane, QPoint(static_cast<int>(Graph().RecordPitch() * 5), 20));
    EXPECT_EQ(Text("labGPValue_0"), "2.5");
    EXPECT_EQ(Text("labGPValue_1"), "--");
    EXPECT_EQ(Text("labGPDate"), "02/02/2026");
    EXPECT_EQ(Text("labGPTime"), "09:05:00");
}

TEST_F(DataGraphTab, AFileOfOneRecordDrawsAfterALongerOne)
{
    Show(500);
    // The second file is opened in the window without going through Show, while the graph still
    // holds the view of 1 to 500. Loading must bring both ends down to record 1, as nothing else
    // exists to draw.
    path = GraphFile::Write(dataFolder.filePath(QStringLiteral("one.csv")), 1, [](long) { return 4.f; });
    window->FileData() = GraphFile::Open(path, window->Records());
    window->DataGraph().LoadGraphData();
    EXPECT_EQ(Text("labGPLength"), " Graph Length = 1 ~ 1 / 1 ");
    EXPECT_EQ(Graph().PlotTo(), 1);
    // End and a pointer at the left edge are the cases where a range of one record leaves no
    // distance between first and last.
    QTest::keyClick(Control("picGPBack"), Qt::Key_End);
    QTest::mouseMove(Graph().DataPane(), QPoint(0, 20));
    EXPECT_EQ(Text("labGPValue_0"), "4");
    Save(QStringLiteral("main-4-datagraph-one-record.png"));
}

// The full-screen window opens over the view, scrolls on its own engine and hands its
// view back; the tab then shows it with the value axes stored in the file.
TEST_F(DataGraphTab, FullScreenHandsItsViewBack)
{
    Show(1000, [](ktFileData& f) { f.RecordShow = 100; });
    bool tabsHiddenMeanwhile = false;
    bool sawWindow = false;
    // The key press that opens the full-screen window returns after that window has closed. The
    // timer keeps firing in the window's own event loop, which lets the checks run while it is
    // open.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* fullScreen = qobject_cast<pq71FullScreen*>(QApplication::activeModalWidget());
        // Ticks that come before the full-screen window is the active modal widget do nothing and
        // wait for the next one.
        if (!fullScreen) return;
        // Stopped before the work starts, so that a tick handled during the grab or the clicks
        // cannot run this block a second time.
        poll.stop();
        sawWindow = true;
        tabsHiddenMeanwhile = !window->TabArea().isVisible();
        EXPECT_EQ(fullScreen->Graph().PlotFrom(), 1);
        EXPECT_NE(fullScreen->Graph().Records(), nullptr);
        // Comparing addresses shows that the full-screen graph reads the window's records in place
        // and holds no second copy.
        EXPECT_EQ(fullScreen->Graph().Records(), &window->Records());
        // Scroll there and leave the value axis of a view that was only scrolled.
        QTest::keyClick(fullScreen->findChild<QWidget*>("picGPBack"), Qt::Key_End);
        QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
        EXPECT_TRUE(fullScreen->grab().save(QStringLiteral(PQ71_RENDER_DIR "/main-4-fullscreen.png")));
        fullScreen->findChild<QPushButton*>("cmdGPNormal")->click();
    });
    poll.start();
    // Blocks until cmdGPNormal is pressed in the timer's function. The locals captured there by
    // reference therefore outlive their use.
    QTest::keyClick(Control("picGPBack"), Qt::Key_Escape);  // Escape in view mode: full screen
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(tabsHiddenMeanwhile);
    EXPECT_TRUE(window->TabArea().isVisible());
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(window->focusWidget(), Control("picGPBack"));
    // End in the full-screen window moved its view to 901 to 1000 of 1000 records; the tab takes
    // over that range, and its boxes follow.
    EXPECT_EQ(Graph().PlotFrom(), 901);
    EXPECT_EQ(Graph().PlotTo(), 1000);
    EXPECT_EQ(Box(0)->text(), "901");
    EXPECT_EQ(Graph().AxisAt(ktGraph::AxisLeft).top, 10);
}

TEST_F(DataGraphTab, ADoubleClickOpensTheFullScreenInViewModeOnly)
{
    Show(200);
    int opened = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* fullScreen = qobject_cast<pq71FullScreen*>(QApplication::activeModalWidget())) {
            ++opened;
            fullScreen->close();
        }
    });
    poll.start();
    Control<QPushButton>("cmdQuickSet")->click();
    QTest::mouseDClick(Graph().DataPane(), Qt::LeftButton, {}, QPoint(30, 30));
    // Waits for about three poll intervals, so that a window opened with a delay would still be
    // counted before the check for 0.
    QTest::qWait(30);
    EXPECT_EQ(opened, 0);
    Control<QPushButton>("cmdGPCancel")->click();
    // Returns once the timer has closed the full-screen window, so the count can be checked at
    // once without another wait.
    QTest::mouseDClick(Graph().DataPane(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(opened, 1);
}

// ---- the graph settings dialog ----

// How the tab opens the dialog: its button, or Enter in view mode.
struct OpenSettingsCase {
    // Becomes the last part of the test's name through the naming function of the suite, so it has
    // to be unique and made of letters and digits.
    const char* name;
    std::function<void(FrmMain&)> open;
};

class GraphSettingTab : public DataGraphTab, public ::testing::WithParamInterface<OpenSettingsCase> {};

TEST_P(GraphSettingTab, OkWithAChangeSavesTheHeaderAndRedrawsFromRecordOne)
{
    Show(500, [](ktFileData& f) { f.RecordShow = 100; });
    QTest::keyClick(Control("picGPBack"), Qt::Key_End);
    // The view must start away from record 1; otherwise the later check that OK returns to record
    // 1 would pass without any redraw.
    ASSERT_EQ(Graph().PlotFrom(), 401);
    const QByteArray before = ReadBytes(path);
    ktGraphSet* shown = nullptr;
    QString showsRecords;
    // Runs while the open call below is still waiting for the dialog. The number of records is
    // read before the dialog is changed, so it shows what the dialog loaded from the file.
    ModalScript script({{"ktGraphSet", [&](QWidget* dialog) {
                             shown = qobject_cast<ktGraphSet*>(dialog);
                             showsRecords = dialog->findChild<QLineEdit*>("txtXShow")->text();
                             ChooseDarkRedAnd80(dialog);
                         }}});
    GetParam().open(*window);
    // The variables filled by the script mean something once its single step has run, so the test
    // stops here if it has not.
    ASSERT_EQ(script.Done(), 1u);
    // The one dialog of the window, over the file on show.
    EXPECT_EQ(shown, &window->GraphSettings());
    EXPECT_EQ(showsRecords, "100");
    EXPECT_FALSE(window->GraphSettings().isVisible());
    // Saved: only the changed fields differ in the file.
    const QByteArray expected = DarkRedAnd80(before);
    EXPECT_EQ(ReadBytes(path).toStdString(), expected.toStdString());
    // Redrawn over records 1 to 80 on the new plot colour.
    EXPECT_EQ(Box(0)->text(), "1");
    EXPECT_EQ(Box(1)->text(), "80");
    EXPECT_EQ(Graph().PlotFrom(), 1);
    EXPECT_EQ(Graph().PlotTo(), 80);
    EXPECT_EQ(Control("picGPMove1")->palette().color(QPalette::Window), ColorPalette::Color(4));
    // Plot colour 4 is on the dark side of the limit between 8 and 9, so the pointer line turns
    // white along with the change.
    EXPECT_EQ(Control("lnPointer")->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(boxes.Boxes().size(), 0u);
    Save(QStringLiteral("main-4-datagraph-dark-red.png"));
}

TEST_P(GraphSettingTab, CancelChangesNothing)
{
    Show(500, [](ktFileData& f) { f.RecordShow = 100; });
    QTest::keyClick(Control("picGPBack"), Qt::Key_End);
    const QByteArray before = ReadBytes(path);
    const ino_t inode = Inode(path);
    // Makes the same two changes as the OK case, so the button pressed at the end is the one
    // difference between them.
    ModalScript script({{"ktGraphSet", [](QWidget* dialog) {
                             dialog->findChild<QComboBox*>("cmbPAColor")->setCurrentIndex(4);
                             dialog->findChild<QLineEdit*>("txtXShow")->setText("80");
                             ModalScript::Later(dialog, "cmdCancel");
                         }}});
    GetParam().open(*window);
    ASSERT_EQ(script.Done(), 1u);
    EXPECT_EQ(ReadBytes(path), before);
    // Equal bytes alone would also result from writing the same contents again; the unchanged
    // inode rules out a replaced file.
    EXPECT_EQ(Inode(path), inode);
    EXPECT_EQ(window->FileData()->PlotColor, 15);
    EXPECT_EQ(window->FileData()->RecordShow, 100);
    EXPECT_EQ(Graph().PlotFrom(), 401);
    EXPECT_EQ(Control("picGPMove1")->palette().color(QPalette::Window), ColorPalette::Color(15));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GraphSettingTab,
    ::testing::Values(
        OpenSettingsCase{"Button", [](FrmMain& w) { w.findChild<QPushButton*>("cmdGPSet")->click(); }},
        OpenSettingsCase{"Enter",
                         [](FrmMain& w) {
                             // Sent to the graph's back box in view mode, where cmdGPSet is the
                             // window's default button and Enter therefore opens the dialog.
                             QTest::keyClick(w.findChild<QWidget*>("picGPBack"), Qt::Key_Return);
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataGraphTab, OkWithoutAChangeKeepsTheFileAndResetsTheView)
{
    Show(500, [](ktFileData& f) { f.RecordShow = 100; });
    QTest::keyClick(Control("picGPBack"), Qt::Key_End);
    const QByteArray before = ReadBytes(path);
    const ino_t inode = Inode(path);
    ModalScript script({{"ktGraphSet", [](QWidget* dialog) { ModalScript::Later(dialog, "cmdOK"); }}});
    Control<QPushButton>("cmdGPSet")->click();
    ASSERT_EQ(script.Done(), 1u);
    EXPECT_EQ(Inode(path), inode);
    EXPECT_EQ(ReadBytes(path), before);
    // OK redraws from the first record even when nothing was edited: the view moves from 401 ~ 500
    // back to 1 ~ 100 while the file stays untouched. Cancel, in contrast, keeps the scrolled
    // view.
    EXPECT_EQ(Graph().PlotFrom(), 1);
    EXPECT_EQ(Graph().PlotTo(), 100);
}

// The settings saved by another user than root: into a folder the user may write, and
// reported (the file as it was) in a folder the user may only read.
struct SaveRightsCase {
    // Used as the test's name; writable decides both the folder's rights and which outcome is
    // expected.
    const char* name;
    bool writable;
};

class GraphSettingSave : public DataGraphTab, public ::testing::WithParamInterface<SaveRightsCase> {};

TEST_P(GraphSettingSave, AsAUser)
{
    Show(300);
    const QByteArray before = ReadBytes(path);
    // Root is not held back by a folder's permission bits, so the read-only case needs another
    // user for the save to be refused. The file is written and read beforehand, under the original
    // rights.
    UnprivilegedUser user(dataFolder.path());
    UnprivilegedUser::OpenFolderTo(dataFolder.path(), GetParam().writable);
    ModalScript script({{"ktGraphSet", ChooseDarkRedAnd80}});
    Control<QPushButton>("cmdGPSet")->click();
    ASSERT_EQ(script.Done(), 1u);
    const QByteArray after = ReadBytes(path);
    if (GetParam().writable) {
        EXPECT_TRUE(after.contains("Plot Color,4\r\nChannel,1,,,Record in Graph,80\r\n"));
        EXPECT_EQ(boxes.Boxes().size(), 0u);
    } else {
        EXPECT_EQ(after, before);
        // The next lines index the first message box, so the test must stop here if none was
        // recorded.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Save Graph Setting Failed");
        EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Critical);
    }
    EXPECT_EQ(Graph().PlotTo(), 80);  // shown with the settings either way
    // Removing files needs write permission on their folder, so both cases end with the folder
    // writable again.
    UnprivilegedUser::OpenFolderTo(dataFolder.path(), true);
}

INSTANTIATE_TEST_SUITE_P(Folders, GraphSettingSave,
                         ::testing::Values(SaveRightsCase{"Writable", true}, SaveRightsCase{"ReadOnly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Graph Setting in the full-screen window edits the same file through the same dialog;
// the main tab shows the change after the return.
TEST_F(DataGraphTab, GraphSettingInTheFullScreenSavesAndCarriesBack)
{
    Show(500, [](ktFileData& f) { f.RecordShow = 100; });
    const QByteArray before = ReadBytes(path);
    QColor fullScreenPlot;
    QString fullScreenTo;
    // Graph Setting returns once the dialog has closed and the window has applied it.
    ModalScript script({
        {"pq71FullScreen",
         [&](QWidget* fullScreen) {
             // The click is queued so that this step returns before the settings dialog opens and
             // blocks. The parameter fullScreen is gone by then and is captured by value; the
             // other captures are locals of the test, which is still waiting in the cmdGPFull
             // click.
             QTimer::singleShot(0, fullScreen, [&, fullScreen] {
                 fullScreen->findChild<QPushButton*>("cmdGPSet")->click();
                 // Colour and range are read while the full-screen window is still open, and
                 // compared after it has closed, to tell its own redraw from the one in the main
                 // tab.
                 fullScreenPlot = fullScreen->findChild<QWidget*>("picGPMove1")->palette().color(QPalette::Window);
                 fullScreenTo = fullScreen->findChild<QLineEdit*>("txtGPSet_1")->text();
                 QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
                 EXPECT_TRUE(
                     fullScreen->grab().save(QStringLiteral(PQ71_RENDER_DIR "/main-4-fullscreen-dark-red.png")));
                 fullScreen->findChild<QPushButton*>("cmdGPNormal")->click();
             });
         }},
        {"ktGraphSet", ChooseDarkRedAnd80},
    });
    Control<QPushButton>("cmdGPFull")->click();
    // Two steps: the full-screen window and the settings dialog opened from it.
    ASSERT_EQ(script.Done(), 2u);
    EXPECT_EQ(fullScreenPlot, ColorPalette::Color(4));
    EXPECT_EQ(fullScreenTo, "80");
    const QByteArray expected = DarkRedAnd80(before);
    EXPECT_EQ(ReadBytes(path).toStdString(), expected.toStdString());
    EXPECT_EQ(Control("picGPMove1")->palette().color(QPalette::Window), ColorPalette::Color(4));
    EXPECT_EQ(Graph().PlotFrom(), 1);
    EXPECT_EQ(Graph().PlotTo(), 80);
}

TEST_F(DataGraphTab, CancelInTheFullScreenChangesNothing)
{
    Show(500, [](ktFileData& f) { f.RecordShow = 100; });
    const QByteArray before = ReadBytes(path);
    ModalScript script({
        {"pq71FullScreen",
         [](QWidget* fullScreen) {
             // The queued function captures the pointer by value, as the step that queued it has
             // ended when it runs. The first click returns after the dialog is cancelled, so the
             // second one closes the full-screen window with nothing else open.
             QTimer::singleShot(0, fullScreen, [fullScreen] {
                 fullScreen->findChild<QPushButton*>("cmdGPSet")->click();
                 fullScreen->findChild<QPushButton*>("cmdGPNormal")->click();
             });
         }},
        {"ktGraphSet",
         [](QWidget* dialog) {
             dialog->findChild<QComboBox*>("cmbPAColor")->setCurrentIndex(4);
             ModalScript::Later(dialog, "cmdCancel");
         }},
    });
    Control<QPushButton>("cmdGPFull")->click();
    ASSERT_EQ(script.Done(), 2u);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(window->FileData()->PlotColor, 15);
    EXPECT_EQ(Control("picGPMove1")->palette().color(QPalette::Window), ColorPalette::Color(15));
}

// The full-screen window is loaded once; every showing starts from the view it is given.
TEST_F(DataGraphTab, TheFullScreenShowsAgainFromTheViewItIsGiven)
{
    Show(1000, [](ktFileData& f) { f.RecordShow = 100; });
    // The first record drawn at the start of each showing, noted before any scrolling.
    std::vector<qint32> opened;
    auto openAndClose = [&](bool scrollToEnd) {
        ModalScript script({{"pq71FullScreen", [&](QWidget* w) {
                                 auto* fullScreen = qobject_cast<pq71FullScreen*>(w);
                                 opened.push_back(static_cast<qint32>(fullScreen->Graph().PlotFrom()));
                                 if (scrollToEnd) QTest::keyClick(w->findChild<QWidget*>("picGPBack"), Qt::Key_End);
                                 ModalScript::Later(w, "cmdGPNormal");
                             }}});
        Control<QPushButton>("cmdGPFull")->click();
        EXPECT_EQ(script.Done(), 1u);
    };
    openAndClose(true);
    EXPECT_EQ(Graph().PlotFrom(), 901);
    // The full-screen window was last left at 901. Moving the tab to record 1 makes the two
    // differ, so a second showing that kept its old view would record 901 instead of 1.
    QTest::keyClick(Control("picGPBack"), Qt::Key_Home);
    openAndClose(false);
    EXPECT_EQ(opened, (std::vector<qint32>{1, 1}));
    EXPECT_EQ(Graph().PlotFrom(), 1);
    EXPECT_EQ(&window->FullScreen(), window->findChild<pq71FullScreen*>());
}

// A decimal typed in the dialog goes into the file's header and the range boxes with a
// point, whatever the locale's separator and digits.
class GraphSettingLocale : public DataGraphTab, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        // The default locale belongs to the whole process, so it is put back before the base class
        // cleans up and before another test starts.
        QLocale::setDefault(saved);
        DataGraphTab::TearDown();
    }
    // A default-constructed QLocale takes the default in force at that moment. The fixture is
    // built anew for each test before its body runs, so this holds the locale from before the
    // change.
    const QLocale saved;
};

TEST_P(GraphSettingLocale, KeepsAPointInTheFileAndTheBoxes)
{
    Show(300);
    // Set after Show, so the file was written and loaded under the earlier locale and the dialog
    // alone has to deal with the new one.
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    ModalScript script({{"ktGraphSet", [](QWidget* dialog) {
                             // 12.5 and -2.25 have exact float values, which is why the axis
                             // checks below can compare for equality without a tolerance.
                             dialog->findChild<QLineEdit*>("txtYTop_0")->setText("12.5");
                             dialog->findChild<QLineEdit*>("txtYBottom_0")->setText("-2.25");
                             ModalScript::Later(dialog, "cmdOK");
                         }}});
    Control<QPushButton>("cmdGPSet")->click();
    ASSERT_EQ(script.Done(), 1u);
    EXPECT_TRUE(ReadBytes(path).contains(",,Left,1,2,2,12.5,-2.25\r\n")) << ReadBytes(path).left(400).toStdString();
    EXPECT_EQ(Box(2)->text(), "12.5");
    EXPECT_EQ(Box(3)->text(), "-2.25");
    EXPECT_EQ(Graph().AxisAt(ktGraph::AxisLeft).top, 12.5f);
    EXPECT_EQ(Graph().AxisAt(ktGraph::AxisLeft).bottom, -2.25f);
}

// US English uses a point and serves as the plain case, German uses a decimal comma, and the
// Arabic and Persian locales bring their own digits and separator.
INSTANTIATE_TEST_SUITE_P(Locales, GraphSettingLocale, ::testing::Values("en_US", "ar_EG", "fa_IR", "de_DE"));
