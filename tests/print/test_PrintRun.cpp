// A table print from start to end: the question before a long print, cancelling, and a
// PDF that was not completed removed.
#include "MessageBoxResponder.h"
#include "ModuleError.h"
#include "PrintRecorder.h"
#include "PrintRun.h"
#include "PrinterSurface.h"
#include "ktPrint.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using MessageBox::Answer;
using PrintRun::Outcome;

namespace {

// A table of count records with one value column, numbered from 1 behind a filler at index 0.
struct Table {
    std::vector<QString> times{QString()};
    std::vector<std::vector<float>> values{{0.0f}};

    explicit Table(int count)
    {
        for (int i = 0; i < count; ++i) {
            // One record a minute: i = 61 gives 01:01. The hour wraps after 1440 records while the
            // date stays, so long tables repeat their times.
            times.push_back(QStringLiteral("05/03/2008  %1:%2:00").arg(i / 60 % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')));
            values[0].push_back(1.0f);
        }
    }

    // The column widths are set before InitialTB, and the header texts and data after it.
    void SetUp(ktPrint& print, PrintSurface& surface) const
    {
        print.SetHDColWidth({4, 4, 4.6, 4.6});
        print.SetTBColWidth({2.2, 2.7});
        print.InitialTB(surface);
        print.SetHDText(0, {"PQ71 DataTable", "/a/b.csv"});
        print.SetTBHeader("Time,Pi");
        // For a count of 0 this gives from 1 and to 0, a range without records, which the failure
        // tests rely on.
        qint32 from = 1, to = qint32(times.size()) - 1;
        print.SetData(times, values, from, to);
    }
};

class PrintRunTest : public ::testing::Test {
protected:
    // The recorder writes no file, so an empty one stands in for the printer's output; without it
    // the checks that the file is gone would pass for nothing.
    void SetUp() override
    {
        pdf_ = dir_.filePath("out.pdf");
        QFile f(pdf_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // what the printer began to write
    }

    QTemporaryDir dir_;
    QString pdf_;
    MessageBoxResponder boxes_;
    PrintRecorder rec_{19.0, 27.7};
    // Declared after the recorder and therefore destroyed before it, as it is set up to draw on
    // it.
    ktPrint print_;
};

}  // namespace

TEST_F(PrintRunTest, AShortTablePrintsWithoutAsking)
{
    Table(200).SetUp(print_, rec_);
    EXPECT_EQ(PrintRun::PrintTable(print_, pdf_), Outcome::Printed);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_TRUE(rec_.Ended());
    EXPECT_TRUE(QFile::exists(pdf_));
}

TEST_F(PrintRunTest, ALongTableAsksFirst)
{
    const Table table(6000);
    table.SetUp(print_, rec_);
    const int pages = print_.TablePageCount();
    // Guards the test itself: with fewer pages no question would be asked and the queued answer
    // would stay unused.
    ASSERT_GT(pages, PrintRun::PagesWithoutAsking);
    // The answer has to be queued before the call, which asks its question and waits for the
    // reply.
    boxes_.Queue(Answer::No);
    EXPECT_EQ(PrintRun::PrintTable(print_, pdf_), Outcome::Declined);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    const MessageBox::Request& box = boxes_.Boxes()[0];
    EXPECT_EQ(box.text, QStringLiteral("The table takes %1 pages .\r\n\r\nPrint all of them ?").arg(pages));
    EXPECT_EQ(box.caption, "Tovak PQ71, Print Data Table");
    EXPECT_EQ(box.icon, MessageBox::Icon::Question);
    EXPECT_EQ(box.buttons, MessageBox::Buttons::YesNo);
    EXPECT_EQ(MessageBox::DefaultAnswer(box), Answer::No);
    // Declining comes before any drawing, yet it still aborts the surface and removes the file
    // already begun.
    EXPECT_TRUE(rec_.Items().empty());
    EXPECT_TRUE(rec_.Aborted());
    EXPECT_FALSE(QFile::exists(pdf_));

    // The first surface was aborted, so the second run gets a fresh recorder and a fresh layout.
    // Its page count must equal the number named in the question.
    PrintRecorder again(19.0, 27.7);
    ktPrint print;
    table.SetUp(print, again);
    boxes_.Queue(Answer::Yes);
    EXPECT_EQ(PrintRun::PrintTable(print, pdf_), Outcome::Printed);
    EXPECT_EQ(again.Pages(), pages);
}

TEST_F(PrintRunTest, CancellingRemovesThePdf)
{
    Table(400).SetUp(print_, rec_);
    // The callback returns true to go on. Here pages 1 and 2 pass and page 3 is refused, so the
    // print stops although pages have already been drawn.
    EXPECT_EQ(PrintRun::PrintTable(print_, pdf_, [](int page, int) { return page < 3; }), Outcome::Cancelled);
    EXPECT_TRUE(rec_.Aborted());
    EXPECT_FALSE(rec_.Ended());
    EXPECT_FALSE(QFile::exists(pdf_));
}

TEST_F(PrintRunTest, ARangeWithoutRecordsFailsAndRemovesThePdf)
{
    Table(0).SetUp(print_, rec_);
    // The error reaches the caller, but only after the surface has been aborted and the file
    // removed.
    EXPECT_THROW(PrintRun::PrintTable(print_, pdf_), ModuleError);
    EXPECT_TRUE(rec_.Aborted());
    EXPECT_FALSE(QFile::exists(pdf_));
}

// The same cancelling with a real PDF printer, where the file comes from Qt and not from the
// fixture.
TEST(PrintRunPdf, ACancelledPdfIsGone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("table.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrinterSurface surface(printer);
    ASSERT_TRUE(surface.IsActive());
    ktPrint print;
    Table(400).SetUp(print, surface);
    EXPECT_EQ(PrintRun::PrintTable(print, path, [](int page, int) { return page < 2; }), Outcome::Cancelled);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(dir.isValid());
}

// A printer's job cannot be taken back: a print given up before its first drawing starts
// no document (here a PDF printer started as a printer is, so the file shows it).
TEST(PrintRunPrinter, APrintGivenUpBeforeItsFirstDrawingStartsNoDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("job.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    MessageBoxResponder boxes;
    {
        // The blocks share one printer, so each surface must be gone before the next one is made
        // on it.
        PrinterSurface surface(printer, PrinterSurface::Start::OnFirstDrawing);
        ktPrint print;
        Table(6000).SetUp(print, surface);
        boxes.Queue(Answer::No);
        // An empty path leaves PrintRun no file to remove, so a file at the job's path could only
        // come from a document that was started.
        EXPECT_EQ(PrintRun::PrintTable(print, QString()), Outcome::Declined);
        EXPECT_FALSE(surface.Started());
    }
    {
        PrinterSurface surface(printer, PrinterSurface::Start::OnFirstDrawing);
        ktPrint print;
        Table(400).SetUp(print, surface);
        // The drawing callback throws, and the surface must still be unstarted then: nothing may
        // be drawn ahead of it.
        EXPECT_THROW(PrintRun::PrintGraph(print, QString(), [] { throw ModuleError(9, "ktGraph", "no view"); }),
                     ModuleError);
        EXPECT_FALSE(surface.Started());
    }
    {
        PrinterSurface surface(printer, PrinterSurface::Start::OnFirstDrawing);
        ktPrint print;
        Table(0).SetUp(print, surface);  // a range without records
        EXPECT_THROW(PrintRun::PrintTable(print, QString()), ModuleError);
        EXPECT_FALSE(surface.Started());
    }
    // Checked after the three surfaces are destroyed, so a document ended by a destructor would be
    // noticed too.
    EXPECT_FALSE(QFile::exists(path));
    {
        // The counterpart: the same printer does write the file once a print goes through, which
        // shows that the check above means something.
        PrinterSurface surface(printer, PrinterSurface::Start::OnFirstDrawing);
        ASSERT_TRUE(surface.IsActive());
        ktPrint print;
        Table(40).SetUp(print, surface);
        EXPECT_EQ(PrintRun::PrintTable(print, QString()), Outcome::Printed);
        EXPECT_TRUE(surface.Started());
    }
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(PrintRunTest, AGraphWhoseDrawingFailsRemovesThePdf)
{
    print_.SetHDColWidth({4, 4, 4.6, 4.6});
    print_.InitialGP(rec_);
    EXPECT_THROW(PrintRun::PrintGraph(print_, pdf_, [] { throw ModuleError(9, "ktGraph", "no view"); }), ModuleError);
    EXPECT_TRUE(rec_.Aborted());
    EXPECT_FALSE(QFile::exists(pdf_));

    PrintRecorder again(19.0, 27.7);
    ktPrint print;
    print.InitialGP(again);
    // Counts the calls, as the curves must be drawn exactly once in a completed print.
    int drawn = 0;
    EXPECT_EQ(PrintRun::PrintGraph(print, pdf_, [&] { ++drawn; }), Outcome::Printed);
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(again.Ended());
}
