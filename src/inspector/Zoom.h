// The zoom: the picture around one pixel, each picture pixel a square of Scale by Scale pixels,
// drawn by the program itself so that it has the same pixels everywhere: the pixel grid, the
// pixels written so far, the segment's pixels marked in their middle (those still to come filled
// pink), the simple DDA's pixels marked in a corner (purple where they agree with the line's,
// orange where they differ), the current pixel outlined in black, a decision's two candidates
// outlined (blue the one that keeps the minor coordinate, green the one that moves it), and the
// exact segment between its ends' pixel centres in dark blue. While Predict is on, nothing of the
// segment beyond the current pixel is shown, and an open question's candidates are outlined
// instead of the current pixel's.
#pragma once

#include <cstdint>

#include "drawing/DrawingRecord.h"
#include "raster/Bitmap.h"

// The zoom's scales, smallest first.
inline constexpr int ZoomScales[] = {4, 8, 16, 32};

// What the zoom shows: the picture after step k of the record, segment `Segment` in focus (none
// when negative).
struct TZoomScene {
    const TBitmap& Picture;
    const TDrawingRecord& Record;
    std::int64_t Step = 0;
    int Segment = -1;
    int Scale = 16;
    // Predict is on: the segment's pixels after the current one, and the DDA's beside them, unseen.
    bool HideComing = false;
    // A question is open about write Step + 1: its candidates outlined, neither said to be taken.
    bool Asking = false;
};

// Draws the zoom of the scene into Zoom, centred on write k (or, before the first write, on the
// segment's first end; else the picture's middle).
void DrawZoom(TBitmap& Zoom, const TZoomScene& Scene);

// The pixel the zoom centres on.
TPoint ZoomCentre(const TDrawingRecord& Record, std::int64_t k, int Segment);
