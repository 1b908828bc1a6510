// The application on Windows: the window classes and common controls opened, a GetMessage loop
// that ends once the quit request is seen, a PeekMessage loop that dispatches what is waiting
// nested in the running handler, and the stop box that shows errors.
#include "platforms/win32/Win32Platform.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "files/WideNames.h"
#include "platform/Application.h"
#include "platform/Platform.h"

namespace {

// The key a form may hear before its controls: with Ctrl, plus and minus (the text's size); else
// Left, Right, Page Up, Page Down, Home and End.
std::optional<TKey> FormKeyOf(const MSG& message)
{
    if (GetKeyState(VK_MENU) < 0)
        return std::nullopt;
    if (GetKeyState(VK_CONTROL) < 0)
        switch (message.wParam) {
        case VK_OEM_PLUS:
        case VK_ADD: return TKey::Larger;
        case VK_OEM_MINUS:
        case VK_SUBTRACT: return TKey::Smaller;
        default: return std::nullopt;
        }
    switch (message.wParam) {
    case VK_LEFT: return TKey::Left;
    case VK_RIGHT: return TKey::Right;
    case VK_PRIOR: return TKey::PageUp;
    case VK_NEXT: return TKey::PageDown;
    case VK_HOME: return TKey::Home;
    case VK_END: return TKey::End;
    default: return std::nullopt;
    }
}

// The keys that a form hears before its controls; Left, Right, Home and End stay a field's own.
bool FormTakesKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN || !message.hwnd)
        return false;
    const std::optional<TKey> key = FormKeyOf(message);
    if (!key)
        return false;
    auto* form = dynamic_cast<TForm*>(ControlOfWindow(GetAncestor(message.hwnd, GA_ROOT)));
    if (!form)
        return false;
    const TControl* focused = ControlOfWindow(GetFocus());
    const bool fieldKey = *key == TKey::Left || *key == TKey::Right || *key == TKey::Home || *key == TKey::End;
    if (fieldKey && focused && focused->Kind() == TControlKind::Edit)
        return false;
    return form->KeyDown(*key, GetKeyState(VK_SHIFT) < 0);
}

void DispatchOne(MSG& message)
{
    if (FormTakesKey(message) || TakesPictureKey(message) || FormTakesDialogMessage(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Where the manifest has not made the process aware of each monitor's resolution (a program
// built without it), it asks for that itself; the windows keep their stored sizes in device
// pixels either way. Windows before 10 (1703) has no such call, and keeps the system's scaling.
void AskForMonitorResolutions()
{
    using TSetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    const auto set = user
        ? reinterpret_cast<TSetContext>(reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")))
        : nullptr;
    if (set)
        set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

} // namespace

TWin32Platform& Win32Platform()
{
    static TWin32Platform platform;
    return platform;
}

void ReportError(const std::exception& error)
{
    if (Win32Platform().Application)
        Win32Platform().Application->HandleException(error);
}

namespace Platform {

void Open(TApplication& application, int&, char**)
{
    Win32Platform().Application = &application;
    Win32Platform().Saves.Application = &application;
    AskForMonitorResolutions();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterWindowClasses();
}

void Close()
{
    UnregisterWindowClasses();
    Win32Platform().Application = nullptr;
}

// The quit request is the flag of the application object; WM_QUIT only wakes the loop up.
int Run()
{
    MSG message;
    while (!Win32Platform().Application->Terminated()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1)
            return 1;
        if (got != 0)
            DispatchOne(message);
    }
    return 0;
}

// Everything that is waiting, paints included, is dispatched here, nested: a click on "Start"
// runs a whole sweep before this returns. WM_QUIT is left to the flag it stands for: the running
// handlers finish, and the loop ends when control is back in it.
void ProcessMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            DispatchOne(message);
}

// Running handlers finish, then the event loop ends with 0. A message box shown after this
// would close at once on WM_QUIT; the error display shows none then (ShowError).
void Terminate() { PostQuitMessage(0); }

// The forms vanish at once; then the process ends in order, its output flushed already.
void Halt(int exitCode)
{
    if (const TApplication* application = Win32Platform().Application)
        for (TForm* form : application->Forms())
            if (form->Peer() && form->Peer()->Window)
                ShowWindow(form->Peer()->Window, SW_HIDE);
    std::exit(exitCode);
}

// The box is owned by the active form (or the main one) and every other form is disabled while it
// is open: the application's windows take no input until the user closes it. After the quit
// request the program is ending, and no box holds that up.
void ShowError(const std::string& title, const std::string& message)
{
    const TApplication* application = Win32Platform().Application;
    if (application && application->Terminated())
        return;
    HWND owner = GetActiveWindow();
    if (!IsFormWindow(owner))
        owner = application && application->MainForm() && application->MainForm()->Peer()
            ? application->MainForm()->Peer()->Window
            : nullptr;
    std::vector<HWND> disabled;
    if (application)
        for (TForm* form : application->Forms()) {
            HWND window = form->Peer() ? form->Peer()->Window : nullptr;
            if (window && window != owner && IsWindowEnabled(window)) {
                EnableWindow(window, FALSE);
                disabled.push_back(window);
            }
        }
    MessageBoxW(owner, WideName(message).c_str(), WideOfLatin1(title).c_str(),
                MB_OK | MB_ICONSTOP | MB_APPLMODAL | MB_SETFOREGROUND);
    for (HWND window : disabled)
        if (IsWindow(window))
            EnableWindow(window, TRUE);
}

// Screen readers follow the controls themselves: the texts are there to be read.
void Announce(const std::string&) {}

} // namespace Platform
