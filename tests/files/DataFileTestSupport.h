#pragma once

#include "DataFileWriter.h"
#include "DateValue.h"
#include "ktFileData.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>
#include <gtest/gtest.h>

// Helpers of the data-file tests: a scratch folder, whole-file bytes, download arrays
// and the expected record groups written by an independent formatter.
namespace DataFileTest {

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline bool HasWriteBits(const QString& path)
{
    const auto p = QFile::permissions(path);
    // the owner, group and other bits (the "user" bits say what root may do)
    return (p & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)) != 0;
}

// Where two byte strings first differ, for a readable failure on large files.
inline std::string FirstDifference(const QByteArray& actual, const QByteArray& expected)
{
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    if (i == actual.size() && i == expected.size()) return "equal";
    auto around = [i](const QByteArray& b) {
        return b.mid(qMax<qsizetype>(0, i - 40), 80).toPercentEncoding(" ,/:.-").toStdString();
    };
    return "differ at byte " + std::to_string(i) + " (sizes " + std::to_string(actual.size())
           + " / " + std::to_string(expected.size()) + ")\n  actual:   " + around(actual)
           + "\n  expected: " + around(expected);
}

#define EXPECT_BYTES_EQ(actual, expected)                                                  \
    EXPECT_TRUE((actual) == (expected)) << DataFileTest::FirstDifference((actual), (expected))

inline DateValue Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateValues::FromDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Download arrays as the logger object fills them: times from a start at a store interval,
// one value per record.
struct Download {
    ktFileData::RecordTimes dtTime;
    ktFileData::RecordValues sData{1};
};

inline Download MakeDownload(qsizetype count, DateValue start, int storeSeconds,
                             const std::function<float(qsizetype)>& value)
{
    Download d;
    d.dtTime.reserve(size_t(count));
    d.sData[0].reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        d.dtTime.push_back(start + double(i) * storeSeconds / DateValues::SecondsPerDay);
        d.sData[0].push_back(value(i));
    }
    return d;
}

// Quarter steps: values whose texts are plain to write by hand.
inline float QuarterValue(qsizetype i)
{
    return float(i % 400 - 200) * 0.25f;
}

// The record groups "d/M/yyyy,H:mm:ss,value" of such a download with QuarterValue,
// written with Qt's date and number formatting (one date text a day).
inline std::vector<QByteArray> ExpectedGroups(const QDateTime& start, int storeSeconds,
                                              qsizetype count)
{
    std::vector<QByteArray> groups;
    groups.reserve(size_t(count));
    const qint64 first = start.time().msecsSinceStartOfDay() / 1000;
    qint64 day = -1;
    QByteArray dateText;
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 s = first + qint64(i) * storeSeconds;
        if (s / 86400 != day) {
            day = s / 86400;
            dateText = start.date().addDays(day).toString(QStringLiteral("d/M/yyyy")).toLatin1();
        }
        const QTime t = QTime(0, 0).addSecs(int(s % 86400));
        groups.push_back(dateText + ',' + t.toString(QStringLiteral("H:mm:ss")).toLatin1() + ','
                         + QByteArray::number(double(QuarterValue(i)), 'g', 7));
    }
    return groups;
}

// Writes a data file the way the download does it, with the tests' usual facts.
struct FileFacts : DataFileWriter::Facts {
    FileFacts()
    {
        loggerName = QStringLiteral("PQ71-A");
        storeTime = 2;
        channelName = QStringLiteral("Pi");
    }
};

inline FileFacts RecoveryFacts()
{
    FileFacts facts;
    facts.recovery = true;
    return facts;
}

inline FileFacts FactsNamed(const QString& loggerName)
{
    FileFacts facts;
    facts.loggerName = loggerName;
    return facts;
}

inline void WriteDataFile(const QString& path, const Download& d, const FileFacts& facts = {})
{
    DataFileWriter::Write(path, facts, d.dtTime, d.sData);
}

inline QList<QByteArray> SplitCrLf(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = bytes.indexOf("\r\n", from);
        if (at < 0) break;
        lines.append(bytes.mid(from, at - from));
        from = at + 2;
    }
    lines.append(bytes.mid(from));
    return lines;
}

}  // namespace DataFileTest
