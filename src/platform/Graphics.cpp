/*
 * Holds bitmap pixels in zeroed memory and works out how little of them must be shown again.
 * Setting a size or format replaces the pixels and marks the whole bitmap as changed. For a
 * repaint, TakeChangedRows hands out the changed rows and starts a new round, TakeChangedColumns
 * narrows a row by comparing it with a copy of what was last shown, and TChangedBands joins such
 * row spans into rectangles.
 */
#include "platform/Graphics.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace {

#if defined(__linux__)
constexpr std::size_t HugePage = std::size_t(1) << 21;

// A mapping of whole huge pages aligned to their size, advised to be backed by huge pages; the
// kernel gives its pages zeroed. nullptr when it cannot be made.
std::uint8_t* MapHugePages(std::size_t size)
{
    // One huge page more than asked leaves room to align the start, and both ends are then
    // trimmed. With 4 MiB asked and a mapping at 3 MiB, the range from 3 to 9 MiB is cut to 4 to 8
    // MiB.
    void* area = mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t aligned = (start + HugePage - 1) & ~(HugePage - 1);
    if (aligned > start)
        munmap(area, aligned - start);
    if (const std::size_t tail = start + size + HugePage - (aligned + size))
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<std::uint8_t*>(aligned);
}
#endif

} // namespace

TPixelMemory::TPixelMemory(std::size_t size)
{
    if (size == 0)
        return;
#if defined(__linux__)
    if (size >= HugePage / 2) {
        // Blocks from 1 MiB up are rounded to whole 2 MiB pages. FMapped is set only when the
        // mapping succeeds, because the destructor chooses between munmap and free by it;
        // otherwise calloc gives zeroed memory too.
        const std::size_t mapped = (size + HugePage - 1) & ~(HugePage - 1);
        if ((FBits = MapHugePages(mapped)))
            FMapped = mapped;
    }
#endif
    if (!FBits)
        FBits = static_cast<std::uint8_t*>(std::calloc(size, 1));
    if (!FBits)
        throw std::bad_alloc();
}

TPixelMemory::~TPixelMemory()
{
#if defined(__linux__)
    if (FMapped) {
        munmap(FBits, FMapped);
        return;
    }
#endif
    std::free(FBits);
}

TPixelMemory& TPixelMemory::operator=(TPixelMemory&& other) noexcept
{
    TPixelMemory old(std::move(*this));
    std::swap(FBits, other.FBits);
    std::swap(FMapped, other.FMapped);
    return *this;
}

void TBitmap::Reset()
{
    FPixelFormat = TPixelFormat::pfDevice;
    FWidth = 0;
    FHeight = 0;
    FStride = 0;
    FBits = TPixelMemory();
    FColumns.clear();
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    FPixelFormat = format;
    Allocate();
}

void TBitmap::SetWidth(std::int32_t width)
{
    FWidth = width < 0 ? 0 : width;
    Allocate();
}

void TBitmap::SetHeight(std::int32_t height)
{
    FHeight = height < 0 ? 0 : height;
    Allocate();
}

// A new size or format gives new, zeroed pixels: a bitmap's contents are not kept across a resize.
void TBitmap::Allocate()
{
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and get a stride of 16.
    FStride = ((FWidth * 3) + 3) & ~3;
    const std::size_t size = static_cast<std::size_t>(FStride) * static_cast<std::size_t>(FHeight);
    FBits = TPixelMemory(size);
    // Every row starts as changed over its full width. At height 0 the last row is -1, so
    // TakeChangedRows returns false.
    FChangedFirst = 0;
    FChangedLast = FHeight - 1;
    FColumns.assign(static_cast<std::size_t>(FHeight), {0, FWidth - 1, FRound});
}

bool TBitmap::TakeChangedRows(std::int32_t& first, std::int32_t& last)
{
    first = FChangedFirst < 0 ? 0 : FChangedFirst;
    last = FChangedLast >= FHeight ? FHeight - 1 : FChangedLast;
    // First above last means an empty range, so another call returns false unless rows have been
    // marked in between.
    FChangedFirst = INT32_MAX;
    FChangedLast = -1;
    ++FRound;
    return first <= last;
}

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
    // With 200 bytes that differ only at 130, two blocks are skipped to 128 and single bytes lead
    // to 130. From the end, one block is skipped to 136, then bytes down to 131, so last is 130
    // too.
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
    // This needs no lower bound: the byte at first differs and stops it.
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
        // DifferingBytes counted from the start of the asked columns; these become offsets in the
        // row again.
        from += offset;
        to += offset;
    }
    first = static_cast<std::int32_t>(from / 3);
    last = static_cast<std::int32_t>(to / 3);
    // The copy now counts these columns as shown, so the caller must put them on the screen: the
    // next comparison will not find them.
    std::memcpy(shown + 3 * static_cast<std::size_t>(first), in + 3 * static_cast<std::size_t>(first),
                3 * static_cast<std::size_t>(last - first + 1));
    return true;
}

void TChangedBands::AddRow(std::int32_t row, std::int32_t first, std::int32_t last)
{
    if (FRight >= 0) {
        const std::int32_t joinedLeft = first < FLeft ? first : FLeft, joinedRight = last > FRight ? last : FRight;
        // Compares the pixels of one joined rectangle with those of two plus RectangleCost.
        // Skipped rows count as well: columns 0 to 9 on rows 0 and 5 cost 60 joined, against 20
        // plus RectangleCost apart. Rows must come from top to bottom, since the new row becomes
        // the bottom.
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
    // A negative right edge means that no band is open, so closing twice adds nothing.
    FRight = -1;
}

std::vector<TChangedBands::TBand> TChangedBands::Take()
{
    Close();
    std::vector<TBand> bands;
    bands.swap(FBands);
    return bands;
}
