/*
 * Holds a bitmap's pixels in zeroed memory and records which rows and columns were asked for
 * writing. Setting the format, width or height goes through Allocate, which replaces the pixels
 * and marks the whole bitmap as changed. TakeChangedRows hands over the span of rows that ScanLine
 * has widened since, and starts a new round.
 */
#include "raster/Bitmap.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__)
constexpr std::size_t HugePage = std::size_t(1) << 21;

// A mapping of whole huge pages aligned to their size, advised to be backed by huge pages; the
// kernel gives its pages zeroed. nullptr when it cannot be made.
std::uint8_t* MapHugePages(std::size_t size)
{
    void* area = mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    // The spare huge page leaves room to round up: a start of 0x201000 gives 0x400000, so 0x1FF000
    // bytes before it and 0x1000 after the area are unmapped.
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
        const std::size_t mapped = (size + HugePage - 1) & ~(HugePage - 1);
        if ((FBits = MapHugePages(mapped)))
            FMapped = mapped;
    }
#endif
    // Small sizes come here, and so does a failed mapping, which leaves FMapped at 0 so that the
    // destructor calls free.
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
    // Emptying this object first means the swap leaves the other one null, while the former pixels
    // are released when old goes out of scope.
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
    FStride = PaddedRowBytes(FWidth);
    const std::size_t size = static_cast<std::size_t>(FStride) * static_cast<std::size_t>(FHeight);
    FBits = TPixelMemory(size);
    FChangedFirst = 0;
    FChangedLast = FHeight - 1;
    // Stamped with the current round, every row reports its full width after the next take.
    FColumns.assign(static_cast<std::size_t>(FHeight), {0, FWidth - 1, FRound});
}

bool TBitmap::TakeChangedRows(std::int32_t& first, std::int32_t& last)
{
    first = FChangedFirst < 0 ? 0 : FChangedFirst;
    last = FChangedLast >= FHeight ? FHeight - 1 : FChangedLast;
    // An untouched round keeps first above last, so the next take returns false.
    FChangedFirst = INT32_MAX;
    FChangedLast = -1;
    // Rows stamped in round 5 match FRound - 1 once this is 6; older stamps do not.
    ++FRound;
    return first <= last;
}
