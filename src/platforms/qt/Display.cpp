/*
 * Picks the platform the toolkit will use by connecting to each candidate's display before the
 * toolkit does. The constructor lists the candidates from the environment, and Try sends each to
 * the X or the Wayland attempt. A success leaves its connection open and ends the search; a
 * failure adds its reason to FTried, which becomes the text of the exception if no candidate is
 * left. The choice reaches the toolkit through QT_QPA_PLATFORM, so the probe has to run before the
 * toolkit's application object is made.
 */
#include "platforms/qt/Display.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <X11/Xlib.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <stdexcept>

namespace {

// An unset variable and an empty one look the same to the callers.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether the toolkit has a Wayland platform plugin where it looks for plugins.
bool WaylandPluginInstalled()
{
    QStringList folders = {QLibraryInfo::path(QLibraryInfo::PluginsPath)};
    for (const QString& folder : QString::fromLocal8Bit(Environment("QT_PLUGIN_PATH")).split(':', Qt::SkipEmptyParts))
        folders.push_back(folder);
    for (const QString& folder : folders)
        if (!QDir(folder + "/platforms").entryList({"libqwayland*"}, QDir::Files).isEmpty())
            return true;
    return false;
}

// Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part. The
// constructor skips them.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

} // namespace

TDisplayProbe::TDisplayProbe()
{
    std::vector<std::string> candidates;
    const std::string asked = Environment("QT_QPA_PLATFORM");
    if (!asked.empty()) {
        candidates = Split(asked, ';');
    } else {
        if (!Environment("WAYLAND_DISPLAY").empty()) {
            if (WaylandPluginInstalled())
                candidates.push_back("wayland");
            else
                FTried = "Wayland display \"" + Environment("WAYLAND_DISPLAY") +
                    "\": the toolkit's Wayland plugin is not installed";
        }
        candidates.push_back("xcb");
    }
    for (const std::string& platform : candidates)
        if (!platform.empty() && Try(platform)) {
            FChosen = platform;
            // Overwrites the variable, so that of a list such as "wayland;xcb" the toolkit sees
            // only the entry that answered.
            setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
            return;
        }
    // No destructor runs after a throw here, but nothing is left to release: each failed attempt
    // keeps no connection.
    throw std::runtime_error(NoDisplayMessage(FTried));
}

// Only the X and Wayland platforms open a display; any other (offscreen, vnc...) is taken as it is.
bool TDisplayProbe::Try(const std::string& platform)
{
    // Options after a colon do not count for the choice of test, but they stay in the name handed
    // to the toolkit.
    const std::string name = platform.substr(0, platform.find(':'));
    if (name == "xcb")
        return TryX(Environment("DISPLAY"));
    // Tests the beginning only, so "wayland-egl" counts as well.
    if (name.rfind("wayland", 0) == 0)
        return TryWayland(Environment("WAYLAND_DISPLAY").empty() ? "wayland-0" : Environment("WAYLAND_DISPLAY"));
    return true;
}

bool TDisplayProbe::TryX(const std::string& name)
{
    std::string result;
    if (name.empty()) {
        result = "X display: DISPLAY is not set";
    } else if (Display* connection = XOpenDisplay(name.c_str())) {
        FXConnection = connection;
        return true;
    } else {
        result = "X display \"" + name + "\" does not answer";
    }
    FTried += (FTried.empty() ? "" : "; ") + result;
    return false;
}

bool TDisplayProbe::TryWayland(const std::string& name)
{
    std::string path = name;
    // An absolute path is taken as it is; a plain name such as "wayland-0" is a socket in the
    // runtime folder.
    if (path.front() != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            FTried += (FTried.empty() ? "" : "; ") + std::string("Wayland display \"") + name +
                "\": XDG_RUNTIME_DIR is not set";
            return false;
        }
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The error reported if the path does not fit and no socket is tried. The strict comparison
    // below leaves room for the closing zero.
    int error = ENAMETOOLONG;
    if (path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket >= 0 && connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            FWaylandSocket = socket;
            return true;
        }
        // Read before close, which may set errno itself.
        error = errno;
        if (socket >= 0)
            close(socket);
    }
    FTried += (FTried.empty() ? "" : "; ") + std::string("Wayland display \"") + name + "\": " + std::strerror(error);
    return false;
}

// Both members go back to their empty values, so the destructor may follow an explicit call
// without closing anything twice.
void TDisplayProbe::Release()
{
    if (FXConnection)
        XCloseDisplay(static_cast<Display*>(FXConnection));
    FXConnection = nullptr;
    if (FWaylandSocket >= 0)
        close(FWaylandSocket);
    FWaylandSocket = -1;
}

std::string NoDisplayMessage(const std::string& tried)
{
    // Nothing was tried if QT_QPA_PLATFORM holds only separators, such as ";".
    return "cannot open a display (" + (tried.empty() ? std::string("none is set") : tried) +
        "); orthoplot-render draws the picture into a file and needs no display";
}
