// The Windows platform over the Win32 API: the controls' and timers' counterparts, the
// platform's state, and what its own sources share; nothing outside src/platforms/win32 (and the
// tests) includes it. Every call is the Unicode (W) one. Beside the files of Platform.h's groups,
// Windows.cpp has the window classes and their procedures, Fonts.cpp the faces and the static
// texts fitted into their widths.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/SaveAs.h"
#include "numbers/Latin1.h"
#include "platform/Application.h"
#include "platform/Forms.h"

// A control's counterpart on Windows: its window, and what the platform made for it.
struct TControlPeer {
    HWND Window = nullptr;
    // The font that the stored description asks for (the nearest face), and for a static text
    // the one it is drawn with after fitting into its width, with its letter spacing in pixels.
    TFontDescription StoredFont;
    HFONT Font = nullptr;
    HFONT FittedFont = nullptr;
    double FittedSpacing = 0;
    // An edit's own window procedure, beneath the platform's.
    WNDPROC EditProc = nullptr;
    // A form's background.
    HBRUSH Background = nullptr;
    // An image control's picture as shown: a 24-bit DIB section, bottom-up rows of blue, green,
    // red, selected into a memory device context; also the rows as last taken from the bitmap.
    HBITMAP Dib = nullptr;
    HGDIOBJ DibPrevious = nullptr;
    HDC DibContext = nullptr;
    std::uint8_t* DibBits = nullptr;
    std::int32_t DibWidth = 0, DibHeight = 0, DibStride = 0;
};

// A timer is the system's, with no window: its WM_TIMER is dispatched by the event loops (the
// nested one of a running handler too) to the timers' procedure, which finds the timer by the
// system's number for it.
struct TTimerPeer {
    UINT_PTR Id = 0;
};

// Child windows are numbered from here: below it lie IDOK and IDCANCEL, which the dialog manager
// sends for Enter and Escape.
inline constexpr int FirstControlId = 100;

// The platform's state, from the first window to the process's end.
struct TWin32Platform {
    // The application that the platform serves, from Open to Close.
    TApplication* Application = nullptr;
    // The number of the next child window.
    int NextControlId = FirstControlId;
    // While the platform itself sets a field's text, the field's change notice is no user's edit.
    bool SettingText = false;
    // The running timers, by the system's number for each.
    std::map<UINT_PTR, TTimer*> RunningTimers;
    // Whether Windows has a face as a scalable font, for each face asked about.
    std::map<std::wstring, bool> ScalableFaces;
    // What this session's saves remember: the last folder, the last picture's name and kind.
    TSaveSession Saves;
};
TWin32Platform& Win32Platform();

// The window classes of the platform's own windows.
inline constexpr const wchar_t* FormClass = L"OrthoplotForm";
inline constexpr const wchar_t* PanelClass = L"OrthoplotPanel";
inline constexpr const wchar_t* ImageClass = L"OrthoplotImage";

// The message that a form posts itself when the focus left one of its edits for another of its
// controls; lParam is the edit's window. Handled after the focus change is complete, and before
// any input that came after it (a click that took the focus ends after it).
inline constexpr UINT FieldExitMessage = WM_APP + 1;

// The program's 8-bit texts as Windows' UTF-16 ones, and back (platform/Latin1.h).
inline std::wstring WideOfLatin1(const std::string& text) { return WidenLatin1<wchar_t>(text); }
inline std::string Latin1OfWide(const std::wstring& text) { return NarrowToLatin1<wchar_t>(text); }

// The program's module, whose window classes the platform registers.
HINSTANCE ModuleInstance();
// The control shown by a window of the platform, or nullptr.
TControl* ControlOfWindow(HWND window);
// Whether the window is one of the program's forms.
bool IsFormWindow(HWND window);
// The form whose window holds the window, or nullptr.
TForm* FormOf(HWND window);
// The text of a window as the program holds texts.
std::string TextOf(HWND window);
// The window's frame around a client area, at the window's resolution.
RECT FrameAround(HWND window, int clientWidth, int clientHeight);

// An edit's window procedure over its own (EditProc of its counterpart): its form hears when the
// focus leaves it for another of the form's controls (FieldExitMessage).
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the window classes (Open) and takes them away (Close).
void RegisterWindowClasses();
void UnregisterWindowClasses();

// The dialog manager's part of the event loop: the keyboard navigation of the form that the
// message is for (Tab, Shift+Tab, Enter and Space on a button). True when it took the message.
bool FormTakesDialogMessage(MSG& message);

// Shows an error that left the platform's own work in a window procedure, as a handler's error.
void ReportError(const std::exception& error);
// Runs a window procedure's work; an error that leaves it goes to the error display instead of
// crossing the system's code.
template <class Work>
LRESULT Guarded(Work&& work, LRESULT onError = 0)
{
    try {
        return work();
    } catch (const std::exception& error) {
        ReportError(error);
        return onError;
    }
}

// The picture commands of a form that shows a picture ("Save Picture As…" and "Copy Picture",
// desktop/PictureCommands.h for what every desktop shares, then the image control's own):
// Ctrl+S and Ctrl+C while it is active (true when the key was one of them, for such a form), and
// its context menu (true when the form shows a picture; `where` is WM_CONTEXTMENU's place, -1
// from the keyboard).
bool TakesPictureKey(const MSG& message);
bool ShowPictureMenu(HWND form, LPARAM where);

// The system's Save As dialog and question box over the owner window, for what every desktop's
// save shares (desktop/SaveAs.h). The dialog appends the chosen kind's ending to a name typed
// without one (its default ending follows the kind chosen) and asks before it replaces a file.
class TWin32SaveDialogs : public TSaveDialogs {
public:
    explicit TWin32SaveDialogs(HWND owner) : FOwner(owner) {}
    std::optional<TSaveChoice> AskFileName(const TSaveProposal& proposal) override;
    bool AskYesNo(const std::string& question) override;
    // Names are UTF-8 already (files/WideNames.h), as the messages are.
    std::string ShownName(const std::string& fileName) override { return fileName; }

private:
    HWND FOwner;
};

// Puts a form's place and size, frame and client area, into the form.
void ReportPlace(TForm& form);

// The nearest font that Windows has to a stored one, its height the character height in pixels.
HFONT MakeFont(const TFontDescription& description, int pixelHeight);
// Chooses a static text's font and letter spacing so that its text fits its width.
void FitText(TControl& control);
// Draws a static text control (an owner-drawn STATIC).
void DrawStaticText(const DRAWITEMSTRUCT& item);

// The picture of an image control: brings the DIB up to date with the bitmap and puts the changed
// pixels on the screen (Repaint), and paints it where Windows asks (WM_PAINT).
LRESULT CALLBACK ImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ReleasePicture(TControlPeer& peer);
