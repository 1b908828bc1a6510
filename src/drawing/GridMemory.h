// What a sweep has worked out at the points of its grid. The lines of constant y pass through the
// very points (the same x and y, step for step) that the lines of constant x sampled before, so
// their z, and their pixels while the view maps as it did, are taken from here instead of being
// worked out again. An entry keeps its point's x and y and answers only for that point, bit for
// bit, so a grid that comes out differently the second time (a nested sweep moved the shared
// position) simply finds nothing. The grid before this one is kept too: z is a function of x and y
// alone, so a sweep over the same grid as the one before (the same limits, another view) takes its
// z from there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/Bitmap.h"
#include "view/Projection.h"
#include "view/WindowMapping.h"

struct TGridPoint {
    double x = 0, y = 0, z = 0;
    TPoint Pixel;
    bool Mapped = false; // Pixel holds the point's pixel under the remembered mapping
};

class TGridMemory {
public:
    // At most this many points are remembered; the rest of a larger grid is worked out again.
    static constexpr std::size_t Capacity = std::size_t(1) << 15;
    static constexpr std::int32_t None = -1;
    static constexpr std::size_t UsualLines = 64, UsualPoints = UsualLines * UsualLines;

    // Starts a new grid, the one so far becoming the grid before, and remembers the projection and
    // the window mapping as they stand: the pixels found from now on belong to them. The room taken
    // stays for the next grid.
    void Reset(const TProjection& Projection, const TWindowMapping& Mapping);

    // The entry of point YIndex of grid line XLine (a line of constant x), if it holds (x, y).
    std::int32_t Find(std::int32_t XLine, std::int32_t YIndex, double x, double y) const;
    // That point in the grid before, if it held (x, y) there; nullptr otherwise.
    const TGridPoint* Former(std::int32_t XLine, std::int32_t YIndex, double x, double y) const;
    // Adds that point, for lines added in order and each line's points in order; None when the
    // memory is full or the point is not the next one.
    std::int32_t Add(std::int32_t XLine, std::int32_t YIndex, double x, double y, double z);

    TGridPoint& operator[](std::int32_t Entry) { return FGrid.Points[static_cast<std::size_t>(Entry)]; }

    // After the program went on with other work (a nested sweep may have set another
    // projection or window): forgets every pixel if points no longer map as remembered.
    void CheckMapping(const TProjection& Projection, const TWindowMapping& Mapping);

private:
    TProjection FProjection;
    TWindowMapping FMapping;
    // A grid's points, line after line, and the entry of each line's first point.
    struct TGrid {
        std::vector<TGridPoint> Points;
        std::vector<std::size_t> LineStart;
        std::int32_t Find(std::int32_t XLine, std::int32_t YIndex, double x, double y) const;
    };
    TGrid FGrid, FFormer;
};
