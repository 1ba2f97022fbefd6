#pragma once

#include "pq71Logger.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

class mscPort;

// Load Data without windows: runs a download session on the logger at a port (check,
// range, download, data file) and prints the figures of the run.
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
    void OpenPort(mscPort& port) const;
    // The time the blocks take on the line at 57600 baud; none on a pseudo-terminal.
    double WireSeconds(const std::vector<RecordMemory::MemoryBlock>& blocks) const;

    Options options_;
};
