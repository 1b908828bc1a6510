// The pixel line: the listed lines pixel by pixel in the order of writing, lines with an end off
// the surface, and properties of many random lines.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "PixelTrace.h"
#include "ReferenceLine.h"
#include "TestSupport.h"
#include "view/PixelLine.h"

// The pixels of a line in the order PixelLine writes them, with the row addresses it fetches;
// defined with the rasteriser's stepping.

namespace {

struct TListedLine {
    TPoint P1, P2;
    int Class;
    std::vector<TPoint> Pixels; // in the order of writing
};

const TListedLine ListedLines[] = {
    {{0, 0}, {5, 2}, 6, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    {{0, 0}, {2, 5}, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
    {{0, 5}, {5, 3}, 8, {{0, 5}, {1, 5}, {2, 4}, {3, 4}, {4, 3}, {5, 3}}},
    {{0, 5}, {2, 0}, 7, {{0, 5}, {0, 4}, {1, 3}, {1, 2}, {2, 1}, {2, 0}}},
    {{3, 3}, {3, 3}, 2, {{3, 3}}},
    {{5, 1}, {0, 1}, 9, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
    {{3, 3}, {0, 0}, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {{0, 3}, {3, 0}, 4, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
    {{2, 0}, {2, 3}, 1, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
    {{2, 3}, {2, 0}, 2, {{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
    // Ties: the exact line passes midway, and the pixel stays on the left end's side.
    {{0, 0}, {2, 1}, 6, {{0, 0}, {1, 0}, {2, 1}}},
    {{0, 1}, {2, 0}, 8, {{0, 1}, {1, 1}, {2, 0}}},
    {{0, 0}, {1, 2}, 5, {{0, 0}, {0, 1}, {1, 2}}},
    {{0, 2}, {1, 0}, 7, {{0, 2}, {0, 1}, {1, 0}}},
    {{0, 0}, {4, 1}, 6, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
    {{7, 6}, {0, 0}, 6, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 5}, {7, 6}}},
};

// Shallow and horizontal lines keep a row's address while the row stays the same; every other
// class takes a row address for each pixel.
std::int32_t ExpectedRowFetches(const TListedLine& line)
{
    if (line.Class == 6 || line.Class == 8 || line.Class == 9) {
        std::set<std::int32_t> rows;
        for (const TPoint& p : line.Pixels)
            rows.insert(p.Y);
        return static_cast<std::int32_t>(rows.size());
    }
    return static_cast<std::int32_t>(line.Pixels.size());
}

// The order of writing is read from the stepping itself; the same stepping, drawn red onto a
// white surface, must colour exactly the listed pixels with the bytes blue 0, green 0, red 255.
TEST_F(ViewTest, ListedLinesAreWrittenPixelByPixelInOrder)
{
    for (const TListedLine& line : ListedLines) {
        SCOPED_TRACE(testing::Message() << "(" << line.P1.X << "," << line.P1.Y << ") to (" << line.P2.X << ","
                                        << line.P2.Y << "), class " << line.Class);
        std::vector<TPoint> written;
        std::int32_t rowFetches = 0;
        TracePixelLine(line.P1, line.P2, written, rowFetches);
        EXPECT_EQ(written, line.Pixels);
        EXPECT_EQ(rowFetches, ExpectedRowFetches(line));

        Draw3D->ClearImage(255, 255, 255);
        PixelLine(Draw3D->Surface(), line.P1, line.P2, {255, 0, 0});
        EXPECT_EQ(NonWhitePixels(), AsSet(line.Pixels));
        for (const TPoint& p : line.Pixels)
            EXPECT_EQ(PixelBytes(p.X, p.Y), (std::vector<std::uint8_t>{0, 0, 255}));
    }
}

// The ends are tested against the image control's size; a line with an end off the surface is
// left out whole.
TEST_F(ViewTest, LinesWithAnEndOffTheSurfaceAreLeftOut)
{
    struct TSurfaceCase {
        TPoint P1, P2;
        std::size_t Pixels;
    };
    const TSurfaceCase Cases[] = {
        {{0, 0}, {749, 499}, 750}, {{749, 499}, {0, 499}, 750}, {{0, 0}, {750, 10}, 0},    {{-1, 0}, {5, 5}, 0},
        {{10, 500}, {10, 0}, 0},   {{5, 5}, {5, -1}, 0},        {{749, 0}, {749, 500}, 0},
    };
    for (const TSurfaceCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.P1.X << "," << c.P1.Y << ") to (" << c.P2.X << "," << c.P2.Y
                                        << ")");
        Draw3D->ClearImage(255, 255, 255);
        PixelLine(Draw3D->Surface(), c.P1, c.P2, {255, 0, 0});
        const std::vector<TPoint> drawn = NonWhitePixels();
        EXPECT_EQ(drawn.size(), c.Pixels);
        if (c.Pixels != 0) {
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.P1), drawn.end());
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.P2), drawn.end());
        }
    }

    // A smaller control makes a smaller surface, though the bitmap keeps its 750 columns.
    Draw3D->ClearImage(255, 255, 255);
    Draw3D->Image->SetWidth(100);
    PixelLine(Draw3D->Surface(), {0, 0}, {100, 10}, {255, 0, 0});
    EXPECT_TRUE(NonWhitePixels().empty());
    PixelLine(Draw3D->Surface(), {0, 0}, {99, 10}, {255, 0, 0});
    EXPECT_EQ(NonWhitePixels().size(), 100u);
}

// Random endpoint pairs, half of them close together where ties are frequent.
class TRandomLines {
public:
    TPoint Next()
    {
        return {std::uniform_int_distribution<std::int32_t>(0, 749)(Engine),
                std::uniform_int_distribution<std::int32_t>(0, 499)(Engine)};
    }
    TPoint Near(TPoint p)
    {
        if (std::uniform_int_distribution<int>(0, 1)(Engine) == 0)
            return Next();
        std::uniform_int_distribution<std::int32_t> step(-8, 8);
        return {std::clamp(p.X + step(Engine), 0, 749), std::clamp(p.Y + step(Engine), 0, 499)};
    }

private:
    std::mt19937 Engine{20240517};
};

// The stepping of every class against the exact line rounded to the nearest pixel, halves
// staying on the left end's side, in the order of writing.
TEST_F(ViewTest, RandomLinesFollowTheExactLine)
{
    TRandomLines lines;
    for (int i = 0; i < 20000; ++i) {
        const TPoint p = lines.Next(), q = lines.Near(p);
        std::vector<TPoint> written;
        std::int32_t rowFetches = 0;
        TracePixelLine(p, q, written, rowFetches);
        ASSERT_EQ(written, ReferenceLine(p, q)) << "(" << p.X << "," << p.Y << ") to (" << q.X << "," << q.Y << ")";
    }
}

// What a line colours on the surface: max(|dx|, |dy|) + 1 pixels, both ends among them, the same
// pixels with the ends swapped, and the mirror image for the line mirrored top to bottom.
TEST_F(ViewTest, RandomLinesOnTheSurface)
{
    const auto drawn = [](TPoint P1, TPoint P2) {
        Draw3D->ClearImage(255, 255, 255);
        PixelLine(Draw3D->Surface(), P1, P2, {255, 0, 0});
        return NonWhitePixels();
    };
    const auto mirrored = [](TPoint p) { return TPoint{p.X, 499 - p.Y}; };
    TRandomLines lines;
    for (int i = 0; i < 200; ++i) {
        const TPoint p = lines.Next(), q = lines.Near(p);
        SCOPED_TRACE(testing::Message() << "(" << p.X << "," << p.Y << ") to (" << q.X << "," << q.Y << ")");
        const std::vector<TPoint> forward = drawn(p, q);
        EXPECT_EQ(forward.size(), static_cast<std::size_t>(std::max(std::abs(q.X - p.X), std::abs(q.Y - p.Y)) + 1));
        EXPECT_TRUE(std::binary_search(forward.begin(), forward.end(), p, RowMajorLess));
        EXPECT_TRUE(std::binary_search(forward.begin(), forward.end(), q, RowMajorLess));
        EXPECT_EQ(forward, AsSet(ReferenceLine(p, q)));
        EXPECT_EQ(drawn(q, p), forward);
        std::vector<TPoint> flipped;
        for (const TPoint& f : forward)
            flipped.push_back(mirrored(f));
        EXPECT_EQ(drawn(mirrored(p), mirrored(q)), AsSet(flipped));
    }
}

} // namespace
