// The parallel projection: the images of the three unit axes in the picture plane, and the image
// of a point as the sum of its coordinates times those images.
#pragma once

#include "view/Geometry.h"

struct TProjection {
    // Images of the unit x, y and z vectors; the image of (x, y, z) is x AxisX + y AxisY + z AxisZ.
    TPoint2D AxisX, AxisY, AxisZ;

    // Builds the axis images for the horizontal angle Alfa and the vertical angle Beta, in degrees.
    // A fault (Alfa 0, Beta 0) comes before any image is written: they keep their former values.
    void SetProjection(double Alfa, double Beta);
    // The picture-plane point of a point of space.
    TPoint2D Project(const TPoint3D& P) const;

    // The same bits in every axis image: every point projects the same way.
    friend bool operator==(const TProjection& A, const TProjection& B);
};
