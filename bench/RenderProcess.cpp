// orthoplot-render as a whole process, side by side with gnuplot's png terminal drawing the same
// mesh: from fork and exec to the end, the default panel's picture written to a PNG file. Both
// write into a memory-backed folder where there is one, so that the figures are the programs' own
// work and not the disk's (orthoplot-render syncs its file before it renames it into place).
#include "Processes.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Measure.h"

namespace bench {
namespace {

// The same mesh as the default panel draws: the function over -2.5..2.4 in both directions with
// 50 samples and isosamples each way, red lines on white, 750 x 500 pixels, no border, tics or key.
std::string GnuplotScript(const std::string& output)
{
    return "set terminal png size 750,500 background rgb 'white'\n"
           "set output '" +
        output +
        "'\n"
        "unset border\nunset tics\nunset key\n"
        "set samples 50,50\nset isosamples 50,50\n"
        "set xrange [-2.5:2.4]\nset yrange [-2.5:2.4]\n"
        "splot cos(4*x**2+2*y**2)*exp(-x**2-y**2) with lines lc rgb 'red'\n";
}

} // namespace

std::optional<double> TimeRun(const std::vector<std::string>& command, std::string& failure, double limit)
{
    const auto t0 = Clock::now();
    const pid_t pid = Spawn(command[0], command, {}, /*quiet*/ true);
    if (pid < 0) {
        failure = "could not start " + command[0];
        return std::nullopt;
    }
    const auto status = WaitExit(pid, limit);
    const double elapsed = MillisecondsSince(t0);
    if (!status) {
        Stop(pid, 500);
        failure = command[0] + ": a run took more than " + std::to_string(static_cast<int>(limit / 1000)) + " s";
        return std::nullopt;
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        failure = command[0] + ": a run ended with " + DescribeStatus(*status);
        return std::nullopt;
    }
    return elapsed;
}

long long FileSize(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

std::string FolderForRuns(const std::string& renderPath)
{
    if (renderPath.empty() || access(renderPath.c_str(), X_OK) != 0) {
        std::printf("  skipped: no orthoplot-render at '%s'\n", renderPath.c_str());
        return {};
    }
    const char* shm = "/dev/shm";
    std::string pattern = std::string(access(shm, W_OK) == 0 ? shm : "/tmp") + "/orthoplot-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::printf("  skipped: no temporary folder\n");
        return {};
    }
    return pattern;
}

std::string Gnuplot()
{
    const char* path = std::getenv("ORTHOPLOT_GNUPLOT");
    const std::string gnuplot = path ? path : "/usr/bin/gnuplot";
    return access(gnuplot.c_str(), X_OK) == 0 ? gnuplot : std::string();
}

void SideBySide(const TTimedCommand& Ours, const TTimedCommand& Theirs, int Runs)
{
    // The two in turn, so that a drift of the machine's speed meets both alike.
    std::vector<double> oursMs, theirsMs;
    std::string failure;
    const bool withTheirs = !Theirs.Command.front().empty();
    for (int i = 0; i < Runs && failure.empty(); ++i) {
        if (const auto ms = TimeRun(Ours.Command, failure, Ours.Limit))
            oursMs.push_back(*ms);
        if (withTheirs && failure.empty())
            if (const auto ms = TimeRun(Theirs.Command, failure, Theirs.Limit))
                theirsMs.push_back(*ms);
    }
    if (!failure.empty())
        std::printf("  failed: %s\n", failure.c_str());
    const auto tell = [](const TTimedCommand& command, const std::vector<double>& ms) {
        if (ms.empty())
            return;
        PrintTimingsListed(command.Label, ms);
        std::printf("      file written: %lld bytes\n", FileSize(command.Output));
    };
    tell(Ours, oursMs);
    tell(Theirs, theirsMs);
    if (!oursMs.empty() && !theirsMs.empty()) {
        const double oursMin = *std::min_element(oursMs.begin(), oursMs.end());
        const double theirsMin = *std::min_element(theirsMs.begin(), theirsMs.end());
        std::printf(
            "  %s / ours, min of %d runs each: %.1f ms / %.1f ms = %.2f times faster; our file %.3f times the size "
            "of theirs\n",
            Theirs.Command.front().c_str(), Runs, theirsMin, oursMin, theirsMin / oursMin,
            static_cast<double>(FileSize(Ours.Output)) / static_cast<double>(FileSize(Theirs.Output)));
    }
}

void RenderProcess(const std::string& renderPath)
{
    std::printf("3. orthoplot-render against gnuplot's png terminal, whole processes, the same mesh to a PNG\n");
    const std::string folder = FolderForRuns(renderPath);
    if (folder.empty())
        return;
    const std::string ours = folder + "/orthoplot.png", theirs = folder + "/gnuplot.png", script = folder + "/mesh.gp";
    std::ofstream(script) << GnuplotScript(theirs);
    const std::string gnuplot = Gnuplot();
    std::printf("  files in %s; %s\n", folder.c_str(),
                gnuplot.empty() ? "gnuplot is not installed (Debian package gnuplot-nox): no peer"
                                : ("peer: " + gnuplot).c_str());

    constexpr int runs = 20;
    SideBySide({"orthoplot-render, fork/exec to exit", {renderPath, ours}, ours},
               {"gnuplot (png terminal), fork/exec to exit", {gnuplot, script}, theirs}, runs);

    // The drawing's trace as a whole process: every segment and pixel write as JSON Lines.
    const std::string trace = folder + "/orthoplot.jsonl";
    std::vector<double> traceMs;
    std::string failure;
    for (int i = 0; i < runs && failure.empty(); ++i)
        if (const auto ms = TimeRun({renderPath, "--trace", trace}, failure))
            traceMs.push_back(*ms);
    if (!failure.empty())
        std::printf("  --trace failed: %s\n", failure.c_str());
    if (!traceMs.empty()) {
        PrintTimingsListed("orthoplot-render --trace, fork/exec to exit", traceMs);
        std::printf("      trace written: %lld bytes\n", FileSize(trace));
    }
    std::remove(trace.c_str());
    std::remove(ours.c_str());
    std::remove(theirs.c_str());
    std::remove(script.c_str());
    rmdir(folder.c_str());
}

} // namespace bench
