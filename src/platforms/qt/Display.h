// Choosing the display that the program's windows go to, before the toolkit opens it.
#pragma once

#include <string>

// Finds a display that answers: the platforms that QT_QPA_PLATFORM names, in order, or else a
// Wayland display (where the toolkit's Wayland plugin is installed) and then an X display. The
// first that answers becomes the toolkit's platform. Its connection is held open until Release,
// which the caller calls once the toolkit has connected: an X server that loses its last client
// resets, and the toolkit must not connect in the middle of that.
// Throws std::runtime_error with one line naming what was tried when no display answers.
class TDisplayProbe {
public:
    TDisplayProbe();
    ~TDisplayProbe() { Release(); }
    TDisplayProbe(const TDisplayProbe&) = delete;
    TDisplayProbe& operator=(const TDisplayProbe&) = delete;

    void Release();
    // What was tried and failed, and the platform chosen, for a message when the toolkit fails
    // to open the chosen one after all.
    const std::string& Tried() const { return FTried; }
    const std::string& Chosen() const { return FChosen; }

private:
    bool TryX(const std::string& name);
    bool TryWayland(const std::string& name);
    bool Try(const std::string& platform);

    void* FXConnection = nullptr;
    int FWaylandSocket = -1;
    std::string FTried;
    std::string FChosen;
};

// The one line that says no display could be opened.
std::string NoDisplayMessage(const std::string& tried);
