// The end-to-end test of orthoplot.exe: the Windows program under Wine on its own X server (Xvfb),
// used as a user would, with xdotool's clicks and keys. What Windows keeps inside its windows (the
// texts of the fields, the focus, the message box) is read by window_probe.exe, a Windows program
// run beside it in the same Wine prefix.
//   wine_e2e_tests ORTHOPLOT_EXE WINDOW_PROBE_EXE GOLDEN_FOLDER
// with WINEPREFIX (and WINEDEBUG) set for Wine; wine, wineserver, Xvfb and xdotool on PATH.
// 1. starts Xvfb, Wine's server afresh on it, and orthoplot.exe;
// 2. finds both windows by caption, checks their places and sizes and the panel's focus;
// 3. Tab: the next field takes the focus with its text selected; Shift+Tab goes back;
// 4. Enter on the focused Start draws the golden picture of the default panel (default.png),
//    pixel for pixel;
// 5. the view's context menu, "Copy Picture" from it: the clipboard holds the golden picture;
//    Ctrl+S, a name typed without its ending: the file saved is the golden picture as PNG; a
//    read-only file chosen: the stop box says why, and the file keeps its bytes;
// 6. X2 = 5, then a click on the view: the field is not left; back in the panel, Tab: Y2 becomes
//    3.17 and the focus passes the disabled Y2;
// 7. X1 = X2 and Start: the stop box "Floating point division by zero." captioned "Orthoplot",
//    the other windows disabled until OK;
// 8. X1, X2 and Y1 of zoomed.png, then a click on Start with the focus still in Y1: leaving Y1
//    comes before the click, and the picture is zoomed.png;
// 9. a second Start during a drawing: the picture at the end is a single Start's;
// 10. closing the panel hides it and the program runs on; closing the view ends it with 0;
// 11. started again, Tab six times (past the disabled Y2) to Exit, and Space: it ends with 0.
// Exit status 0 on success, 1 on a failure (with the reason on stderr), 2 on a usage error.
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <thread>

#include "Desktop.h"
#include "Picture.h"
#include "Processes.h"
#include "Screen.h"
#include "XServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* Title = "Orthoplot";
// The stored outer places and sizes; the view's client area is set to the picture's size.
constexpr int PanelLeft = 26, PanelTop = 30, PanelWidth = 399, PanelHeight = 144;
constexpr int ViewLeft = 10, ViewTop = 175;

// Controls by their place in the panel's client area.
struct Place {
    const char* name;
    int left, top;
};
constexpr Place Start = {"Start", 293, 85};
constexpr Place Exit = {"Exit", 338, 85};
constexpr Place EditAlfa = {"EditAlfa", 106, 33};
constexpr Place EditBeta = {"EditBeta", 106, 59};
constexpr Place EditX1 = {"EditX1", 176, 33};
constexpr Place EditX2 = {"EditX2", 221, 33};
constexpr Place EditY1 = {"EditY1", 176, 59};
constexpr Place EditY2 = {"EditY2", 221, 59};

void Say(const std::string& message) { std::printf("wine-e2e: %s\n", message.c_str()); }

// --- what window_probe.exe reports ----------------------------------------------------------

struct ProbeChild {
    std::string handle, className, text, icon, selection;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = false, enabled = false;
};

struct ProbeTop {
    std::string handle, className, caption, focus, active, owner;
    int left = 0, top = 0, width = 0, height = 0;
    int clientLeft = 0, clientTop = 0, clientWidth = 0, clientHeight = 0;
    bool visible = false, enabled = false;
    std::vector<ProbeChild> children;

    const ProbeChild* At(const Place& place) const
    {
        for (const ProbeChild& child : children)
            if (child.left == place.left && child.top == place.top)
                return &child;
        return nullptr;
    }
};

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            fields.emplace_back();
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            const char c = line[++i];
            fields.back() += c == 't' ? '\t' : c == 'n' ? '\n' : c;
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

void ReadFour(const std::string& text, int& a, int& b, int& c, int& d)
{
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &a, &b, &c, &d) != 4)
        throw Failure("window_probe gave the rectangle '" + text + "'");
}

class Wine {
public:
    Wine(std::string probe, std::string display, std::string folder)
        : FWine(Tool("wine", "wine")), FServer(Tool("wineserver", "wine")), FProbe(std::move(probe)),
          FDisplay(std::move(display)), FFolder(std::move(folder))
    {}

    SpawnOptions Options(const std::string& output) const
    {
        SpawnOptions options;
        options.environment.set = {"DISPLAY=" + FDisplay};
        options.outputFile = output;
        return options;
    }

    pid_t Start(const std::string& program) const { return Spawn({FWine, program}, Options(FFolder + "/program.log")); }

    // Ends the prefix's server and everything in it: the next program starts it afresh, its
    // desktop on this display.
    void RestartServer() const
    {
        const pid_t pid = Spawn({FServer, "--kill"}, Options(FFolder + "/wineserver.log"));
        if (!WaitForExit(pid, 20s)) {
            Stop(pid);
            throw Failure("wineserver --kill did not finish within 20 s");
        }
    }

    // The clipboard's picture, or nothing while it holds none.
    std::optional<Picture> Clipboard() const
    {
        const std::string output = FFolder + "/clipboard.ppm";
        const pid_t pid = Spawn({FWine, FProbe, "clipboard"}, Options(output));
        const auto status = WaitForExit(pid, 30s);
        if (!status) {
            Stop(pid);
            throw Failure("window_probe clipboard did not finish within 30 s");
        }
        if (WIFEXITED(*status) && WEXITSTATUS(*status) == 3)
            return std::nullopt;
        if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
            throw Failure("window_probe clipboard ended with " + DescribeStatus(*status));
        return ReadPpm(output);
    }

    std::vector<ProbeTop> Probe() const
    {
        const std::string output = FFolder + "/probe.txt";
        const pid_t pid = Spawn({FWine, FProbe}, Options(output));
        const auto status = WaitForExit(pid, 30s);
        if (!status) {
            Stop(pid);
            throw Failure("window_probe did not finish within 30 s");
        }
        if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
            throw Failure("window_probe ended with " + DescribeStatus(*status) + ":\n" + ReadFileTail(output));
        std::ifstream in(output);
        std::vector<ProbeTop> tops;
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> f = Fields(line);
            if (f[0] == "top" && f.size() >= 12) {
                ProbeTop top;
                top.handle = f[1], top.className = f[3], top.caption = f[4];
                ReadFour(f[5], top.left, top.top, top.width, top.height);
                ReadFour(f[6], top.clientLeft, top.clientTop, top.clientWidth, top.clientHeight);
                top.visible = f[7] == "1", top.enabled = f[8] == "1";
                top.focus = f[9], top.active = f[10], top.owner = f[11];
                tops.push_back(top);
            } else if (f[0] == "child" && f.size() >= 11 && !tops.empty()) {
                ProbeChild child;
                child.handle = f[1], child.className = f[3], child.text = f[4];
                ReadFour(f[5], child.left, child.top, child.width, child.height);
                child.visible = f[6] == "1", child.enabled = f[7] == "1";
                child.icon = f[9], child.selection = f[10];
                tops.back().children.push_back(child);
            }
        }
        return tops;
    }

private:
    std::string FWine, FServer, FProbe, FDisplay, FFolder;
};

const ProbeTop* Find(const std::vector<ProbeTop>& tops, const std::string& caption)
{
    for (const ProbeTop& top : tops)
        if (top.caption == caption)
            return &top;
    return nullptr;
}

std::string List(const std::vector<ProbeTop>& tops)
{
    std::string list;
    for (const ProbeTop& top : tops)
        list += "\n  \"" + top.caption + "\" (" + top.className + ") " + std::to_string(top.width) + "x" +
            std::to_string(top.height) + " at " + std::to_string(top.left) + "," + std::to_string(top.top);
    return list.empty() ? "\n  (none)" : list;
}

// Asks window_probe until the condition holds of what it reports, for up to `limit`.
template <class Condition>
std::vector<ProbeTop> ProbeUntil(const Wine& wine, pid_t program, Condition condition, const std::string& what,
                                 std::chrono::seconds limit = 10s)
{
    const auto deadline = Clock::now() + limit;
    for (;;) {
        RequireRunning(program, ("while waiting until " + what).c_str());
        std::vector<ProbeTop> tops = wine.Probe();
        if (condition(tops))
            return tops;
        if (Clock::now() >= deadline)
            throw Failure("within " + std::to_string(limit.count()) + " s, not " + what +
                          "; the windows are:" + List(tops));
        std::this_thread::sleep_for(200ms);
    }
}

const ProbeChild& Control(const ProbeTop& panel, const Place& place)
{
    const ProbeChild* child = panel.At(place);
    if (!child)
        throw Failure(std::string("the panel has no control at the place of ") + place.name);
    return *child;
}

// --- the user's hands -----------------------------------------------------------------------

struct Hands {
    std::string xdotool, display;
    int panelLeft = 0, panelTop = 0; // the panel's client area on the screen

    void Click(const ProbeChild& control) const
    {
        ClickAt(panelLeft + control.left + control.width / 2, panelTop + control.top + control.height / 2);
    }
    // xdotool's mousemove --sync waits for the pointer to move: a second click at the same place
    // clicks where the pointer is.
    void ClickAt(int x, int y) const
    {
        if (x == FPointerX && y == FPointerY) {
            RunXdotool(xdotool, display, {"click", "1"});
            return;
        }
        RunXdotool(xdotool, display, {"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
        FPointerX = x;
        FPointerY = y;
    }
    void ClickTwice(const ProbeChild& control) const
    {
        const int x = panelLeft + control.left + control.width / 2, y = panelTop + control.top + control.height / 2;
        RunXdotool(xdotool, display,
                   {"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat", "2", "--delay",
                    "1", "1"});
        FPointerX = x;
        FPointerY = y;
    }
    void Keys(const std::vector<std::string>& keys) const
    {
        std::vector<std::string> arguments = {"key", "--delay", "50"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        RunXdotool(xdotool, display, arguments);
    }
    void Type(const std::string& text) const { RunXdotool(xdotool, display, {"type", "--delay", "50", "--", text}); }

private:
    mutable int FPointerX = -1, FPointerY = -1;
};

// Waits until the control at the place has the panel's keyboard focus.
std::vector<ProbeTop> WaitForFocus(const Wine& wine, pid_t program, const Place& control, const std::string& what)
{
    return ProbeUntil(
        wine, program,
        [&](const std::vector<ProbeTop>& tops) {
            const ProbeTop* p = Find(tops, PanelCaption);
            return p && p->focus == Control(*p, control).handle;
        },
        what);
}

// Moves the focus into the field by Tab from the field before it (which selects the field's
// text) and types the text over it; then leaves it with Tab, unless asked to stay.
enum class Then { Tab, Stay };
void Retype(const Hands& hands, const Wine& wine, pid_t program, const Place& before, const Place& field,
            const std::string& text, Then then = Then::Tab)
{
    const ProbeTop panel = *Find(wine.Probe(), PanelCaption);
    hands.Click(Control(panel, before));
    hands.Keys({"Tab"});
    WaitForFocus(wine, program, field, std::string("the focus in ") + field.name);
    hands.Type(text);
    if (then == Then::Tab)
        hands.Keys({"Tab"});
}

// The text of the field once it has been typed (the window system reports it a moment later).
std::vector<ProbeTop> WaitForText(const Wine& wine, pid_t program, const Place& field, const std::string& text)
{
    return ProbeUntil(
        wine, program,
        [&](const std::vector<ProbeTop>& tops) {
            const ProbeTop* p = Find(tops, PanelCaption);
            return p && Control(*p, field).text == text;
        },
        std::string(field.name) + " = '" + text + "'");
}

// --- the steps ------------------------------------------------------------------------------

void CheckWindows(const ProbeTop& panel, const ProbeTop& view, const Windows& x)
{
    if (panel.left != PanelLeft || panel.top != PanelTop || panel.width != PanelWidth || panel.height != PanelHeight)
        throw Failure("the panel's window is " + std::to_string(panel.width) + "x" + std::to_string(panel.height) +
                      " at " + std::to_string(panel.left) + "," + std::to_string(panel.top) +
                      ", stored 399x144 at 26,30");
    if (view.left != ViewLeft || view.top != ViewTop || view.clientWidth != ViewWidth ||
        view.clientHeight != ViewHeight)
        throw Failure("the view's window is at " + std::to_string(view.left) + "," + std::to_string(view.top) +
                      " with a client area of " + std::to_string(view.clientWidth) + "x" +
                      std::to_string(view.clientHeight) + ", expected 10,175 and 750x500");
    // Without a window manager Wine draws no frame: the X window is the client area.
    for (const auto& [probe, window] : {std::pair{&panel, &x.panel}, std::pair{&view, &x.view}})
        if (window->x != probe->clientLeft || window->y != probe->clientTop || window->width != probe->clientWidth ||
            window->height != probe->clientHeight)
            throw Failure("the X window of \"" + probe->caption + "\" is " + window->Describe() +
                          ", its client area is " + std::to_string(probe->clientWidth) + "x" +
                          std::to_string(probe->clientHeight) + " at " + std::to_string(probe->clientLeft) + "," +
                          std::to_string(probe->clientTop));
    if (panel.active != panel.handle)
        throw Failure("the panel is not the active window after start-up");
    if (panel.focus != Control(panel, Start).handle)
        throw Failure("\"Start\" does not have the focus after start-up");
}

// Tab from "Start" moves the focus into the first field, its text selected; the next Tab to the
// next field.
void CheckTab(const Hands& hands, const Wine& wine, pid_t program)
{
    hands.Keys({"Tab"});
    const auto tops = WaitForFocus(wine, program, EditAlfa, "the focus in EditAlfa after Tab");
    const ProbeChild& alfa = Control(*Find(tops, PanelCaption), EditAlfa);
    if (alfa.selection != "0," + std::to_string(alfa.text.size()))
        throw Failure("EditAlfa, tabbed into, has the characters " + alfa.selection + " of '" + alfa.text +
                      "' selected, expected all");
    hands.Keys({"shift+Tab"});
    WaitForFocus(wine, program, Start, "the focus back on Start after Shift+Tab");
}

// The upper bound follows from the others when the focus leaves X2 for another control of the
// panel; the disabled Y2 is passed. Another window taking the focus does not leave the field: the
// panel gives the focus back to it when it is active again.
void CheckUpperBound(const Hands& hands, const Wine& wine, pid_t program, const Windows& windows)
{
    Retype(hands, wine, program, EditX1, EditX2, "5", Then::Stay);
    WaitForText(wine, program, EditX2, "5");
    hands.ClickAt(windows.view.x + 20, windows.view.y + 20);
    auto tops = ProbeUntil(
        wine, program,
        [](const std::vector<ProbeTop>& tops) {
            const ProbeTop *p = Find(tops, PanelCaption), *v = Find(tops, ViewCaption);
            return p && v && p->active == v->handle;
        },
        "the view active after a click on it");
    if (Control(*Find(tops, PanelCaption), EditY2).text != "2.17")
        throw Failure("activating the view left X2: Y2 is '" + Control(*Find(tops, PanelCaption), EditY2).text + "'");
    hands.ClickAt(windows.panel.x + 250, windows.panel.y + 100);
    tops = ProbeUntil(
        wine, program,
        [](const std::vector<ProbeTop>& tops) {
            const ProbeTop* p = Find(tops, PanelCaption);
            return p && p->active == p->handle && p->focus == Control(*p, EditX2).handle;
        },
        "the panel active again with the focus back in X2");
    if (Control(*Find(tops, PanelCaption), EditY2).text != "2.17")
        throw Failure("activating the view and the panel again left X2: Y2 is '" +
                      Control(*Find(tops, PanelCaption), EditY2).text + "'");
    Say("typing X2 = 5 and clicking the view leaves Y2 as it is; the panel gives the focus back to X2");

    hands.Keys({"Tab"});
    tops = WaitForText(wine, program, EditY2, "3.17");
    const ProbeTop& panel = *Find(tops, PanelCaption);
    if (Control(panel, EditY2).enabled)
        throw Failure("Y2 is enabled");
    if (panel.focus != Control(panel, EditY1).handle)
        throw Failure("after X2 and Tab the focus is not in Y1 (the disabled Y2 is no tab stop)");
    Say("X2 = 5 and Tab: Y2 = 3.17, the focus in Y1");
}

// The text of a message box of the program, which must show the stop icon and one button, "OK"
// (given in ok).
std::string StopBoxText(const ProbeTop& box, const ProbeChild*& ok)
{
    std::string text, buttons;
    bool stop = false;
    ok = nullptr;
    for (const ProbeChild& child : box.children) {
        if (child.className == "Static" && child.icon == "-" && !child.text.empty())
            text += child.text;
        stop = stop || child.icon == "stop";
        if (child.className == "Button" && child.visible) {
            buttons += "'" + child.text + "' ";
            ok = &child;
        }
    }
    if (!stop)
        throw Failure("the message box '" + text + "' shows no stop icon");
    if (buttons != "'OK' ")
        throw Failure("the message box '" + text + "' has the buttons " + buttons + ", expected one 'OK'");
    return text;
}

// The whole picture, every pixel, is the expected one.
void RequireSamePicture(const Picture& picture, const Picture& expected, const std::string& what)
{
    if (picture.width != expected.width || picture.height != expected.height)
        throw Failure(what + " is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                      ", expected " + std::to_string(expected.width) + " x " + std::to_string(expected.height));
    const auto differing = std::inner_product(picture.pixels.begin(), picture.pixels.end(), expected.pixels.begin(), 0L,
                                              std::plus<>(), std::not_equal_to<>());
    if (differing != 0)
        throw Failure(what + ": " + std::to_string(differing) + " pixels differ from the golden picture");
}

// The view's picture commands, with the golden picture drawn: "Copy Picture" from its context
// menu puts the picture on the clipboard; Ctrl+S and a name typed without an ending save it as
// PNG, the same picture; a read-only file chosen is refused with the system's reason in the stop
// box, and keeps its bytes.
void CheckPictureCommands(const Hands& hands, const Wine& wine, pid_t program, const Windows& windows,
                          const Picture& golden, const std::string& folder)
{
    const auto viewActive = [](const std::vector<ProbeTop>& tops) {
        const ProbeTop *p = Find(tops, PanelCaption), *v = Find(tops, ViewCaption);
        return p && v && p->active == v->handle;
    };
    const auto menuShown = [](const std::vector<ProbeTop>& tops) {
        return std::any_of(tops.begin(), tops.end(),
                           [](const ProbeTop& top) { return top.className == "#32768" && top.visible; });
    };
    hands.ClickAt(windows.view.x + 20, windows.view.y + 20);
    ProbeUntil(wine, program, viewActive, "the view active after a click on it");
    if (wine.Clipboard())
        throw Failure("the clipboard holds a picture before \"Copy Picture\"");
    RunXdotool(hands.xdotool, hands.display, {"click", "3"});
    ProbeUntil(wine, program, menuShown, "the view's context menu shown after a right click");
    hands.Keys({"c"});
    ProbeUntil(
        wine, program, [&](const std::vector<ProbeTop>& tops) { return !menuShown(tops); },
        "the context menu closed after 'c' (Copy Picture)");
    std::optional<Picture> copied;
    for (const auto deadline = Clock::now() + 10s; !copied && Clock::now() < deadline;) {
        copied = wine.Clipboard();
        if (!copied)
            std::this_thread::sleep_for(200ms);
    }
    if (!copied)
        throw Failure("after \"Copy Picture\" the clipboard holds no picture");
    RequireSamePicture(*copied, golden, "the clipboard's picture");
    Say("\"Copy Picture\" from the view's context menu put the golden picture on the clipboard");

    // The folder as Windows names it under Wine: on the drive that is the root of the file system.
    std::string windowsFolder = "Z:" + folder;
    std::replace(windowsFolder.begin(), windowsFolder.end(), '/', '\\');
    const auto saveAs = [&](const std::string& name) {
        hands.Keys({"ctrl+s"});
        ProbeUntil(
            wine, program, [](const std::vector<ProbeTop>& tops) { return Find(tops, "Save Picture As") != nullptr; },
            "the dialog \"Save Picture As\" after Ctrl+S");
        hands.Type(windowsFolder + "\\" + name);
        hands.Keys({"Return"});
    };
    saveAs("saved");
    const std::string saved = folder + "/saved.png";
    ProbeUntil(
        wine, program,
        [&](const std::vector<ProbeTop>& tops) {
            return !Find(tops, "Save Picture As") && std::filesystem::exists(saved) && viewActive(tops);
        },
        "saved.png written and the dialog closed");
    RequireSamePicture(ReadPng(saved), golden, "saved.png");
    Say("Ctrl+S and the name 'saved': saved.png holds the golden picture");

    // A name in other scripts: the question and the message name it whole.
    const std::string lockedName = "locked-\u03a9\u03bc\u03ad\u03b3\u03b1-\u4e2d\u6587-\U0001F600";
    const std::string locked = folder + "/" + lockedName + ".png";
    std::ofstream(locked) << "keep";
    chmod(locked.c_str(), 0444);
    saveAs(lockedName);
    // The dialog asks before it replaces the file: yes.
    const auto asked = [](const std::vector<ProbeTop>& tops) {
        return std::count_if(tops.begin(), tops.end(),
                             [](const ProbeTop& top) { return top.caption == "Save Picture As"; }) == 2;
    };
    ProbeUntil(wine, program, asked, "the dialog's question before it replaces " + lockedName + ".png");
    hands.Keys({"y"});
    const auto tops = ProbeUntil(
        wine, program, [](const std::vector<ProbeTop>& tops) { return Find(tops, Title) != nullptr; },
        "a message box after saving over a read-only file", 20s);
    const ProbeTop& box = *Find(tops, Title);
    const ProbeChild* ok = nullptr;
    const std::string text = StopBoxText(box, ok);
    const std::string named = "Cannot save '" + windowsFolder + "\\" + lockedName + ".png': ";
    if (text.rfind(named, 0) != 0 || text.size() <= named.size() + 1 || text.back() != '.')
        throw Failure("the message box says '" + text + "', expected '" + named + "' and the system's reason");
    std::ifstream in(locked);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (kept != "keep")
        throw Failure("the refused save changed " + lockedName + ".png");
    Say("saving over the read-only " + lockedName + ".png: the stop box says '" + text + "'; the file is as it was");
    hands.ClickAt(box.clientLeft + ok->left + ok->width / 2, box.clientTop + ok->top + ok->height / 2);
    ProbeUntil(
        wine, program, [](const std::vector<ProbeTop>& tops) { return !Find(tops, Title); }, "the box closed after OK");
}

// X1 = X2 leaves the window of the picture plane without width: Start stops at the division by it.
void CheckErrorBox(const Hands& hands, const Wine& wine, pid_t program)
{
    Retype(hands, wine, program, EditBeta, EditX1, "5");
    hands.Click(Control(*Find(wine.Probe(), PanelCaption), Start));
    const auto tops = ProbeUntil(
        wine, program, [](const std::vector<ProbeTop>& tops) { return Find(tops, Title) != nullptr; },
        "a message box captioned \"Orthoplot\" after Start with X1 = X2");
    const ProbeTop& box = *Find(tops, Title);
    const ProbeChild* ok = nullptr;
    const std::string text = StopBoxText(box, ok);
    if (text != "Floating point division by zero.")
        throw Failure("the message box says '" + text + "', expected 'Floating point division by zero.'");
    for (const char* caption : {PanelCaption, ViewCaption})
        if (Find(tops, caption)->enabled)
            throw Failure(std::string("the window \"") + caption + "\" takes input while the message box is open");
    Say("Start with X1 = X2: a stop box \"Orthoplot\" says 'Floating point division by zero.', the windows disabled");
    hands.ClickAt(box.clientLeft + ok->left + ok->width / 2, box.clientTop + ok->top + ok->height / 2);
    ProbeUntil(
        wine, program,
        [](const std::vector<ProbeTop>& tops) {
            return !Find(tops, Title) && Find(tops, PanelCaption)->enabled && Find(tops, ViewCaption)->enabled;
        },
        "the box closed and the windows enabled again after OK");
    Say("OK closed the box; the windows take input again");
}

// A click on Start leaves the field the focus was in first: the upper bound that leaving Y1
// derives is in place when the Start reads the panel (the golden picture zoomed.png).
void CheckExitBeforeClick(const Hands& hands, const Wine& wine, pid_t program, Desktop& screen, const Windows& windows,
                          const Picture& zoomed)
{
    Retype(hands, wine, program, EditBeta, EditX1, "-1");
    Retype(hands, wine, program, EditX1, EditX2, "1");
    Retype(hands, wine, program, EditX2, EditY1, "-0.5", Then::Stay);
    WaitForText(wine, program, EditY1, "-0.5");
    hands.Click(Control(*Find(wine.Probe(), PanelCaption), Start));
    CompareWithBitmap(WaitForMesh(screen, windows.view, program), zoomed);
    Say("X1 = -1, X2 = 1, Y1 = -0.5 and a click on Start: leaving Y1 set Y2 first, the picture is zoomed.png");
}

// A Start clicked while another draws runs nested, and draws its whole mesh; the first one then
// draws on. The picture at the end is a single Start's.
void CheckNestedStart(const Hands& hands, const Wine& wine, pid_t program, Desktop& screen, const Windows& windows,
                      const Picture& golden)
{
    Retype(hands, wine, program, EditBeta, EditX1, "-3.5");
    Retype(hands, wine, program, EditX1, EditX2, "3.5");
    Retype(hands, wine, program, EditX2, EditY1, "-2.5");
    WaitForText(wine, program, EditY2, "2.17");
    // A Start with its repaints takes some 20 ms under Wine here (bench-windows): the second click,
    // a millisecond after the first, comes while the first Start draws.
    hands.ClickTwice(Control(*Find(wine.Probe(), PanelCaption), Start));
    CompareWithBitmap(WaitForMesh(screen, windows.view, program), golden);
    Say("two clicks on Start a millisecond apart: the golden picture at the end");
}

Picture Golden(const std::string& path)
{
    const Picture golden = ReadPng(path);
    if (golden.width != BitmapWidth || golden.height != BitmapHeight)
        throw Failure(path + " is not a 750 x 500 picture");
    return golden;
}

Windows StartProgram(const Wine& wine, Desktop& screen, const std::string& orthoplot, pid_t& program,
                     std::vector<ProbeTop>& tops)
{
    wine.RestartServer();
    program = wine.Start(orthoplot);
    const Windows windows = WaitForWindows(screen, program);
    tops = ProbeUntil(
        wine, program,
        [](const std::vector<ProbeTop>& tops) { return Find(tops, PanelCaption) && Find(tops, ViewCaption); },
        "both windows reported by the window system");
    return windows;
}

void Run(const std::string& orthoplot, const std::string& probe, const std::string& goldenFolder)
{
    const std::string xvfb = Tool("Xvfb", "xvfb");
    Hands hands;
    hands.xdotool = Tool("xdotool", "xdotool");
    TempFolder folder;
    const Picture golden = Golden(goldenFolder + "/default.png");

    const XServer server = StartXServer(xvfb, folder.path, 71);
    Say("Xvfb runs on " + server.display);
    hands.display = server.display;
    auto screen = std::make_unique<Desktop>(server.display);
    const Wine wine(probe, server.display, folder.path);

    pid_t program = 0;
    std::vector<ProbeTop> tops;
    Windows windows = StartProgram(wine, *screen, orthoplot, program, tops);
    CheckCaptions(windows.panel, PanelCaption);
    CheckCaptions(windows.view, ViewCaption);
    CheckWindows(*Find(tops, PanelCaption), *Find(tops, ViewCaption), windows);
    hands.panelLeft = windows.panel.x;
    hands.panelTop = windows.panel.y;
    Say("both windows are shown with their captions, places and sizes; the panel is active, Start focused");

    CheckWhite(*screen, windows.view, program);
    Say("the picture is white before Start");
    CheckTab(hands, wine, program);
    Say("Tab moves into the first field with its text selected, Shift+Tab back to Start");

    hands.Keys({"Return"});
    CompareWithBitmap(WaitForMesh(*screen, windows.view, program), golden);
    Say("Enter on the focused Start drew the golden picture, every visible pixel");

    CheckPictureCommands(hands, wine, program, windows, golden, folder.path);

    CheckUpperBound(hands, wine, program, windows);
    CheckErrorBox(hands, wine, program);
    CheckExitBeforeClick(hands, wine, program, *screen, windows, Golden(goldenFolder + "/zoomed.png"));
    CheckNestedStart(hands, wine, program, *screen, windows, golden);

    ClosePanel(*screen, windows, program);
    Say("closing the panel hid it; orthoplot.exe still runs and shows the view");
    CloseView(*screen, windows, program);
    Say("closing the view ended orthoplot.exe with exit code 0");

    windows = StartProgram(wine, *screen, orthoplot, program, tops);
    // From Start past five fields to Exit: the disabled Y2 is no tab stop.
    hands.Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    WaitForFocus(wine, program, Exit, "the focus on Exit after six times Tab from Start");
    hands.Keys({"space"});
    const auto status = WaitForExit(program, 10s);
    if (!status)
        throw Failure("orthoplot.exe still runs 10 s after Exit");
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        throw Failure("after Exit, orthoplot.exe ended with " + DescribeStatus(*status) + ", expected exit code 0");
    Say("Space on Exit ended orthoplot.exe with exit code 0");

    wine.RestartServer();
    screen.reset();
    Stop(server.pid);
}

} // namespace

int main(int argc, char** argv)
{
    return EndToEndMain(argc, argv, "wine-e2e", "ORTHOPLOT_EXE WINDOW_PROBE_EXE GOLDEN_FOLDER", Run);
}
