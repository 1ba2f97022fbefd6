#include "DownloadRange.h"

namespace DownloadRange {

bool UsesRingWindow(const LoggerState& logger)
{
    return logger.rolled && logger.recordMode == 1;
}

Offered OfferedRecords(const LoggerState& logger)
{
    Offered o{1, logger.lastRecord};
    if (UsesRingWindow(logger)) o.first = logger.lastRecord - logger.recordCount + 1;
    return o;
}

bool IsOffered(qint64 first, qint64 last, const Offered& offered)
{
    return first >= 1 && first <= last && last <= offered.Count();
}

std::optional<Positions> Map(qint64 first, qint64 last, const Offered& offered, const LoggerState& logger)
{
    if (!IsOffered(first, last, offered)) return std::nullopt;
    const qint64 rc = logger.recordCount;
    Positions p{first, last, 0};
    if (UsesRingWindow(logger) && rc > 0) {
        // Offered record `first` is the logger's record offered.first + first - 1; while
        // the logger records, the oldest one is overwritten by the next record unless
        // that one is due at once.
        qint64 l = first + offered.first - 1;
        if (logger.recording && !(first == 1 && logger.nextRecordDue)) ++l;
        p.vStart = l % rc == 0 ? rc : l % rc;
        p.vStop = p.vStart + (last - first);
    }
    if (logger.recordMode != 0 && logger.lastRecord > rc) {
        p.bRoll = 1;
        if (p.vStop < p.vStart) p.vStop += rc;
    }
    return p;
}

}  // namespace DownloadRange
