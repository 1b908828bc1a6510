// The end-to-end test: the real orthoplot on its own X server (Xvfb), used as a user would.
//   e2e_tests ORTHOPLOT ORTHOPLOT_RENDER GOLDEN_PNG
// 1. starts Xvfb on a free display and orthoplot on it;
// 2. waits for the control panel and the view window and checks their captions, places and sizes;
// 3. checks that the view's picture is white;
// 4. clicks "Start" with xdotool, waits until the mesh stops changing and compares every visible
//    pixel of the view with the bitmap orthoplot-render writes for the same default panel, which
//    must be the golden picture of the default panel;
// 5. covers the view with another window for a moment: the picture shown afterwards is the same;
// 6. closes the panel (it hides, the program goes on), then the view (the program ends with
//    exit code 0), each with WM_DELETE_WINDOW as a window manager sends it.
// Exit status 0 on success, 1 on a failure (with the reason on stderr), 2 on a usage error.
// On a picture mismatch, the screenshot and the expected bitmap are left in the working folder
// as e2e-screen.ppm and e2e-expected.ppm.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "Desktop.h"
#include "Picture.h"
#include "Processes.h"
#include "Screen.h"
#include "XServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the program shows, in screen pixels; without a window manager a client area sits where
// the program places the window.
constexpr int PanelLeft = 26, PanelTop = 30, PanelWidth = 399, PanelHeight = 144;
constexpr int ViewLeft = 10, ViewTop = 175;
// The "Start" button in the panel's client area.
constexpr int StartLeft = 293, StartTop = 85, StartWidth = 39, StartHeight = 20;
void Say(const std::string& message) { std::printf("e2e: %s\n", message.c_str()); }

// --- the expected picture -------------------------------------------------------------------

Picture RenderExpected(const std::string& render, const std::string& folder)
{
    const std::string output = folder + "/expected.ppm";
    const pid_t pid = Spawn({render, output});
    const auto status = WaitForExit(pid, 60s);
    if (!status) {
        Stop(pid);
        throw Failure("orthoplot-render did not finish within 60 s");
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        throw Failure("orthoplot-render " + output + " ended with " + DescribeStatus(*status));
    Picture expected = ReadPpm(output);
    if (expected.width != BitmapWidth || expected.height != BitmapHeight)
        throw Failure("orthoplot-render wrote a " + std::to_string(expected.width) + " x " +
                      std::to_string(expected.height) + " picture, expected 750 x 500");
    return expected;
}

void Run(const std::string& orthoplot, const std::string& render, const std::string& golden)
{
    const std::string xvfb = Tool("Xvfb", "xvfb");
    const std::string xdotool = Tool("xdotool", "xdotool");
    TempFolder folder;

    const Picture bitmap = RenderExpected(render, folder.path);
    Say("orthoplot-render drew " + std::to_string(CountNotWhite(bitmap)) + " non-white pixels");
    if (CountNotWhite(bitmap) == 0)
        throw Failure("orthoplot-render's bitmap is all white: there is no mesh to compare with");
    if (!(bitmap == ReadPng(golden)))
        throw Failure("orthoplot-render's bitmap differs from the golden picture " + golden);
    Say("orthoplot-render's bitmap is the golden picture");

    const XServer server = StartXServer(xvfb, folder.path, 91);
    Say("Xvfb runs on " + server.display);
    auto screen = std::make_unique<Desktop>(server.display);

    SpawnOptions options;
    options.environment.unset = {"QT_QPA_PLATFORM"};
    options.environment.set = {"DISPLAY=" + server.display, "XDG_RUNTIME_DIR=" + folder.path};
    const pid_t program = Spawn({orthoplot}, options);

    const Windows windows = WaitForWindows(*screen, program);
    CheckCaptions(windows.panel, PanelCaption);
    CheckCaptions(windows.view, ViewCaption);
    CheckPlace(windows.panel, PanelLeft, PanelTop, PanelWidth, PanelHeight);
    CheckPlace(windows.view, ViewLeft, ViewTop, ViewWidth, ViewHeight);
    Say("both windows are shown with their captions, places and sizes");

    CheckWhite(*screen, windows.view, program);
    Say("the picture is white before Start");

    const int x = windows.panel.x + StartLeft + StartWidth / 2;
    const int y = windows.panel.y + StartTop + StartHeight / 2;
    RunXdotool(xdotool, server.display, {"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
    Say("clicked Start at " + std::to_string(x) + "," + std::to_string(y));
    const Picture shown = WaitForMesh(*screen, windows.view, program);
    Say("the mesh is drawn: " + std::to_string(CountNotWhite(shown)) + " visible non-white pixels");
    CompareWithBitmap(shown, bitmap);
    Say("every visible pixel equals orthoplot-render's bitmap");

    screen->CoverFor(windows.view.x, windows.view.y, ViewWidth, ViewHeight, 300ms);
    CompareWithBitmap(WaitForMesh(*screen, windows.view, program), bitmap);
    Say("after another window covered the view, it shows the same picture again");

    ClosePanel(*screen, windows, program);
    Say("closing the panel hid it; orthoplot still runs and shows the view");
    CloseView(*screen, windows, program);
    Say("closing the view ended orthoplot with exit code 0");

    screen.reset();
    Stop(server.pid);
}

} // namespace

int main(int argc, char** argv)
{
    return EndToEndMain(argc, argv, "e2e", "ORTHOPLOT ORTHOPLOT_RENDER GOLDEN_PNG", Run);
}
