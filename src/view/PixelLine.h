// The pixel line: a line one pixel wide between two pixel points, written straight into the rows
// of the surface's 24-bit bitmap by integer stepping.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/Bitmap.h"
#include "view/DrawingObserver.h"

// The drawing surface: the picture and the size that the drawing takes it to have, the view's
// image control's (from the view's set-up on, the picture's own size). Without a picture the
// drawing is worked out to the last pixel, and its observer hears all of it, but nothing is
// written.
struct TSurface {
    TBitmap* Picture = nullptr;
    std::int32_t Width = 0, Height = 0;
};

// Draws the line from P1 to P2 in the colour, both ends included, if both ends lie on the surface;
// otherwise nothing at all. An observer hears of the line and of each pixel before it is written.
void PixelLine(const TSurface& Surface, TPoint P1, TPoint P2, TColour Colour, TDrawingObserver* Observer = nullptr);

// The pixels of the line from P1 to P2 in the order it writes them, wherever they lie (no bounds
// test): the line drawn at another scale, or into a surface of one's own.
std::vector<TPoint> LinePixels(TPoint P1, TPoint P2);

// Fills the surface with one colour, row by row through each row's address; nothing is repainted.
void ClearSurface(const TSurface& Surface, TColour Colour);
