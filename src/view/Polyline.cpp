/*
 * Takes points of space through the view's projection and mapping to pixel lines. A polyline hands
 * each segment's end pixel to the next through a pixel array and its flags, the caller's or its
 * own, and reports a segment before drawing it.
 */
#include "view/Polyline.h"

#include <algorithm>

void Line3D(const TSurface& Surface, TView View, const TPoint3D& P, const TPoint3D& Q, TColour Colour)
{
    const TPoint2D PlaneP = View.Projection.Project(P);
    const TPoint2D PlaneQ = View.Projection.Project(Q);
    const TPoint PixelP = View.Mapping.Map(PlaneP);
    const TPoint PixelQ = View.Mapping.Map(PlaneQ);
    PixelLine(Surface, PixelP, PixelQ, Colour);
}

void Polyline3D(const TSurface& Surface, TView View, const TPoint3D* Points, std::uint16_t Count, TColour Colour,
                TKnownPixels Known, TDrawingObserver* Observer)
{
    if (Count < 2)
        return;
    TPoint OwnPixels[MaxPoint + 1];
    bool OwnKnown[MaxPoint + 1];
    if (!Known.Pixels) {
        // Count 3 clears flags 0 to 2, the only ones its two segments read.
        std::fill_n(OwnKnown, Count < MaxPoint + 1 ? Count : MaxPoint + 1, false);
        Known = {OwnPixels, OwnKnown};
    }
    // Count 1000 gives 800 segments, the last ending at point 800.
    const int Segments = std::min<int>(Count - 1, MaxPoint);
    bool FromMemory = Known.Known[0]; // point k's pixel was known before the polyline began
    for (int k = 0; k < Segments; ++k) {
        // Line3D's order for the ends still to be found: both projections, then both mappings.
        const bool NeedP = !Known.Known[k], NeedQ = !Known.Known[k + 1];
        TPoint2D PlaneP, PlaneQ;
        if (NeedP)
            PlaneP = View.Projection.Project(Points[k]);
        if (NeedQ)
            PlaneQ = View.Projection.Project(Points[k + 1]);
        if (NeedP)
            Known.Pixels[k] = View.Mapping.Map(PlaneP);
        if (NeedQ)
            Known.Pixels[k + 1] = View.Mapping.Map(PlaneQ);
        Known.Known[k] = Known.Known[k + 1] = true;
        if (Observer) {
            // An end already known keeps the plane point (0, 0) here.
            Observer->Segment({k, Points[k], Points[k + 1], PlaneP, PlaneQ, Known.Pixels[k], Known.Pixels[k + 1], NeedP,
                               NeedQ, FromMemory, !NeedQ});
            // This Q is the next segment's P; its flag, now set either way, no longer tells where
            // the pixel came from.
            FromMemory = !NeedQ;
        }
        PixelLine(Surface, Known.Pixels[k], Known.Pixels[k + 1], Colour, Observer);
    }
}
