// A line of one's own: recorded by the same pixel line as every segment of the drawing, drawn on a
// white picture of its own up to any step, and left out with its reason when an end is off the
// picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "TestSupport.h"
#include "drawing/DrawingRecord.h"

namespace {

// The picture's pixels that are not white.
std::vector<TPoint> Written(const TBitmap& picture)
{
    std::vector<TPoint> pixels;
    for (std::int32_t r = 0; r < picture.Height(); ++r) {
        const std::uint8_t* row = picture.ScanLine(r);
        for (std::int32_t c = 0; c < picture.Width(); ++c) {
            if (row[3 * c] == 255 && row[3 * c + 1] == 255 && row[3 * c + 2] == 255)
                continue;
            EXPECT_EQ(row[3 * c] + 256 * row[3 * c + 1], 0) << "not red";
            EXPECT_EQ(row[3 * c + 2], 255) << "not red";
            pixels.push_back({c, r});
        }
    }
    return pixels;
}

std::vector<TPoint> Sorted(std::vector<TPoint> pixels)
{
    std::sort(pixels.begin(), pixels.end(), [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}

void SizePicture(TBitmap& picture)
{
    picture.SetPixelFormat(TPixelFormat::pf24bit);
    picture.SetWidth(PictureWidth);
    picture.SetHeight(PictureHeight);
}

} // namespace

// Its writes are the pixel line's pixels in order, with the line's class, ends and decisions; the
// picture after k steps holds the first k of them, red on white.
TEST(LineRecord, IsThePixelLineStepByStep)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> column(0, PictureWidth - 1), row(0, PictureHeight - 1);
    TBitmap picture;
    SizePicture(picture);
    for (int i = 0; i < 200; ++i) {
        const TPoint from = {column(random), row(random)};
        const TPoint to = i % 5 == 0 ? from : TPoint{column(random) / 10 + from.X / 2, row(random) / 10 + from.Y / 2};
        const TDrawingRecord record = TDrawingRecord::OfLine(from, to);
        ASSERT_TRUE(record.OneLine());
        ASSERT_EQ(record.Segments().size(), 1u);
        ASSERT_EQ(record.Lines().size(), 1u);
        EXPECT_EQ(record.LeftOut(), "");
        const TRecordedSegment& s = record.Segments()[0];
        EXPECT_EQ(s.Line.From, from);
        EXPECT_EQ(s.Line.To, to);
        const std::vector<TPoint> pixels = LinePixels(from, to);
        ASSERT_EQ(record.Steps(), static_cast<std::int64_t>(pixels.size()));
        EXPECT_EQ(s.Line.Pixels, s.Writes);
        for (std::int64_t k = 1; k <= record.Steps(); ++k)
            ASSERT_EQ(record.Write(k).Pixel.Pixel, pixels[static_cast<std::size_t>(k - 1)]);
        const std::int64_t k = record.Steps() / 2;
        DrawLineUpTo(from, to, k, {&picture, PictureWidth, PictureHeight});
        EXPECT_EQ(Written(picture), Sorted({pixels.begin(), pixels.begin() + k}));
        DrawLine(from, to, {&picture, PictureWidth, PictureHeight});
        EXPECT_EQ(Written(picture), Sorted(pixels));
    }
}

TEST(LineRecord, AnEndOffThePictureDrawsNothingAndSaysWhy)
{
    const struct {
        TPoint from, to;
        const char* reason;
    } cases[] = {
        {{10, 10}, {800, 20}, "the end Q (800, 20) lies"},
        {{-1, 0}, {5, 5}, "the end P (-1, 0) lies"},
        {{5, 500}, {5, 5}, "the end P (5, 500) lies"},
        {{750, 0}, {0, -1}, "both ends, P (750, 0) and Q (0, -1), lie"},
    };
    TBitmap picture;
    SizePicture(picture);
    for (const auto& c : cases) {
        const TDrawingRecord record = TDrawingRecord::OfLine(c.from, c.to);
        EXPECT_EQ(record.LeftOut(),
                  std::string("Nothing is drawn: ") + c.reason +
                      " off the picture (columns 0 to 749, rows 0 to 499), and a line is drawn "
                      "only with both ends on it.");
        EXPECT_EQ(record.Steps(), 0);
        ASSERT_EQ(record.Segments().size(), 1u);
        EXPECT_EQ(record.Segments()[0].Line.Class, TLineClass::None);
        DrawLine(c.from, c.to, {&picture, PictureWidth, PictureHeight});
        EXPECT_TRUE(Written(picture).empty());
    }
    EXPECT_EQ(OffSurfaceReason({0, 0}, {749, 499}, PictureWidth, PictureHeight), "");
}
