#pragma once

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
