// The stepping of a pixel line, apart from what it writes to: the midpoint form of Bresenham's
// algorithm in nine direction classes with a loop of their own each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "raster/Bitmap.h"
#include "view/DrawingObserver.h"

// A walk that nobody watches: what it would tell is not even worked out.
struct TNoWatch {
    static constexpr bool Watching = false;
    void Line(const TLineEvent&) {}
    void Pixel(const TPixelEvent&) {}
};

// Steps from the first pixel to the far endpoint and hands every pixel to the rows: their
// FetchRow(r) takes the address of row r, their Put(c) writes column c through the row address
// last taken. Tracing runs from the left endpoint to the right one, so the pixels do not
// depend on the order of the ends; a vertical line keeps the order it was given. Where the exact
// line passes midway between two candidates the minor coordinate stays on the left endpoint's
// side. Classes 6, 8 and 9 keep a row's address while the row stays the same; the others move to
// another row with every pixel and take its address each time.
//
// A watch whose Watching is true hears of the line's class (Line) and of each pixel before it is
// written (Pixel), with the decision that placed it.
template <class TRows, class TWatch = TNoWatch>
void WalkLine(TPoint P1, TPoint P2, TRows& Rows, TWatch&& Watch = {})
{
    std::int32_t x1 = P1.X, y1 = P1.Y, x2 = P2.X, y2 = P2.Y;
    std::int32_t dx = x2 - x1;
    if (dx < 0) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        dx = -dx;
    }
    const std::int32_t dy = y2 - y1; // downwards is positive

    using C = TLineClass;
    const C lineClass = dx == 0 && dy > 0 ? C::VerticalDown
        : dx == 0                         ? C::VerticalUp
        : dy == 0                         ? C::Horizontal
        : dy == dx                        ? C::DiagonalDown
        : dy == -dx                       ? C::DiagonalUp
        : dy > 0 && dy > dx               ? C::SteepDown
        : dy > 0                          ? C::ShallowDown
        : dy < 0 && -dy > dx              ? C::SteepUp
                                          : C::ShallowUp;

    std::int32_t c = x1, r = y1;
    std::int32_t index = 0;
    // Tells the watch of the pixel (c, r) about to be written: a straight step, or a decision
    // between keeping the minor coordinate (kept) and moving it (moved).
    const auto straight = [&] {
        if constexpr (std::decay_t<TWatch>::Watching) {
            TPixelEvent pixel;
            pixel.Pixel = {c, r};
            pixel.Index = index;
            pixel.Class = lineClass;
            Watch.Pixel(pixel);
        }
        ++index;
    };
    const auto decided = [&](std::int32_t before, std::int32_t after, TPoint kept, TPoint moved) {
        if constexpr (std::decay_t<TWatch>::Watching) {
            TPixelEvent pixel;
            pixel.Pixel = {c, r};
            pixel.Index = index;
            pixel.Class = lineClass;
            pixel.Decided = true;
            pixel.Before = before;
            pixel.After = after;
            pixel.Kept = kept;
            pixel.Moved = moved;
            pixel.MovedTaken = pixel.Pixel == moved;
            Watch.Pixel(pixel);
        }
        ++index;
    };
    if constexpr (std::decay_t<TWatch>::Watching) {
        TLineEvent line;
        line.Class = lineClass;
        line.Start = {x1, y1};
        line.End = {x2, y2};
        line.Dx = dx;
        line.Dy = dy;
        line.Pixels = std::max(dx, std::abs(dy)) + 1;
        Watch.Line(line);
    }

    Rows.FetchRow(r);
    straight();
    Rows.Put(c);

    switch (lineClass) {
    case C::VerticalDown:
        while (r < y2) {
            ++r;
            Rows.FetchRow(r);
            straight();
            Rows.Put(c);
        }
        break;
    case C::VerticalUp:
        while (r > y2) {
            --r;
            Rows.FetchRow(r);
            straight();
            Rows.Put(c);
        }
        break;
    case C::Horizontal:
        // All on the row already fetched.
        while (c < x2) {
            ++c;
            straight();
            Rows.Put(c);
        }
        break;
    case C::DiagonalDown:
        while (c < x2) {
            ++c;
            ++r;
            Rows.FetchRow(r);
            straight();
            Rows.Put(c);
        }
        break;
    case C::DiagonalUp:
        while (c < x2) {
            ++c;
            --r;
            Rows.FetchRow(r);
            straight();
            Rows.Put(c);
        }
        break;
    case C::SteepDown: {
        // One pixel per row.
        std::int32_t d = 2 * dx - dy;
        while (r < y2) {
            ++r;
            const std::int32_t before = d;
            if (d > 0) {
                ++c;
                d += 2 * (dx - dy);
            } else {
                d += 2 * dx;
            }
            Rows.FetchRow(r);
            decided(before, d, {before > 0 ? c - 1 : c, r}, {before > 0 ? c : c + 1, r});
            Rows.Put(c);
        }
        break;
    }
    case C::ShallowDown: {
        // One pixel per column.
        std::int32_t d = 2 * dy - dx;
        while (c < x2) {
            ++c;
            const std::int32_t before = d;
            if (d > 0) {
                ++r;
                d += 2 * (dy - dx);
                Rows.FetchRow(r);
            } else {
                d += 2 * dy;
            }
            decided(before, d, {c, before > 0 ? r - 1 : r}, {c, before > 0 ? r : r + 1});
            Rows.Put(c);
        }
        break;
    }
    case C::SteepUp: {
        // Class 5 upside down, e being its negated decision variable.
        std::int32_t e = -dy - 2 * dx;
        while (r > y2) {
            --r;
            const std::int32_t before = e;
            if (e >= 0) {
                e -= 2 * dx;
            } else {
                ++c;
                e += 2 * (-dy - dx);
            }
            Rows.FetchRow(r);
            decided(before, e, {before >= 0 ? c : c - 1, r}, {before >= 0 ? c + 1 : c, r});
            Rows.Put(c);
        }
        break;
    }
    case C::ShallowUp:
    case C::None: {
        // Class 6 upside down.
        std::int32_t d = -2 * dy - dx;
        while (c < x2) {
            ++c;
            const std::int32_t before = d;
            if (d > 0) {
                --r;
                d += 2 * (-dy - dx);
                Rows.FetchRow(r);
            } else {
                d -= 2 * dy;
            }
            decided(before, d, {c, before > 0 ? r + 1 : r}, {c, before > 0 ? r : r - 1});
            Rows.Put(c);
        }
        break;
    }
    }
}
