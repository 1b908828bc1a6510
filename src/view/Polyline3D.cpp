// Segments and polylines of space: each end projected onto the picture plane, mapped to a pixel
// and joined by a pixel line. No clipping: a segment with an end off the surface is left out.
#include "view/View3D.h"

#include <algorithm>

void TDraw3D::Line3D(const TPoint3D& P, const TPoint3D& Q, std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    const TPoint2D PlaneP = Project(P);
    const TPoint2D PlaneQ = Project(Q);
    // Mapped in this order: column of P, row of P, column of Q, row of Q.
    TPoint PixelP, PixelQ;
    PixelP.X = MapX(PlaneP.u);
    PixelP.Y = MapY(PlaneP.v);
    PixelQ.X = MapX(PlaneQ.u);
    PixelQ.Y = MapY(PlaneQ.v);
    PixelLine(PixelP, PixelQ, R, G, B);
}

// Count - 1 segments, point k to point k + 1, so neighbouring segments meet in one pixel. An
// inner point is projected and mapped once, for the segment that it ends; the next segment starts
// from its pixel, which is what mapping it again would give. The buffer holds MaxPoint + 1 points;
// a larger Count draws only those.
void TDraw3D::Polyline3D(const TPoint3D* Points, std::uint16_t Count, std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    TPoint Pixels[MaxPoint + 1];
    bool Known[MaxPoint + 1] = {};
    Polyline3D(Points, Count, R, G, B, Pixels, Known);
}

void TDraw3D::Polyline3D(const TPoint3D* Points, std::uint16_t Count, std::uint8_t R, std::uint8_t G, std::uint8_t B,
                         TPoint* Pixels, bool* Known)
{
    if (Count < 2)
        return;
    const int Segments = std::min<int>(Count - 1, MaxPoint);
    for (int k = 0; k < Segments; ++k) {
        // Line3D's order for the ends still to be found: both projections, then both mappings.
        const bool NeedP = !Known[k], NeedQ = !Known[k + 1];
        TPoint2D PlaneP, PlaneQ;
        if (NeedP)
            PlaneP = Project(Points[k]);
        if (NeedQ)
            PlaneQ = Project(Points[k + 1]);
        if (NeedP)
            Pixels[k] = {MapX(PlaneP.u), MapY(PlaneP.v)};
        if (NeedQ)
            Pixels[k + 1] = {MapX(PlaneQ.u), MapY(PlaneQ.v)};
        Known[k] = Known[k + 1] = true;
        PixelLine(Pixels[k], Pixels[k + 1], R, G, B);
    }
}
