// Starting orthoplot on a display, and without one.
//   display_tests ORTHOPLOT
// 1. Twenty times, a fresh X server that resets when its last client leaves, with orthoplot as
//    its first client: each time both windows appear and closing the view ends orthoplot with 0.
// 2. A Wayland compositor (weston, headless) and no X display: orthoplot comes up on Wayland.
// 3. No display that answers (none set, a dead X display and a missing Wayland socket, the X
//    platform asked for without DISPLAY): status 1 and one line on standard error that names
//    what was tried and points to orthoplot-render.
// Exit status 0 on success, 1 on a failure (the reason on stderr), 2 on a usage error.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "Desktop.h"
#include "Processes.h"
#include "XServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* ViewCaption = "Orthographic Projection of z=f(x,y)";
constexpr int Starts = 20;

void Say(const std::string& message) { std::printf("display: %s\n", message.c_str()); }

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// orthoplot as the first client of a fresh X server: it must come up and end with 0 when its view
// is closed.
void StartAsFirstClient(const std::string& orthoplot, const std::string& xvfb, int round)
{
    TempFolder folder;
    const XServer server = StartXServer(xvfb, folder.path, 141);
    SpawnOptions options;
    options.environment.unset = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"};
    options.environment.set = {"DISPLAY=" + server.display, "XDG_RUNTIME_DIR=" + folder.path};
    options.outputFile = folder.path + "/orthoplot.log";
    const pid_t program = Spawn({orthoplot}, options);
    const std::string when = "in start " + std::to_string(round) + " as the first client of " + server.display;

    // The test connects only once the program has had time to connect first.
    std::this_thread::sleep_for(700ms);
    auto screen = std::make_unique<Desktop>(server.display);
    std::optional<TopWindow> view;
    for (const auto deadline = Clock::now() + 10s; !view;) {
        if (const auto status = ExitStatusOf(program))
            throw Failure("orthoplot ended " + when + " with " + DescribeStatus(*status) + "; it said:\n" +
                          ReadFileTail(options.outputFile));
        for (const TopWindow& window : screen->TopWindows())
            if (window.viewable && window.Caption() == ViewCaption)
                view = window;
        if (!view && Clock::now() >= deadline)
            throw Failure("no view window within 10 s " + when);
        if (!view)
            std::this_thread::sleep_for(50ms);
    }
    screen->RequestClose(view->id);
    const auto status = WaitForExit(program, 10s);
    if (!status)
        throw Failure("orthoplot still runs 10 s after its view was closed " + when);
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        throw Failure("orthoplot ended with " + DescribeStatus(*status) + " " + when);
    screen.reset();
    Stop(server.pid);
}

// orthoplot where no display answers: status 1, and one line that names what was tried.
void StartWithoutDisplay(const std::string& orthoplot, const char* what, const ChildEnvironment& environment,
                         const std::vector<std::string>& named)
{
    TempFolder folder;
    SpawnOptions options;
    options.environment = environment;
    for (std::string& setting : options.environment.set)
        if (setting == "XDG_RUNTIME_DIR=")
            setting += folder.path;
    options.outputFile = folder.path + "/orthoplot.log";
    const pid_t program = Spawn({orthoplot}, options);
    const auto status = WaitForExit(program, 20s);
    if (!status) {
        Stop(program);
        throw Failure(std::string("with ") + what + ", orthoplot still runs after 20 s");
    }
    const std::string said = ReadAll(options.outputFile);
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 1)
        throw Failure(std::string("with ") + what + ", orthoplot ended with " + DescribeStatus(*status) +
                      ", expected exit code 1; it said:\n" + said);
    const std::string start = "orthoplot: cannot open a display (";
    const std::string end = "); orthoplot-render draws the picture into a file and needs no display\n";
    if (said.rfind(start, 0) != 0 || said.size() < start.size() + end.size() ||
        said.compare(said.size() - end.size(), end.size(), end) != 0 || said.find('\n') != said.size() - 1)
        throw Failure(std::string("with ") + what + ", orthoplot did not say it in one line:\n" + said);
    for (const std::string& part : named)
        if (said.find(part) == std::string::npos)
            throw Failure(std::string("with ") + what + ", the line does not name " + part + ":\n" + said);
}

// orthoplot with a Wayland display alone: it must come up there and keep running.
void StartOnWayland(const std::string& orthoplot)
{
    const std::string weston = Tool("weston", "weston");
    TempFolder folder;
    chmod(folder.path.c_str(), 0700);
    SpawnOptions compositorOptions;
    compositorOptions.environment.set = {"XDG_RUNTIME_DIR=" + folder.path};
    compositorOptions.outputFile = folder.path + "/weston.log";
    const pid_t compositor = Spawn(
        {weston, "--backend=headless-backend.so", "--socket=orthoplot-test", "--idle-time=0"}, compositorOptions);
    const std::string socket = folder.path + "/orthoplot-test";
    for (const auto deadline = Clock::now() + 10s; access(socket.c_str(), F_OK) != 0;) {
        if (Clock::now() >= deadline || !StillRunning(compositor))
            throw Failure("weston did not open its socket within 10 s; it said:\n" +
                          ReadFileTail(compositorOptions.outputFile));
        std::this_thread::sleep_for(50ms);
    }
    SpawnOptions options;
    options.environment.unset = {"DISPLAY", "QT_QPA_PLATFORM"};
    options.environment.set = {"WAYLAND_DISPLAY=orthoplot-test", "XDG_RUNTIME_DIR=" + folder.path};
    options.outputFile = folder.path + "/orthoplot.log";
    const pid_t program = Spawn({orthoplot}, options);
    std::this_thread::sleep_for(3s);
    if (const auto status = ExitStatusOf(program))
        throw Failure("on Wayland, orthoplot ended with " + DescribeStatus(*status) + "; it said:\n" +
                      ReadFileTail(options.outputFile));
    Stop(program);
    Stop(compositor);
}

void Run(const std::string& orthoplot)
{
    const std::string xvfb = Tool("Xvfb", "xvfb");
    for (int round = 1; round <= Starts; ++round)
        StartAsFirstClient(orthoplot, xvfb, round);
    Say(std::to_string(Starts) + " of " + std::to_string(Starts) +
        " starts as the first client of a fresh X server came up");
    StartOnWayland(orthoplot);
    Say("with a Wayland display alone, orthoplot comes up and runs");

    // A display number that no server holds.
    std::string deadDisplay = ":199";
    const struct {
        const char* what;
        ChildEnvironment environment;
        std::vector<std::string> named;
    } cases[] = {
        {"no display set", {{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}}, {"DISPLAY is not set"}},
        {"a dead X display and a missing Wayland socket",
         {{"QT_QPA_PLATFORM"}, {"DISPLAY=" + deadDisplay, "WAYLAND_DISPLAY=no-such-socket", "XDG_RUNTIME_DIR="}},
         {"X display \"" + deadDisplay + "\" does not answer",
          "Wayland display \"no-such-socket\": No such file or directory"}},
        {"the X platform asked for without DISPLAY",
         {{"DISPLAY", "WAYLAND_DISPLAY"}, {"QT_QPA_PLATFORM=xcb"}},
         {"DISPLAY is not set"}},
    };
    for (const auto& c : cases)
        StartWithoutDisplay(orthoplot, c.what, c.environment, c.named);
    Say("without a display, orthoplot ends with 1 and says so in one line");
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ORTHOPLOT\n", argc > 0 ? argv[0] : "display_tests");
        return 2;
    }
    StopChildrenOnSignals();
    int status = 0;
    try {
        Run(argv[1]);
        Say("passed");
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "display: FAILED: %s\n", error.what());
        status = 1;
    }
    StopAll();
    return status;
}
