// Every kind of output at the drawing's own speed: orthoplot-render as whole processes on one core
// (the last one this bench may use), each kind of picture of the default panel beside the BMP and
// the BMP beside a bare C++ program that prints a line; the 72-frame turn as a GIF on that core
// beside one BMP render, and with every core beside gnuplot's animated GIF of the same turn; the
// turn's size. The runs of one comparison go in turn, so that a drift of the machine's speed
// meets them alike, and each figure is the minimum of its runs. Each is printed beside its limit.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Measure.h"
#include "Processes.h"

extern char** environ;

namespace bench {
namespace {

constexpr int OneCoreRuns = 30;
constexpr int GnuplotRuns = 10;
// The turn's file as the issue that set these limits measured it.
constexpr long long TurnBytesBefore = 1077999;

// A run from its start to its end, in milliseconds: posix_spawn, which does not copy this
// process's memory map as fork does, so that a bench linked with a toolkit starts a program as
// quickly as a small one would. Its output goes to /dev/null; nothing when it failed.
std::optional<double> SpawnedRun(const std::vector<std::string>& command, std::string& failure)
{
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        failure = "could not start " + command[0];
        return std::nullopt;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    const double ms = MillisecondsSince(t0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failure = command[0] + ": a run ended with " + DescribeStatus(status);
        return std::nullopt;
    }
    return ms;
}

struct TCommand {
    std::string Label;
    std::vector<std::string> Command;
    std::vector<double> Ms;
    double Min() const { return Ms.empty() ? 0 : *std::min_element(Ms.begin(), Ms.end()); }
};

// Runs the commands in turn, Runs times each (after one run each that is not counted); false,
// with the reason printed, when one of them failed.
bool InTurn(std::vector<TCommand>& commands, int runs)
{
    std::string failure;
    for (int run = -1; run < runs; ++run)
        for (TCommand& command : commands) {
            const auto ms = SpawnedRun(command.Command, failure);
            if (!ms) {
                std::printf("  failed: %s\n", failure.c_str());
                return false;
            }
            if (run >= 0)
                command.Ms.push_back(*ms);
        }
    return true;
}

// The last processor this process may run on, and its whole set, from its affinity.
int LastProcessor(cpu_set_t& all)
{
    CPU_ZERO(&all);
    if (sched_getaffinity(0, sizeof all, &all) != 0)
        return -1;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu)
        if (CPU_ISSET(cpu, &all))
            return cpu;
    return -1;
}

void Figure(const std::string& label, double ms, const std::string& ratio, bool met, const std::string& limit)
{
    std::printf("  %-46s %9.3f ms   %-28s limit %-14s %s\n", label.c_str(), ms, ratio.c_str(), limit.c_str(),
                met ? "met" : "NOT MET");
}

std::string Times(double ratio, const char* of)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f x %s", ratio, of);
    return text;
}

} // namespace

void OutputSpeed(const std::string& renderPath, const std::string& barePath)
{
    std::printf("8. Every output at the drawing's own speed: whole processes, the minimum of their runs in turn\n");
    const std::string folder = FolderForRuns(renderPath);
    if (folder.empty())
        return;
    cpu_set_t all;
    const int cpu = LastProcessor(all);
    if (cpu < 0) {
        std::printf("  skipped: the processors this process may use are unknown\n");
        return;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    std::printf("  files in %s; one core: processor %d, %d runs each\n", folder.c_str(), cpu, OneCoreRuns);
    const std::string turn = folder + "/turn.gif";

    // The children take this process's processors: first the last one alone.
    sched_setaffinity(0, sizeof one, &one);
    std::vector<TCommand> kinds = {{"a bare C++ program that prints a line", {barePath}, {}}};
    for (const char* kind : {"bmp", "png", "ppm", "gif", "svg"})
        kinds.push_back(
            {std::string("orthoplot-render default.") + kind, {renderPath, folder + "/default." + kind}, {}});
    kinds.push_back({"orthoplot-render --trace default.jsonl", {renderPath, "--trace", folder + "/default.jsonl"}, {}});
    std::vector<TCommand> turnAlone = {
        {"orthoplot-render default.bmp", {renderPath, folder + "/turn-beside.bmp"}, {}},
        {"the turn: --alfa 5:360:5 turn.gif", {renderPath, "--alfa", "5:360:5", turn}, {}}};
    const bool kindsRun = InTurn(kinds, OneCoreRuns);
    const bool turnRun = InTurn(turnAlone, OneCoreRuns);
    sched_setaffinity(0, sizeof all, &all);

    if (kindsRun) {
        const double bare = kinds[0].Min(), bmp = kinds[1].Min();
        std::printf("  %-46s %9.3f ms\n", kinds[0].Label.c_str(), bare);
        Figure(kinds[1].Label, bmp, Times(bmp / bare, "the bare program"), bmp <= 3 * bare, "3 x");
        for (std::size_t k = 2; k + 1 < kinds.size(); ++k)
            Figure(kinds[k].Label, kinds[k].Min(), Times(kinds[k].Min() / bmp, "BMP"), kinds[k].Min() <= 1.15 * bmp,
                   "1.15 x");
        // The trace holds every pixel write as text, some four times the BMP's bytes: no limit.
        const TCommand& trace = kinds.back();
        std::printf("  %-46s %9.3f ms   %-28s (a trace of %lld bytes: no limit)\n", trace.Label.c_str(), trace.Min(),
                    Times(trace.Min() / bmp, "BMP").c_str(), FileSize(folder + "/default.jsonl"));
    }
    if (turnRun) {
        const double bmp = turnAlone[0].Min(), alone = turnAlone[1].Min();
        Figure(turnAlone[1].Label + ", one core", alone, Times(alone / bmp, "one BMP render"), alone <= 30 * bmp,
               "30 x");
    }
    const long long size = FileSize(turn);
    std::printf("  %-46s %9lld bytes                                limit %-14lld %s\n", "the turn's GIF", size,
                TurnBytesBefore, size > 0 && size <= TurnBytesBefore ? "met" : "NOT MET");

    // With every core, beside gnuplot drawing the same turn.
    const std::string gnuplot = Gnuplot();
    if (gnuplot.empty()) {
        std::printf("  the turn against gnuplot: skipped, gnuplot is not installed (Debian package gnuplot-nox)\n");
    } else {
        const std::string script = folder + "/turn.gp";
        std::ofstream(script) << GnuplotTurn(folder + "/gnuplot-turn.gif");
        std::vector<TCommand> peers = {{"the turn, every core", {renderPath, "--alfa", "5:360:5", turn}, {}},
                                       {"gnuplot's gif animate terminal, the same turn", {gnuplot, script}, {}}};
        if (InTurn(peers, GnuplotRuns)) {
            const double ours = peers[0].Min(), theirs = peers[1].Min();
            std::printf("  %-46s %9.3f ms   (%zu processors, %d runs each)\n", peers[1].Label.c_str(), theirs,
                        static_cast<std::size_t>(CPU_COUNT(&all)), GnuplotRuns);
            Figure(peers[0].Label, ours, Times(theirs / ours, "faster than gnuplot"), theirs >= 10 * ours,
                   "10 x faster");
        }
    }
    std::fflush(stdout);
    std::filesystem::remove_all(folder);
}

} // namespace bench
