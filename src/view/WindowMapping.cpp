// The window mapping: the picture window X1..X2 (u) by Y1..Y2 (v) stretched over the drawing
// surface, u = X1 on column 0 and v = Y2 on row 0.
#include "view/WindowMapping.h"

#include <cstring>

void TWindowMapping::SetWindow(double X1, double X2, double Y1, double Y2, std::int32_t Width, std::int32_t Height)
{
    ScaleX = ToDouble(Extended(Width) / (Extended(X2) - Extended(X1)));
    ScaleY = ToDouble(Extended(Height) / (Extended(Y2) - Extended(Y1)));
    OffsetX = ToDouble(-Extended(X1) * Extended(ScaleX));
    OffsetY = ToDouble(Extended(Y2) * Extended(ScaleY));
}

// Product and sum in extended precision, to be rounded once to the nearest column, halves to
// even. With finite operands the product and the sum stay far inside the extended range, and only
// the rounding can fault.
Extended TWindowMapping::ColumnOf(double u) const
{
    if (AllFinite({ScaleX, u, OffsetX}))
        return Extended(f80::FromDouble(ScaleX) * f80::FromDouble(u) + f80::FromDouble(OffsetX));
    return Extended(ScaleX) * Extended(u) + Extended(OffsetX);
}

// Rows grow downwards: the product is subtracted from the row of v = 0.
Extended TWindowMapping::RowOf(double v) const
{
    if (AllFinite({OffsetY, ScaleY, v}))
        return Extended(f80::FromDouble(OffsetY) - f80::FromDouble(ScaleY) * f80::FromDouble(v));
    return Extended(OffsetY) - Extended(ScaleY) * Extended(v);
}

bool operator==(const TWindowMapping& A, const TWindowMapping& B)
{
    const double a[] = {A.ScaleX, A.ScaleY, A.OffsetX, A.OffsetY};
    const double b[] = {B.ScaleX, B.ScaleY, B.OffsetX, B.OffsetY};
    return std::memcmp(a, b, sizeof a) == 0;
}
