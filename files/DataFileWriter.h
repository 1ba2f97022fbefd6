#pragma once

#include "RecordArrays.h"

#include <QString>
#include <QtGlobal>

// Writes a new data file of downloaded records, filled as Load Data and Recover Data
// fill it: the logger's name and store time, the first and last record's times, the
// record count, channel 0's scale on the left axis and its name. The file is read-only
// once written.
namespace DataFileWriter {

// What the file holds besides the records.
struct Facts {
    QString loggerName;
    qint32 storeTime = 1;  // seconds
    float scaleTop = 10.0f;
    float scaleBottom = 0.0f;
    QString channelName;
    bool recovery = false;  // a Recover Data file
};

// dtTime and sData as a download fills them (at least one record; sData[0] channel 0).
// Fails with a ModuleError of the data-file object.
void Write(const QString& path, const Facts& facts, const RecordTimes& dtTime, const RecordValues& sData);

}  // namespace DataFileWriter
