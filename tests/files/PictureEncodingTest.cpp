// The picture files for pictures of any colours and widths: the pixmap's pixels red, green, blue
// from the top row; the Windows bitmap's rows bottom up, blue, green, red, each padded with zeros
// to four bytes after its headers; the PNG indexed in the fewest bits that hold its colours, in
// the order they first appear, up to 256 of them, and plain RGB beyond.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "PngPixels.h"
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

std::string LittleEndian(std::uint64_t value, int bytes)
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

TEST(PictureEncoding, PngIndexesItsColoursInTheOrderTheyAppear)
{
    const struct {
        int colours;
        int depth; // 0: plain RGB
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}, {256, 8}, {257, 0}};
    std::mt19937 random(33);
    for (const auto& c : cases)
        for (const std::int32_t width : {1, 9, 750}) {
            // A background of the first colour with the others scattered over it, each at least once.
            std::vector<std::uint32_t> colours;
            for (int i = 0; i < c.colours; ++i)
                colours.push_back(i == 0 ? 0xFFFFFF : (random() & 0xFFFFFF) | 1);
            const std::int32_t height = 2 + c.colours / width;
            TBitmap bitmap;
            bitmap.SetPixelFormat(TPixelFormat::pf24bit);
            bitmap.SetWidth(width);
            bitmap.SetHeight(height);
            std::vector<std::uint32_t> order;
            std::string rgb;
            for (std::int32_t i = 0; i < width * height; ++i) {
                const std::uint32_t colour = i < c.colours ? colours[static_cast<std::size_t>(i)]
                    : random() % 5 == 0                    ? colours[random() % colours.size()]
                                                           : colours[0];
                std::uint8_t* pixel = bitmap.ScanLine(i / width) + 3 * (i % width);
                pixel[0] = static_cast<std::uint8_t>(colour);
                pixel[1] = static_cast<std::uint8_t>(colour >> 8);
                pixel[2] = static_cast<std::uint8_t>(colour >> 16);
                rgb += {static_cast<char>(colour >> 16), static_cast<char>(colour >> 8), static_cast<char>(colour)};
                if (std::find(order.begin(), order.end(), colour) == order.end())
                    order.push_back(colour);
            }
            const PngPixels png = DecodePngPixels(EncodePng(bitmap));
            EXPECT_EQ(png.Error, "");
            const std::string what = std::to_string(c.colours) + " colours, " + std::to_string(width) + " wide";
            EXPECT_EQ(png.Rgb, rgb) << what;
            if (c.depth == 0) {
                EXPECT_EQ(png.ColourType, SPNG_COLOR_TYPE_TRUECOLOR) << what;
                EXPECT_EQ(png.BitDepth, 8) << what;
            } else {
                EXPECT_EQ(png.ColourType, SPNG_COLOR_TYPE_INDEXED) << what;
                EXPECT_EQ(png.BitDepth, c.depth) << what;
                EXPECT_EQ(png.Palette, order) << what;
            }
        }
}
