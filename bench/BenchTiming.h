#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

// Runs `setup` untimed and `work` timed, `runs` times; prints the median and the best
// time in milliseconds as "<name>_ms_median" and "<name>_ms_best".
inline void ReportTimes(const char* name, int runs, const std::function<void()>& setup,
                        const std::function<void()>& work)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        setup();
        const auto t0 = Clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s_ms_median %.3f\n", name, ms[ms.size() / 2]);
    std::printf("%s_ms_best %.3f\n", name, ms.front());
}

// The resident memory of the process in kilobytes, -1 when it cannot be read.
inline long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}
