// The simple DDA, for comparison only: from the first end as given, increments dx / steps and
// dy / steps added in double, each pixel rounded halves away from zero. The expected pixels were
// worked out apart, with Python's IEEE doubles and the same textbook steps.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "TestSupport.h"
#include "view/SimpleDda.h"

TEST(SimpleDda, WorkedLines)
{
    const struct {
        TPoint from, to;
        std::vector<TPoint> pixels;
    } cases[] = {
        // A single point gives one pixel.
        {{370, 245}, {370, 245}, {{370, 245}}},
        // 245 + 4 * 0.375 = 246.5 rounds up, away from zero.
        {{370, 245},
         {378, 248},
         {{370, 245}, {371, 245}, {372, 246}, {373, 246}, {374, 247}, {375, 247}, {376, 247}, {377, 248}, {378, 248}}},
        // From the first end as given: the other way round, 248 - 1.5 = 246.5 rounds up too.
        {{378, 248},
         {370, 245},
         {{378, 248}, {377, 248}, {376, 247}, {375, 247}, {374, 247}, {373, 246}, {372, 246}, {371, 245}, {370, 245}}},
        // Negative halves round down, away from zero.
        {{0, 0}, {-8, -3}, {{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}, {-4, -2}, {-5, -2}, {-6, -2}, {-7, -3}, {-8, -3}}},
        // Three additions of 10 / 12 in double give 321.49999999999994, not the exact 321.5: the
        // third pixel's column is 321.
        {{319, 202},
         {329, 190},
         {{319, 202},
          {320, 201},
          {321, 200},
          {321, 199},
          {322, 198},
          {323, 197},
          {324, 196},
          {325, 195},
          {326, 194},
          {326, 193},
          {327, 192},
          {328, 191},
          {329, 190}}},
        {{5, 0}, {5, -3}, {{5, 0}, {5, -1}, {5, -2}, {5, -3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.X << "," << c.from.Y << " to " << c.to.X << "," << c.to.Y);
        EXPECT_EQ(DdaPixels(c.from, c.to), c.pixels);
    }
    const TDdaIncrements increments = DdaIncrements({319, 202}, {329, 190});
    EXPECT_EQ(increments.Steps, 12);
    EXPECT_EQ(increments.X, 10.0 / 12.0);
    EXPECT_EQ(increments.Y, -1.0);
}

// Along the major coordinate the DDA moves exactly one pixel a step and ends on the far end.
TEST(SimpleDda, StepsOnePixelAlongTheMajorCoordinate)
{
    std::mt19937 random(32);
    std::uniform_int_distribution<std::int32_t> coordinate(-1000, 1000);
    for (int i = 0; i < 2000; ++i) {
        const TPoint from = {coordinate(random), coordinate(random)}, to = {coordinate(random), coordinate(random)};
        const std::vector<TPoint> pixels = DdaPixels(from, to);
        const bool alongX = std::abs(to.X - from.X) >= std::abs(to.Y - from.Y);
        ASSERT_EQ(pixels.size(),
                  static_cast<std::size_t>(std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y))) + 1);
        ASSERT_EQ(pixels.front(), from);
        ASSERT_EQ(pixels.back(), to);
        for (std::size_t k = 1; k < pixels.size(); ++k) {
            const std::int32_t major = alongX ? pixels[k].X - pixels[k - 1].X : pixels[k].Y - pixels[k - 1].Y;
            const std::int32_t minor = alongX ? pixels[k].Y - pixels[k - 1].Y : pixels[k].X - pixels[k - 1].X;
            ASSERT_EQ(std::abs(major), 1);
            ASSERT_LE(std::abs(minor), 1);
        }
    }
}
