#pragma once

#include "RecordArrays.h"

#include <QtGlobal>

class ktFileData;
class ktPrint;
class PrintSurface;

// The two pages the Print command prints, set up on a print layout from the data file on
// show and its record arrays: the table of records from to to (with the table's maximum
// and minimum of that range, channel 0) and the header of the graph page of the view
// plotFrom to plotTo. Only channel 0 is printed.
namespace PrintPages {

inline constexpr double HeaderColumns[] = {4, 4, 4.6, 4.6};
inline constexpr double TableColumns[] = {2.2, 2.7};
// The input type of the logger's one input, also the legend's unit.
inline constexpr char InputType[] = "0~10 Bar";

void SetUpTable(ktPrint& print, PrintSurface& surface, const ktFileData& file, const RecordArrays& records,
                qint32 from, qint32 to);
void SetUpGraph(ktPrint& print, PrintSurface& surface, const ktFileData& file, const RecordArrays& records,
                qint32 plotFrom, qint32 plotTo);

}  // namespace PrintPages
