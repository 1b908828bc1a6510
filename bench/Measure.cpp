/*
 * Times a piece of work run by run and reduces the times to the figures that the benchmarks print.
 * Time collects one value per run, Summarize computes the statistics, and the two printing
 * functions build on it. Output is flushed after each report, so finished figures appear even if a
 * later step takes long.
 */
#include "Measure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <thread>

namespace bench {

std::vector<double> Time(int runs, const std::function<void()>& work)
{
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        work();
        ms.push_back(MillisecondsSince(t0));
    }
    return ms;
}

// Takes its argument by value because sorting must not disturb the caller's order, which
// PrintTimingsListed prints.
Summary Summarize(std::vector<double> milliseconds)
{
    Summary s;
    s.count = milliseconds.size();
    // An empty list has no front or back to read.
    if (milliseconds.empty())
        return s;
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t n = milliseconds.size();
    s.min = milliseconds.front();
    s.max = milliseconds.back();
    // For 1, 2, 4, 9 the median is (2 + 4) / 2 = 3.
    s.median = n % 2 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2;
    s.mean = std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) / static_cast<double>(n);
    return s;
}

void PrintTimings(const std::string& label, const std::vector<double>& milliseconds)
{
    const Summary s = Summarize(milliseconds);
    std::printf("  %-58s min %9.3f ms   median %9.3f ms   (%zu runs; mean %.3f, max %.3f)\n", label.c_str(), s.min,
                s.median, s.count, s.mean, s.max);
    std::fflush(stdout);
}

void PrintTimingsListed(const std::string& label, const std::vector<double>& milliseconds)
{
    PrintTimings(label, milliseconds);
    std::printf("      each run:");
    for (double ms : milliseconds)
        std::printf(" %.1f", ms);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace bench
