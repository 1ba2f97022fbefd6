#pragma once

#include "RecordArrays.h"

#include <QStringView>

// The record lines of an opened data file read into the record arrays of the file on
// show: line k - 1 (lines separated by CR) is record k, "d/M/yyyy,H:mm:ss,value".
namespace RecordLines {

// Fills arrays anew with `records` records: each record's date value, its time text
// ("dd/MM/yyyy  HH:mm:ss") and its value (the leading number, "." as the point), and
// the table's hit rows all zero. Fails with a ModuleError (the arrays untouched) when
// the text holds fewer lines than records or a line lacks its time or its value.
void Read(QStringView lines, long records, RecordArrays& arrays);

}  // namespace RecordLines
