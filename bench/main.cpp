// orthoplot-bench: prints how long the program's work takes on this machine, for the default
// panel. It never fails: a figure that cannot be measured says so and the others go on.
//
//   orthoplot-bench            every figure
//   orthoplot-bench 1 3 ...    only the figures named
//
// The figures measured inside an application object run in child processes of the bench (the
// application object is opened once per process); the bench itself opens no application.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "InProcess.h"
#include "Measure.h"
#include "Processes.h"

#ifndef ORTHOPLOT_GUI_PATH
#define ORTHOPLOT_GUI_PATH ""
#endif
#ifndef ORTHOPLOT_START_BENCH_PATH
#define ORTHOPLOT_START_BENCH_PATH ""
#endif
#ifndef ORTHOPLOT_BARE_PATH
#define ORTHOPLOT_BARE_PATH ""
#endif
#ifndef ORTHOPLOT_RENDER_PATH
#define ORTHOPLOT_RENDER_PATH ""
#endif

namespace {

// The child modes: the bench started again with one of these as its only argument.
struct ChildMode {
    const char* argument;
    int (*run)(int, char**);
};
const ChildMode ChildModes[] = {
    {"--start-offscreen", bench::StartOffscreen},
    {"--soak", bench::Soak},
    {"--inspector", bench::InspectorJumps},
};

std::string SelfPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "";
    path[n] = '\0';
    return path;
}

void RunChild(const char* mode, const char* figure, std::string program = "",
              const std::vector<std::pair<std::string, std::string>>& environment = {})
{
    if (program.empty())
        program = SelfPath();
    std::vector<std::string> arguments = {program};
    if (*mode)
        arguments.push_back(mode);
    const pid_t pid = bench::Spawn(program, arguments, environment, /*quiet*/ false);
    if (pid < 0) {
        std::printf("%s  failed: could not start the bench's own child process\n", figure);
        return;
    }
    const auto status = bench::WaitExit(pid, 300'000);
    if (!status) {
        bench::Stop(pid, 1'000);
        std::printf("  %s failed: no end within 5 minutes\n", figure);
    } else if (*status != 0) {
        std::printf("  %s ended with %s\n", figure, bench::DescribeStatus(*status).c_str());
    }
    std::fflush(stdout);
}

// A child mode on a real X server: a private Xvfb, unless a display is given with QT_QPA_PLATFORM.
void RunOnScreen(const char* mode, const char* figure, int number)
{
    const char* asked = std::getenv("QT_QPA_PLATFORM");
    if (asked && *asked) {
        RunChild(mode, figure);
        return;
    }
    std::string failure;
    if (!bench::UnderPrivateServer(
            [&](const std::string& display) {
                RunChild(mode, figure, "", {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}});
            },
            failure))
        std::printf("%d. skipped: %s\n", number, failure.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2)
        for (const ChildMode& mode : ChildModes)
            if (std::strcmp(argv[1], mode.argument) == 0) {
                try {
                    return mode.run(argc, argv);
                } catch (const std::exception& error) {
                    std::printf("  failed: %s\n", error.what());
                    return 1;
                }
            }

    std::set<int> figures;
    for (int i = 1; i < argc; ++i) {
        const int figure = std::atoi(argv[i]);
        if (figure < 1 || figure > 8) {
            std::fprintf(stderr, "usage: orthoplot-bench [FIGURE...]   (figures 1 to 8; none: all)\n");
            return 2;
        }
        figures.insert(figure);
    }
    const auto wanted = [&](int figure) { return figures.empty() || figures.count(figure) != 0; };

    std::printf("Orthoplot benchmark, default panel; times from std::chrono::steady_clock\n");
    std::printf("  %ld processors online; load average at start: %s\n", sysconf(_SC_NPROCESSORS_ONLN),
                bench::LoadAverage().c_str());
    std::fflush(stdout);
    if (wanted(1))
        RunChild("", "figure 1", ORTHOPLOT_START_BENCH_PATH);
    if (wanted(2))
        RunOnScreen("--start-offscreen", "figure 2", 2);
    if (wanted(3))
        bench::RenderProcess(ORTHOPLOT_RENDER_PATH);
    if (wanted(4))
        bench::FirstPaint(ORTHOPLOT_GUI_PATH);
    if (wanted(5))
        RunChild("--soak", "figure 5");
    if (wanted(6))
        RunOnScreen("--inspector", "figure 6", 6);
    if (wanted(7))
        bench::Animations(ORTHOPLOT_RENDER_PATH);
    if (wanted(8))
        bench::OutputSpeed(ORTHOPLOT_RENDER_PATH, ORTHOPLOT_BARE_PATH);
    std::printf("  load average at end: %s\n", bench::LoadAverage().c_str());
    return 0;
}
