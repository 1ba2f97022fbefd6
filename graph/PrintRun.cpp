/*
 * Runs a prepared table print through question, printing and closing, and reports how it ended.
 * Each way out other than Printed removes the PDF file, if there is one.
 */
#include "PrintRun.h"

#include "MessageBoxService.h"

#include <QFile>

namespace PrintRun {

namespace {

// The document is given up before its file is removed. The outcome is handed through so that
// callers can return in one statement.
Outcome abandon(ktPrint& print, const QString& pdfFile, Outcome outcome)
{
    print.PrintAbort();
    if (!pdfFile.isEmpty()) QFile::remove(pdfFile);
    return outcome;
}

bool confirmLongPrint(int pages)
{
    // Exactly 50 pages print without a question; 51 ask.
    if (pages <= PagesWithoutAsking) return true;
    const MessageBox::Answer answer = MessageBox::Show(
        QStringLiteral("The table takes %1 pages .\r\n\r\nPrint all of them ?").arg(pages), MessageBox::Icon::Question,
        MessageBox::Buttons::YesNo, MessageBox::ProgramTitle() + QStringLiteral(", Print Data Table"), 2);
    return answer == MessageBox::Answer::Yes;
}

}  // namespace

Outcome PrintTable(ktPrint& print, const QString& pdfFile, const ktPrint::Progress& progress)
{
    bool printed = false;
    try {
        // The page count is taken inside the try, so an exception from it also abandons the
        // document before it goes on to the caller.
        if (!confirmLongPrint(print.TablePageCount())) return abandon(print, pdfFile, Outcome::Declined);
        printed = print.PrintTable(progress);
    } catch (...) {
        abandon(print, pdfFile, Outcome::Failed);
        throw;
    }
    if (!printed) return abandon(print, pdfFile, Outcome::Cancelled);
    if (!print.PrintEnd()) {
        if (!pdfFile.isEmpty()) QFile::remove(pdfFile);
        return Outcome::Failed;
    }
    return Outcome::Printed;
}

}  // namespace PrintRun
