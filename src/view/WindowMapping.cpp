// The window mapping: the picture window X1..X2 (u) by Y1..Y2 (v) stretched over the drawing
// surface, u = X1 on column 0 and v = Y2 on row 0.
#include "view/View3D.h"

#include "numbers/Extended.h"

// Each coefficient is stored before the next is computed, so a fault (a window of zero width or
// height, or one so narrow that the scale leaves the double range) keeps the coefficients that
// were complete before it.
void TDraw3D::SetWindow(double X1, double X2, double Y1, double Y2)
{
    // The control's size, not the bitmap's.
    const Extended Width = Image->Width();
    const Extended Height = Image->Height();

    ScaleX = ToDouble(Width / (Extended(X2) - Extended(X1)));
    ScaleY = ToDouble(Height / (Extended(Y2) - Extended(Y1)));
    OffsetX = ToDouble(-Extended(X1) * Extended(ScaleX));
    OffsetY = ToDouble(Extended(Y2) * Extended(ScaleY));
}

// Product and sum in extended precision, rounded once to the nearest column, halves to even.
// With finite operands the product and the sum stay far inside the extended range, and only the
// rounding can fault.
std::int32_t TDraw3D::MapX(double u) const
{
    if (AllFinite({ScaleX, u, OffsetX}))
        return RoundToInt32(Extended(f80::FromDouble(ScaleX) * f80::FromDouble(u) + f80::FromDouble(OffsetX)));
    return RoundToInt32(Extended(ScaleX) * Extended(u) + Extended(OffsetX));
}

// Rows grow downwards: the product is subtracted from the row of v = 0, then rounded once.
std::int32_t TDraw3D::MapY(double v) const
{
    if (AllFinite({OffsetY, ScaleY, v}))
        return RoundToInt32(Extended(f80::FromDouble(OffsetY) - f80::FromDouble(ScaleY) * f80::FromDouble(v)));
    return RoundToInt32(Extended(OffsetY) - Extended(ScaleY) * Extended(v));
}
