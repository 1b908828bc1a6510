/*
 * Starts child processes, tracks them and ends them. Spawn forks and enters the pid in Running;
 * Reap, on which the waiting and stopping functions rest, collects an ended child and moves it
 * from Running to Ended, where its status stays available for later calls. Running is shared with
 * the signal handler KillAllNow, which uses plain system calls and leaves the map alone.
 */
#include "Processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Children not yet reaped; a signal handler reads this table, so it is a plain array.
constexpr int MaxChildren = 32;
// 0 marks a free slot; volatile because the handler reads and clears slots between the normal
// code's steps.
volatile pid_t Running[MaxChildren] = {};

// The status of a child that was reaped elsewhere.
constexpr int UnknownStatus = -1;

// Wait statuses of the children already reaped.
std::map<pid_t, int> Ended;

void Note(pid_t pid)
{
    for (auto& slot : Running)
        if (slot == 0) {
            slot = pid;
            return;
        }
    // A child without a slot would be missed by StopAll and the handler, so it is killed at once.
    kill(pid, SIGKILL);
    throw Failure("too many child processes");
}

// Clears the slot because the system may give a reaped pid to another process, which must not
// receive our signals.
void Forget(pid_t pid, int status)
{
    for (auto& slot : Running)
        if (slot == pid)
            slot = 0;
    Ended[pid] = status;
}

// Reaps the child if it has ended; true then.
bool Reap(pid_t pid)
{
    // waitpid delivers a status only once, so later calls must be answered from the map.
    if (Ended.count(pid))
        return true;
    int status = 0;
    const pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid) {
        Forget(pid, status);
        return true;
    }
    // There is no such child left to wait for; recording it as ended keeps WaitForExit from
    // polling until its limit.
    if (got < 0 && errno == ECHILD) {
        Forget(pid, UnknownStatus);
        return true;
    }
    return false;
}

// Ends every child from a signal handler: SIGTERM first, so that the X server removes its lock
// file, SIGKILL to whatever still runs after a second.
void KillAllNow(int signal)
{
    for (int i = MaxChildren - 1; i >= 0; --i)
        if (const pid_t pid = Running[i]; pid > 0)
            kill(pid, SIGTERM);
    // 20 rounds of 50 ms make up the second of grace; poll without descriptors serves as the
    // sleep.
    for (int tick = 0; tick < 20; ++tick) {
        bool left = false;
        for (int i = 0; i < MaxChildren; ++i)
            if (const pid_t pid = Running[i]; pid > 0) {
                if (waitpid(pid, nullptr, WNOHANG) == 0)
                    left = true;
                else
                    Running[i] = 0;
            }
        if (!left)
            break;
        poll(nullptr, 0, 50);
    }
    for (int i = 0; i < MaxChildren; ++i)
        if (const pid_t pid = Running[i]; pid > 0)
            kill(pid, SIGKILL);
    // Ends the test by the same signal, with the default action.
    ::signal(signal, SIG_DFL);
    // The signal is blocked while its own handler runs, so it takes effect when the handler
    // returns.
    raise(signal);
}

// Runs in the child between fork and exec: only the environment, descriptors and the exec.
[[noreturn]] void BecomeChild(const std::vector<std::string>& argv, const SpawnOptions& options, pid_t parent)
{
    // The child is killed when the test dies, however it dies.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a changed parent
    // pid reveals that.
    if (getppid() != parent)
        _exit(127);
    for (const std::string& name : options.environment.unset)
        unsetenv(name.c_str());
    for (const std::string& entry : options.environment.set) {
        // Splits at the first '=', so a value may contain more of them: "DISPLAY=:91" gives
        // DISPLAY and ":91". Setting after unsetting lets a name in both lists end up set.
        const auto equals = entry.find('=');
        setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    // Clears the close-on-exec flag, so the descriptor survives execv.
    if (options.keepDescriptor >= 0)
        fcntl(options.keepDescriptor, F_SETFD, 0);
    if (!options.outputFile.empty()) {
        // dup2's copies do not inherit O_CLOEXEC, so only the extra descriptor closes at exec. If
        // the open fails, the child keeps the test's own output.
        const int fd = open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
        }
    }
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv failed.
    const std::string message = "e2e: cannot run " + argv[0] + ": " + std::strerror(errno) + "\n";
    (void)!write(STDERR_FILENO, message.data(), message.size());
    _exit(127);
}

} // namespace

std::optional<std::string> FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // An empty entry means the current folder. With <=, a trailing colon counts as one: "/a:"
    // gives "/a", then start is 3, equal to the size, and gives ".".
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + name;
        struct stat info {};
        // Folders can carry the execute bit too, hence the regular-file test.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options)
{
    const pid_t parent = getpid();
    // Empties the stdio buffers, so that the child does not inherit a copy of pending output.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        throw Failure("cannot start " + argv[0] + ": " + std::strerror(errno));
    if (pid == 0)
        BecomeChild(argv, options, parent);
    Note(pid);
    return pid;
}

std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Reaping comes before the deadline check, so even a limit of 0 notices a child that has
        // ended. A timeout leaves the child running.
        if (Reap(pid))
            return Ended[pid];
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

bool StillRunning(pid_t pid) { return !Reap(pid); }

std::optional<int> ExitStatusOf(pid_t pid)
{
    if (Reap(pid))
        return Ended[pid];
    return std::nullopt;
}

std::string DescribeStatus(int status)
{
    // Not a real wait status, so it is sorted out before the macros decode it.
    if (status == UnknownStatus)
        return "an unknown status";
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "wait status " + std::to_string(status);
}

void Stop(pid_t pid)
{
    if (Reap(pid))
        return;
    // Not yet reaped, so the pid still belongs to our child.
    kill(pid, SIGTERM);
    if (WaitForExit(pid, 2000ms))
        return;
    kill(pid, SIGKILL);
    WaitForExit(pid, 5000ms);
}

void StopAll()
{
    // Stop clears slots during the walk, which the index loop tolerates.
    for (int i = MaxChildren - 1; i >= 0; --i)
        if (const pid_t pid = Running[i]; pid > 0)
            Stop(pid);
}

void StopChildrenOnSignals()
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = KillAllNow;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}
