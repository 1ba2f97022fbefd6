#pragma once

#include "DateValue.h"

#include <QString>
#include <vector>

// The download arrays. RecordTimes[i] is the date value of record i (0 to n);
// RecordValues[channel][i] its value on the channel's scale (channel 0 only).
using RecordTimes = std::vector<DateValue>;
using RecordValues = std::vector<std::vector<float>>;

// The records of the data file on show and the statistics of the table's range. The
// record arrays count records from 1 (element 0 is unused); the per-channel arrays are
// indexed by channel (the logger has one, channel 0).
struct RecordArrays {
    long lRecords = 0;
    std::vector<QString> stTimeText;           // "dd/MM/yyyy  HH:mm:ss" of each record
    std::vector<double> dTime;                 // date value of each record
    std::vector<std::vector<float>> sValue;    // [channel][record]

    // Table statistics of the range shown.
    std::vector<float> sngMax, sngMin;         // [channel]
    std::vector<long> lMaxCount, lMinCount;    // [channel]
    std::vector<std::vector<long>> lMaxRows;   // [channel][hit], table rows from 1
    std::vector<std::vector<long>> lMinRows;
};
