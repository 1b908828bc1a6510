// What the test sees of the X display and does to it as a window manager would: the top-level
// windows with their captions, places and sizes, screenshots of a window, and the close request.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Picture.h"

struct TopWindow {
    Window id = 0;
    std::optional<std::string> wmName;    // WM_NAME as stored
    std::string wmNameType;               // its property type (STRING, UTF8_STRING...)
    std::optional<std::string> netWmName; // _NET_WM_NAME, UTF-8
    int x = 0, y = 0;                     // client top-left on the screen
    int width = 0, height = 0;            // client size
    bool viewable = false;

    std::string Caption() const;  // _NET_WM_NAME, else WM_NAME, else "(no name)"
    std::string Describe() const; // caption, place, size and whether it is shown
};

class Desktop {
public:
    // Opens the display; throws Failure if it does not answer.
    explicit Desktop(const std::string& displayName);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The root window's children, mapped or not.
    std::vector<TopWindow> TopWindows();
    // The window as it is now, or nothing if it no longer exists.
    std::optional<TopWindow> Look(Window window);

    // Lays a window of another client over the given screen area for a moment and takes it away
    // again, as a dialog or a menu does: what lay beneath is then the program's to paint anew.
    void CoverFor(int x, int y, int width, int height, std::chrono::milliseconds time);

    // The client area's pixels from (0,0), width x height; throws Failure if it cannot be read.
    Picture Grab(Window window, int width, int height);

    // Whether WM_PROTOCOLS of the window lists WM_DELETE_WINDOW.
    bool TakesDeleteRequest(Window window);
    // Sends WM_PROTOCOLS / WM_DELETE_WINDOW to the window, as a window manager does when the
    // user closes it.
    void RequestClose(Window window);

private:
    std::optional<std::string> Property(Window window, Atom property, Atom* type);

    Display* FDisplay = nullptr;
    Window FRoot = 0;
    Atom FWmProtocols = 0, FWmDeleteWindow = 0, FNetWmName = 0, FUtf8String = 0;
};
