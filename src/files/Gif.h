// Pictures as one looping animated GIF: two colours (white and the pen's red) in one palette for
// every frame, each frame after the first only the rectangle that changed since the one before,
// left in place for the next. The same bytes on every system.
//
// A frame's bytes depend only on its picture and the one before it, so frames may be encoded on
// several threads at once (GifIndices, GifFrameBytes) and put together in order (AddFrameBytes);
// AddFrame does both in turn.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/Bitmap.h"

// A picture's colour indices as a frame takes them: one bit a pixel, 0 for white and 1 for red,
// each row whole 64-bit words in the machine's own order (the first pixel the lowest bit), for
// GifFrameBytes. Throws std::invalid_argument for any other colour.
std::vector<std::uint8_t> GifIndices(const TBitmap& Picture);

// A frame's bytes in the file: its delay (in hundredths of a second), then the rectangle of
// Indices that differs from Previous (the whole picture without one; a single unchanged pixel
// when nothing changed, as a frame needs one), compressed.
std::vector<std::uint8_t> GifFrameBytes(const std::vector<std::uint8_t>* Previous,
                                        const std::vector<std::uint8_t>& Indices, std::int32_t Width,
                                        std::int32_t Height, int Delay);

// A still GIF of the picture: one frame, no delay.
std::vector<std::uint8_t> EncodeGif(const TBitmap& Picture);

class TGifAnimation {
public:
    // Frames of Width by Height pixels (1 to 65535), each shown for Delay hundredths of a second.
    // Throws std::invalid_argument for another size.
    TGifAnimation(std::int32_t Width, std::int32_t Height, int Delay);

    // Adds the picture as the next frame: std::invalid_argument for a picture of another size or
    // with a colour other than white and red.
    void AddFrame(const TBitmap& Picture);
    // Adds a frame's bytes, made by GifFrameBytes with the frame before as Previous.
    void AddFrameBytes(const std::vector<std::uint8_t>& Frame);
    int Frames() const { return FFrames; }

    // The whole file.
    std::vector<std::uint8_t> Finish() const;

private:
    std::int32_t FWidth, FHeight;
    int FDelay;
    int FFrames = 0;
    std::vector<std::uint8_t> FPrevious; // the colour indices of the frame before
    std::vector<std::uint8_t> FBytes;
};
