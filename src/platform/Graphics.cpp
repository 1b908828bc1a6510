#include "Graphics.h"

#include <cstdlib>
#include <cstring>
#include <new>

void TBitmap::Reset()
{
    FPixelFormat = TPixelFormat::pfDevice;
    FWidth = 0;
    FHeight = 0;
    FStride = 0;
    FBits.reset();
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
}

bool TBitmap::TakeChangedRows(std::int32_t& first, std::int32_t& last)
{
    first = FChangedFirst < 0 ? 0 : FChangedFirst;
    last = FChangedLast >= FHeight ? FHeight - 1 : FChangedLast;
    FChangedFirst = INT32_MAX;
    FChangedLast = -1;
    return first <= last;
}

bool DifferingBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size, std::size_t& first, std::size_t& last)
{
    std::size_t i = 0;
    for (std::uint64_t x, y; i + 8 <= size; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            break;
    }
    while (i < size && a[i] == b[i])
        ++i;
    if (i == size)
        return false;
    first = i;
    std::size_t j = size;
    for (std::uint64_t x, y; j >= first + 8; j -= 8) {
        std::memcpy(&x, a + j - 8, 8);
        std::memcpy(&y, b + j - 8, 8);
        if (x != y)
            break;
    }
    while (a[j - 1] == b[j - 1])
        --j;
    last = j - 1;
    return true;
}
