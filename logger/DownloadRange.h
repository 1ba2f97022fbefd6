#pragma once

#include <QtGlobal>

#include <optional>

// Which records Load Data offers, and how a range of them, counted from 1 within the
// offer, becomes the record positions that pq71Logger::LoadData reads: straight on a
// plain memory, through the ring window on a rolled Roll Over memory (where the offer
// starts at the oldest record still held, and a recording logger drops that one with
// its next record).
namespace DownloadRange {

// What the range mapping needs of the logger, as its main configuration gives it.
struct LoggerState {
    qint64 recordCount = 0;  // records held between the pointers
    qint64 lastRecord = 0;   // records written (rounded)
    bool rolled = false;
    int recordMode = 0;  // 0 Full Stop, 1 Roll Over
    // Asked only where the ring window applies: the logger records, and its next record
    // is due within two seconds (so the oldest record is still there when it is read).
    bool recording = false;
    bool nextRecordDue = false;
};

// The logger's record numbers offered as records 1 to Count().
struct Offered {
    qint64 first = 1;
    qint64 last = 0;
    qint64 Count() const { return last - first + 1; }
    bool operator==(const Offered&) const = default;
};

// The positions and mode that LoadData takes.
struct Positions {
    qint64 vStart = 1;
    qint64 vStop = 1;
    int bRoll = 0;
    bool operator==(const Positions&) const = default;
};

// How far a recording logger's next record may be due for the oldest one to count.
inline constexpr double DueSeconds = 2.0;

// The records offered: from 1 to the last record written, or, on a rolled Roll Over
// memory, from the oldest record still held.
Offered OfferedRecords(const LoggerState& logger);

// True when the ring window maps the range (a rolled Roll Over memory).
bool UsesRingWindow(const LoggerState& logger);

// True when first to last lie within 1 to the records offered.
bool IsOffered(qint64 first, qint64 last, const Offered& offered);

// The positions that read the offered records first to last, with the logger as read
// again just before the download; nothing for a range outside the offer.
std::optional<Positions> Map(qint64 first, qint64 last, const Offered& offered, const LoggerState& logger);

}  // namespace DownloadRange
