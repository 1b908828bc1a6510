// The image control on Windows: the bitmap shown from a 24-bit DIB section. The DIB's rows are
// the bitmap's as last shown (each pixel blue, green, red, as in the bitmap; the rows bottom-up):
// a repaint takes into it the columns of the rows asked for writing that differ, and puts those
// pixels on the screen at once; WM_PAINT paints from it whatever Windows asks for.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Platform.h"
#include "platforms/win32/Win32Platform.h"

#include "raster/ChangedPixels.h"
#include <windowsx.h>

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
    TBitmap* bitmap = image.Picture()->BitmapIfAny();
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

namespace Platform {

void RepaintImage(TImage& image) { Put(image.Peer()->Window, *image.Peer(), Sync(image)); }

} // namespace Platform
