// Pictures as one looping animated GIF: two colours (white and the pen's red) in one palette for
// every frame, each frame after the first only the rectangle that changed since the one before,
// left in place for the next. The same bytes on every system.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "raster/Bitmap.h"

class TGifAnimation {
public:
    // Frames of Width by Height pixels, each shown for Delay hundredths of a second.
    TGifAnimation(std::int32_t Width, std::int32_t Height, int Delay);
    ~TGifAnimation();
    TGifAnimation(const TGifAnimation&) = delete;
    TGifAnimation& operator=(const TGifAnimation&) = delete;

    // Adds the picture as the next frame. Throws std::invalid_argument for a picture of another
    // size or with a colour other than white and red, std::runtime_error when the encoder fails.
    void AddFrame(const TBitmap& Picture);
    int Frames() const { return FFrames; }

    // The whole file; no frame may be added afterwards.
    std::vector<std::uint8_t> Finish();

private:
    struct TEncoder;
    std::unique_ptr<TEncoder> FEncoder;
    std::int32_t FWidth, FHeight;
    int FDelay;
    int FFrames = 0;
    std::vector<std::uint8_t> FPrevious; // the colour indices of the frame before, row by row
    std::vector<std::uint8_t> FBytes;
};
