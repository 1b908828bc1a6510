// Segments and polylines of space: each end projected onto the picture plane, mapped to a pixel
// and joined by a pixel line. No clipping: a segment with an end off the surface is left out.
#include "View3D.h"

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

// Count - 1 segments, point k to point k + 1. Each inner point is projected and mapped twice,
// with the same result, so neighbouring segments meet in one pixel. The buffer holds
// MaxPoint + 1 points; a larger Count draws only those.
void TDraw3D::Polyline3D(const TPoint3D* Points, std::uint16_t Count, std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    if (Count < 2)
        return;
    const int Segments = std::min<int>(Count - 1, MaxPoint);
    for (int k = 0; k < Segments; ++k)
        Line3D(Points[k], Points[k + 1], R, G, B);
}
