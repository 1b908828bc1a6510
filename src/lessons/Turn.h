// A turn of the mesh as an animation: the horizontal angle from a text on (from the angle that
// reading it gives when it is not a decimal number, as a Start reads "20 " as 20) in 72 steps of
// 5 degrees, the other values as they stand, each frame the whole drawing of those values, as if
// the angle were typed and Start pressed; one looping GIF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/PanelValues.h"
#include "drawing/SurfaceSweep.h"
#include "files/Gif.h"
#include "raster/Bitmap.h"

// The frames of a turn: 72, in steps of 5 degrees, one GIF frame each tenth of a second.
inline constexpr int TurnFrames = 72;
inline constexpr const char* TurnStep = "5";
inline constexpr int TurnDelay = 10; // hundredths of a second

// The horizontal angle's texts of the turn that starts at Alfa. A text too large for the 6-byte
// real is the overflow fault, as at a Start.
std::vector<std::string> TurnTexts(const std::string& Alfa);

// A turn drawn frame by frame, so that its caller can do other work between frames.
class TTurn {
public:
    // The turn of the values, starting at the horizontal angle's text Alfa.
    TTurn(const TPanelValues& Values, const std::string& Alfa, std::int32_t Width, std::int32_t Height);

    std::size_t Frames() const { return FTexts.size(); }
    std::size_t Drawn() const { return FDrawn; }
    bool Done() const { return FDrawn == FTexts.size(); }
    // Draws the next frame into the animation. A frame whose drawing ends in a fault ends the turn
    // with that fault, the frame named (std::runtime_error).
    void DrawNext();
    // The whole animation, once every frame is drawn.
    std::vector<std::uint8_t> Finish() const { return FAnimation.Finish(); }

private:
    TPanelValues FValues;
    std::vector<std::string> FTexts;
    std::size_t FDrawn = 0;
    TBitmap FFrame;
    // Every frame sweeps the same grid: the function's values are worked out for the first.
    std::unique_ptr<TSweepMemory> FMemory = std::make_unique<TSweepMemory>();
    TGifAnimation FAnimation;
};
