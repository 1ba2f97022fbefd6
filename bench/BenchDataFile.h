#pragma once

#include "DataFileWriter.h"
#include "DateValue.h"
#include "ktFileData.h"

#include <QDate>
#include <QString>

#include <cmath>

// A download of a number of 2-second records with values to two decimals, and its data
// file written as Load Data writes it.
struct BenchDownload {
    ktFileData::RecordTimes dtTime;
    ktFileData::RecordValues sData;
};

inline BenchDownload MakeBenchDownload(qint32 count)
{
    BenchDownload d{ktFileData::RecordTimes(static_cast<size_t>(count)),
                    ktFileData::RecordValues(1, std::vector<float>(static_cast<size_t>(count)))};
    const DateValue start = DateValues::FromDateTime(QDate(2024, 3, 1), QTime(8, 0, 0));
    for (qint32 i = 0; i < count; ++i) {
        d.dtTime[size_t(i)] = start + double(i) * 2.0 / DateValues::SecondsPerDay;
        d.sData[0][size_t(i)] = float(std::nearbyint(100.0 * (5.0 + 4.0 * std::sin(i / 500.0))) / 100.0);
    }
    return d;
}

inline void WriteBenchFile(const QString& path, const BenchDownload& d)
{
    DataFileWriter::Facts facts;
    facts.loggerName = QStringLiteral("PQ71 Bench");
    facts.storeTime = 2;
    facts.channelName = QStringLiteral("Pi");
    DataFileWriter::Write(path, facts, d.dtTime, d.sData);
}
