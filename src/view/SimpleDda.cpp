#include "view/SimpleDda.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

// The DDA is the textbook's double arithmetic, each operation rounded to double at once. A build
// that evaluated double expressions in a wider format (the x87's registers without SSE) would
// round twice and could give other pixels: it is refused here rather than giving them.
static_assert(FLT_EVAL_METHOD == 0, "the simple DDA needs double operations rounded to double");

namespace {

// Halves away from zero (std::round), kept within the 32-bit range that a pixel has.
std::int32_t Nearest(double value)
{
    return static_cast<std::int32_t>(std::clamp(std::round(value), -2147483648.0, 2147483647.0));
}

} // namespace

TDdaIncrements DdaIncrements(TPoint From, TPoint To)
{
    const std::int64_t dx = std::int64_t(To.X) - From.X, dy = std::int64_t(To.Y) - From.Y;
    const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0)
        return {};
    return {static_cast<double>(dx) / static_cast<double>(steps), static_cast<double>(dy) / static_cast<double>(steps),
            steps};
}

std::vector<TPoint> DdaPixels(TPoint From, TPoint To)
{
    const TDdaIncrements increments = DdaIncrements(From, To);
    std::vector<TPoint> pixels;
    pixels.reserve(static_cast<std::size_t>(increments.Steps) + 1);
    pixels.push_back(From);
    double x = From.X, y = From.Y;
    for (std::int64_t i = 0; i < increments.Steps; ++i) {
        x += increments.X;
        y += increments.Y;
        pixels.push_back({Nearest(x), Nearest(y)});
    }
    return pixels;
}
