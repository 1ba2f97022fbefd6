#pragma once

#include "DownloadRange.h"
#include "RecordArrays.h"
#include "pq71Logger.h"

#include <QString>

// One Load Data of a logger, without windows: check the logger, offer its records, plan
// a range of them, download it (progress through the logger's PrepareProgress and
// ProgressUpDate, abort through its AbortLoad) and write the records into a new data
// file. The retry question of a block that keeps failing goes to a callback.
//
//   DownloadSession session(logger, askRetry);
//   session.Check();                        // the wrong model, no data ... fail here
//   show session.Offered() to the user, who picks records first to last
//   if (session.Download(session.PlanRange(first, last))) session.WriteFile(path);
class DownloadSession {
public:
    using RetryQuestion = pq71Logger::RetryQuestion;
    enum class ConfigRead {
        Main,  // the main configuration only, as Load Data reads it
        Full,  // the configuration block as well (Load Config), for its counts and scale
        Done,  // the caller has just read the main configuration: nothing more is read
    };

    // The logger stays the caller's; retry answers the retry question (none: the
    // message box asks).
    explicit DownloadSession(pq71Logger& logger, RetryQuestion retry = {});

    // The model check, the configuration read, a valid memory with records; fails with
    // a ModuleError that says what is wrong.
    void Check(ConfigRead read = ConfigRead::Main);
    // The records offered after Check, as the logger numbers them.
    const DownloadRange::Offered& Offered() const { return offered_; }
    // The records offered as the load dialog shows them when the user chose (its poll
    // follows the records a recording logger adds).
    void setOffered(const DownloadRange::Offered& offered) { offered_ = offered; }
    // The positions of the offered records first to last (counted from 1 within the
    // offer). A range outside the offer is refused before anything is read; then the
    // main configuration is read again (the logger may have recorded since Check).
    DownloadRange::Positions PlanRange(qint64 first, qint64 last);
    // Downloads the positions; false when the download was aborted (Abort, or No to
    // the retry question). A failure (a lost port among them) raises its ModuleError.
    bool Download(const DownloadRange::Positions& positions);
    const RecordTimes& Times() const { return dtTime_; }
    const RecordValues& Values() const { return sData_; }
    // Writes the downloaded records into a new data file at path (a Recover Data file
    // when recovery); an existing file there is replaced by the data-file object, never
    // deleted first.
    void WriteFile(const QString& path, bool recovery = false) const;

private:
    DownloadRange::LoggerState ReadState(bool askRing);

    pq71Logger& logger_;
    RetryQuestion retry_;
    DownloadRange::Offered offered_;
    RecordTimes dtTime_;
    RecordValues sData_;
};
