/*
 * Gives tests a private X server, a scratch folder and small helpers for finding programs and
 * quoting logs. StartXServer skips display numbers whose lock names a running process, launches
 * Xvfb on the next one and waits on a pipe for its number. A server that exits early moves the
 * search on, while one that stays silent is stopped and reported with the end of its log.
 */
#include "XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// How many display numbers are tried.
constexpr int DisplaysTried = 50;

// Whether an X server that still runs holds the display number's lock file. A lock left by a
// server that died is no obstacle: Xvfb replaces it.
bool HeldByLiveServer(int number)
{
    std::FILE* lock = std::fopen(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), "r");
    if (!lock)
        return false;
    long pid = 0;
    const bool read = std::fscanf(lock, "%ld", &pid) == 1;
    std::fclose(lock);
    // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it does,
    // under another user. An unreadable or non-positive pid counts as held, and must not reach
    // kill, where such values address process groups.
    return !read || pid <= 0 || kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

TempFolder::TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orthoplot-e2e-XXXXXX";
    // mkdtemp replaces the X's in place, so the path is taken from the pattern only afterwards.
    if (!mkdtemp(pattern.data()))
        throw Failure("cannot create a temporary folder: " + std::string(std::strerror(errno)));
    path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which would end the program from a
    // destructor.
    std::filesystem::remove_all(path, ignored);
}

std::string Tool(const std::string& name, const std::string& package)
{
    const auto path = FindOnPath(name);
    if (!path)
        throw Failure(name + " is not installed (Debian package " + package + "); the test needs it");
    return *path;
}

std::string ReadFileTail(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return "";
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    // A log of 2,500 bytes gives "..." and bytes 500 to 2,499.
    return text.size() > 2000 ? "..." + text.substr(text.size() - 2000) : text;
}

// Starts Xvfb on the first free display number. Xvfb writes the number to the pipe once it
// accepts connections; it ends at once if another server holds the number.
XServer StartXServer(const std::string& xvfb, const std::string& folder, int first)
{
    for (int number = first; number < first + DisplaysTried; ++number) {
        if (HeldByLiveServer(number))
            continue;
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0)
            throw Failure("pipe: " + std::string(std::strerror(errno)));
        const std::string display = ":" + std::to_string(number);
        SpawnOptions options;
        options.keepDescriptor = ready[1];
        options.outputFile = folder + "/xvfb" + std::to_string(number) + ".log";
        const pid_t pid = Spawn(
            {xvfb, display, "-nolisten", "tcp", "-screen", "0", "1280x1024x24", "-displayfd", std::to_string(ready[1])},
            options);
        // With this copy of the write end closed, read returns 0 as soon as Xvfb exits, instead of
        // the loop waiting out the deadline.
        close(ready[1]);

        std::string answer;
        // One fixed deadline covers all rounds, so partial answers don't extend the wait.
        const auto deadline = Clock::now() + 10s;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd waiting{ready[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) == 0)
                break;
            char buffer[32];
            const ssize_t n = read(ready[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(n));
            if (answer.find('\n') != std::string::npos)
                break;
        }
        close(ready[0]);
        if (answer == std::to_string(number) + "\n" && StillRunning(pid))
            return {pid, display};
        // Must be sampled before Stop, after which an early exit and a silent server would look
        // alike.
        const bool ended = !StillRunning(pid);
        Stop(pid);
        if (!ended)
            throw Failure("Xvfb " + display + " did not report ready within 10 s; its output:\n" +
                          ReadFileTail(options.outputFile));
        std::printf("display %s is taken, trying the next one\n", display.c_str());
    }
    throw Failure("no free display number in :" + std::to_string(first) +
                  "..:" + std::to_string(first + DisplaysTried - 1));
}
