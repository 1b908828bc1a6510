/*
 * Runs the rendering tool in a forked child and hands back its exit status and streams. The three
 * public runners differ only in what they pass to one shared routine, which redirects the streams,
 * replaces the child with the tool, waits for it, then reads the temporary files back and deletes
 * them.
 */
#include "ToolRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

namespace {

// The tool's standard output goes to `output` where that is a descriptor, else into a file that is
// read afterwards. Within limits, the tool runs under measured_run, which reports what it took.
ToolRun Run(int output, const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const ToolLimits* limits = nullptr)
{
    const fs::path dir = fs::temp_directory_path();
    // Named before the fork, so parent and child agree on the paths, and by process id, so test
    // programs running at once keep apart.
    const fs::path out = dir / ("render-out-" + std::to_string(getpid()));
    const fs::path err = dir / ("render-err-" + std::to_string(getpid()));
    const fs::path report = dir / ("render-report-" + std::to_string(getpid()));
    std::vector<std::string> measured;
    if (limits)
        measured = {ORTHOPLOT_MEASURED_RUN, report.string(), std::to_string(limits->addressSpace),
                    std::to_string(limits->cpuSeconds), std::to_string(limits->user)};
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& a : measured)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(const_cast<char*>(ORTHOPLOT_RENDER));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // dup2 leaves close-on-exec off on the copy, so a descriptor opened with O_CLOEXEC reaches
        // the tool as its standard output alone. A spare write end left open there would outlive
        // the tool's closing of its output.
        if (output >= 0 ? dup2(output, STDOUT_FILENO) < 0 : !std::freopen(out.c_str(), "w", stdout))
            _exit(127);
        if (!std::freopen(err.c_str(), "w", stderr))
            _exit(127);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // putenv keeps the pointer rather than a copy; the strings last until execv.
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        execv(argv.front(), argv.data());
        // _exit skips the exit handlers and stdio buffers copied from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ToolRun run;
    // Death by a signal becomes 128 plus its number, as in a shell: SIGPIPE, 13, gives 141.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (limits) {
        std::istringstream measures(ReadFile(report));
        // The status in the report replaces that of measured_run, the process waited for here.
        measures >> run.status >> run.peakKilobytes >> run.cpuSeconds;
        fs::remove(report);
    }
    if (output < 0)
        run.out = ReadFile(out);
    run.err = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return run;
}

} // namespace

ToolRun RunTool(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    return Run(-1, args, environment);
}

ToolRun RunToolWithOutput(int output, const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    return Run(output, args, environment);
}

ToolRun RunToolWithin(const ToolLimits& limits, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment)
{
    return Run(-1, args, environment, &limits);
}
