// The picture as the program draws it: pixel points and the 24-bit bitmap with row access, which
// the drawing, the picture files and every platform share.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A pixel point: column and row, column 0 at the left, row 0 at the top.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A colour's red, green and blue; a pixel stores them as blue, green, red.
struct TColour {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const TColour&, const TColour&) = default;
};

enum class TPixelFormat { pfDevice, pf24bit };

// Zeroed memory for a bitmap's pixels. A picture's first writes bring its pages in one at a time,
// and where each of those faults costs more than writing the page (a virtual machine), that is
// most of the time it takes to create the view; so where the system has transparent huge pages, a
// picture of a megabyte or more takes whole 2 MB pages, each brought in by one fault.
class TPixelMemory {
public:
    TPixelMemory() = default;
    // Throws std::bad_alloc when there is no memory.
    explicit TPixelMemory(std::size_t size);
    ~TPixelMemory();
    TPixelMemory(TPixelMemory&& other) noexcept : FBits(other.FBits), FMapped(other.FMapped)
    {
        other.FBits = nullptr;
        other.FMapped = 0;
    }
    TPixelMemory& operator=(TPixelMemory&& other) noexcept;

    std::uint8_t* get() const { return FBits; }

private:
    std::uint8_t* FBits = nullptr;
    std::size_t FMapped = 0; // the size of a mapping of huge pages; 0 for the C heap's memory
};

// A bitmap of 24 bits per pixel: in each row the pixel in column c occupies bytes 3c (blue),
// 3c + 1 (green) and 3c + 2 (red). Rows are padded to a multiple of 4 bytes; row 0 is the top row.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Drops the image: an empty bitmap of the device's pixel format.
    void Reset();

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat format);
    std::int32_t Width() const { return FWidth; }
    void SetWidth(std::int32_t width);
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t height);

    // The writable address of the first byte of row `row`, 0 <= row < Height. The row counts as
    // changed until the platform next brings the screen up to date with the bitmap.
    std::uint8_t* ScanLine(std::int32_t row) { return ScanLine(row, 0, FWidth - 1); }
    // The same, for a writer that changes only columns first..last of the row: only those count
    // as changed.
    std::uint8_t* ScanLine(std::int32_t row, std::int32_t first, std::int32_t last)
    {
        FChangedFirst = row < FChangedFirst ? row : FChangedFirst;
        FChangedLast = row > FChangedLast ? row : FChangedLast;
        TChangedColumns& columns = FColumns[static_cast<std::size_t>(row)];
        if (columns.Round != FRound)
            columns = {first, last, FRound};
        else
            columns = {first < columns.First ? first : columns.First, last > columns.Last ? last : columns.Last,
                       FRound};
        return FBits.get() + static_cast<std::ptrdiff_t>(row) * FStride;
    }
    const std::uint8_t* ScanLine(std::int32_t row) const
    {
        return FBits.get() + static_cast<std::ptrdiff_t>(row) * FStride;
    }
    std::int32_t BytesPerLine() const { return FStride; }
    // The bytes of a row of `width` pixels, padded to a multiple of 4 as every row here and in
    // the picture files' and window systems' 24-bit layouts.
    static constexpr std::int32_t PaddedRowBytes(std::int32_t width) { return (3 * width + 3) & ~3; }

    // The span of rows asked for writing since the last call, which forgets them; false when
    // there were none. Until the next write, TakenColumns tells the columns of each such row.
    bool TakeChangedRows(std::int32_t& first, std::int32_t& last);
    // The columns of a row of the span last taken that were asked for writing; false for a row
    // that was not.
    bool TakenColumns(std::int32_t row, std::int32_t& first, std::int32_t& last) const
    {
        const TChangedColumns& columns = FColumns[static_cast<std::size_t>(row)];
        if (columns.Round != FRound - 1)
            return false;
        first = columns.First < 0 ? 0 : columns.First;
        last = columns.Last >= FWidth ? FWidth - 1 : columns.Last;
        return first <= last;
    }

private:
    void Allocate();

    TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    std::int32_t FStride = 0;
    TPixelMemory FBits;
    std::int32_t FChangedFirst = INT32_MAX;
    std::int32_t FChangedLast = -1;
    // The columns of each row asked for writing in the round of changes it belongs to; a row
    // whose round is past holds none. A round ends when the changes are taken.
    struct TChangedColumns {
        std::int32_t First = 0, Last = -1;
        std::uint64_t Round = 0;
    };
    std::vector<TChangedColumns> FColumns;
    std::uint64_t FRound = 1;
};
