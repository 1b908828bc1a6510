// The image control's canvas: a repaint puts the bitmap as it stands into the canvas, exactly,
// converting each pixel from the bitmap's blue, green, red to the canvas's red, green, blue,
// opaque. Only what changed since the last paint is converted and put, a band of rows at a time.
// The image's commands are buttons beside it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Platform.h"
#include "platforms/web/WebPlatform.h"
#include "raster/ChangedPixels.h"

namespace {

// The changed pixels are gathered band by band, a band being this many rows: a rectangle per band
// follows a curved grid line closely, and there are few enough of them to put each one apart.
constexpr int BandRows = 16;

void Paint(TImage& image)
{
    TControlPeer& peer = *image.Peer();
    const bool exposed = peer.Exposed;
    peer.Exposed = false;
    TBitmap* bitmap = image.ShownBitmap();
    const std::int32_t width = bitmap ? bitmap->Width() : 0, height = bitmap ? bitmap->Height() : 0;
    if (width <= 0 || height <= 0) {
        if (peer.ShownWidth > 0 || exposed)
            orthoplot_paint(peer.Id, nullptr, 0, 0, nullptr, 0);
        peer.ShownWidth = peer.ShownHeight = 0;
        return;
    }
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);
    std::int32_t first = 0, last = height - 1;
    const bool whole = exposed || width != peer.ShownWidth || height != peer.ShownHeight;
    if (whole) {
        // A whole paint takes every row, changed or not, and writes every pixel of both buffers:
        // they need no clearing first.
        std::int32_t takenFirst, takenLast;
        bitmap->TakeChangedRows(takenFirst, takenLast);
        if (width != peer.ShownWidth || height != peer.ShownHeight) {
            peer.Rgba.reset(new std::uint8_t[4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
            peer.Shown.reset(new std::uint8_t[rowBytes * static_cast<std::size_t>(height)]);
            peer.ShownWidth = width;
            peer.ShownHeight = height;
        }
    } else if (!bitmap->TakeChangedRows(first, last)) {
        return;
    }

    std::vector<std::int32_t>& rects = peer.Rects;
    rects.clear();
    int left = width, right = -1, top = -1;
    const auto closeBand = [&](int bottom) {
        if (right >= 0)
            rects.insert(rects.end(), {left, top, right - left + 1, bottom - top + 1});
        left = width, right = -1, top = -1;
    };
    for (std::int32_t r = first; r <= last; ++r) {
        if (r % BandRows == 0)
            closeBand(r - 1);
        std::int32_t c0 = 0, c1 = 0;
        if (!TakeChangedColumns(*bitmap, r, &peer.Shown[rowBytes * static_cast<std::size_t>(r)], whole, c0, c1))
            continue;
        const std::uint8_t* in = static_cast<const TBitmap&>(*bitmap).ScanLine(r);
        std::uint8_t* out =
            &peer.Rgba[4 *
                       (static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c0))];
        for (int c = c0; c <= c1; ++c, out += 4) {
            out[0] = in[3 * c + 2];
            out[1] = in[3 * c + 1];
            out[2] = in[3 * c];
            out[3] = 0xFF;
        }
        left = std::min(left, c0);
        right = std::max(right, c1);
        top = top < 0 ? static_cast<int>(r) : top;
    }
    closeBand(last);
    if (!rects.empty())
        orthoplot_paint(peer.Id, peer.Rgba.get(), width, height, rects.data(), static_cast<int>(rects.size() / 4));
}

} // namespace

void PaintExposedImages()
{
    for (TControl* control : WebPlatform().Controls.All())
        if (control && control->Kind() == TControlKind::Image && control->Peer()->Exposed)
            Paint(static_cast<TImage&>(*control));
}

namespace Platform {

void RepaintImage(TImage& image) { Paint(image); }

// The image's commands are buttons beside the picture.
void ShowCommands(TImage& image)
{
    std::vector<const char*> captions;
    for (const TImageCommand& command : image.Commands())
        captions.push_back(command.Caption.c_str());
    orthoplot_commands(image.Peer()->Id, captions.data(), static_cast<int>(captions.size()));
}

} // namespace Platform
