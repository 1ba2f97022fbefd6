// "Print" and "Print Setup" through the real window, printing to PDF files: the table
// range on show and the graph's view, the failure box, and the printer dialog's answers.
#include "MainWindowFixture.h"

#include "DataGraphPanel.h"
#include "DataTablePanel.h"
#include "GraphFileSupport.h"
#include "ModalScript.h"
#include "PrintCommands.h"
#include "UnprivilegedUser.h"
#include "ktGraph.h"
#include "pq71FullScreen.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// Sends the window's own printer to a PDF in dataFolder, so a test can tell from the file whether
// anything was printed and read its text back.
class Printing : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base comes first because the printer belongs to the window it sets up.
        MainWindowTest::SetUp();
        pdf = dataFolder.filePath("print.pdf");
        QPrinter& printer = window->Printing().Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // A known start for the tests that turn the page to landscape and then look at what was
        // kept.
        printer.setPageOrientation(QPageLayout::Portrait);
    }

    void TearDown() override
    {
        // PQ71_KEEP_PRINTS=folder keeps each test's PDF there, to look at.
        if (const QByteArray keep = qgetenv("PQ71_KEEP_PRINTS"); !keep.isEmpty() && QFile::exists(pdf)) {
            // The copy is made before the base teardown, while dataFolder is still in use.
            // QFile::copy does not overwrite, so a PDF already kept under the same test name stays
            // as it was.
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            QFile::copy(pdf, QString::fromLocal8Bit(keep) + "/" + test->name() + ".pdf");
        }
        MainWindowTest::TearDown();
    }

    // Writes a file of count records, reads it into the window's records and shows the given tab.
    // The data tabs are enabled before one is selected, and the graph is loaded just for the graph
    // tab. Records count from 1 and lie one minute apart, so record 10 is at 09:09:00.
    void Open(long count, FrmMain::Tab tab)
    {
        const QString path = GraphFile::Write(dataFolder.filePath("tank.csv"), count, GraphFile::Pressure);
        window->FileData() = GraphFile::Open(path, window->Records());
        window->EnableDataTabs(true);
        window->DataTable().ShowFileInfo();
        window->SelectTab(tab);
        if (tab == FrmMain::TabDataGraph) window->DataGraph().LoadGraphData();
        QCoreApplication::processEvents();
    }

    // The PDF's text as pdftotext lays it out; empty when the tool is missing.
    QString PdfText()
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty()) return QString();
        QProcess p;
        p.start(tool, {"-layout", pdf, "-"});
        // Waits at most 30 seconds; whatever the tool has written by then is returned.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Asked before PdfText, whose empty result could mean a missing tool as well as a page without
    // text. Tests use it to skip the text checks instead of failing them.
    static bool HaveTextTool() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

    QString pdf;
};

}  // namespace

TEST_F(Printing, TheTableRangeOnShow)
{
    Open(300, FrmMain::TabDataTable);
    Control<QLineEdit>("txtTBFrom")->setText("10");
    Control<QLineEdit>("txtTBTo")->setText("20");
    // Typing the range does not print by itself; this click puts records 10 to 20 on show, and
    // Print then takes what is shown.
    QTest::mouseClick(Control<QPushButton>("cmdTBView"), Qt::LeftButton);
    Entry("smuPrint")->trigger();
    // The message after << is evaluated just when the check fails, so Boxes()[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // Placed after the check that the PDF exists, so that much is still tested on a machine
    // without the tool.
    if (!HaveTextTool()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString text = PdfText();
    EXPECT_TRUE(text.contains("PQ71 DataTable")) << text.toStdString();
    EXPECT_TRUE(text.contains("View From")) << text.toStdString();
    // pdftotext lays out the blanks its own way.
    EXPECT_TRUE(text.contains(QRegularExpression("02/02/2026 +09:09:00"))) << "record 10";
    EXPECT_TRUE(text.contains(QRegularExpression("02/02/2026 +09:19:00"))) << "record 20";
    EXPECT_TRUE(text.contains("09:19:00"));
    EXPECT_FALSE(text.contains("09:20:00")) << "nothing past the range";
    // A footer with a page count would contain " / "; the eleven records of this range fit on one
    // page.
    EXPECT_FALSE(text.contains(" / ")) << "one page, no footer";
}

TEST_F(Printing, TheGraphView)
{
    Open(500, FrmMain::TabDataGraph);
    Entry("smuPrint")->trigger();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    if (!HaveTextTool()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString text = PdfText();
    EXPECT_TRUE(text.contains("PQ71 DataGraph")) << text.toStdString();
    EXPECT_TRUE(text.contains("Blue")) << text.toStdString();
    qint16 grid = -1, minor = 0;
    qint32 from = 0, to = 0;
    float major = -1;
    // Fills the variables by reference; to is the number of the last record in view and serves
    // directly as an index into stTimeText.
    window->Graph()->GetAxisTime(grid, from, to, major, minor);
    // A copy, because replace() changes the string in place and the window's records must stay as
    // they are. Two blanks become the pattern " +", which matches however many blanks pdftotext
    // puts there.
    QString last = window->Records().stTimeText[size_t(to)];
    EXPECT_TRUE(text.contains(QRegularExpression(last.replace("  ", " +")))) << "View To is the view's last record";
}

TEST_F(Printing, AFailureIsShownInItsBox)
{
    Open(30, FrmMain::TabDataTable);
    // The folders on this path do not exist, so the PDF cannot be created and printing has to
    // fail.
    window->Printing().Printer().setOutputFileName(dataFolder.filePath("no/such/folder/print.pdf"));
    Entry("smuPrint")->trigger();
    // Stops the test if there is no box, since the lines below index the first one.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Print Data Table Failed");
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Critical);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("The printer ")) << boxes.Boxes()[0].text.toStdString();
}

// A user without special rights prints into a folder of their own, and gets the failure
// box and no file where the folder is not theirs to write.
TEST_F(Printing, APlainUserPrintsWhereTheFolderLetsHim)
{
    Open(30, FrmMain::TabDataTable);
    struct Case {
        const char* name;
        bool own;
    };
    for (const Case c : {Case{"own folder", true}, Case{"folder of another", false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString out = folder.filePath("print.pdf");
        window->Printing().Printer().setOutputFileName(out);
        boxes.Clear();
        // Others may list and enter the folder but not write to it. The rights are set before the
        // UnprivilegedUser object is made.
        if (!c.own) QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                              QFile::ReadOther | QFile::ExeOther);
        {
            // The inner block bounds the life of user: printing happens under it, while the checks
            // and the removal of the folder come after it has ended.
            const auto user = c.own ? std::make_unique<UnprivilegedUser>(folder.path())
                                    : std::make_unique<UnprivilegedUser>();
            // A process without special rights owns the folder it has just made, so the second
            // case cannot be set up. The first case has already been checked when the skip leaves
            // the test.
            if (!c.own && UnprivilegedUser::IsPlainUser() && QFileInfo(folder.path()).ownerId() == ::geteuid())
                GTEST_SKIP() << "a plain user owns every folder it makes";
            Entry("smuPrint")->trigger();
        }
        EXPECT_EQ(QFile::exists(out), c.own);
        EXPECT_EQ(boxes.Boxes().size(), c.own ? 0u : 1u);
        // The count above is an EXPECT and does not stop the test, so the list is checked again
        // before it is indexed.
        if (!c.own && !boxes.Boxes().empty()) {
            EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Print Data Table Failed");
        }
    }
}

TEST_F(Printing, PrintSetupKeepsTheOrientationOnlyOnTheDataTabs)
{
    int asked = 0;
    // Takes the place of the printer dialog: it counts its calls, turns the page and returns true,
    // which means accepted.
    window->Printing().SetPrinterDialog([&](QPrinter& printer, QWidget*) {
        ++asked;
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    QPrinter& printer = window->Printing().Printer();
    window->SelectTab(FrmMain::TabConnection);
    Entry("smuPrintSet")->trigger();
    EXPECT_EQ(asked, 1);
    // On the connection tab the dialog's landscape is not kept and nothing is printed, though the
    // dialog was shown.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_FALSE(QFile::exists(pdf));

    Open(30, FrmMain::TabDataTable);
    Control<QAction>("tbrPrint")->trigger();  // the toolbar button runs Print Setup
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // On a data tab an accepted Print Setup goes on to print, with no separate Print command.
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(Printing, CancellingThePrinterDialogPrintsNothing)
{
    window->Printing().SetPrinterDialog([](QPrinter&, QWidget*) { return false; });
    Open(30, FrmMain::TabDataTable);
    Entry("smuPrintSet")->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Printing, ALongTableAsksAndPrintsNothingWhenTheAnswerIsNo)
{
    Open(6000, FrmMain::TabDataTable);
    // Queued before the trigger, because the question comes up while Print is running.
    boxes.Queue(MessageBox::Answer::No);
    Entry("smuPrint")->trigger();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Print Data Table");
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("The table takes ")) << boxes.Boxes()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(pdf)) << "the PDF begun is removed";
}

// "Print Graph" of the full-screen window: the printer dialog first, then the page of
// that window's view.
TEST_F(Printing, TheFullScreenGraphAsksThePrinterFirst)
{
    Open(500, FrmMain::TabDataGraph);
    // The refusal has to come first: the PDF of an accepted print would still be there and hide
    // whether a later refusal printed anything.
    for (const bool answer : {false, true}) {
        int asked = 0;
        window->Printing().SetPrinterDialog([&](QPrinter& printer, QWidget*) {
            ++asked;
            printer.setPageOrientation(QPageLayout::Landscape);
            return answer;
        });
        // The full-screen window is modal and keeps keyClick from returning until it closes. The
        // timer is therefore started beforehand and fires inside that window's event loop.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* fullScreen = qobject_cast<pq71FullScreen*>(QApplication::activeModalWidget());
            // Keeps polling until the active modal widget is the full-screen window.
            if (!fullScreen) return;
            // Stopped before the clicks, so that a tick during printing cannot click the buttons a
            // second time.
            poll.stop();
            fullScreen->findChild<QPushButton*>("cmdGPPrint")->click();
            // Leaves the window, which lets the blocked keyClick below return.
            fullScreen->findChild<QPushButton*>("cmdGPNormal")->click();
        });
        poll.start();
        QTest::keyClick(Control("picGPBack"), Qt::Key_Escape);  // Escape in view mode: full screen
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(QFile::exists(pdf), answer);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_EQ(window->Printing().Printer().pageLayout().orientation(), QPageLayout::Landscape);
    if (!HaveTextTool()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(PdfText().contains("PQ71 DataGraph"));
}

// ---- Print Graph in the full-screen window ----

class FullScreenPrint : public Printing {
protected:
    // Opens the full-screen window over a file of 500 records, scrolls it to the end,
    // clicks Print Graph and returns to window mode.
    void PrintFromFullScreen()
    {
        Open(500, FrmMain::TabDataGraph);
        // Set up before the click on cmdGPFull, which does not return until the full-screen window
        // has closed; the steps run while it is open.
        ModalScript script({{"pq71FullScreen", [this](QWidget* w) {
                                 fullScreen = qobject_cast<pq71FullScreen*>(w);
                                 // Scrolls to the last record, so that this view differs from the
                                 // one on the tab and the printed page shows which of them was
                                 // used.
                                 QTest::keyClick(w->findChild<QWidget*>("picGPBack"), Qt::Key_End);
                                 // Read here because the window is open; afterwards the tests rely
                                 // on this number.
                                 fullScreenTo = static_cast<qint32>(fullScreen->Graph().PlotTo());
                                 w->findChild<QPushButton*>("cmdGPPrint")->click();
                                 ModalScript::Later(w, "cmdGPNormal");
                             }}});
        Control<QPushButton>("cmdGPFull")->click();
        // Confirms that the script's one step ran. A failure returns from this helper alone, and
        // the calling test goes on.
        ASSERT_EQ(script.Done(), 1u);
    }

    // Once the window has been left, the tests use this as an address to compare and do not read
    // through it.
    pq71FullScreen* fullScreen = nullptr;
    // Last record in the full-screen view, counted from 1; it stays 0 if the window never opened.
    qint32 fullScreenTo = 0;
};

TEST_F(FullScreenPrint, AsksFirstAndPrintsTheWindowsViewOnTheProgramsPrinter)
{
    QPrinter* asked = nullptr;
    QWidget* askedOver = nullptr;
    window->Printing().SetPrinterDialog([&](QPrinter& printer, QWidget* owner) {
        asked = &printer;
        askedOver = owner;
        return true;
    });
    PrintFromFullScreen();
    // Compares addresses: the dialog must get the program's own printer and not a copy, so that
    // its choices apply to the print. Its owner must be the full-screen window.
    EXPECT_EQ(asked, &window->Printing().Printer());
    EXPECT_EQ(askedOver, fullScreen);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // Shows that the End key reached the last of the 500 records, and guards the index into
    // stTimeText below.
    ASSERT_EQ(fullScreenTo, 500);
    if (!HaveTextTool()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString text = PdfText();
    EXPECT_TRUE(text.contains("PQ71 DataGraph")) << text.toStdString();
    // The full-screen window's view, not the tab's (records 1 to 50).
    QString last = window->Records().stTimeText[size_t(fullScreenTo)];
    EXPECT_TRUE(text.contains(QRegularExpression(last.replace("  ", " +")))) << text.toStdString();
}

TEST_F(FullScreenPrint, CancellingTheDialogPrintsNothingAndSaysNothing)
{
    int asked = 0;
    window->Printing().SetPrinterDialog([&](QPrinter&, QWidget*) {
        ++asked;
        return false;
    });
    PrintFromFullScreen();
    EXPECT_EQ(asked, 1);
    // The dialog was asked once, yet neither a file nor a box follows: a cancel is not treated as
    // a failure.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FullScreenPrint, AFailureIsShownInItsBox)
{
    // Accepts without changing anything, so that the failure comes from the output path and not
    // from the dialog.
    window->Printing().SetPrinterDialog([](QPrinter&, QWidget*) { return true; });
    window->Printing().Printer().setOutputFileName(dataFolder.filePath("no/such/folder/print.pdf"));
    PrintFromFullScreen();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Print Graph Failed");
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Critical);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("The printer ")) << boxes.Boxes()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(dataFolder.filePath("no/such/folder/print.pdf")));
}
