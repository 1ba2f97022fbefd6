#include "ColorPalette.h"
#include "DataGraphPanel.h"
#include "GraphFileSupport.h"
#include "GraphSurface.h"
#include "MainWindowFixture.h"
#include "ktGraph.h"
#include "pq71FullScreen.h"

#include <QApplication>
#include <QTimer>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <sys/stat.h>

namespace {

ino_t Inode(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

}  // namespace

class DataGraphTab : public MainWindowTest {
protected:
    // Writes a file of `count` records, opens it as the data file list does and shows it.
    void Show(long count, const std::function<void(ktFileData&)>& settings = {},
              const std::function<float(long)>& value = GraphFile::Pressure)
    {
        path = GraphFile::Write(dataFolder.filePath(QStringLiteral("tank.csv")), count, value);
        if (settings) {
            ktFileData f;
            f.OpenFile(path);
            settings(f);
            f.SaveConfig();
            f.CloseFile();
        }
        window->FileData() = GraphFile::Open(path, window->Records());
        window->EnableDataTabs(true);
        window->SelectTab(FrmMain::TabDataGraph);
        window->DataGraph().LoadGraphData();
        QCoreApplication::processEvents();
    }

    ktGraph& Graph() { return *window->Graph(); }
    QLineEdit* Box(int i) { return Control<QLineEdit>(QStringLiteral("txtGPSet_%1").arg(i).toLatin1().constData()); }
    QString Text(const char* label) { return Control<QLabel>(label)->text(); }
    void SetBoxes(const QStringList& texts)
    {
        for (int i = 0; i < texts.size(); ++i) Box(i)->setText(texts[i]);
    }
    void Save(const QString& file)
    {
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
        EXPECT_TRUE(window->grab().save(QStringLiteral(PQ71_RENDER_DIR "/") + file));
    }

    QString path;
};

TEST_F(DataGraphTab, ANewFileShowsItsRecordsWithItsSettings)
{
    Show(2000);
    EXPECT_EQ(Text("labGPLength"), " Graph Length = 1 ~ 2000 / 2000 ");
    EXPECT_EQ(Control<QLineEdit>("txtGPLine_0")->text(), "Pi (bar)");
    EXPECT_EQ(Control<QLineEdit>("txtGPLine_1")->text(), "Line 2");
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

struct PointerCase {
    qint16 plotColor;
    QColor pointer;
};

class PointerColour : public DataGraphTab, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerColour, IsWhiteOnDarkPlotsAndBlackOnLightOnes)
{
    Show(10, [](ktFileData& f) { f.PlotColor = GetParam().plotColor; });
    EXPECT_EQ(Control("lnPointer")->palette().color(QPalette::Window), GetParam().pointer);
    EXPECT_EQ(Control("picGPMove1")->palette().color(QPalette::Window), ColorPalette::Color(GetParam().plotColor));
}

INSTANTIATE_TEST_SUITE_P(Plots, PointerColour,
                         ::testing::Values(PointerCase{0, Qt::white}, PointerCase{8, Qt::white},
                                           PointerCase{9, Qt::black}, PointerCase{15, Qt::black}));

TEST_F(DataGraphTab, ReplotStoresTheViewAndSavesOnlyAChange)
{
    Show(500);
    Control<QPushButton>("cmdQuickSet")->click();
    EXPECT_TRUE(Control("fmeGPSet")->isVisible());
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
        RecordArrays reread;
        const auto saved = GraphFile::Open(path, reread);
        EXPECT_EQ(saved->RecordShow, 401);
        EXPECT_EQ(saved->AxisBottom(1), 2);
        saved->CloseFile();
    }
    // The same range again: nothing to save.
    const ino_t saved = Inode(path);
    Control<QPushButton>("cmdQuickSet")->click();
    Control<QPushButton>("cmdGPReplot")->click();
    EXPECT_EQ(Inode(path), saved);
    // A range of one record and an axis whose top is not above its bottom change nothing.
    Control<QPushButton>("cmdQuickSet")->click();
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
    const QByteArray bytes = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    Control<QPushButton>("cmdQuickSet")->click();
    EXPECT_EQ(Box(0)->text(), "1");
    EXPECT_EQ(Box(1)->text(), "300");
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
    QTest::keyClick(back, Qt::Key_End);
    EXPECT_EQ(Graph().PlotTo(), 1000);
    QTest::keyClick(back, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(Graph().PlotFrom(), 802);
    EXPECT_EQ(Text("labGPLength"), " Graph Length = 802 ~ 901 / 1000 ");
}

TEST_F(DataGraphTab, ReadoutFollowsThePointer)
{
    Show(11, {}, [](long r) { return r == 6 ? 2.5f : static_cast<float>(r); });
    QWidget* pane = Graph().DataPane();
    QTest::mouseMove(pane, QPoint(static_cast<int>(Graph().RecordPitch() * 5), 20));
    EXPECT_EQ(Text("labGPValue_0"), "2.5");
    EXPECT_EQ(Text("labGPValue_1"), "--");
    EXPECT_EQ(Text("labGPDate"), "02/02/2026");
    EXPECT_EQ(Text("labGPTime"), "09:05:00");
}

TEST_F(DataGraphTab, AFileOfOneRecordDrawsAfterALongerOne)
{
    Show(500);
    path = GraphFile::Write(dataFolder.filePath(QStringLiteral("one.csv")), 1, [](long) { return 4.f; });
    window->FileData() = GraphFile::Open(path, window->Records());
    window->DataGraph().LoadGraphData();
    EXPECT_EQ(Text("labGPLength"), " Graph Length = 1 ~ 1 / 1 ");
    EXPECT_EQ(Graph().PlotTo(), 1);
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
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* fullScreen = qobject_cast<pq71FullScreen*>(QApplication::activeModalWidget());
        if (!fullScreen) return;
        poll.stop();
        sawWindow = true;
        tabsHiddenMeanwhile = !window->TabArea().isVisible();
        EXPECT_EQ(fullScreen->Graph().PlotFrom(), 1);
        EXPECT_NE(fullScreen->Graph().Records(), nullptr);
        EXPECT_EQ(fullScreen->Graph().Records(), &window->Records());
        // Scroll there and leave the value axis of a view that was only scrolled.
        QTest::keyClick(fullScreen->findChild<QWidget*>("picGPBack"), Qt::Key_End);
        QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
        EXPECT_TRUE(fullScreen->grab().save(QStringLiteral(PQ71_RENDER_DIR "/main-4-fullscreen.png")));
        fullScreen->findChild<QPushButton*>("cmdGPNormal")->click();
    });
    poll.start();
    QTest::keyClick(Control("picGPBack"), Qt::Key_Escape);  // Escape in view mode: full screen
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(tabsHiddenMeanwhile);
    EXPECT_TRUE(window->TabArea().isVisible());
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(window->focusWidget(), Control("picGPBack"));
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
    QTest::qWait(30);
    EXPECT_EQ(opened, 0);
    Control<QPushButton>("cmdGPCancel")->click();
    QTest::mouseDClick(Graph().DataPane(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(opened, 1);
}
