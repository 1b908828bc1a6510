#include "Graphics.h"

#include <cstdlib>
#include <new>

void TBitmap::Reset()
{
    FPixelFormat = TPixelFormat::pfDevice;
    FWidth = 0;
    FHeight = 0;
    FStride = 0;
    FBits.reset();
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
    FStride = ((FWidth * 3) + 3) & ~3;
    const std::size_t size = static_cast<std::size_t>(FStride) * static_cast<std::size_t>(FHeight);
    FBits.reset(size ? static_cast<std::uint8_t*>(std::calloc(size, 1)) : nullptr);
    if (size && !FBits)
        throw std::bad_alloc();
    FChangedFirst = 0;
    FChangedLast = FHeight - 1;
    FColumns.assign(static_cast<std::size_t>(FHeight), {0, FWidth - 1, FRound});
}

bool TBitmap::TakeChangedRows(std::int32_t& first, std::int32_t& last)
{
    first = FChangedFirst < 0 ? 0 : FChangedFirst;
    last = FChangedLast >= FHeight ? FHeight - 1 : FChangedLast;
    FChangedFirst = INT32_MAX;
    FChangedLast = -1;
    ++FRound;
    return first <= last;
}
