// An account of a pixel line independent of the rasteriser's decision variables: the exact line
// sampled once per step along its longer axis, the other coordinate rounded to the nearest pixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

#include "raster/Bitmap.h"

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << '(' << p.X << ',' << p.Y << ')'; }

// k * d / n rounded to the nearest whole number, a half going towards 0 (the starting side).
inline std::int64_t RoundedShare(std::int64_t k, std::int64_t d, std::int64_t n)
{
    if (n == 0)
        return 0;
    const std::int64_t m = (2 * k * std::llabs(d) + n - 1) / (2 * n);
    return d < 0 ? -m : m;
}

// The pixels of the line from A to B in the order of writing: from the left end, or from A when
// the line is vertical.
inline std::vector<TPoint> ReferenceLine(TPoint A, TPoint B)
{
    if (B.X < A.X)
        std::swap(A, B);
    const std::int64_t dx = B.X - A.X, dy = B.Y - A.Y;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    std::vector<TPoint> pixels;
    for (std::int64_t k = 0; k <= n; ++k)
        pixels.push_back({static_cast<std::int32_t>(A.X + RoundedShare(k, dx, n)),
                          static_cast<std::int32_t>(A.Y + RoundedShare(k, dy, n))});
    return pixels;
}

inline bool RowMajorLess(const TPoint& a, const TPoint& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; }

// The pixels as a set, in the row-by-row order in which the bitmap is read back.
inline std::vector<TPoint> AsSet(std::vector<TPoint> pixels)
{
    std::sort(pixels.begin(), pixels.end(), RowMajorLess);
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}
