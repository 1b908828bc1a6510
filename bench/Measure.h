// The bench's measuring tools: the clock, the summary of repeated timings, the resident memory of
// this process, and starting and waiting for other processes with bounded waits.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

inline double MillisecondsSince(Clock::time_point from) { return MillisecondsBetween(from, Clock::now()); }

// The milliseconds of each of `runs` runs of the work.
std::vector<double> Time(int runs, const std::function<void()>& work);

// Repeated timings in milliseconds, reduced to the figures the bench prints.
struct Summary {
    std::size_t count = 0;
    double min = 0, median = 0, mean = 0, max = 0;
};
Summary Summarize(std::vector<double> milliseconds);

// One labelled line: "label  min X ms  median Y ms  (n runs, mean, max)".
void PrintTimings(const std::string& label, const std::vector<double>& milliseconds);
// The same with the timings listed one by one after it.
void PrintTimingsListed(const std::string& label, const std::vector<double>& milliseconds);

// The resident set of this process in KiB (VmRSS of /proc/self/status); -1 when unreadable.
long ResidentKiB();

// The machine's load averages as /proc/loadavg gives them (1, 5 and 15 minutes).
std::string LoadAverage();

// Starts `path` with the arguments (argv[0] is the path), the environment of this process changed
// by `setEnv` (an empty value unsets), and its standard output and error sent to /dev/null when
// `quiet`. Returns the process id, or -1 when it could not be started.
pid_t Spawn(const std::string& path, const std::vector<std::string>& arguments,
            const std::vector<std::pair<std::string, std::string>>& setEnv, bool quiet);

// Waits at most `timeoutMs` for the process to end; its wait status, or nothing on time-out.
std::optional<int> WaitExit(pid_t pid, double timeoutMs);

// Asks the process to end (SIGTERM), and kills it (SIGKILL) when it has not ended in `graceMs`.
// Always reaps it.
void Stop(pid_t pid, double graceMs);

// A readable account of a wait status: "exit 0", "signal 9".
std::string DescribeStatus(int status);

} // namespace bench
