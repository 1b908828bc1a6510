// The GUI's start-up to the first painted view: orthoplot is started under a private virtual X
// server whose root window is black. The view window has no background of its own, so its
// picture area stays black until the program paints it; the moment sample pixels inside the
// picture area turn white (the cleared picture) is the first paint.
#include "Processes.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Measure.h"

namespace bench {
namespace {

// FindView compares whole titles, so this must equal the program's window title to the letter;
// otherwise no view is ever found and each run ends by timeout.
constexpr const char* ViewCaption = "Orthographic Projection of z=f(x,y)";
constexpr double ServerStartTimeoutMs = 10'000;
constexpr double FirstPaintTimeoutMs = 15'000;
constexpr double WindowGoneTimeoutMs = 3'000;
constexpr auto PollInterval = std::chrono::microseconds(500);

// Tries the PATH folders from left to right and returns the first executable match, or an empty
// string when there is none. Empty PATH entries are skipped, and an unset PATH falls back to two
// standard folders.
std::string FindInPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The last entry has no colon after it, so its end is capped at the string's length. For
    // "/a:/b" start goes 0, 3, 6, and 6 is past the length of 5, which ends the loop.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

// Windows vanish while they are looked at; such errors only mean "not there".
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// A private X server: the first free display number, no TCP, a black root window.
struct VirtualServer {
    pid_t pid = -1;
    int number = -1;
    Display* display = nullptr;

    // Starts the server, waits for its display number and connects to it. On false, failure holds
    // the reason and the destructor clears up whatever was already started.
    bool Start(const std::string& program, std::string& failure)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            failure = "no pipe";
            return false;
        }
        // The server inherits the pipe's write end and is told its descriptor number as text. With
        // -displayfd it picks a free display itself, so no number has to be guessed here.
        const std::string fd = std::to_string(fds[1]);
        pid = Spawn(program,
                    {program, "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24", "-br", "-noreset"},
                    {}, /*quiet*/ true);
        // With this copy closed, the server holds the write end, so its early exit shows up as end
        // of file in the loop below instead of using up the whole timeout.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            failure = "could not start Xvfb";
            return false;
        }
        // The server writes its display number once it accepts connections.
        std::string text;
        const auto t0 = Clock::now();
        // The number may arrive in pieces, and only the newline proves it complete: "1" could
        // still become "12". Polling in slices of 100 ms lets the time limit be checked even when
        // nothing arrives.
        while (text.find('\n') == std::string::npos && MillisecondsSince(t0) < ServerStartTimeoutMs) {
            pollfd entry{fds[0], POLLIN, 0};
            if (poll(&entry, 1, 100) > 0) {
                char buffer[32];
                const ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n <= 0)
                    break;
                text.append(buffer, static_cast<std::size_t>(n));
            }
        }
        close(fds[0]);
        if (text.find('\n') == std::string::npos) {
            failure = "Xvfb gave no display number";
            return false;
        }
        number = std::atoi(text.c_str());
        display = XOpenDisplay(Name().c_str());
        if (!display) {
            failure = "cannot open display " + Name();
            return false;
        }
        return true;
    }

    std::string Name() const { return ":" + std::to_string(number); }

    ~VirtualServer()
    {
        // The connection is closed while the server still runs, because Xlib by default ends the
        // whole process when it finds its connection broken.
        if (display)
            XCloseDisplay(display);
        Stop(pid, 2'000);
    }
};

// Prefers the _NET_WM_NAME title and falls back to WM_NAME. A missing property, or a window that
// has just vanished, gives an empty string, which matches no caption.
std::string WindowName(Display* display, Window window)
{
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
        const Atom atom = XInternAtom(display, property, False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, atom, 0, 256, False, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            // The count is in items, which are bytes only in format 8. Another format yields an
            // empty name, so the next property is tried.
            std::string name(reinterpret_cast<char*>(data), format == 8 ? count : 0);
            XFree(data);
            if (!name.empty())
                return name;
        }
    }
    return "";
}

// The view window among the top-level windows, or None.
Window FindView(Display* display)
{
    // Only direct children of the root are looked at. That is enough because no window manager
    // runs here that could put the view inside a frame window of its own.
    Window root = DefaultRootWindow(display), parent = None, *children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == None; ++i)
            if (WindowName(display, children[i]) == ViewCaption)
                found = children[i];
        if (children)
            XFree(children);
    }
    return found;
}

// Width and height are written only if the window could be queried, so they are of use only after
// a true result. A window that exists but is not yet mapped gives false.
bool Viewable(Display* display, Window window, int& width, int& height)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return attributes.map_state == IsViewable;
}

// Whether every sample pixel inside the picture area is white.
bool PictureAreaWhite(Display* display, Window window, int width, int height)
{
    // The two arrays are read in pairs, giving three points and not nine. For a 700 x 500 window
    // they are (350,250), (100,100) and (600,400).
    const int xs[] = {width / 2, width / 7, width - width / 7};
    const int ys[] = {height / 2, height / 5, height - height / 5};
    const unsigned long white = WhitePixel(display, DefaultScreen(display));
    for (int i = 0; i < 3; ++i) {
        // No image comes back if the window has gone in the meantime; that counts as not painted,
        // and the caller simply looks again.
        XImage* image = XGetImage(display, window, xs[i], ys[i], 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        if (pixel != white)
            return false;
    }
    return true;
}

// Both times are milliseconds counted from just before the program is spawned.
struct RunTimes {
    double mapped = 0;  // the view window is viewable
    double painted = 0; // its picture area is white
    // When true, the first look at the mapped window already found it white, so mapped and painted
    // hold the same value and the real paint may have come earlier.
    bool whiteWhenMapped = false;
};

// Starts the program once and polls the server until the view is white, the program ends or time
// runs out. Needs a server whose Start succeeded. Returns nothing on failure, with the reason in
// failure.
std::optional<RunTimes> OneRun(const std::string& guiPath, VirtualServer& server, std::string& failure)
{
    Display* display = server.display;
    const auto t0 = Clock::now();
    const pid_t pid = Spawn(guiPath, {guiPath}, {{"DISPLAY", server.Name()}, {"QT_QPA_PLATFORM", "xcb"}},
                            /*quiet*/ true);
    if (pid < 0) {
        failure = "could not start orthoplot";
        return std::nullopt;
    }
    RunTimes times;
    bool mapped = false, painted = false;
    while (!painted) {
        const double now = MillisecondsSince(t0);
        if (now > FirstPaintTimeoutMs) {
            failure = "no painted view within 15 s";
            // Leaves the loop instead of returning, so that the program, still running, is stopped
            // below.
            break;
        }
        int status = 0;
        // A match means waitpid has already collected the process, so this path returns without
        // calling Stop on a pid that is no longer ours.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            failure = "orthoplot ended early with " + DescribeStatus(status);
            return std::nullopt;
        }
        if (const Window view = FindView(display)) {
            int width = 0, height = 0;
            if (Viewable(display, view, width, height)) {
                const bool white = PictureAreaWhite(display, view, width, height);
                // Read after the pixels were fetched, so the time includes the cost of looking. A
                // change between two looks is noticed only at the next one, after a sleep of at
                // least half a millisecond.
                const double at = MillisecondsSince(t0);
                if (!mapped) {
                    mapped = true;
                    times.mapped = at;
                    times.whiteWhenMapped = white;
                }
                if (white) {
                    painted = true;
                    times.painted = at;
                }
            }
        }
        if (!painted)
            std::this_thread::sleep_for(PollInterval);
    }
    Stop(pid, 2'000);
    // The next run starts only when the server has taken this run's window away.
    const auto gone = Clock::now();
    // A window left over from this run would be found at once by the next run and give it a far
    // too short time. The wait is bounded, so a window that stays cannot hang the benchmark.
    while (FindView(display) != None && MillisecondsSince(gone) < WindowGoneTimeoutMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!painted)
        return std::nullopt;
    return times;
}

} // namespace

// Checks that both programs can be run, starts one server and makes ten runs on it. A missing
// requirement prints a skip message; a failed run ends the series, but the runs before it are
// still reported.
void FirstPaint(const std::string& guiPath)
{
    std::printf("4. orthoplot start-up to the first painted view (private Xvfb, no window manager)\n");
    const std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty()) {
        std::printf("  skipped: Xvfb is not installed\n");
        return;
    }
    if (guiPath.empty() || access(guiPath.c_str(), X_OK) != 0) {
        std::printf("  skipped: no orthoplot at '%s'\n", guiPath.c_str());
        return;
    }
    // Xlib's default handler ends the process on an error. A window that vanishes between being
    // listed and being queried would do just that, so the handler, which applies to the whole
    // process, is replaced first.
    XSetErrorHandler(IgnoreXErrors);
    VirtualServer server;
    std::string failure;
    if (!server.Start(xvfb, failure)) {
        std::printf("  skipped: %s\n", failure.c_str());
        return;
    }
    std::printf("  display %s\n", server.Name().c_str());

    constexpr int runs = 10;
    std::vector<double> mapped, painted;
    int whiteAtOnce = 0;
    for (int i = 0; i < runs; ++i) {
        const auto times = OneRun(guiPath, server, failure);
        if (!times) {
            std::printf("  run %d failed: %s\n", i + 1, failure.c_str());
            break;
        }
        mapped.push_back(times->mapped);
        painted.push_back(times->painted);
        whiteAtOnce += times->whiteWhenMapped;
    }
    // Both lists grow together, so testing one covers the other.
    if (painted.empty())
        return;
    PrintTimingsListed("fork/exec until the view window is mapped", mapped);
    PrintTimingsListed("fork/exec until its picture area is painted (white)", painted);
    std::printf("      runs whose picture area was already white when first seen mapped: %d of %zu\n", whiteAtOnce,
                painted.size());
}

} // namespace bench

namespace bench {

// Runs the work while a private server is up and passes it the display name. The server is stopped
// on return, so whatever uses that display must be finished by the end of the work. True means
// that the work was run, not that it succeeded.
bool UnderPrivateServer(const std::function<void(const std::string& display)>& work, std::string& failure)
{
    const std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty()) {
        failure = "Xvfb is not installed";
        return false;
    }
    XSetErrorHandler(IgnoreXErrors);
    VirtualServer server;
    if (!server.Start(xvfb, failure))
        return false;
    work(server.Name());
    return true;
}

} // namespace bench
