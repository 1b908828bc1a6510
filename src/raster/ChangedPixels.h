// What changed in a bitmap since a platform last showed it: the rows and columns written, and the
// rectangles that a window system takes the changed pixels in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/Bitmap.h"

// The first and the last byte where two rows of `size` bytes differ; false when they are equal.
// Platforms use it to show only the pixels of a bitmap that changed.
bool DifferingBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size, std::size_t& first,
                    std::size_t& last);

// Brings a platform's copy of a bitmap row as last shown up to date: finds the columns of the row
// that differ from the copy (only those asked for writing since the changes were taken, unless
// `whole`, when every column counts as changed), copies them into it and gives the first and the
// last; false when nothing changed.
bool TakeChangedColumns(const TBitmap& bitmap, std::int32_t row, std::uint8_t* shown, bool whole, std::int32_t& first,
                        std::int32_t& last);

// Gathers the changed pixels of a repaint, row after row from the top, into rectangles of whole
// rows, one below the other, for a window system that takes the pixels a rectangle at a time. A row
// joins the rectangle above it while that adds fewer unchanged pixels than a rectangle of its own
// costs the window system, counted as RectangleCost pixels: a steep line gets tall narrow
// rectangles, a flat or curved one short wide ones.
class TChangedBands {
public:
    // Columns Left..Right of rows Top..Bottom.
    struct TBand {
        std::int32_t Left, Top, Right, Bottom;
    };
    static constexpr long RectangleCost = 16;

    // Columns first..last of the row changed; rows come in increasing order.
    void AddRow(std::int32_t row, std::int32_t first, std::int32_t last);
    // The rectangles of the rows added, which are forgotten.
    std::vector<TBand> Take();

private:
    void Close();

    std::vector<TBand> FBands;
    std::int32_t FLeft = 0, FRight = -1, FTop = 0, FBottom = -1;
};
