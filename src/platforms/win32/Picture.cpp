// The image control on Windows: the bitmap shown from a 24-bit DIB section. The DIB's rows are
// the bitmap's as last shown (each pixel blue, green, red, as in the bitmap; the rows bottom-up):
// a repaint takes into it the columns of the rows asked for writing that differ, and puts those
// pixels on the screen at once; WM_PAINT paints from it whatever Windows asks for. The view's
// picture is saved through the system's Save As dialog and copied to the clipboard, from the
// context menu of a form that shows a picture and on Ctrl+S and Ctrl+C while it is active. What
// is not the system's (the kinds, the name a save gets, where the dialog starts, the replace
// question, the save itself, the messages) every desktop shares (desktop/PictureCommands.h).
#include "platforms/win32/Win32Platform.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "desktop/PictureCommands.h"
#include "files/PictureEncoding.h"
#include "files/WideNames.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "raster/ChangedPixels.h"

namespace {

TImage* ImageOf(HWND window) { return dynamic_cast<TImage*>(ControlOfWindow(window)); }

// A DIB section of the bitmap's size, every pixel black until the first repaint takes the bitmap.
bool MakeDib(TControlPeer& peer, std::int32_t width, std::int32_t height)
{
    ReleasePicture(peer);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // positive: the bottom row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    peer.Dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!peer.Dib)
        return false;
    peer.DibContext = CreateCompatibleDC(nullptr);
    peer.DibPrevious = SelectObject(peer.DibContext, peer.Dib);
    peer.DibBits = static_cast<std::uint8_t*>(bits);
    peer.DibWidth = width;
    peer.DibHeight = height;
    peer.DibStride = TBitmap::PaddedRowBytes(width);
    return true;
}

// Brings the DIB up to date with the rows of the bitmap written since it was last brought up to
// date; gives the rectangles of the pixels that changed.
std::vector<RECT> Sync(TImage& image)
{
    TControlPeer& peer = *image.Peer();
    TBitmap* bitmap = image.ShownBitmap();
    if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0) {
        const bool shown = peer.Dib != nullptr;
        ReleasePicture(peer);
        return shown ? std::vector<RECT>{RECT{0, 0, image.Width(), image.Height()}} : std::vector<RECT>{};
    }
    const std::int32_t width = bitmap->Width(), height = bitmap->Height();
    std::int32_t first = 0, last = height - 1;
    const bool whole = peer.DibWidth != width || peer.DibHeight != height || !peer.Dib;
    if (whole) {
        if (!MakeDib(peer, width, height))
            return {};
        std::int32_t takenFirst, takenLast;
        bitmap->TakeChangedRows(takenFirst, takenLast);
    } else if (!bitmap->TakeChangedRows(first, last)) {
        return {};
    }
    TChangedBands changed;
    for (std::int32_t r = first; r <= last; ++r) {
        std::uint8_t* shown = peer.DibBits + static_cast<std::ptrdiff_t>(height - 1 - r) * peer.DibStride;
        std::int32_t c0 = 0, c1 = 0;
        if (TakeChangedColumns(*bitmap, r, shown, whole, c0, c1))
            changed.AddRow(r, c0, c1);
    }
    GdiFlush();
    std::vector<RECT> rectangles;
    for (const TChangedBands::TBand& band : changed.Take())
        rectangles.push_back(RECT{band.Left, band.Top, band.Right + 1, band.Bottom + 1});
    return rectangles;
}

// Puts the rectangles of the DIB on the screen now, where the control is visible.
void Put(HWND window, const TControlPeer& peer, const std::vector<RECT>& rectangles)
{
    if (rectangles.empty() || !IsWindowVisible(window))
        return;
    HDC dc = GetDC(window);
    for (const RECT& r : rectangles) {
        if (peer.DibContext)
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, peer.DibContext, r.left, r.top, SRCCOPY);
        else
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ReleaseDC(window, dc);
    GdiFlush();
}

// The picture at its natural size from the top-left corner; beside and below it the view's white.
// Rows written since the last repaint are taken into the DIB first, and what changed outside the
// area Windows asked for is put on the screen as well.
void Paint(HWND window, TImage& image)
{
    const std::vector<RECT> changed = Sync(image);
    const TControlPeer& peer = *image.Peer();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const RECT& dirty = paint.rcPaint;
    if (peer.DibContext) {
        const RECT shown{std::max(dirty.left, 0L), std::max(dirty.top, 0L), std::min(dirty.right, long(peer.DibWidth)),
                         std::min(dirty.bottom, long(peer.DibHeight))};
        if (shown.left < shown.right && shown.top < shown.bottom)
            BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, peer.DibContext,
                   shown.left, shown.top, SRCCOPY);
        const RECT beside{std::max(dirty.left, long(peer.DibWidth)), dirty.top, dirty.right, dirty.bottom};
        const RECT below{dirty.left, std::max(dirty.top, long(peer.DibHeight)), dirty.right, dirty.bottom};
        for (const RECT& r : {beside, below})
            if (r.left < r.right && r.top < r.bottom)
                FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    } else {
        FillRect(dc, &dirty, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    EndPaint(window, &paint);
    Put(window, peer, changed);
}

} // namespace

LRESULT CALLBACK ImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Guarded([&]() -> LRESULT {
        TImage* image = ImageOf(window);
        switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT:
            if (!image)
                break;
            Paint(window, *image);
            return 0;
        // A click with the primary button on the picture.
        case WM_LBUTTONDOWN:
            if (image)
                image->MouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            break;
        default: break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

void ReleasePicture(TControlPeer& peer)
{
    if (peer.DibContext) {
        SelectObject(peer.DibContext, peer.DibPrevious);
        DeleteDC(peer.DibContext);
    }
    if (peer.Dib)
        DeleteObject(peer.Dib);
    peer.Dib = nullptr;
    peer.DibContext = nullptr;
    peer.DibPrevious = nullptr;
    peer.DibBits = nullptr;
    peer.DibWidth = peer.DibHeight = peer.DibStride = 0;
}

namespace {

// The menu's commands: the platform's two, then the image control's own from FirstImageCommand on.
enum TMenuCommand : UINT { SaveCommand = 1, CopyCommand = 2, FirstImageCommand = 100 };

// The image control among the form's windows, or nullptr.
TImage* ImageIn(HWND form)
{
    if (!IsFormWindow(form))
        return nullptr;
    TImage* found = nullptr;
    EnumChildWindows(
        form,
        [](HWND window, LPARAM result) -> BOOL {
            auto* image = dynamic_cast<TImage*>(ControlOfWindow(window));
            if (image)
                *reinterpret_cast<TImage**>(result) = image;
            return image == nullptr;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The picture on the clipboard as a device-independent bitmap (files/PictureEncoding.h).
void CopyPicture(const TImage& image, HWND owner)
{
    const TBitmap* bitmap = PictureOf(image);
    if (!bitmap)
        return;
    const std::vector<std::uint8_t> dib = EncodeDeviceIndependentBitmap(*bitmap);
    const auto failed = [](const char* step) {
        return std::runtime_error(std::string("Cannot copy the picture (") + step +
                                  "): " + SystemReason(GetLastError()));
    };
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    if (!memory)
        throw failed("memory");
    std::memcpy(GlobalLock(memory), dib.data(), dib.size());
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        const auto error = failed("clipboard");
        GlobalFree(memory);
        throw error;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it has taken it.
    if (!SetClipboardData(CF_DIB, memory)) {
        const auto error = failed("clipboard");
        GlobalFree(memory);
        CloseClipboard();
        throw error;
    }
    CloseClipboard();
}

// Runs a command as any handler of the program runs: an error that leaves it goes to the error
// display.
void RunPictureCommand(UINT command, TImage& image, HWND form)
{
    if (command >= FirstImageCommand) {
        image.RunCommand(command - FirstImageCommand);
        return;
    }
    Win32Platform().Application->Dispatch(
        [command, &image, form](TObject*) {
            if (command == SaveCommand) {
                TWin32SaveDialogs dialogs(form);
                SavePictureAs(image, dialogs, Win32Platform().Saves);
            } else if (command == CopyCommand)
                CopyPicture(image, form);
        },
        &image);
}

// The command of the image control that Ctrl and the key choose, or 0.
UINT CommandOfKey(const TImage& image, WPARAM key)
{
    if (key == 'S')
        return SaveCommand;
    if (key == 'C')
        return CopyCommand;
    for (std::size_t i = 0; i < image.Commands().size(); ++i)
        if (image.Commands()[i].Key && WPARAM(image.Commands()[i].Key) == key)
            return FirstImageCommand + static_cast<UINT>(i);
    return 0;
}

} // namespace

bool TakesPictureKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN || !message.hwnd || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0 ||
        GetKeyState(VK_SHIFT) < 0)
        return false;
    HWND form = GetAncestor(message.hwnd, GA_ROOT);
    TImage* image = ImageIn(form);
    const UINT command = image ? CommandOfKey(*image, message.wParam) : 0;
    if (!command)
        return false;
    // A key held down repeats: the command runs once.
    const bool repeated = (message.lParam & (LPARAM(1) << 30)) != 0;
    if (!repeated)
        RunPictureCommand(command, *image, form);
    return true;
}

bool ShowPictureMenu(HWND form, LPARAM where)
{
    TImage* image = ImageIn(form);
    if (!image)
        return false;
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    // From the keyboard (Shift+F10, the menu key): at the picture's top-left corner.
    if (where == -1) {
        at = {0, 0};
        ClientToScreen(image->Peer()->Window, &at);
    }
    const UINT state = PictureOf(*image) ? MF_ENABLED : MF_GRAYED;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | state, SaveCommand, L"&Save Picture As\u2026\tCtrl+S");
    AppendMenuW(menu, MF_STRING | state, CopyCommand, L"&Copy Picture\tCtrl+C");
    if (!image->Commands().empty())
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t i = 0; i < image->Commands().size(); ++i) {
        const TImageCommand& command = image->Commands()[i];
        std::wstring text = WideOfLatin1(command.Caption);
        if (command.Key)
            text += L"\tCtrl+" + std::wstring(1, static_cast<wchar_t>(command.Key));
        AppendMenuW(menu, MF_STRING, FirstImageCommand + static_cast<UINT>(i), text.c_str());
    }
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, form, nullptr));
    DestroyMenu(menu);
    if (chosen)
        RunPictureCommand(chosen, *image, form);
    return true;
}

namespace Platform {

void RepaintImage(TImage& image) { Put(image.Peer()->Window, *image.Peer(), Sync(image)); }

// The image's commands are taken into its form's context menu and keys when they are used.
void ShowCommands(TImage&) {}

} // namespace Platform
