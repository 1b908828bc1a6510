// The parallel projection: the images of the three unit axes in the picture plane, built once per
// drawing from the horizontal angle Alfa and the vertical angle Beta (degrees), and the projection
// of a point as the sum of its coordinates times those images.
#include "view/Projection.h"

#include <cstring>

#include "numbers/Extended.h"
#include "view/internal/Radians.h"

namespace {

// The cosine of the angle at Apex in the triangle Apex, First, Second.
double CosineAt(TPoint3D Apex, TPoint3D First, TPoint3D Second)
{
    const TPoint3D ToFirst = VectorFromTo(Apex, First);
    const TPoint3D ToSecond = VectorFromTo(Apex, Second);
    return ToDouble(Extended(Dot(ToFirst, ToSecond)) / Extended(Norm(ToFirst)) / Extended(Norm(ToSecond)));
}

// The sine belonging to a stored cosine, square root of 1 - c^2 in extended precision. Where the
// construction degenerates the cosine is exactly -1 or 1 in exact arithmetic, but it can come
// out one unit in the last place beyond (Alfa 90 with Beta 30); the argument is then a tiny
// negative number, taken as 0 so that the picture is drawn.
Extended SineOf(double Cosine)
{
    const Extended c = Cosine;
    const Extended Argument = Extended(1) - c * c;
    return Sqrt(Argument < 0 ? Extended(0) : Argument);
}

} // namespace

void TProjection::SetProjection(double Alfa, double Beta)
{
    // The construction is made for a horizontal angle up to 90; larger ones lose up to two
    // quarter turns here and get them back at the end.
    double H = Alfa;
    if (H > 90)
        H = ToDouble(Extended(H) - Extended(90));
    if (H > 90)
        H = ToDouble(Extended(H) - Extended(90));

    const double a = ToDouble(Extended(H) * Projection::Pi * Projection::OneOver180);
    const double b = ToDouble(Extended(Beta) * Projection::Pi * Projection::OneOver180);

    // The unit vector towards the viewer.
    TPoint3D V;
    V.x = ToDouble(Cos(a) * Cos(b));
    V.y = ToDouble(Sin(a) * Cos(b));
    V.z = ToDouble(Sin(b));

    // Where the axes pierce the picture plane V.P = 1. A zero component of V (Alfa 0, Beta 0)
    // divides by zero here, before any axis image is written.
    TPoint3D Ix, Iy, Iz;
    Ix.x = ToDouble(Extended(1) / Extended(V.x));
    Iy.y = ToDouble(Extended(1) / Extended(V.y));
    Iz.z = ToDouble(Extended(1) / Extended(V.z));
    const TPoint3D O;

    // Angles between the axis images at V, and the lengths of the x and y images.
    const double cXZ = CosineAt(V, Ix, Iz);
    const double cYZ = CosineAt(V, Iy, Iz);
    const double fX = CosineAt(Ix, O, V);
    const double fY = CosineAt(Iy, O, V);

    // The z image points straight up, the x image to its left, the y image to its right.
    AxisX.u = ToDouble(-Extended(fX) * SineOf(cXZ));
    AxisX.v = ToDouble(Extended(fX) * Extended(cXZ));
    AxisY.u = ToDouble(Extended(fY) * SineOf(cYZ));
    AxisY.v = ToDouble(Extended(fY) * Extended(cYZ));
    AxisZ.u = 0;
    AxisZ.v = ToDouble(Cos(b));

    // Back to the quadrant of the given Alfa.
    if (Alfa <= 90)
        return;
    if (Alfa >= 270) {
        AxisX.u = -AxisX.u;
        AxisY.v = -AxisY.v;
        return;
    }
    // One quarter turn for each 90 that the reduction took off.
    double Remaining = Alfa;
    do {
        Remaining = ToDouble(Extended(Remaining) - Extended(90));
        const TPoint2D OldX = AxisX;
        AxisX = {-AxisY.u, -AxisY.v};
        AxisY = OldX;
    } while (Remaining > 90);
}

// Six products and four sums in extended precision, each coordinate stored once.
TPoint2D TProjection::Project(const TPoint3D& P) const
{
    TPoint2D Q;
    if (AllFinite({AxisX.u, AxisX.v, AxisY.u, AxisY.v, AxisZ.u, AxisZ.v, P.x, P.y, P.z})) {
        // Products of finite doubles lie below 2^2048 and so do their sums, far inside the
        // extended range: only storing a coordinate can fault.
        const Float80 x = f80::FromDouble(P.x), y = f80::FromDouble(P.y), z = f80::FromDouble(P.z);
        Q.u = ToDouble(
            Extended((f80::FromDouble(AxisX.u) * x + f80::FromDouble(AxisY.u) * y) + f80::FromDouble(AxisZ.u) * z));
        Q.v = ToDouble(
            Extended((f80::FromDouble(AxisX.v) * x + f80::FromDouble(AxisY.v) * y) + f80::FromDouble(AxisZ.v) * z));
        return Q;
    }
    Q.u = ToDouble((Extended(AxisX.u) * Extended(P.x) + Extended(AxisY.u) * Extended(P.y)) +
                   Extended(AxisZ.u) * Extended(P.z));
    Q.v = ToDouble((Extended(AxisX.v) * Extended(P.x) + Extended(AxisY.v) * Extended(P.y)) +
                   Extended(AxisZ.v) * Extended(P.z));
    return Q;
}

bool operator==(const TProjection& A, const TProjection& B)
{
    const double a[] = {A.AxisX.u, A.AxisX.v, A.AxisY.u, A.AxisY.v, A.AxisZ.u, A.AxisZ.v};
    const double b[] = {B.AxisX.u, B.AxisX.v, B.AxisY.u, B.AxisY.v, B.AxisZ.u, B.AxisZ.v};
    return std::memcmp(a, b, sizeof a) == 0;
}
