// The plotted function f(x, y) = cos(4x^2 + 2y^2) * exp(-x^2 - y^2).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ExtendedValues.h"
#include "numbers/Fxy.h"

namespace {

Real48 R(Extended v) { return ToReal48(v); }

double F(double x, double y) { return ToDouble(FromReal48(Fxy(R(x), R(y)))); }

// 2^-128, the smallest nonzero magnitude of the 6-byte real.
const Extended SmallestReal48 = Extended::Exact(1, -128);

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
    EXPECT_EQ(Fxy(R(SmallestReal48), R(-SmallestReal48)), one);
}

TEST(Fxy, SymmetricInBothArgumentsBitForBit)
{
    const Extended values[] = {
        Literal("0.1"), Literal("0.3"),    Literal("0.7"), 1, 1.25, Literal("2.4000000000000021"), 2.5,
        Literal("3.3"), Literal("0.0123"), Literal("7.77")};
    for (Extended x : values)
        for (Extended y : values) {
            const Real48 f = Fxy(R(x), R(y));
            EXPECT_EQ(Fxy(R(-x), R(y)), f) << Described(x) << ", " << Described(y);
            EXPECT_EQ(Fxy(R(x), R(-y)), f) << Described(x) << ", " << Described(y);
            EXPECT_EQ(Fxy(R(-x), R(-y)), f) << Described(x) << ", " << Described(y);
        }
    // The factor 4 belongs to the first argument.
    EXPECT_NE(Fxy(R(1), R(0)), Fxy(R(0), R(1)));
}

TEST(Fxy, ZeroWhereTheBellOrTheCosineVanishes)
{
    const Real48 largest{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};
    const Real48 mostNegative{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    // x^2 + y^2 >= 89: exp(-89) is below 2^-128.
    const Extended far[][2] = {{10, 0},
                               {0, 10},
                               {Literal("9.434"), 0},
                               {0, Literal("-9.434")},
                               {7, 7},
                               {Literal("-6.7"), Literal("6.7")},
                               {2e9, 0},
                               {0, Literal("1e30")},
                               // 2 y^2 is exactly 2^63, the first cosine argument taken as giving 0.
                               {0, 2147483648}};
    for (const auto& p : far)
        EXPECT_EQ(Fxy(R(p[0]), R(p[1])), Real48{}) << Described(p[0]) << ", " << Described(p[1]);
    // The extremes of the format raise no fault.
    const Real48 extremes[] = {largest, mostNegative, R(SmallestReal48), Real48{}};
    for (const Real48& x : extremes)
        for (const Real48& y : extremes) {
            if (x.Bytes[0] > 1 || y.Bytes[0] > 1)
                EXPECT_EQ(Fxy(x, y), Real48{});
            else
                EXPECT_NO_THROW(Fxy(x, y));
        }
    // Just inside the bell the value is not yet zero.
    EXPECT_NE(Fxy(R(Literal("9.3")), R(0)), Real48{});
}
