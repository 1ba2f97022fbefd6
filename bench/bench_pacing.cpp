// Pacing of a record download on a pseudo-terminal: from each block's reply (its last
// byte written by the simulated logger) to the next block's command, against the 90 ms
// that the waits around a block add up to (0.005 after the read, 0.005 after the block,
// 0.08 before the next attempt).
#include "LoggerModel.h"
#include "PtyLogger.h"
#include "mdlMain.h"
#include "mscPort.h"
#include "pq71Logger.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr double TargetMs = 90.0;
constexpr qint64 Blocks = 120;
constexpr qint64 Records = Blocks * RecordMemory::BlockBytes / 2;

bool isBlock(const QByteArray& command)
{
    // Record-memory reads: bank 0 from 1024, or any other bank.
    return command.startsWith("#RE") && command.size() == 13
           && (command.at(11) != '0' || command.mid(3, 4).toInt(nullptr, 16) >= 1024);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    LoggerModel model;
    model.Change([](LoggerModel::State& s) { s.Record(Records, [](qint64 r) { return quint16(0x0199 + r % 3000); }); });
    PtyLogger pty;
    model.AttachTo(pty);
    mscPort port;
    port.setDevicePath(pty.DevicePath());
    port.setSettings(LoggerProtocol::DirectLineSettings);
    port.setPortOpen(true);
    pq71Logger logger(&port);
    logger.ReadConfig();

    pty.ClearLog();
    pq71Logger::RecordTimes dtTime;
    pq71Logger::RecordValues sData;
    logger.LoadData(dtTime, sData, 1, Records, 0);

    const std::vector<PtyLogger::Received> received = pty.ReceivedCommands();
    std::vector<double> gapsMs;
    for (size_t i = 0; i + 1 < received.size(); ++i) {
        if (!isBlock(received[i].command) || !isBlock(received[i + 1].command)) continue;
        gapsMs.push_back(std::chrono::duration<double, std::milli>(received[i + 1].at - received[i].replyDone).count());
    }
    if (gapsMs.empty()) {
        std::fprintf(stderr, "no block gaps measured\n");
        return 1;
    }
    std::sort(gapsMs.begin(), gapsMs.end());
    const double median = gapsMs[gapsMs.size() / 2];
    std::printf("blocks %zu\n", gapsMs.size() + 1);
    std::printf("block_gap_ms_target %.3f\n", TargetMs);
    std::printf("block_gap_ms_median %.3f\n", median);
    std::printf("block_gap_ms_min %.3f\n", gapsMs.front());
    std::printf("block_gap_ms_p95 %.3f\n", gapsMs[gapsMs.size() * 95 / 100]);
    std::printf("block_gap_ms_median_over_target %.3f\n", median - TargetMs);
    return 0;
}
