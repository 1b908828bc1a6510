// The run-time's fixed-point text of a number, as the panel writes the top of the window with
// width 4 and 2 decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numbers/Extended.h"
#include "numbers/FixedText.h"

namespace {

// The top of the window as written after leaving a field: Y1 + h * (X2 - X1) / w in extended,
// stored as a double.
double WindowTop(double X1, double X2, double Y1, int w = 750, int h = 500)
{
    return ToDouble((Extended(X2) - Extended(X1)) * Extended(h) / Extended(w) + Extended(Y1));
}

} // namespace

TEST(FixedText, WidthFourTwoDecimals)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* What;
        double Value;
        const char* Expected;
    } cases[] = {
        {"2.125", 2.125, "2.13"},
        {"-2.125", -2.125, "-2.13"},
        {"0.015 (the double lies less than 10^-17 below)", 0.015, "0.02"},
        {"2.675 (the double lies far below)", 2.675, "2.67"},
        {"9.999", 9.999, "10.00"},
        {"-0.003", -0.003, "-0.00"},
        {"zero", 0.0, "0.00"},
        {"-2.5", -2.5, "-2.50"},
        {"stored window", WindowTop(-3.5, 3.5, -2.5), "2.17"},
        {"X2 = 5", WindowTop(-3.5, 5, -2.5), "3.17"},
        {"X1 > X2", WindowTop(3.5, -3.5, -2.5), "-7.17"},
        {"X2 = 35", WindowTop(-3.5, 35, -2.5), "23.17"},
        {"-1 to 1", WindowTop(-1, 1, 0), "1.33"},
        {"0 to 3 from -2", WindowTop(0, 3, -2), "0.00"},
        {"client 1000 x 500", WindowTop(-3.5, 3.5, -2.5, 1000, 500), "1.00"},
        // Below 10 the first rounding goes to a multiple of 10^-17, from 10 on to 18 digits.
        {"10.125", 10.125, "10.13"},
        {"just below 2^120", 0x1p120 - 0x1p67, "1329227995784915730000000000000000000.00"},
        // From 2^120 on: the exponent form.
        {"2^120", 0x1p120, " 1.3E+0036"},
        {"1.5e36", 1.5e36, " 1.5E+0036"},
        {"-1.5e36", -1.5e36, "-1.5E+0036"},
        {"9.96e40", 9.96e40, " 1.0E+0041"},
        {"+inf", inf, "+Inf"},
        {"-inf", -inf, "-Inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedText(c.Value, 4, 2), c.Expected) << c.What;
}

TEST(FixedText, PadsToTheWidth)
{
    EXPECT_EQ(FixedText(2.5, 8, 2), "    2.50");
    EXPECT_EQ(FixedText(-0.125, 7, 1), "   -0.1");
    EXPECT_EQ(FixedText(-1e300, 6, 2), "-1.0E+0300");
}
