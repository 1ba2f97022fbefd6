#pragma once

#include "ktPrint.h"

#include <QString>

// A table print from its start to its end: a long table asks first, the progress may
// cancel it, and a PDF file that was not completed is removed.
namespace PrintRun {

// A table of more pages than this asks before it prints.
inline constexpr int PagesWithoutAsking = 50;

enum class Outcome { Printed, Declined, Cancelled, Failed };

// Prints the table set up on print and ends the document. pdfFile: the file the printer
// writes ("" for a printer). A failure of the layout (a range without records) is raised
// after the document was abandoned.
Outcome PrintTable(ktPrint& print, const QString& pdfFile, const ktPrint::Progress& progress = {});

}  // namespace PrintRun
