// What the end-to-end tests see of the program on the screen (its two windows, the view's picture),
// and what they do there as a user or a window manager would: shared by the test of orthoplot and
// that of orthoplot.exe under Wine.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "Desktop.h"
#include "Picture.h"

constexpr const char* PanelCaption = "Control Panel";
constexpr const char* ViewCaption = "Orthographic Projection of z=f(x,y)";

// The view's client area. The bitmap sits inside the view panel's 1-pixel bevel: client
// (1+c, 1+r) shows bitmap (c, r). The bevel's right column and bottom row cover the bitmap's last
// column and row.
constexpr int ViewWidth = 750, ViewHeight = 500;
constexpr int BitmapWidth = 750, BitmapHeight = 500;
constexpr int VisibleColumns = 749, VisibleRows = 499;

// Throws Failure when the program has ended, saying when.
void RequireRunning(pid_t program, const char* when);

// The picture as the view shows it: client (1+c, 1+r) for the visible columns and rows.
Picture VisiblePart(const Picture& client);
// The bitmap's part that the view shows.
Picture VisiblePartOfBitmap(const Picture& bitmap);
// The visible part of the view's picture on the screen now.
Picture GrabPicture(Desktop& screen, const TopWindow& view);
long CountNotWhite(const Picture& picture);
// Writes the picture into the working folder for a failure message; gives its path.
std::string KeepPicture(const std::string& name, const Picture& picture);

// Waits until the picture has been painted white; the window's content is undefined until the
// program's first paint.
void CheckWhite(Desktop& screen, const TopWindow& view, pid_t program);
// Waits until two screenshots 300 ms apart are equal and not all white: the mesh is finished.
Picture WaitForMesh(Desktop& screen, const TopWindow& view, pid_t program);
// Throws Failure, keeping both pictures, unless every visible pixel is the bitmap's.
void CompareWithBitmap(const Picture& shown, const Picture& bitmap);

// Runs xdotool on the display with the arguments; throws Failure unless it succeeds in 10 s.
void RunXdotool(const std::string& xdotool, const std::string& display, const std::vector<std::string>& arguments);

struct Windows {
    TopWindow panel;
    TopWindow view;
};

// Every top-level window, one a line, for a failure message.
std::string ListWindows(Desktop& screen);
// Waits until a shown top-level window has each caption; the captions are taken from
// _NET_WM_NAME, or WM_NAME where a window has none.
Windows WaitForWindows(Desktop& screen, pid_t program);
// Throws Failure unless WM_NAME and _NET_WM_NAME are both the caption.
void CheckCaptions(const TopWindow& window, const std::string& caption);
// Throws Failure unless the client area is there, of that size.
void CheckPlace(const TopWindow& window, int left, int top, int width, int height);
// Closing the panel hides it; the program and the view go on.
void ClosePanel(Desktop& screen, const Windows& windows, pid_t program);
// Closing the view ends the program with exit code 0.
void CloseView(Desktop& screen, const Windows& windows, pid_t program);

// The entry of an end-to-end test: runs `run` with the three arguments that the usage names, every
// child ended on each way out, and says "passed" or "FAILED: ..." after the test's name. Exit status
// 0 on success, 1 on a failure, 2 on a usage error.
int EndToEndMain(int argc, char** argv, const char* name, const char* usage,
                 const std::function<void(const std::string&, const std::string&, const std::string&)>& run);
