// The window mapping: the picture window X1..X2 (u) by Y1..Y2 (v) stretched over the drawing
// surface, u = X1 on column 0 and v = Y2 on row 0.
#pragma once

#include <cstdint>

#include "numbers/Extended.h"
#include "raster/Bitmap.h"
#include "view/Geometry.h"

struct TWindowMapping {
    double ScaleX = 0;  // pixels per unit of u
    double ScaleY = 0;  // pixels per unit of v
    double OffsetX = 0; // column, not yet rounded, of u = 0
    double OffsetY = 0; // row, not yet rounded, of v = 0

    // Stretches the window over a surface of Width by Height pixels. Each coefficient is stored
    // before the next is computed, so a fault (a window of zero width or height, or one so narrow
    // that the scale leaves the double range) keeps the coefficients that were complete before it.
    void SetWindow(double X1, double X2, double Y1, double Y2, std::int32_t Width, std::int32_t Height);

    // The column of u and the row of v (row 0 at the top), rounded halves to even; a value beyond
    // the 32-bit range is an invalid operation.
    std::int32_t MapX(double u) const { return RoundToInt32(ColumnOf(u)); }
    std::int32_t MapY(double v) const { return RoundToInt32(RowOf(v)); }
    // What MapX and MapY round: the column and the row in extended precision.
    Extended ColumnOf(double u) const;
    Extended RowOf(double v) const;
    // Both, the column first.
    TPoint Map(TPoint2D Q) const { return {MapX(Q.u), MapY(Q.v)}; }

    // The same bits in every coefficient: every point maps to the same pixel.
    friend bool operator==(const TWindowMapping& A, const TWindowMapping& B);
};
