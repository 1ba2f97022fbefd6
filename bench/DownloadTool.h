#pragma once

#include "pq71Logger.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

class mscPort;

// What Load Data does, without windows: checks the logger, reads it, maps the record
// range as the load dialog's caller does, downloads it, writes the data file and prints
// the figures of the run.
class DownloadTool {
public:
    struct Options {
        QString port;
        QString out;
        // The first and last record, counted from 1 within the records offered; none:
        // every record held.
        std::optional<qint64> from;
        std::optional<qint64> to;
        // The answer to the retry question (given at most three times a block).
        bool retry = true;
    };

    // The options of a command line; nothing, with the reason in error, for a wrong one.
    static std::optional<Options> Parse(const QStringList& arguments, QString& error);
    static QString Usage();

    explicit DownloadTool(Options options);

    // Runs the whole download; the figures go to out. Fails with a ModuleError.
    void Run(QTextStream& out);

private:
    // The download's record positions and mode, as Load Data hands them to LoadData.
    struct Range {
        qint64 vStart = 1;
        qint64 vStop = 1;
        int bRoll = 0;
    };

    void OpenPort(mscPort& port) const;
    void CheckLogger(pq71Logger& logger) const;
    Range MapRange(pq71Logger& logger, qint64 first, qint64 offered) const;
    void WriteDataFile(const pq71Logger& logger, const pq71Logger::RecordTimes& dtTime,
                       const pq71Logger::RecordValues& sData) const;
    // The time the blocks take on the line at 57600 baud; none on a pseudo-terminal.
    double WireSeconds(const std::vector<RecordMemory::MemoryBlock>& blocks) const;

    Options options_;
};
