// The picture files byte by byte for pictures of any colours and widths: the pixmap's pixels
// red, green, blue from the top row; the Windows bitmap's rows bottom up, blue, green, red, each
// padded with zeros to four bytes after its headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/PictureEncoding.h"

namespace {

// A picture whose every byte differs from its neighbours': no two channels of a pixel alike.
void Paint(TBitmap& bitmap, std::int32_t width, std::int32_t height)
{
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    for (std::int32_t r = 0; r < height; ++r) {
        std::uint8_t* row = bitmap.ScanLine(r);
        for (std::int32_t i = 0; i < 3 * width; ++i)
            row[i] = static_cast<std::uint8_t>(7 * r + 31 * i + (i % 3) * 85);
    }
    // Some stretches of white, which the encoders may copy whole.
    if (width > 20)
        for (std::int32_t r = 0; r < height; r += 2)
            std::fill_n(bitmap.ScanLine(r), 3 * 20, std::uint8_t(255));
}

std::string LittleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
    return out;
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace

TEST(PictureEncoding, PixmapAndBitmapHoldEveryPixelInTheirOrder)
{
    // Widths below, at and past a stretch of eight pixels, with every padding of a row.
    for (const std::int32_t width : {1, 2, 3, 7, 8, 9, 16, 23, 25, 750}) {
        TBitmap bitmap;
        Paint(bitmap, width, 5);
        std::string rgb, rows;
        const std::int32_t padding = TBitmap::PaddedRowBytes(width) - 3 * width;
        for (std::int32_t r = 0; r < 5; ++r)
            for (std::int32_t c = 0; c < width; ++c) {
                const std::uint8_t* pixel = bitmap.ScanLine(r) + 3 * c;
                rgb += {static_cast<char>(pixel[2]), static_cast<char>(pixel[1]), static_cast<char>(pixel[0])};
            }
        for (std::int32_t r = 4; r >= 0; --r)
            rows += std::string(reinterpret_cast<const char*>(bitmap.ScanLine(r)), 3 * width) +
                std::string(padding, '\0');

        EXPECT_EQ(Text(EncodePpm(bitmap)), "P6\n" + std::to_string(width) + " 5\n255\n" + rgb) << width;

        const std::string information = LittleEndian(40, 4) + LittleEndian(width, 4) + LittleEndian(5, 4) +
            LittleEndian(1, 2) + LittleEndian(24, 2) + LittleEndian(0, 4) + LittleEndian(rows.size(), 4) +
            LittleEndian(3780, 4) + LittleEndian(3780, 4) + LittleEndian(0, 8);
        EXPECT_EQ(Text(EncodeDeviceIndependentBitmap(bitmap)), information + rows) << width;
        EXPECT_EQ(Text(EncodeBmp(bitmap)),
                  "BM" + LittleEndian(14 + information.size() + rows.size(), 4) + LittleEndian(0, 4) +
                      LittleEndian(54, 4) + information + rows)
            << width;
    }
}
