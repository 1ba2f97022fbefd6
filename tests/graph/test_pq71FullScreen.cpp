/*
 * Drives the full-screen graph window the way its owner does: a data file is written and opened
 * together with its record arrays, the window is shown, CopyGraph gives it a range, and closing it
 * reports the range in view through GraphClosed. Open in the fixture performs these steps and
 * collects each reported range, so a test can check both the range and how often it was sent. The
 * window works on the caller's file object and arrays, not on copies, so a replot is visible in
 * both places. The signal is connected before the window is shown, and settings that differ from
 * the defaults are saved to disk before the shared file object is opened.
 */
#include "GraphFileSupport.h"
#include "GraphSurface.h"
#include "MessageBoxResponder.h"
#include "ktGraph.h"
#include "mdlForm.h"
#include "pq71FullScreen.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// The main window's part: an owner, the file and its arrays, and the ranges handed back.
class FullScreen : public ::testing::Test {
protected:
    // Each test calls this first. The settings callback works on a separate file object that is
    // saved and closed before the shared one is opened, so the window sees the settings as read
    // from disk.
    void Open(long records, const std::function<void(ktFileData&)>& settings = {})
    {
        path = GraphFile::Write(dir.filePath(QStringLiteral("tank.csv")), records, GraphFile::Pressure);
        if (settings) {
            ktFileData f;
            f.OpenFile(path);
            settings(f);
            f.SaveConfig();
            f.CloseFile();
        }
        file = GraphFile::Open(path, arrays);
        owner.resize(600, 580);
        owner.show();
        window = std::make_unique<pq71FullScreen>(&owner, pq71FullScreen::Host{});
        QObject::connect(window.get(), &pq71FullScreen::GraphClosed, [this](qint32 from, qint32 to) {
            handedBack.emplace_back(from, to);
        });
        window->show();
        // The first view is records 1 to 50, or fewer in a shorter file: one record gives 1 to 1.
        // The template argument of std::min is spelled out because 50 is an int and records a
        // long.
        window->CopyGraph(file, arrays, 1, std::min<long>(records, 50));
        QCoreApplication::processEvents();
    }

    template <class T = QWidget>
    T* Control(const char* name)
    {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        // ASSERT needs a function that returns void, so a missing control is reported by name here
        // and null goes back to the caller.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    MessageBoxResponder boxes;
    QTemporaryDir dir;
    QString path;
    RecordArrays arrays;
    std::shared_ptr<ktFileData> file;
    QWidget owner;
    // Declared after the arrays, the file and the owner and so destroyed before them; the graph
    // keeps a pointer to these very arrays.
    std::unique_ptr<pq71FullScreen> window;
    // A list rather than a single pair, so that a range sent twice for one closing is noticed.
    std::vector<std::pair<qint32, qint32>> handedBack;
};

struct CloseCase {
    const char* name;
    std::function<void(pq71FullScreen&)> close;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

// FullScreen already derives from ::testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EveryWayOfClosing : public FullScreen, public ::testing::WithParamInterface<CloseCase> {};

// After scrolling, every way of closing hands the view back once.
TEST_P(EveryWayOfClosing, HandsTheViewBack)
{
    Open(500);
    // End moves the view to the last records and keeps its length of 50: 500 - 50 + 1 = 451. The
    // range handed back therefore differs from the 1 to 50 that was passed in.
    QTest::keyClick(Control("picGPBack"), Qt::Key_End);
    ASSERT_EQ(window->Graph().PlotTo(), 500);
    GetParam().close(*window);
    QCoreApplication::processEvents();
    ASSERT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(handedBack[0], std::make_pair(qint32(451), qint32(500)));
    EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EveryWayOfClosing,
    ::testing::Values(
        CloseCase{"ReturnButton", [](pq71FullScreen& w) { w.findChild<QPushButton*>("cmdGPNormal")->click(); }},
        CloseCase{"Escape", [](pq71FullScreen& w) { QTest::keyClick(w.findChild<QWidget*>("picGPBack"), Qt::Key_Escape); }},
        CloseCase{"DoubleClick",
                  [](pq71FullScreen& w) { QTest::mouseDClick(w.Graph().DataPane(), Qt::LeftButton, {}, QPoint(40, 40)); }},
        CloseCase{"CloseBox", [](pq71FullScreen& w) { w.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreen, EscapeInTheEditorCancelsAndADoubleClickDoesNothing)
{
    Open(100);
    Control<QPushButton>("cmdQuickSet")->click();
    EXPECT_TRUE(Control("fmeGPSet")->isVisible());
    // Without the editor open this double click closes the window, as the table above shows. Here
    // both it and the Escape that follows must leave the window open and send no range.
    QTest::mouseDClick(window->Graph().DataPane(), Qt::LeftButton, {}, QPoint(40, 40));
    QTest::keyClick(Control("txtGPSet_0"), Qt::Key_Escape);
    EXPECT_FALSE(Control("fmeGPSet")->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(handedBack.empty());
}

// The window is kept between showings: the next one shows nothing of the last.
TEST_F(FullScreen, TheNextShowingStartsWithoutTheLastReadout)
{
    Open(500);
    const QString loadedDate = Control<QLabel>("labGPDate")->text();
    QTest::mouseMove(window->Graph().DataPane(), QPoint(60, 60));
    QCoreApplication::processEvents();
    // Makes sure the pointer really changed the label; otherwise the comparison after reopening
    // would pass with nothing to reset.
    ASSERT_NE(Control<QLabel>("labGPDate")->text(), loadedDate) << "the pointer shows its record";
    window->close();
    window->show();
    window->CopyGraph(file, arrays, 1, 50);
    EXPECT_EQ(Control<QLabel>("labGPDate")->text(), loadedDate);
    EXPECT_EQ(Control<QLabel>("labGPTime")->text().isEmpty(), loadedDate.isEmpty());
}

// A box's length limits typing only: the file's axis is shown whole, so a Replot keeps it.
TEST_F(FullScreen, AnAxisLongerThanItsBoxIsShownWholeAndTypingStaysLimited)
{
    Open(500, [](ktFileData& f) { f.setAxisBottom(ktFileData::AxisLeft, -1234.567f); });
    QLineEdit* bottom = Control<QLineEdit>("txtGPSet_3");
    EXPECT_EQ(bottom->text(), "-1234.567");
    bottom->setFocus();
    bottom->selectAll();
    QTest::keyClicks(bottom, "123456789");
    EXPECT_EQ(bottom->text(), "1234567");
}

TEST_F(FullScreen, OneRecordIsHandedBackAsItself)
{
    Open(1);
    EXPECT_EQ(Control<QLabel>("labGPLength")->text(), " Graph Length = 1 ~ 1 / 1 ");
    window->close();
    ASSERT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(handedBack[0], std::make_pair(qint32(1), qint32(1)));
}

TEST_F(FullScreen, AGraphThatCouldNotBeDrawnHandsBackTheRangeItWasGiven)
{
    Open(300, [](ktFileData& f) { f.setLineAxis(0, 1); });
    // A second window over a file whose line cell holds no number.
    QByteArray bytes;
    {
        // The inner scopes close each file before the next step uses it; for the written copy this
        // also flushes the bytes to disk.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    const QString broken = dir.filePath(QStringLiteral("broken.csv"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.replace("Pi,bar,1,", "Pi,bar,up,"));
    }
    RecordArrays brokenArrays;
    auto brokenFile = GraphFile::Open(broken, brokenArrays);
    pq71FullScreen other(&owner, {});
    std::vector<std::pair<qint32, qint32>> back;
    QObject::connect(&other, &pq71FullScreen::GraphClosed, [&](qint32 a, qint32 b) { back.emplace_back(a, b); });
    // Forgets the boxes of the first window, so the count below belongs to the second one alone.
    boxes.Clear();
    other.show();
    // The range starts neither at 1 nor ends at the last record, so 20 to 80 can come back only
    // from these arguments.
    other.CopyGraph(brokenFile, brokenArrays, 20, 80);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Critical);
    other.close();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], std::make_pair(qint32(20), qint32(80)));
}

TEST_F(FullScreen, CoversTheWorkAreaOfItsOwnersScreen)
{
    Open(200);
    EXPECT_EQ(window->geometry().size(), owner.screen()->availableGeometry().size());
    EXPECT_EQ(window->windowTitle(),
              "PQ71 : Graph | Data = " + mdlForm::ShortenPath(path, 1, 1));
    EXPECT_EQ(window->Graph().Records(), &arrays);  // the main window's arrays, not a copy
    // One channel: the second legend slot shows "--".
    EXPECT_EQ(Control<QLineEdit>("txtGPLine_1")->text(), "--");
    EXPECT_EQ(Control<QLabel>("labGPValue_1")->text(), "--");
    EXPECT_EQ(Control<QLineEdit>("txtGPLine_0")->text(), "Pi (bar)");
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    EXPECT_TRUE(window->grab().save(QStringLiteral(PQ71_RENDER_DIR "/fullscreen.png")));
}

TEST_F(FullScreen, ReplotStoresIntoTheSharedFile)
{
    Open(400);
    Control<QPushButton>("cmdQuickSet")->click();
    // Boxes 0 and 1 hold the first and last record, box 2 the top of the left axis. Records 100 to
    // 199 make 199 - 100 + 1 = 100 shown, the value expected in RecordShow.
    Control<QLineEdit>("txtGPSet_0")->setText("100");
    Control<QLineEdit>("txtGPSet_1")->setText("199");
    Control<QLineEdit>("txtGPSet_2")->setText("9");
    QTest::keyClick(Control("txtGPSet_2"), Qt::Key_Return);
    EXPECT_EQ(window->Graph().PlotFrom(), 100);
    EXPECT_EQ(file->RecordShow, 100);
    EXPECT_EQ(file->AxisTop(1), 9);
    RecordArrays reread;
    // Read again from disk into fresh arrays, because the check on the shared object alone would
    // not show that the replot also saved the setting.
    EXPECT_EQ(GraphFile::Open(path, reread)->RecordShow, 100);
}
