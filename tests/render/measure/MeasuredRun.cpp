// Runs a program within limits and reports what it took. A child's peak memory on Linux counts
// the memory of the process it was forked from (its copy, up to the exec), so the tests' own
// memory would hide the tool's: this small program, built without the sanitizers, is the one the
// tool is forked from.
//
//     measured_run REPORT ADDRESS_SPACE CPU_SECONDS USER PROGRAM [ARGUMENT...]
//
// ADDRESS_SPACE in bytes and CPU_SECONDS limit the program (0: no limit); USER, unless -1, is the
// user it runs as. Writes "STATUS PEAK_KILOBYTES CPU_SECONDS" to REPORT, the status as a shell
// gives it (128 + the signal that ended it), and exits with that status.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 6)
        return 125;
    const unsigned long addressSpace = std::strtoul(argv[2], nullptr, 10);
    const unsigned long cpuSeconds = std::strtoul(argv[3], nullptr, 10);
    const long user = std::strtol(argv[4], nullptr, 10);
    const pid_t child = fork();
    if (child == 0) {
        const auto limit = [](int resource, unsigned long value) {
            const rlimit bound{value, value};
            return value == 0 || setrlimit(resource, &bound) == 0;
        };
        if (!limit(RLIMIT_AS, addressSpace) || !limit(RLIMIT_CPU, cpuSeconds))
            _exit(126);
        if (user >= 0 && (setgid(static_cast<gid_t>(user)) != 0 || setuid(static_cast<uid_t>(user)) != 0))
            _exit(126);
        execv(argv[5], argv + 5);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return 125;
    const int shown = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    FILE* report = std::fopen(argv[1], "w");
    if (!report)
        return 125;
    std::fprintf(report, "%d %ld %.6f\n", shown, usage.ru_maxrss,
                 static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6);
    std::fclose(report);
    return shown;
}
