/*
 * Encodes frames of colour indices with giflib and collects the file in memory. GiflibAnimation
 * writes in the order the format demands: screen and palette, the loop extension, then for each
 * frame its control extension, its rectangle and its rows. giflib passes its output to Append,
 * which adds it to the vector, and Check turns a failed call into an exception.
 */
#include "GiflibReference.h"

#include <gif_lib.h>

#include <algorithm>
#include <stdexcept>

namespace {

int Append(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

void Check(int result)
{
    if (result == GIF_ERROR)
        throw std::runtime_error("giflib failed");
}

} // namespace

std::vector<std::uint8_t> GiflibAnimation(const std::vector<std::vector<std::uint8_t>>& Frames, int Width, int Height,
                                          int Delay)
{
    std::vector<std::uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Append, &error);
    // Must precede the screen descriptor, since the version is part of the header written with it.
    EGifSetGifVersion(gif, true);
    const GifColorType colours[2] = {{255, 255, 255}, {255, 0, 0}};
    ColorMapObject* palette = GifMakeMapObject(2, colours);
    Check(EGifPutScreenDesc(gif, Width, Height, 1, 0, palette));
    // giflib has made its own copy of the palette by now.
    GifFreeMapObject(palette);
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    Check(EGifPutExtensionBlock(gif, sizeof application, application));
    Check(EGifPutExtensionBlock(gif, sizeof loop, loop));
    Check(EGifPutExtensionTrailer(gif));
    for (std::size_t f = 0; f < Frames.size(); ++f) {
        const std::vector<std::uint8_t>& now = Frames[f];
        int left = 0, top = 0, right = Width - 1, bottom = Height - 1;
        if (f > 0) {
            // Starts from an inside-out rectangle, so the first differing pixel sets all four
            // sides. Changes at (5, 3) and (12, 20) give left 5, top 3, width 8, height 18.
            left = Width;
            top = Height;
            right = bottom = -1;
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    if (now[y * Width + x] != Frames[f - 1][y * Width + x]) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = y;
                    }
            // With no change, one pixel at the corner stands in, so the frame and its delay
            // remain.
            if (bottom < 0)
                left = right = top = bottom = 0;
        }
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = Delay;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));
        Check(EGifPutImageDesc(gif, left, top, right - left + 1, bottom - top + 1, false, nullptr));
        for (int y = top; y <= bottom; ++y) {
            // A copy, because EGifPutLine takes a writable row and masks its pixels in place.
            std::vector<GifByteType> line(now.begin() + y * Width + left, now.begin() + y * Width + right + 1);
            Check(EGifPutLine(gif, line.data(), right - left + 1));
        }
    }
    // Closing writes the trailer through Append, so bytes is complete only afterwards.
    Check(EGifCloseFile(gif, &error));
    return bytes;
}
