// Forms and controls on Windows: each control's counterpart is a window of its own, made, placed,
// shown and given its text, font and tab order here (the window classes and their procedures are
// Windows.cpp's).
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Platform.h"
#include "platforms/win32/Win32Platform.h"

namespace {

// Gives null for no control, for one without a counterpart, and for a counterpart whose window is
// not stored yet, so a form's absent parent needs no special case.
HWND WindowOf(const TControl* control) { return control && control->Peer() ? control->Peer()->Window : nullptr; }

// WM_SETFONT does not hand the font over: whoever made it must keep it alive while the window uses
// it, and delete it afterwards.
void SetFontOf(HWND window, HFONT font) { SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

} // namespace

// Reads the place back from the window instead of trusting the size asked for, as Windows may
// limit it. The outer rectangle is in screen coordinates; the client one starts at 0, 0, so its
// right and bottom are already width and height.
void ReportPlace(TForm& form)
{
    HWND window = WindowOf(&form);
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    form.Placed(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom);
}

namespace Platform {

void CreatePeer(TControl& control)
{
    auto* peer = new TControlPeer;
    // Attached before the window exists, because CreateWindowExW sends messages to the window
    // procedure before it returns.
    control.SetPeer(peer);
    HWND parent = WindowOf(control.Parent());
    // For a child window the menu argument carries its number. The counter moves on only once a
    // child has been made, and forms use none.
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(Win32Platform().NextControlId));
    HWND window = nullptr;
    switch (control.Kind()) {
    case TControlKind::Form:
        window = CreateWindowExW(WS_EX_CONTROLPARENT, FormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                 nullptr, nullptr, ModuleInstance(), &control);
        break;
    case TControlKind::Button:
        window = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, parent, id,
                                 ModuleInstance(), nullptr);
        break;
    case TControlKind::Edit:
        window = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 0, 0,
                                 0, 0, parent, id, ModuleInstance(), nullptr);
        break;
    case TControlKind::StaticText:
        // Owner-drawn, so the parent is asked to paint the text, and the spacing that FitText
        // chose can be applied.
        window = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_OWNERDRAW, 0, 0, 0, 0, parent, id, ModuleInstance(),
                                 nullptr);
        break;
    case TControlKind::Panel:
        window = CreateWindowExW(WS_EX_CONTROLPARENT, PanelClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                                 id, ModuleInstance(), nullptr);
        break;
    case TControlKind::Image:
        window = CreateWindowExW(0, ImageClass, L"", WS_CHILD, 0, 0, 0, 0, parent, id, ModuleInstance(), nullptr);
        break;
    }
    // The control is left without a counterpart again, so a later DestroyPeer returns at once.
    if (!window) {
        control.SetPeer(nullptr);
        delete peer;
        throw std::runtime_error("cannot create a window (error " + std::to_string(GetLastError()) + ")");
    }
    peer->Window = window;
    if (control.Kind() != TControlKind::Form) {
        ++Win32Platform().NextControlId;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
        // A control takes its form's font until it gets one of its own.
        if (const TForm* form = FormOf(window); form && form->Peer()->Font)
            SetFontOf(window, form->Peer()->Font);
    }
    if (control.Kind() == TControlKind::Edit) {
        // A field holds a text of any length.
        SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
        // The field's former procedure is kept, for DestroyPeer to put back.
        peer->EditProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
    }
}

void DestroyPeer(TControl& control)
{
    TControlPeer* peer = control.Peer();
    if (!peer)
        return;
    if (peer->Window) {
        // The link to the control and the replaced procedure go first, since DestroyWindow sends
        // messages while it runs. The fonts are deleted only after the window that used them.
        SetWindowLongPtrW(peer->Window, GWLP_USERDATA, 0);
        if (peer->EditProc)
            SetWindowLongPtrW(peer->Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(peer->EditProc));
        DestroyWindow(peer->Window);
    }
    ReleasePicture(*peer);
    // FitText may leave both members holding the same font, which must be deleted only once.
    if (peer->FittedFont && peer->FittedFont != peer->Font)
        DeleteObject(peer->FittedFont);
    if (peer->Font)
        DeleteObject(peer->Font);
    delete peer;
    control.SetPeer(nullptr);
}

void DescribeForm(TForm& form, const TFormDescription& description)
{
    TControlPeer& peer = *form.Peer();
    peer.Font = MakeFont(description.Font, description.Font.PixelHeight);
    peer.StoredFont = description.Font;
    SetFontOf(peer.Window, peer.Font);
    // Both brushes belong to the system, so DestroyPeer leaves the background alone.
    peer.Background = description.WhiteBackground ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                                                  : GetSysColorBrush(COLOR_BTNFACE);
    // Width and Height are the outer size here, frame included, whereas SetBounds starts from the
    // client size.
    SetWindowPos(peer.Window, nullptr, description.Left, description.Top, description.Width, description.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ReportPlace(form);
}

// A form's window gets its client area of ClientWidth by ClientHeight inside the frame, its outer
// corner at Left and Top.
void SetBounds(TControl& control)
{
    HWND window = WindowOf(&control);
    if (control.Kind() == TControlKind::Form) {
        auto& form = static_cast<TForm&>(control);
        // Negative sizes count as zero. If the frame around a 400 by 300 client area runs from -8,
        // -31 to 408, 308, the window becomes 416 by 339.
        const RECT frame = FrameAround(window, std::max(form.ClientWidth(), 0), std::max(form.ClientHeight(), 0));
        const int left = form.Left(), top = form.Top();
        SetWindowPos(window, nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ReportPlace(form);
        return;
    }
    MoveWindow(window, control.Left(), control.Top(), std::max(control.Width(), 0), std::max(control.Height(), 0),
               TRUE);
    // A new width can change which spacing or font height the text needs.
    if (control.Kind() == TControlKind::StaticText)
        FitText(control);
}

// A form that is shown becomes the active window, unless it waits for the minimised main window.
void SetVisible(TControl& control)
{
    HWND window = WindowOf(&control);
    if (control.Kind() != TControlKind::Form) {
        // SW_SHOWNA shows the control without activating it.
        ShowWindow(window, control.Visible() ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (!control.Visible()) {
        ShowWindow(window, SW_HIDE);
        return;
    }
    TApplication* application = Win32Platform().Application;
    if (application && application->WaitsForMainWindow(static_cast<TForm&>(control)))
        return;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    ReportPlace(static_cast<TForm&>(control));
}

std::optional<TScreenArea> WorkArea(const TForm& form)
{
    // At least one pixel each way, so that a form without a size still covers a spot. A form off
    // every monitor gets the primary one.
    const RECT window{form.Left(), form.Top(), form.Left() + std::max(form.Width(), 1),
                      form.Top() + std::max(form.Height(), 1)};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&window, MONITOR_DEFAULTTOPRIMARY), &info))
        return std::nullopt;
    const RECT& work = info.rcWork;
    // Edges become sizes: a work area from -1920 to 0 across gives left -1920 and width 1920.
    return TScreenArea{work.left, work.top, work.right - work.left, work.bottom - work.top};
}

void KeepHidden(TForm& form, bool hidden) { ShowWindow(WindowOf(&form), hidden ? SW_HIDE : SW_SHOWNA); }

void SetEnabled(TControl& control) { EnableWindow(WindowOf(&control), control.Enabled() ? TRUE : FALSE); }

void ShowText(TControl& control)
{
    HWND window = WindowOf(&control);
    switch (control.Kind()) {
    case TControlKind::Form:
        SetWindowTextW(window, WideOfLatin1(static_cast<TForm&>(control).Caption()).c_str());
        break;
    case TControlKind::Edit:
        // Setting an equal text would needlessly move the caret to the start. The flag covers the
        // change notice that the field sends during SetWindowTextW.
        if (TextOf(window) != control.Text()) {
            Win32Platform().SettingText = true;
            SetWindowTextW(window, WideOfLatin1(control.Text()).c_str());
            Win32Platform().SettingText = false;
        }
        break;
    case TControlKind::Button: SetWindowTextW(window, WideOfLatin1(control.Text()).c_str()); break;
    case TControlKind::StaticText:
        SetWindowTextW(window, WideOfLatin1(control.Text()).c_str());
        FitText(control);
        break;
    case TControlKind::Panel:
    case TControlKind::Image: break;
    }
}

void SetFont(TControl& control, const TFontDescription& font)
{
    TControlPeer& peer = *control.Peer();
    HFONT made = MakeFont(font, font.PixelHeight);
    peer.StoredFont = font;
    // The window gets the new font before the old ones are deleted, so it never holds a dead one.
    SetFontOf(peer.Window, made);
    if (peer.FittedFont && peer.FittedFont != peer.Font)
        DeleteObject(peer.FittedFont);
    // Cleared because FitText deletes a fitted font that differs from Font, and would otherwise
    // delete the old handle again.
    peer.FittedFont = nullptr;
    if (peer.Font)
        DeleteObject(peer.Font);
    peer.Font = made;
    if (control.Kind() == TControlKind::StaticText)
        FitText(control);
}

// The dialog manager visits the tab stops in the order of the windows: the stops are put in the
// stored order, first to last.
void SetTabOrder(TForm&, const std::vector<TControl*>& stops)
{
    // Each window goes directly behind the one before: stops A, B, C put A on top, B behind A and
    // C behind B.
    HWND previous = HWND_TOP;
    for (const TControl* stop : stops) {
        HWND window = WindowOf(stop);
        SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
}

} // namespace Platform
