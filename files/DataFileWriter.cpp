/*
 * Fills one ktFileData, which lives only for this call, from the facts and record arrays, then
 * saves it.
 */
#include "DataFileWriter.h"

#include "ktFileData.h"

namespace DataFileWriter {

void Write(const QString& path, const Facts& facts, const RecordTimes& dtTime, const RecordValues& sData)
{
    ktFileData file;
    file.OpenNew(path);
    if (facts.recovery) file.setRecovery(true);
    file.LoggerName = facts.loggerName;
    file.setStoreTime(facts.storeTime);
    // front() and back() are undefined on an empty dtTime, hence the need for one record.
    file.setStartTime(dtTime.front());
    file.setStopTime(dtTime.back());
    file.setRecordCount(qint32(dtTime.size()));
    file.setAxisTop(ktFileData::AxisLeft, facts.scaleTop);
    file.setAxisBottom(ktFileData::AxisLeft, facts.scaleBottom);
    file.setLineName(0, facts.channelName);
    file.LetData(dtTime, sData);
    file.SaveFile();
}

}  // namespace DataFileWriter
