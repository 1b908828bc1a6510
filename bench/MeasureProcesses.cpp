// The bench's measures of processes on Linux: resident memory, the load, other processes started
// and waited for.
#include "Measure.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace bench {

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number starts after the six characters of the label; strtol skips the blanks and stops
    // at the unit, so "VmRSS:   5120 kB" gives 5120. A file that did not open ends the loop at
    // once.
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
    // The pointers borrow the strings of `arguments`, and execv needs the null entry at the end.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // Text still buffered here goes out before anything the child writes to the same output.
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
    // Reached only when execv failed. The parent already holds a valid pid by then and sees the
    // failure as exit status 127.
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
            // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning on 0. An interrupted
            // poll goes round again with the time that remains.
            const int ready = poll(&entry, 1, left > 0 ? static_cast<int>(left) + 1 : 0);
            if (ready > 0 || left <= 0)
                break;
        }
        close(pidfd);
    }
    // This reaps the process, and does all the waiting when no descriptor was opened. A failing
    // waitpid, as for a pid already reaped, also gives nothing.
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
    // kill would take 0 or -1 as a whole group of processes, and Spawn returns -1 on failure.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // A status means the process is already reaped, so its pid must not be signalled again.
    if (WaitExit(pid, graceMs))
        return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

std::string DescribeStatus(int status)
{
    // For example, 32512 (127 * 256) gives "exit 127" and 9 gives "signal 9".
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

} // namespace bench
