/*
 * Polls an X display for the windows and pixels of a running program and throws Failure with a
 * description when they are not as expected. The waiting loops share one shape: check that the
 * process lives, look at the screen, return on success, give up at a deadline, sleep.
 * WaitForWindows comes first, because its result carries the window ids that the grabbing and
 * closing functions take. CheckWhite belongs before a drawing, WaitForMesh after one is started,
 * and CloseView last, since it ends the process. EndToEndMain wraps a whole test and turns a
 * thrown exception into an exit status.
 */
#include "Screen.h"

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "Processes.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The waiting loops call this on each round, so a program that ends early is reported at once with
// its exit status instead of as a timeout.
void RequireRunning(pid_t program, const char* when)
{
    if (const auto status = ExitStatusOf(program))
        throw Failure(std::string("orthoplot ended ") + when + " with " + DescribeStatus(*status));
}

// The picture as the view shows it: client (1+c, 1+r) for the visible columns and rows.
Picture VisiblePart(const Picture& client)
{
    Picture visible(VisibleColumns, VisibleRows);
    // The corners show the offset: visible (0,0) comes from client (1,1), and visible (748,498)
    // from client (749,499), the last pixel of a 750x500 grab.
    for (int r = 0; r < VisibleRows; ++r)
        for (int c = 0; c < VisibleColumns; ++c)
            visible.at(c, r) = client.at(1 + c, 1 + r);
    return visible;
}

// Takes no offset, unlike VisiblePart: it drops column 749 and row 499, so that the same (c, r)
// means the same bitmap pixel in both results.
Picture VisiblePartOfBitmap(const Picture& bitmap)
{
    Picture visible(VisibleColumns, VisibleRows);
    for (int r = 0; r < VisibleRows; ++r)
        for (int c = 0; c < VisibleColumns; ++c)
            visible.at(c, r) = bitmap.at(c, r);
    return visible;
}

Picture GrabPicture(Desktop& screen, const TopWindow& view)
{
    // The size grabbed is the fixed client size, not the one the window reports; VisiblePart
    // relies on it for its range.
    return VisiblePart(screen.Grab(view.id, ViewWidth, ViewHeight));
}

long CountNotWhite(const Picture& picture)
{
    long count = 0;
    // The comparison adds 1 for a pixel of another colour and 0 for a white one, so a result of 0
    // means an all-white picture.
    for (const Rgb& pixel : picture.pixels)
        count += !(pixel == White);
    return count;
}

std::string KeepPicture(const std::string& name, const Picture& picture)
{
    const std::string path = std::filesystem::absolute(name).string();
    // A failed write gives a note in place of the path rather than an exception, so the failure
    // being reported is not lost.
    return WritePpm(path, picture) ? path : "(could not write " + path + ")";
}

// Waits until the picture has been painted white; the window's content is undefined until the
// program's first paint.
void CheckWhite(Desktop& screen, const TopWindow& view, pid_t program)
{
    const auto deadline = Clock::now() + 5s;
    for (;;) {
        RequireRunning(program, "before the first paint");
        const Picture picture = GrabPicture(screen, view);
        const long notWhite = CountNotWhite(picture);
        if (notWhite == 0)
            return;
        // The deadline is tested after the look, so even a slow grab gets judged once before the
        // wait is given up.
        if (Clock::now() >= deadline) {
            std::string first;
            // Both loops stop as soon as the text is filled, which leaves the first pixel in row
            // order; there is one, because notWhite is above 0 here.
            for (int r = 0; r < picture.height && first.empty(); ++r)
                for (int c = 0; c < picture.width && first.empty(); ++c)
                    if (!(picture.at(c, r) == White))
                        first = "bitmap (" + std::to_string(c) + "," + std::to_string(r) + ") is " +
                            Describe(picture.at(c, r));
            throw Failure("before Start, " + std::to_string(notWhite) +
                          " visible pixels of the picture are not white (" + first +
                          "); screenshot: " + KeepPicture("e2e-screen.ppm", picture));
        }
        std::this_thread::sleep_for(100ms);
    }
}

void RunXdotool(const std::string& xdotool, const std::string& display, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = {xdotool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    SpawnOptions options;
    // xdotool finds its X server through DISPLAY, so this sends the input to the test's display.
    options.environment.set = {"DISPLAY=" + display};
    const pid_t pid = Spawn(argv, options);
    const auto status = WaitForExit(pid, 10s);
    // An empty status means that the 10 s ran out; the process is stopped before the throw so that
    // it does not go on sending input.
    if (!status) {
        Stop(pid);
        throw Failure("xdotool did not finish within 10 s");
    }
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first; an end by a
    // signal counts as a failure too.
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        throw Failure("xdotool ended with " + DescribeStatus(*status));
}

// Waits until two screenshots 300 ms apart are equal and not all white: the mesh is finished.
Picture WaitForMesh(Desktop& screen, const TopWindow& view, pid_t program)
{
    const auto deadline = Clock::now() + 30s;
    Picture previous = GrabPicture(screen, view);
    for (;;) {
        std::this_thread::sleep_for(300ms);
        RequireRunning(program, "while drawing");
        Picture current = GrabPicture(screen, view);
        // Equality alone is not enough: before the first line is drawn, two white pictures are
        // equal as well.
        if (current == previous && CountNotWhite(current) > 0)
            return current;
        if (Clock::now() >= deadline)
            throw Failure(
                std::string("within 30 s of the click on Start, the picture ") +
                (CountNotWhite(current) == 0 ? "stayed white: the click drew nothing" : "did not stop changing") +
                "; screenshot: " + KeepPicture("e2e-screen.ppm", current));
        // The next round compares with this picture, so the 300 ms of quiet are counted from the
        // latest grab, not from the first.
        previous = std::move(current);
    }
}

void CompareWithBitmap(const Picture& shown, const Picture& bitmap)
{
    // Only the bitmap is cropped here; shown must already be a visible part, as GrabPicture and
    // WaitForMesh return it.
    const Picture expected = VisiblePartOfBitmap(bitmap);
    long mismatches = 0;
    // The box starts inside out, so the first mismatch sets all four sides. Mismatches at (3,7)
    // and (10,2) give columns 3..10 and rows 2..7.
    int left = VisibleColumns, top = VisibleRows, right = -1, bottom = -1;
    std::string examples;
    for (int r = 0; r < VisibleRows; ++r)
        for (int c = 0; c < VisibleColumns; ++c) {
            if (shown.at(c, r) == expected.at(c, r))
                continue;
            // Only the first ten mismatches are spelled out, but the count and the box go on over
            // the whole picture.
            if (++mismatches <= 10)
                examples += "\n  bitmap (" + std::to_string(c) + "," + std::to_string(r) + "): screen " +
                    Describe(shown.at(c, r)) + ", orthoplot-render " + Describe(expected.at(c, r));
            left = std::min(left, c), top = std::min(top, r), right = std::max(right, c), bottom = std::max(bottom, r);
        }
    if (mismatches == 0)
        return;
    throw Failure(std::to_string(mismatches) + " of " + std::to_string(long(VisibleColumns) * VisibleRows) +
                  " visible pixels differ from orthoplot-render's bitmap, within columns " + std::to_string(left) +
                  ".." + std::to_string(right) + " and rows " + std::to_string(top) + ".." + std::to_string(bottom) +
                  ":" + examples + "\n  screenshot: " + KeepPicture("e2e-screen.ppm", shown) +
                  "\n  expected:   " + KeepPicture("e2e-expected.ppm", expected));
}

std::string ListWindows(Desktop& screen)
{
    std::string list;
    // Hidden windows are listed too, which helps when a window exists but was never shown. Each
    // entry starts with a line break, so the list can follow a colon directly.
    for (const TopWindow& window : screen.TopWindows())
        list += "\n  " + window.Describe();
    return list.empty() ? "\n  (none)" : list;
}

// Waits until a shown top-level window has each caption; the captions are taken from
// _NET_WM_NAME, or WM_NAME where a window has none.
Windows WaitForWindows(Desktop& screen, pid_t program)
{
    const auto deadline = Clock::now() + 10s;
    for (;;) {
        RequireRunning(program, "before showing its windows");
        // Both start empty on each round, so the two windows must be seen in the same listing; one
        // seen earlier and since gone does not count.
        std::optional<TopWindow> panel, view;
        for (const TopWindow& window : screen.TopWindows()) {
            if (!window.viewable)
                continue;
            if (window.Caption() == PanelCaption)
                panel = window;
            else if (window.Caption() == ViewCaption)
                view = window;
        }
        if (panel && view)
            return {*panel, *view};
        if (Clock::now() >= deadline)
            throw Failure(std::string("within 10 s, no shown windows \"") + PanelCaption + "\" and \"" + ViewCaption +
                          "\"; the top-level windows are:" + ListWindows(screen));
        std::this_thread::sleep_for(50ms);
    }
}

void CheckCaptions(const TopWindow& window, const std::string& caption)
{
    // Caption() prefers _NET_WM_NAME, so finding a window by caption says nothing of its WM_NAME;
    // the two properties are checked apart.
    if (!window.wmName || *window.wmName != caption)
        throw Failure("WM_NAME of the window \"" + caption + "\" is " +
                      (window.wmName ? "\"" + *window.wmName + "\" (" + window.wmNameType + ")" : "missing"));
    // These are the text types accepted for WM_NAME; the property is known to exist by now.
    if (window.wmNameType != "STRING" && window.wmNameType != "UTF8_STRING" && window.wmNameType != "COMPOUND_TEXT")
        throw Failure("WM_NAME of the window \"" + caption + "\" has the type " + window.wmNameType);
    if (!window.netWmName || *window.netWmName != caption)
        throw Failure("_NET_WM_NAME of the window \"" + caption + "\" is " +
                      (window.netWmName ? "\"" + *window.netWmName + "\"" : "missing"));
}

void CheckPlace(const TopWindow& window, int left, int top, int width, int height)
{
    // The match is exact, and it judges the values held in window, not the place the window has
    // now.
    if (window.x != left || window.y != top || window.width != width || window.height != height)
        throw Failure("the window \"" + window.Caption() + "\" is " + std::to_string(window.width) + "x" +
                      std::to_string(window.height) + " at " + std::to_string(window.x) + "," +
                      std::to_string(window.y) + ", expected " + std::to_string(width) + "x" + std::to_string(height) +
                      " at " + std::to_string(left) + "," + std::to_string(top));
}

// Closing the panel hides it; the program and the view go on.
void ClosePanel(Desktop& screen, const Windows& windows, pid_t program)
{
    // By the ICCCM, a client lists WM_DELETE_WINDOW to say that it handles the request, so this is
    // checked before the message is sent.
    if (!screen.TakesDeleteRequest(windows.panel.id))
        throw Failure("the panel's WM_PROTOCOLS does not list WM_DELETE_WINDOW");
    screen.RequestClose(windows.panel.id);
    const auto deadline = Clock::now() + 5s;
    for (;;) {
        RequireRunning(program, "after the panel was closed");
        // Qt takes a closed window's X window away; it comes back when the form is shown again.
        const auto panel = screen.Look(windows.panel.id);
        if (!panel || !panel->viewable)
            break;
        if (Clock::now() >= deadline)
            throw Failure("the panel is still shown 5 s after WM_DELETE_WINDOW");
        std::this_thread::sleep_for(50ms);
    }
    // The extra second gives a late exit or a reappearing panel time to show before the checks
    // below.
    std::this_thread::sleep_for(1s);
    RequireRunning(program, "after the panel was closed");
    const auto view = screen.Look(windows.view.id);
    if (!view || !view->viewable)
        throw Failure("closing the panel also took the view window away");
    // The search goes by caption, not by the old id, because a panel shown again may have a new X
    // window.
    for (const TopWindow& window : screen.TopWindows())
        if (window.viewable && window.Caption() == PanelCaption)
            throw Failure("after closing the panel, a window \"" + std::string(PanelCaption) + "\" is shown again");
}

// Closing the view ends the program with exit code 0.
void CloseView(Desktop& screen, const Windows& windows, pid_t program)
{
    if (!screen.TakesDeleteRequest(windows.view.id))
        throw Failure("the view's WM_PROTOCOLS does not list WM_DELETE_WINDOW");
    screen.RequestClose(windows.view.id);
    // The exit is the expected result here, so this waits for it and does not call RequireRunning.
    const auto status = WaitForExit(program, 10s);
    if (!status)
        throw Failure("orthoplot still runs 10 s after the view was closed");
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        throw Failure("after the view was closed, orthoplot ended with " + DescribeStatus(*status) +
                      ", expected exit code 0");
}

int EndToEndMain(int argc, char** argv, const char* name, const char* usage,
                 const std::function<void(const std::string&, const std::string&, const std::string&)>& run)
{
    // Into a pipe or file, stdout would be fully buffered; line buffering lets each progress line
    // appear as its step finishes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s %s\n", argc > 0 ? argv[0] : name, usage);
        return 2;
    }
    // Comes before run, which starts the child processes, so that a signal during the test finds
    // the handling in place.
    StopChildrenOnSignals();
    int status = 0;
    try {
        run(argv[1], argv[2], argv[3]);
        std::printf("%s: passed\n", name);
    } catch (const std::exception& error) {
        // Puts the progress lines out ahead of the failure message on stderr.
        std::fflush(stdout);
        std::fprintf(stderr, "%s: FAILED: %s\n", name, error.what());
        status = 1;
    }
    // Stands after the catch, so children left over by a throw in the middle of a step are ended
    // as well as those of a passed run.
    StopAll();
    return status;
}
