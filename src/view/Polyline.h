// Segments and polylines of space: each end projected onto the picture plane, mapped to a pixel
// and joined by a pixel line. No clipping: a segment with an end off the surface is left out.
#pragma once

#include <cstdint>

#include "view/DrawingObserver.h"
#include "view/Geometry.h"
#include "view/PixelLine.h"
#include "view/Projection.h"
#include "view/WindowMapping.h"

// How a drawing turns points of space into pixels: the projection and the window mapping.
struct TView {
    const TProjection& Projection;
    const TWindowMapping& Mapping;
};

// The segment from P to Q: both projected, then mapped in this order: column of P, row of P,
// column of Q, row of Q; then the pixel line between them.
void Line3D(const TSurface& Surface, TView View, const TPoint3D& P, const TPoint3D& Q, TColour Colour);

// Pixels that a caller already knows for some points of a polyline: where Known[k] is set,
// Pixels[k] is point k's pixel as the view maps it now, and the point is not projected again. Each
// array holds an entry for every point drawn; the polyline fills in the pixel and the flag of
// every point it works out.
struct TKnownPixels {
    TPoint* Pixels = nullptr;
    bool* Known = nullptr;
};

// Count - 1 segments, point k to point k + 1, so neighbouring segments meet in one pixel. An inner
// point is projected and mapped once, for the segment that it ends; the next segment starts from
// its pixel, which is what mapping it again would give. At most MaxPoint + 1 points are drawn.
void Polyline3D(const TSurface& Surface, TView View, const TPoint3D* Points, std::uint16_t Count, TColour Colour,
                TKnownPixels Known = {}, TDrawingObserver* Observer = nullptr);
