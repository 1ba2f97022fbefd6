#pragma once

#include "RecordArrays.h"
#include "ktFileData.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cmath>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// A data file written by the program's own ktFileData and read back into the record
// arrays as opening a file does.
namespace GraphFile {

// Writes `count` records a minute apart from 2 Feb 2026 09:00, valued by `value`, with
// the left axis from `bottom` to `top`; both grids on. Returns the path.
inline QString Write(const QString& path, long count, const std::function<float(long)>& value, float top = 10,
                     float bottom = 0)
{
    ktFileData f;
    f.OpenNew(path);
    f.LoggerName = QStringLiteral("Tank 3");
    f.setStoreTime(60);
    const DateValue start = DateValues::FromDateTime(QDate(2026, 2, 2), QTime(9, 0));
    ktFileData::RecordTimes times;
    ktFileData::RecordValues values(1);
    for (long i = 0; i < count; ++i) {
        times.push_back(DateValues::AddSeconds(start, 60.0 * i));
        values[0].push_back(value(i + 1));
    }
    f.setStartTime(times.front());
    f.setStopTime(times.back());
    f.setRecordCount(static_cast<qint32>(count));
    f.setAxisTop(ktFileData::AxisLeft, top);
    f.setAxisBottom(ktFileData::AxisLeft, bottom);
    f.setAxisGrid(ktFileData::AxisLeft, 1);
    f.setAxisGrid(ktFileData::AxisTime, 1);
    f.setLineName(0, QStringLiteral("Pi"));
    f.setLineUnit(0, QStringLiteral("bar"));
    f.LetData(times, values);
    f.SaveFile();
    return path;
}

// Opens the file and fills the arrays from its records.
inline std::shared_ptr<ktFileData> Open(const QString& path, RecordArrays& records)
{
    auto f = std::make_shared<ktFileData>();
    f->OpenFile(path);
    const long count = f->RecordCount();
    QString clip;
    f->GetData(1, f->RecordCount(), clip);
    const QStringList lines = clip.split(u'\r');
    records = RecordArrays{};
    records.lRecords = count;
    records.stTimeText.assign(static_cast<std::size_t>(count + 1), QString());
    records.dTime.assign(static_cast<std::size_t>(count + 1), 0.0);
    records.sValue.assign(1, std::vector<float>(static_cast<std::size_t>(count + 1)));
    for (long r = 1; r <= count; ++r) {
        const QStringList fields = lines[r - 1].split(u',');
        const QDateTime when(QDate::fromString(fields[0], QStringLiteral("d/M/yyyy")),
                             QTime::fromString(fields[1], QStringLiteral("H:mm:ss")));
        records.stTimeText[static_cast<std::size_t>(r)] = when.toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss"));
        records.dTime[static_cast<std::size_t>(r)] = DateValues::FromDateTime(when);
        records.sValue[0][static_cast<std::size_t>(r)] = fields[2].toFloat();
    }
    return f;
}

// A pressure trace between about 2 and 8 bar.
inline float Pressure(long r)
{
    return static_cast<float>(5 + 2.5 * std::sin(r / 180.0) + 0.4 * std::sin(r / 7.0));
}

}  // namespace GraphFile
