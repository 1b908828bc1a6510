#include "files/PictureEncoding.h"

#include <cstring>
#include <string>

namespace {

// The size of the information header that begins a device-independent bitmap, and of the file
// header that a BMP file puts before it.
constexpr std::uint32_t InformationHeaderSize = 40;
constexpr std::uint32_t FileHeaderSize = 14;

void PutLittleEndian(std::vector<std::uint8_t>& Out, std::uint32_t Value, int Bytes)
{
    for (int i = 0; i < Bytes; ++i)
        Out.push_back(static_cast<std::uint8_t>(Value >> (8 * i)));
}

std::uint32_t RowsSize(const TBitmap& Bitmap)
{
    return static_cast<std::uint32_t>(TBitmap::PaddedRowBytes(Bitmap.Width())) *
        static_cast<std::uint32_t>(Bitmap.Height());
}

// The information header and the rows, bottom row first, each padded with zeros: one pass over
// the picture into room already taken.
void AppendDeviceIndependentBitmap(std::vector<std::uint8_t>& Out, const TBitmap& Bitmap)
{
    const std::uint32_t width = static_cast<std::uint32_t>(Bitmap.Width());
    const std::uint32_t height = static_cast<std::uint32_t>(Bitmap.Height());
    const std::uint32_t padding = static_cast<std::uint32_t>(TBitmap::PaddedRowBytes(Bitmap.Width())) - 3 * width;
    PutLittleEndian(Out, InformationHeaderSize, 4);
    PutLittleEndian(Out, width, 4);
    PutLittleEndian(Out, height, 4); // positive: bottom row first
    PutLittleEndian(Out, 1, 2);      // planes
    PutLittleEndian(Out, 24, 2);     // bits per pixel
    PutLittleEndian(Out, 0, 4);      // no compression
    PutLittleEndian(Out, RowsSize(Bitmap), 4);
    PutLittleEndian(Out, 3780, 4); // 96 dots per inch, in dots per metre
    PutLittleEndian(Out, 3780, 4);
    PutLittleEndian(Out, 0, 4);
    PutLittleEndian(Out, 0, 4);
    for (std::int32_t r = Bitmap.Height() - 1; r >= 0; --r) {
        const std::uint8_t* row = Bitmap.ScanLine(r);
        Out.insert(Out.end(), row, row + 3 * width);
        Out.insert(Out.end(), padding, 0);
    }
}

} // namespace

// A Windows bitmap of 24 bits per pixel stores its rows bottom up, each blue, green, red per pixel
// and padded to 4 bytes: the bitmap's own row layout, after the file's header.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& Bitmap)
{
    const std::uint32_t headers = FileHeaderSize + InformationHeaderSize;
    std::vector<std::uint8_t> out;
    out.reserve(headers + RowsSize(Bitmap));
    out.push_back('B');
    out.push_back('M');
    PutLittleEndian(out, headers + RowsSize(Bitmap), 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, headers, 4);
    AppendDeviceIndependentBitmap(out, Bitmap);
    return out;
}

std::vector<std::uint8_t> EncodeDeviceIndependentBitmap(const TBitmap& Bitmap)
{
    std::vector<std::uint8_t> out;
    out.reserve(InformationHeaderSize + RowsSize(Bitmap));
    AppendDeviceIndependentBitmap(out, Bitmap);
    return out;
}

// Eight pixels at a time as three words: in each pixel the first and the last byte change places,
// which shifts the 24 bytes by two places one way or the other under masks.
void AppendRgb(std::vector<std::uint8_t>& Out, const std::uint8_t* Row, std::int32_t Width)
{
    constexpr std::size_t Group = 8 * 3;
    // The bytes that stay (the green ones), that take the byte two places on, and that take the
    // byte two places back, in each word of a group.
    constexpr std::uint64_t Stay[3] = {0xFF0000FF0000FF00, 0x0000FF0000FF0000, 0x00FF0000FF0000FF};
    constexpr std::uint64_t FromNext[3] = {0x00FF0000FF0000FF, 0xFF0000FF0000FF00, 0x0000FF0000FF0000};
    constexpr std::uint64_t FromBack[3] = {0x0000FF0000FF0000, 0x00FF0000FF0000FF, 0xFF0000FF0000FF00};
    const std::size_t bytes = 3 * static_cast<std::size_t>(Width);
    const std::size_t at = Out.size();
    Out.resize(at + bytes);
    std::uint8_t* rgb = Out.data() + at;
    std::size_t i = 0;
    for (; i + Group <= bytes; i += Group) {
        std::uint64_t a, b, c;
        std::memcpy(&a, Row + i, 8);
        std::memcpy(&b, Row + i + 8, 8);
        std::memcpy(&c, Row + i + 16, 8);
        if ((a & b & c) == ~std::uint64_t(0)) { // white, the same either way
            std::memcpy(rgb + i, Row + i, Group);
            continue;
        }
        const std::uint64_t x = (a & Stay[0]) | ((a >> 16 | b << 48) & FromNext[0]) | ((a << 16) & FromBack[0]);
        const std::uint64_t y = (b & Stay[1]) | ((b >> 16 | c << 48) & FromNext[1]) |
            ((b << 16 | a >> 48) & FromBack[1]);
        const std::uint64_t z = (c & Stay[2]) | ((c >> 16) & FromNext[2]) | ((c << 16 | b >> 48) & FromBack[2]);
        std::memcpy(rgb + i, &x, 8);
        std::memcpy(rgb + i + 8, &y, 8);
        std::memcpy(rgb + i + 16, &z, 8);
    }
    for (; i < bytes; i += 3) {
        rgb[i] = Row[i + 2];
        rgb[i + 1] = Row[i + 1];
        rgb[i + 2] = Row[i];
    }
}

std::vector<std::uint8_t> EncodePpm(const TBitmap& Bitmap)
{
    const std::string header = "P6\n" + std::to_string(Bitmap.Width()) + " " + std::to_string(Bitmap.Height()) +
        "\n255\n";
    std::vector<std::uint8_t> out;
    out.reserve(header.size() + 3 * static_cast<std::size_t>(Bitmap.Width()) * Bitmap.Height());
    out.insert(out.end(), header.begin(), header.end());
    for (std::int32_t r = 0; r < Bitmap.Height(); ++r)
        AppendRgb(out, Bitmap.ScanLine(r), Bitmap.Width());
    return out;
}
