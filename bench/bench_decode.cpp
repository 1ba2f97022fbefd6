// Figures of the decoding of a full logger memory: 261056 bytes into 130528 times and
// values, as the download decodes them (chunk by chunk), bare and with a progress event
// for every record that a connected handler counts. Median and best of a number of runs.
#include "BenchTiming.h"
#include "RecordMemory.h"
#include "mdlMain.h"
#include "pq71Logger.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr qint64 FullMemory = 130528;
constexpr int Runs = 21;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    QByteArray data;
    data.reserve(2 * FullMemory);
    for (qint64 r = 0; r < FullMemory; ++r) {
        const auto raw = quint16(0x0199 + std::lround(3277 * (0.5 + 0.4 * std::sin(double(r) / 500.0))));
        data.append(char(raw >> 8)).append(char(raw & 0xFF));
    }
    RecordMemory::Decoding d;
    d.firstTime = mdlMain::ParseDateTimeText(QStringLiteral("1/3/2024 08:00:00"));
    d.storeTime = 2;
    d.count10Bar = 0x0E66;
    d.count0Bar = 0x0199;
    d.offset = 0.12f;
    pq71Logger::RecordTimes dtTime;
    pq71Logger::RecordValues sData;

    ReportTimes("decode_full_memory", Runs, [] {}, [&] { RecordMemory::DecodeAll(data, d, dtTime, sData); });

    pq71Logger logger(nullptr);
    qint64 events = 0;
    QObject::connect(&logger, &pq71Logger::ProgressUpDate, &logger, [&](qint32) { ++events; });
    ReportTimes("decode_full_memory_with_progress", Runs, [] {}, [&] {
        RecordMemory::DecodeAll(data, d, dtTime, sData, [&](qsizetype from, qsizetype to) {
            for (qsizetype i = from; i < to; ++i) emit logger.ProgressUpDate(qint32(i));
        });
    });
    std::printf("records %zu\n", dtTime.size());
    std::printf("progress_events_per_run %lld\n", static_cast<long long>(events / Runs));
    return 0;
}
