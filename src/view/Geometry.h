// Points of space and of the picture plane, and the vector routines of the projection's set-up.
#pragma once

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

// Highest index of a grid line's point buffer, which thus holds MaxPoint + 1 points.
inline constexpr int MaxPoint = 800;

// Vector routines: each result component summed in extended precision and stored as a double.
// The vector from one point to another: To - From.
TPoint3D VectorFromTo(TPoint3D From, TPoint3D To);
double Dot(TPoint3D A, TPoint3D B);
double Norm(TPoint3D A);
