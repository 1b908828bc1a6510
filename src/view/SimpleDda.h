// The simple DDA, the textbook line that the midpoint line is compared with (the drawing never
// uses it): from the first end as given, steps = max(|dx|, |dy|) and the increments dx / steps
// and dy / steps; the first pixel is the first end, then x and y grow by their increments steps
// times. Every division and addition is one operation of IEEE double, rounded to double; each
// pixel is (x, y) rounded to the nearest whole numbers, halves away from zero.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/Bitmap.h"

// The DDA's pixels from From to To, in its order (one pixel for a single point).
std::vector<TPoint> DdaPixels(TPoint From, TPoint To);

// Its increments, as it adds them: dx / steps and dy / steps (both 0 for a single point).
struct TDdaIncrements {
    double X = 0, Y = 0;
    std::int64_t Steps = 0;
};
TDdaIncrements DdaIncrements(TPoint From, TPoint To);
