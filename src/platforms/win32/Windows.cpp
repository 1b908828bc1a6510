// The windows of forms and controls on Windows: the platform's window classes and their
// procedures, and the control that a window shows. A form is a top-level window kept by the dialog manager
// (DefDlgProc: the focus remembered while another window is active, the default button following
// the focus, Tab moving between the tab stops); a control is a native child window: a BUTTON, an
// EDIT, an owner-drawn STATIC, the platform's bevelled panel or its image control.
#include <algorithm>
#include <string>

#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Platform.h"
#include "platforms/win32/Win32Platform.h"

namespace {

// A message that a child control sends its parent: the form or a panel; either passes it here.
bool ChildNotice(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND: {
        TControl* control = ControlOfWindow(reinterpret_cast<HWND>(lParam));
        if (!control)
            return false;
        const WORD code = HIWORD(wParam);
        if (control->Kind() == TControlKind::Button && code == BN_CLICKED)
            static_cast<TButton*>(control)->Click();
        else if (control->Kind() == TControlKind::Edit && code == EN_CHANGE && !Win32Platform().SettingText)
            control->TextChangedByUser(TextOf(reinterpret_cast<HWND>(lParam)));
        result = 0;
        return true;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType != ODT_STATIC || !ControlOfWindow(item.hwndItem))
            return false;
        DrawStaticText(item);
        result = TRUE;
        return true;
    }
    default: return false;
    }
}

// Enter: the dialog manager sends the focused push button's click itself where it knows the button
// as the default one, and IDOK otherwise; the focused button of this form is clicked then, and a
// focused field hears that Enter was pressed in it.
void EnterPressed(HWND form)
{
    HWND focus = GetFocus();
    TControl* control = ControlOfWindow(focus);
    if (!control || GetAncestor(focus, GA_ROOT) != form || !IsWindowEnabled(focus))
        return;
    if (control->Kind() == TControlKind::Button)
        static_cast<TButton*>(control)->Click();
    else if (control->Kind() == TControlKind::Edit)
        static_cast<TEdit*>(control)->EnterKeyPressed();
}

LRESULT FormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = static_cast<TForm*>(ControlOfWindow(window));
    if (!form)
        return DefDlgProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    if (ChildNotice(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CLOSE: form->Close(); return 0;
    case WM_COMMAND:
        // Enter and Escape, from the dialog manager: no control has these numbers.
        if (lParam == 0 && LOWORD(wParam) == IDOK)
            EnterPressed(window);
        return 0;
    case WM_CONTEXTMENU:
        if (ShowPictureMenu(window, lParam))
            return 0;
        break;
    case WM_CTLCOLORDLG: return reinterpret_cast<LRESULT>(form->Peer()->Background);
    // A minimised window keeps the place and size it had (Windows parks it far outside the screen).
    case WM_MOVE:
        if (!IsIconic(window))
            ReportPlace(*form);
        break;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            ReportPlace(*form);
        if (Win32Platform().Application)
            Win32Platform().Application->WindowMinimized(*form, wParam == SIZE_MINIMIZED);
        break;
    // The stored sizes are device pixels at any resolution: a form that moves to a monitor of
    // another resolution keeps its client area, within the frame of that resolution.
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        RECT client;
        GetClientRect(window, &client);
        const RECT frame = FrameAround(window, client.right, client.bottom);
        SetWindowPos(window, nullptr, suggested.left, suggested.top, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case FieldExitMessage: {
        auto* edit = dynamic_cast<TEdit*>(ControlOfWindow(reinterpret_cast<HWND>(lParam)));
        if (edit && FormOf(reinterpret_cast<HWND>(lParam)) == form)
            edit->Exited();
        return 0;
    }
    default: break;
    }
    return DefDlgProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return Guarded([&] { return FormMessage(window, message, wParam, lParam); });
}

// The bevelled panel: a raised bevel one pixel wide (the light colour along the top and the left,
// the dark one along the bottom and the right) around the form's background.
void PaintPanel(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT r;
    GetClientRect(window, &r);
    const TForm* form = FormOf(window);
    FillRect(dc, &r, form && form->Peer()->Background ? form->Peer()->Background : GetSysColorBrush(COLOR_BTNFACE));
    if (r.right > 0 && r.bottom > 0) {
        const RECT top{0, 0, r.right, 1}, left{0, 0, 1, r.bottom};
        const RECT bottom{1, r.bottom - 1, r.right, r.bottom}, right{r.right - 1, 1, r.right, r.bottom};
        FillRect(dc, &top, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        FillRect(dc, &left, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        FillRect(dc, &bottom, GetSysColorBrush(COLOR_BTNSHADOW));
        FillRect(dc, &right, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Guarded([&]() -> LRESULT {
        LRESULT result = 0;
        if (ChildNotice(message, wParam, lParam, result))
            return result;
        switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: PaintPanel(window); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
        }
    });
}

} // namespace

HINSTANCE ModuleInstance() { return GetModuleHandleW(nullptr); }

TForm* FormOf(HWND window) { return dynamic_cast<TForm*>(ControlOfWindow(GetAncestor(window, GA_ROOT))); }

RECT FrameAround(HWND window, int clientWidth, int clientHeight)
{
    RECT rect{0, 0, clientWidth, clientHeight};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    using TAdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    using TDpiOf = UINT(WINAPI*)(HWND);
    static const HMODULE user = GetModuleHandleW(L"user32.dll");
    static const auto adjust = reinterpret_cast<TAdjustForDpi>(
        reinterpret_cast<void*>(GetProcAddress(user, "AdjustWindowRectExForDpi")));
    static const auto dpiOf = reinterpret_cast<TDpiOf>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
    if (adjust && dpiOf)
        adjust(&rect, style, FALSE, exStyle, dpiOf(window));
    else
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return rect;
}

std::string TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Latin1OfWide(text);
}

// The focus leaves an edit for another control of the same form (Tab, Shift+Tab, a click on
// another field or a button): the form hears of it once the focus change is done. Another window
// taking the focus (another form, a message box, another program) does not leave the field.
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TControl* control = ControlOfWindow(window);
    const WNDPROC own = control ? control->Peer()->EditProc : nullptr;
    if (!own)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = CallWindowProcW(own, window, message, wParam, lParam);
    if (message == WM_KILLFOCUS) {
        const auto next = reinterpret_cast<HWND>(wParam);
        HWND form = GetAncestor(window, GA_ROOT);
        if (next && next != window && GetAncestor(next, GA_ROOT) == form)
            PostMessageW(form, FieldExitMessage, 0, reinterpret_cast<LPARAM>(window));
    }
    return result;
}

TControl* ControlOfWindow(HWND window)
{
    if (!window || !IsWindow(window))
        return nullptr;
    wchar_t name[32];
    if (!GetClassNameW(window, name, 32))
        return nullptr;
    // Only the platform's windows carry a control: its own classes, and the native controls it
    // made (numbered from FirstControlId).
    const bool own = lstrcmpW(name, FormClass) == 0 || lstrcmpW(name, PanelClass) == 0 ||
        lstrcmpW(name, ImageClass) == 0;
    if (!own && GetDlgCtrlID(window) < FirstControlId)
        return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        return nullptr;
    return reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool IsFormWindow(HWND window)
{
    const TControl* control = ControlOfWindow(window);
    return control && control->Kind() == TControlKind::Form;
}

bool FormTakesDialogMessage(MSG& message)
{
    if (!message.hwnd)
        return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    return IsFormWindow(root) && IsDialogMessageW(root, &message);
}

void RegisterWindowClasses()
{
    const auto add = [](const wchar_t* name, WNDPROC procedure, int extraBytes, HICON icon) {
        WNDCLASSEXW kind{};
        kind.cbSize = sizeof kind;
        kind.lpfnWndProc = procedure;
        kind.cbWndExtra = extraBytes;
        kind.hInstance = ModuleInstance();
        kind.hIcon = icon;
        kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        kind.lpszClassName = name;
        RegisterClassExW(&kind);
    };
    // A form keeps the dialog manager's data in its window.
    add(FormClass, FormProc, DLGWINDOWEXTRA, LoadIconW(ModuleInstance(), MAKEINTRESOURCEW(1)));
    add(PanelClass, PanelProc, 0, nullptr);
    add(ImageClass, ImageProc, 0, nullptr);
}

void UnregisterWindowClasses()
{
    for (const wchar_t* name : {FormClass, PanelClass, ImageClass})
        UnregisterClassW(name, ModuleInstance());
}
