// The stepping of a pixel line, apart from what it writes to: the midpoint form of Bresenham's
// algorithm in nine direction classes with a loop of their own each.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/Graphics.h"

// Steps from the first pixel to the far endpoint and hands every pixel to the surface: the
// surface's FetchRow(r) takes the address of row r, its Put(c) writes column c through the row
// address last taken. Tracing runs from the left endpoint to the right one, so the pixels do not
// depend on the order of the ends; a vertical line keeps the order it was given. Where the exact
// line passes midway between two candidates the minor coordinate stays on the left endpoint's
// side. Classes 6, 8 and 9 keep a row's address while the row stays the same; the others move to
// another row with every pixel and take its address each time.
template <class TSurface>
void WalkLine(TPoint P1, TPoint P2, TSurface& Surface)
{
    std::int32_t x1 = P1.X, y1 = P1.Y, x2 = P2.X, y2 = P2.Y;
    std::int32_t dx = x2 - x1;
    if (dx < 0) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        dx = -dx;
    }
    const std::int32_t dy = y2 - y1; // downwards is positive

    std::int32_t c = x1, r = y1;
    Surface.FetchRow(r);
    Surface.Put(c);

    if (dx == 0 && dy > 0) {
        // 1: vertical, downwards.
        while (r < y2) {
            ++r;
            Surface.FetchRow(r);
            Surface.Put(c);
        }
    } else if (dx == 0) {
        // 2: vertical, upwards, or a single point.
        while (r > y2) {
            --r;
            Surface.FetchRow(r);
            Surface.Put(c);
        }
    } else if (dy == 0) {
        // 9: horizontal, to the right, all on the row already fetched.
        while (c < x2) {
            ++c;
            Surface.Put(c);
        }
    } else if (dy == dx) {
        // 3: diagonal, downwards to the right.
        while (c < x2) {
            ++c;
            ++r;
            Surface.FetchRow(r);
            Surface.Put(c);
        }
    } else if (dy == -dx) {
        // 4: diagonal, upwards to the right.
        while (c < x2) {
            ++c;
            --r;
            Surface.FetchRow(r);
            Surface.Put(c);
        }
    } else if (dy > 0 && dy > dx) {
        // 5: steep, downwards; one pixel per row.
        std::int32_t d = 2 * dx - dy;
        while (r < y2) {
            ++r;
            if (d > 0) {
                ++c;
                d += 2 * (dx - dy);
            } else {
                d += 2 * dx;
            }
            Surface.FetchRow(r);
            Surface.Put(c);
        }
    } else if (dy > 0) {
        // 6: shallow, downwards; one pixel per column.
        std::int32_t d = 2 * dy - dx;
        while (c < x2) {
            ++c;
            if (d > 0) {
                ++r;
                d += 2 * (dy - dx);
                Surface.FetchRow(r);
            } else {
                d += 2 * dy;
            }
            Surface.Put(c);
        }
    } else if (dy < 0 && -dy > dx) {
        // 7: steep, upwards: class 5 upside down, e being its negated decision variable.
        std::int32_t e = -dy - 2 * dx;
        while (r > y2) {
            --r;
            if (e >= 0) {
                e -= 2 * dx;
            } else {
                ++c;
                e += 2 * (-dy - dx);
            }
            Surface.FetchRow(r);
            Surface.Put(c);
        }
    } else {
        // 8: shallow, upwards: class 6 upside down.
        std::int32_t d = -2 * dy - dx;
        while (c < x2) {
            ++c;
            if (d > 0) {
                --r;
                d += 2 * (-dy - dx);
                Surface.FetchRow(r);
            } else {
                d -= 2 * dy;
            }
            Surface.Put(c);
        }
    }
}
