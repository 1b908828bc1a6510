#include "raster/ChangedPixels.h"

#include <cstring>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace {

// Rows are compared a block of bytes at a time, with one branch per block.
constexpr std::size_t Block = 64;

// Whether the blocks at a and b differ: 16-byte vectors where the processor has them
// (WebAssembly's SIMD), 8-byte words otherwise.
bool BlocksDiffer(const std::uint8_t* a, const std::uint8_t* b)
{
#if defined(__wasm_simd128__)
    v128_t d = wasm_i64x2_const(0, 0);
    for (std::size_t i = 0; i < Block; i += 16)
        d = wasm_v128_or(d, wasm_v128_xor(wasm_v128_load(a + i), wasm_v128_load(b + i)));
    return wasm_v128_any_true(d);
#else
    std::uint64_t d = 0;
    for (std::size_t i = 0; i < Block; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        d |= x ^ y;
    }
    return d != 0;
#endif
}

} // namespace

// Rows differ in a few pixels at most between two paints: the equal bytes at both ends are
// skipped a block at a time, the last few byte by byte.
bool DifferingBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size, std::size_t& first,
                    std::size_t& last)
{
    std::size_t i = 0;
    while (i + Block <= size && !BlocksDiffer(a + i, b + i))
        i += Block;
    while (i < size && a[i] == b[i])
        ++i;
    if (i == size)
        return false;
    first = i;
    std::size_t j = size;
    while (j >= first + Block && !BlocksDiffer(a + j - Block, b + j - Block))
        j -= Block;
    while (a[j - 1] == b[j - 1])
        --j;
    last = j - 1;
    return true;
}

bool TakeChangedColumns(const TBitmap& bitmap, std::int32_t row, std::uint8_t* shown, bool whole, std::int32_t& first,
                        std::int32_t& last)
{
    const std::uint8_t* in = bitmap.ScanLine(row);
    std::size_t from = 0, to = 3 * static_cast<std::size_t>(bitmap.Width()) - 1;
    if (!whole) {
        std::int32_t asked0 = 0, asked1 = 0;
        if (!bitmap.TakenColumns(row, asked0, asked1))
            return false;
        const std::size_t offset = 3 * static_cast<std::size_t>(asked0);
        if (!DifferingBytes(in + offset, shown + offset, 3 * static_cast<std::size_t>(asked1 - asked0 + 1), from, to))
            return false;
        from += offset;
        to += offset;
    }
    first = static_cast<std::int32_t>(from / 3);
    last = static_cast<std::int32_t>(to / 3);
    std::memcpy(shown + 3 * static_cast<std::size_t>(first), in + 3 * static_cast<std::size_t>(first),
                3 * static_cast<std::size_t>(last - first + 1));
    return true;
}

void TChangedBands::AddRow(std::int32_t row, std::int32_t first, std::int32_t last)
{
    if (FRight >= 0) {
        const std::int32_t joinedLeft = first < FLeft ? first : FLeft, joinedRight = last > FRight ? last : FRight;
        const long joined = long(joinedRight - joinedLeft + 1) * (row - FTop + 1);
        const long apart = long(FRight - FLeft + 1) * (FBottom - FTop + 1) + RectangleCost + (last - first + 1);
        if (joined <= apart) {
            FLeft = joinedLeft, FRight = joinedRight, FBottom = row;
            return;
        }
        Close();
    }
    FLeft = first, FRight = last, FTop = FBottom = row;
}

void TChangedBands::Close()
{
    if (FRight >= 0)
        FBands.push_back({FLeft, FTop, FRight, FBottom});
    FRight = -1;
}

std::vector<TChangedBands::TBand> TChangedBands::Take()
{
    Close();
    std::vector<TBand> bands;
    bands.swap(FBands);
    return bands;
}
