#include "files/PictureEncoding.h"

#include <string>

namespace {

// The size of the information header that begins a device-independent bitmap.
constexpr std::uint32_t InformationHeaderSize = 40;

void PutLittleEndian(std::vector<std::uint8_t>& Out, std::uint32_t Value, int Bytes)
{
    for (int i = 0; i < Bytes; ++i)
        Out.push_back(static_cast<std::uint8_t>(Value >> (8 * i)));
}

} // namespace

// A Windows bitmap of 24 bits per pixel stores its rows bottom up, each blue, green, red per pixel
// and padded to 4 bytes: the bitmap's own row layout, after the file's header.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& Bitmap)
{
    const std::vector<std::uint8_t> dib = EncodeDeviceIndependentBitmap(Bitmap);
    const std::uint32_t headers = 14 + InformationHeaderSize;
    std::vector<std::uint8_t> out;
    out.reserve(14 + dib.size());
    out.push_back('B');
    out.push_back('M');
    PutLittleEndian(out, static_cast<std::uint32_t>(14 + dib.size()), 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, headers, 4);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

void AppendRgb(std::vector<std::uint8_t>& Out, const std::uint8_t* Row, std::int32_t Width)
{
    for (std::int32_t c = 0; c < Width; ++c)
        Out.insert(Out.end(), {Row[3 * c + 2], Row[3 * c + 1], Row[3 * c]});
}

std::vector<std::uint8_t> EncodePpm(const TBitmap& Bitmap)
{
    const std::string header = "P6\n" + std::to_string(Bitmap.Width()) + " " + std::to_string(Bitmap.Height()) +
        "\n255\n";
    std::vector<std::uint8_t> out(header.begin(), header.end());
    out.reserve(header.size() + 3u * Bitmap.Width() * Bitmap.Height());
    for (std::int32_t r = 0; r < Bitmap.Height(); ++r)
        AppendRgb(out, Bitmap.ScanLine(r), Bitmap.Width());
    return out;
}

std::vector<std::uint8_t> EncodeDeviceIndependentBitmap(const TBitmap& Bitmap)
{
    const std::uint32_t width = static_cast<std::uint32_t>(Bitmap.Width());
    const std::uint32_t height = static_cast<std::uint32_t>(Bitmap.Height());
    const std::uint32_t stride = static_cast<std::uint32_t>(TBitmap::PaddedRowBytes(Bitmap.Width()));
    std::vector<std::uint8_t> out;
    out.reserve(InformationHeaderSize + stride * height);
    PutLittleEndian(out, InformationHeaderSize, 4);
    PutLittleEndian(out, width, 4);
    PutLittleEndian(out, height, 4); // positive: bottom row first
    PutLittleEndian(out, 1, 2);      // planes
    PutLittleEndian(out, 24, 2);     // bits per pixel
    PutLittleEndian(out, 0, 4);      // no compression
    PutLittleEndian(out, stride * height, 4);
    PutLittleEndian(out, 3780, 4); // 96 dots per inch, in dots per metre
    PutLittleEndian(out, 3780, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    for (std::int32_t r = Bitmap.Height() - 1; r >= 0; --r) {
        const std::uint8_t* row = Bitmap.ScanLine(r);
        out.insert(out.end(), row, row + 3 * width);
        out.insert(out.end(), stride - 3 * width, 0);
    }
    return out;
}
