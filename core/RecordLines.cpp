#include "RecordLines.h"

#include "LeadingNumber.h"
#include "ModuleError.h"
#include "mdlMain.h"

namespace RecordLines {

namespace {

// The error number of a text that holds fewer records than it claims.
constexpr long ErrSubscriptOutOfRange = 9;

[[noreturn]] void failRecord(long record)
{
    throw ModuleError(ErrSubscriptOutOfRange, QStringLiteral("FrmMain"),
                      QStringLiteral("Damaged data file : record %1 is missing or incomplete .").arg(record));
}

// A full memory holds 130528 records on a few days: each day's date is read and written
// once, and the times of day in their fixed form "H:mm:ss" / "HH:mm:ss" without a
// text of their own. Anything else goes through the general readers and writers.

// Seconds of a time field "H:mm:ss" (one or two hour digits); -1 when it has another form.
int FixedTimeSeconds(QStringView t)
{
    const qsizetype h = t.size() - 6;
    if (h < 1 || h > 2 || t[h] != u':' || t[h + 3] != u':') return -1;
    int fields[3] = {0, 0, 0};
    const qsizetype starts[3] = {0, h + 1, h + 4};
    const qsizetype lengths[3] = {h, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (qsizetype i = 0; i < lengths[f]; ++i) {
            const char16_t c = t[starts[f] + i].unicode();
            if (c < u'0' || c > u'9') return -1;
            fields[f] = fields[f] * 10 + (c - u'0');
        }
    }
    if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return -1;
    return fields[0] * 3600 + fields[1] * 60 + fields[2];
}

class TimeReader {
public:
    DateValue Read(QStringView date, QStringView time)
    {
        if (date != lastDate_) {
            lastDate_ = date;
            day_ = mdlMain::ParseDateTimeText(date.toString());
        }
        const int seconds = FixedTimeSeconds(time);
        if (day_ == 0.0 || seconds < 0) return mdlMain::ParseDateTimeText(date.toString() + u' ' + time.toString());
        return day_ + seconds / DateValues::SecondsPerDay;
    }

private:
    QStringView lastDate_;
    DateValue day_ = 0.0;
};

class TimeTextWriter {
public:
    // FormatDateTimeText(value, 2), which may change a value of 0 as it does.
    QString Write(DateValue& value)
    {
        if (value == 0.0) return mdlMain::FormatDateTimeText(value, 2);
        const DateValues::DayAndTime split = DateValues::Split(value);
        if (split.date != lastDay_) {
            lastDay_ = split.date;
            DateValue midnight = DateValues::FromDateTime(split.date);
            dayText_ = mdlMain::FormatDateTimeText(midnight, 2);
            dayText_.chop(TimeChars);
        }
        QString text = dayText_;
        text.resize(dayText_.size() + TimeChars);
        QChar* p = text.data() + dayText_.size();
        auto two = [&p](int v) {
            *p++ = QChar(u'0' + v / 10);
            *p++ = QChar(u'0' + v % 10);
        };
        two(split.time.hour());
        *p++ = u':';
        two(split.time.minute());
        *p++ = u':';
        two(split.time.second());
        return text;
    }

private:
    static constexpr qsizetype TimeChars = 8;  // "HH:mm:ss"
    QDate lastDay_;
    QString dayText_;
};

}  // namespace

void Read(QStringView lines, long records, RecordArrays& arrays)
{
    RecordArrays read;
    const size_t n = records > 0 ? size_t(records) : 0;
    read.lRecords = long(n);
    read.stTimeText.resize(n + 1);
    read.dTime.resize(n + 1);
    read.sValue.assign(1, std::vector<float>(n + 1));
    read.lMaxRows.assign(1, std::vector<long>(n + 1));
    read.lMinRows.assign(1, std::vector<long>(n + 1));

    TimeReader times;
    TimeTextWriter texts;
    qsizetype from = 0;
    for (size_t i = 1; i <= n; ++i) {
        if (from > lines.size()) failRecord(long(i));
        qsizetype end = lines.indexOf(u'\r', from);
        if (end < 0) end = lines.size();
        const QStringView line = lines.sliced(from, end - from);
        from = end + 1;

        const qsizetype comma1 = line.indexOf(u',');
        const qsizetype comma2 = comma1 < 0 ? -1 : line.indexOf(u',', comma1 + 1);
        if (comma2 < 0) failRecord(long(i));
        qsizetype valueEnd = line.indexOf(u',', comma2 + 1);
        if (valueEnd < 0) valueEnd = line.size();

        read.dTime[i] = times.Read(line.first(comma1), line.sliced(comma1 + 1, comma2 - comma1 - 1));
        read.stTimeText[i] = texts.Write(read.dTime[i]);
        read.sValue[0][i] = LeadingSingle(line.sliced(comma2 + 1, valueEnd - comma2 - 1));
    }
    arrays = std::move(read);
}

}  // namespace RecordLines
