// The plotted function f(x, y) = cos(4x^2 + 2y^2) * exp(-x^2 - y^2).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Fxy.h"

namespace {

Real48 R(long double v) { return ToReal48(Extended(v)); }

double F(long double x, long double y) { return static_cast<double>(FromReal48(Fxy(R(x), R(y))).value()); }

// A value to 9 significant digits.
std::string NineDigits(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.8e", v);
    return text;
}

} // namespace

TEST(Fxy, ValuesToNineDigits)
{
    const struct {
        double x, y, f;
    } cases[] = {
        {0, 0, 1},
        {0.5, 0, 0.420787859},
        {0, 0.5, 0.683461986},
        {1, 0, -0.240462050},
        {0, 1, -0.153091866},
        {0.5, 0.5, 0.0429042816},
        {1, 1, 0.129944918},
        {-1, 0.5, -0.0603940077},
        {0.7, 0.3, -0.301763635},
        {0.3, -0.7, 0.128078323},
        {2, 0, -0.0175401452},
        {0, 2, -0.00266492608},
        {2.5, 0, 0.00191347157},
        {0, 2.5, 0.00192620382},
        {-2.5, -2.5, 0.00000365302435},
        {10, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NineDigits(F(c.x, c.y)), NineDigits(c.f)) << "f(" << c.x << ", " << c.y << ")";
}

TEST(Fxy, OriginIsExactlyOne)
{
    const Real48 one{{0x81, 0, 0, 0, 0, 0}};
    EXPECT_EQ(Fxy(Real48{}, Real48{}), one);
    // So tiny that x^2 and y^2 vanish against 1.
    EXPECT_EQ(Fxy(R(0x1p-128L), R(-0x1p-128L)), one);
}

TEST(Fxy, SymmetricInBothArgumentsBitForBit)
{
    const long double values[] = {0.1L, 0.3L, 0.7L, 1, 1.25L, 2.4000000000000021L, 2.5L, 3.3L, 0.0123L, 7.77L};
    for (long double x : values)
        for (long double y : values) {
            const Real48 f = Fxy(R(x), R(y));
            EXPECT_EQ(Fxy(R(-x), R(y)), f) << x << ", " << y;
            EXPECT_EQ(Fxy(R(x), R(-y)), f) << x << ", " << y;
            EXPECT_EQ(Fxy(R(-x), R(-y)), f) << x << ", " << y;
        }
    // The factor 4 belongs to the first argument.
    EXPECT_NE(Fxy(R(1), R(0)), Fxy(R(0), R(1)));
}

TEST(Fxy, ZeroWhereTheBellOrTheCosineVanishes)
{
    const Real48 largest{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};
    const Real48 mostNegative{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    // x^2 + y^2 >= 89: exp(-89) is below 2^-128.
    const long double far[][2] = {{10, 0}, {0, 10}, {9.434L, 0}, {0, -9.434L}, {7, 7}, {-6.7L, 6.7L}, {2e9L, 0}, {0, 1e30L}};
    for (const auto& p : far)
        EXPECT_EQ(Fxy(R(p[0]), R(p[1])), Real48{}) << p[0] << ", " << p[1];
    // The extremes of the format raise no fault.
    const Real48 extremes[] = {largest, mostNegative, R(0x1p-128L), Real48{}};
    for (const Real48& x : extremes)
        for (const Real48& y : extremes) {
            if (x.Bytes[0] > 1 || y.Bytes[0] > 1)
                EXPECT_EQ(Fxy(x, y), Real48{});
            else
                EXPECT_NO_THROW(Fxy(x, y));
        }
    // Just inside the bell the value is not yet zero.
    EXPECT_NE(Fxy(R(9.3L), R(0)), Real48{});
}
