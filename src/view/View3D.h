// The 3-D view: the view window with its 24-bit picture, the state that a drawing shares, and
// every drawing operation from a point of space down to a pixel.
#pragma once

#include <cstdint>

#include "platform/Forms.h"
#include "platform/Graphics.h"

// One sample point of a grid line, in the coordinates of space.
struct TPoint3D {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A point of the picture plane: u to the right, v upwards.
struct TPoint2D {
    double u = 0;
    double v = 0;
};

// Highest index of the point buffer, which thus holds MaxPoint + 1 points.
inline constexpr int MaxPoint = 800;

class TDraw3D : public TForm {
public:
    TDraw3D();

    TPanel* Panel = nullptr; // fills the client area
    TImage* Image = nullptr; // the drawing surface

    // Line colour.
    std::uint8_t PenR = 0, PenG = 0, PenB = 0;
    // Mapping of the picture window onto pixel columns and rows.
    double ScaleX = 0, ScaleY = 0, OffsetX = 0, OffsetY = 0;
    // Images of the three unit axes in the picture plane.
    TPoint2D AxisX, AxisY, AxisZ;
    // The picture window: left and right bound of u, lower and upper bound of v.
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    // The surface sweep's current sample position and steps.
    double CurX = 0, CurY = 0;
    double StepX = 0, StepY = 0;
    // The points of the grid line being drawn.
    TPoint3D Points[MaxPoint + 1] = {};

    // Raster.
    void SetImageSize(std::int32_t Width, std::int32_t Height);
    void ClearImage(std::uint8_t R, std::uint8_t G, std::uint8_t B);

    // Window mapping.
    void SetWindow(double X1, double X2, double Y1, double Y2);
    std::int32_t MapX(double u) const;
    std::int32_t MapY(double v) const;

    // Parallel projection.
    void SetProjection(double Alfa, double Beta);
    TPoint2D Project(const TPoint3D& P) const;

    // Pixel line, segments and polylines.
    void PixelLine(TPoint P1, TPoint P2, std::uint8_t R, std::uint8_t G, std::uint8_t B);
    void Line3D(const TPoint3D& P, const TPoint3D& Q, std::uint8_t R, std::uint8_t G, std::uint8_t B);
    void Polyline3D(const TPoint3D* Points, std::uint16_t Count, std::uint8_t R, std::uint8_t G, std::uint8_t B);
    // Polyline3D for a caller that remembers pixels: where Known[k] is set, Pixels[k] is point k's
    // pixel as this view maps it now, and the point is not projected again; every other point
    // that a segment needs is projected and mapped, in Line3D's order, and its pixel and flag are
    // filled in. Both arrays hold an entry for every point drawn.
    void Polyline3D(const TPoint3D* Points, std::uint16_t Count, std::uint8_t R, std::uint8_t G, std::uint8_t B,
                    TPoint* Pixels, bool* Known);
};

// The one view form.
extern TDraw3D* Draw3D;

// Vector routines of the projection set-up.
TPoint3D VecSub(TPoint3D First, TPoint3D Second); // Second - First
double Dot(TPoint3D A, TPoint3D B);
double Norm(TPoint3D A);
