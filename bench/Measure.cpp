#include "Measure.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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

Summary Summarize(std::vector<double> milliseconds)
{
    Summary s;
    s.count = milliseconds.size();
    if (milliseconds.empty())
        return s;
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t n = milliseconds.size();
    s.min = milliseconds.front();
    s.max = milliseconds.back();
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

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

pid_t Spawn(const std::string& path, const std::vector<std::string>& arguments,
            const std::vector<std::pair<std::string, std::string>>& setEnv, bool quiet)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child: only async-signal-safe work besides the environment, then the new program.
    for (const auto& [name, value] : setEnv) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    if (quiet) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    execv(path.c_str(), argv.data());
    _exit(127);
}

std::optional<int> WaitExit(pid_t pid, double timeoutMs)
{
    const Clock::time_point deadline = Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(timeoutMs));
    int status = 0;
    // A process descriptor becomes readable the moment the process ends: no polling delay.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        for (;;) {
            const double left = MillisecondsBetween(Clock::now(), deadline);
            pollfd entry{pidfd, POLLIN, 0};
            const int ready = poll(&entry, 1, left > 0 ? static_cast<int>(left) + 1 : 0);
            if (ready > 0 || left <= 0)
                break;
        }
        close(pidfd);
    }
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return status;
        if (done < 0)
            return std::nullopt;
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void Stop(pid_t pid, double graceMs)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (WaitExit(pid, graceMs))
        return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

std::string DescribeStatus(int status)
{
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

} // namespace bench
