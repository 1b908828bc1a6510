// The zoom: the picture around one pixel, each picture pixel a square of Scale by Scale pixels,
// drawn by the program itself so that it has the same pixels everywhere: the pixel grid, the
// pixels written so far, the segment's pixels marked (those still to come in pink), the current
// pixel outlined in black, a decision's two candidates outlined (blue the one that keeps the minor
// coordinate, green the one that moves it), and the exact segment between its ends' pixel centres
// in dark blue.
#pragma once

#include <cstdint>

#include "drawing/DrawingRecord.h"
#include "raster/Bitmap.h"

// The zoom's scales, smallest first.
inline constexpr int ZoomScales[] = {4, 8, 16, 32};

// Draws the zoom of the picture (the drawing after step k) into Zoom, centred on write k (or,
// before the first write, on the segment's start; else the picture's middle), showing segment
// `Segment` (none when negative).
void DrawZoom(TBitmap& Zoom, const TBitmap& Picture, const TDrawingRecord& Record, std::int64_t k, int Segment,
              int Scale);

// The pixel the zoom centres on.
TPoint ZoomCentre(const TDrawingRecord& Record, std::int64_t k, int Segment);
