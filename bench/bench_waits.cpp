// Figures of the waits: the CPU a busy wait and an unanswered reply wait take, and the
// time from a reply's last byte to Transact's return on a pseudo-terminal.
#include "LoggerProtocol.h"
#include "LoggerTransport.h"
#include "ModuleError.h"
#include "PtyLogger.h"
#include "mdlMain.h"
#include "mscPort.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// User and system time of the whole process, including its other threads, not just the calling
// one.
double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// Percent of one core used while `work` runs.
double cpuPercent(const std::function<void()>& work)
{
    // CPU time is divided by elapsed time: 0.05 s of CPU during a 5 s wait gives 1 percent.
    // Several busy threads can bring it above 100.
    const double cpu0 = cpuSeconds();
    const auto t0 = Clock::now();
    work();
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return 100.0 * (cpuSeconds() - cpu0) / wall;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    // Measured before the simulated logger is created, so its work is not part of this figure.
    std::printf("delay_5s_cpu_percent %.2f\n", cpuPercent([] { mdlMain::Delay(5.0f); }));

    PtyLogger logger;
    mscPort port;
    port.setDevicePath(logger.DevicePath());
    port.setSettings(LoggerProtocol::DirectLineSettings);
    port.setPortOpen(true);
    LoggerTransport transport(&port);

    transport.Timeout = 5000;
    logger.Expect("#RD\r", PtyLogger::Silence());
    // With silence as the reply, the wait is expected to end in a ModuleError. It is caught here
    // so that the measurement completes and the figure is printed.
    std::printf("silent_reply_wait_5s_cpu_percent %.2f\n", cpuPercent([&] {
                    try {
                        transport.Transact("#RD\r", true, false, 0, 0);
                    } catch (const ModuleError&) {
                    }
                }));

    transport.Timeout = 600;
    logger.ClearLog();
    logger.SetHandler([](const QByteArray&) { return PtyLogger::Text("0"); });
    std::vector<double> latencyMs;
    for (int i = 0; i < 200; ++i) {
        transport.Transact("#RD\r", true, false, 0, 1);
        // The time is taken before the log is looked up, which keeps that lookup out of the
        // latency. The newest log entry belongs to the command just answered.
        const auto returned = Clock::now();
        const auto replyDone = logger.ReceivedCommands().back().replyDone;
        latencyMs.push_back(std::chrono::duration<double, std::milli>(returned - replyDone).count());
    }
    std::sort(latencyMs.begin(), latencyMs.end());
    // Sorting makes the positions meaningful: of 200 samples, index 100 is the median, index 190
    // the 95th percentile and the last one the maximum.
    std::printf("last_byte_to_return_ms_median %.3f\n", latencyMs[latencyMs.size() / 2]);
    std::printf("last_byte_to_return_ms_p95 %.3f\n", latencyMs[latencyMs.size() * 95 / 100]);
    std::printf("last_byte_to_return_ms_max %.3f\n", latencyMs.back());
    return 0;
}
