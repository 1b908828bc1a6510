// The 6-byte real: its byte layout, the rounding into it and the exact way back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "ParseReal.h"
#include "Real48.h"

namespace {

using Bytes = std::array<std::uint8_t, 6>;

Bytes BytesOf(Real48 r) { return {r.Bytes[0], r.Bytes[1], r.Bytes[2], r.Bytes[3], r.Bytes[4], r.Bytes[5]}; }

Real48 FromBytes(const Bytes& b)
{
    Real48 r;
    for (int i = 0; i < 6; ++i)
        r.Bytes[i] = b[i];
    return r;
}

std::string Hex(const Bytes& b)
{
    std::string s;
    char t[4];
    for (std::uint8_t x : b) {
        std::snprintf(t, sizeof t, "%02X ", x);
        s += t;
    }
    return s;
}

struct RoundingCase {
    const char* What;
    long double Value;
    Bytes Expected;
};

constexpr long double Half40 = 0x1p-40L; // half a unit of the last of 40 significant bits at 1

const RoundingCase RoundingCases[] = {
    {"1", 1.0L, {0x81, 0, 0, 0, 0, 0}},
    {"-2.5", -2.5L, {0x82, 0, 0, 0, 0, 0xA0}},
    {"20", 20.0L, {0x85, 0, 0, 0, 0, 0x20}},
    {"smallest", 0x1p-128L, {0x01, 0, 0, 0, 0, 0}},
    {"largest", 0x1p127L - 0x1p87L, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"most negative", -(0x1p127L - 0x1p87L), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    // Bit 23 of the significand decides, away from zero for either sign, also from an even last bit.
    {"exactly half up", 1 + Half40, {0x81, 0x01, 0, 0, 0, 0}},
    {"exactly half up, negative", -(1 + Half40), {0x81, 0x01, 0, 0, 0, 0x80}},
    {"just below half", 1 + Half40 - 0x1p-63L, {0x81, 0, 0, 0, 0, 0}},
    {"just below half, negative", -(1 + Half40 - 0x1p-63L), {0x81, 0, 0, 0, 0, 0x80}},
    {"above half from an odd last bit", 1 + 0x1p-39L + Half40 + 0x1p-63L, {0x81, 0x02, 0, 0, 0, 0}},
    // All 40 bits ones and then a half: the carry reaches the exponent.
    {"carry", 2 - Half40, {0x82, 0, 0, 0, 0, 0}},
    {"carry, negative", -(2 - Half40), {0x82, 0, 0, 0, 0, 0x80}},
    {"carry up to the smallest", (2 - Half40) * 0x1p-129L, {0x01, 0, 0, 0, 0, 0}},
    {"just below the largest's upper half", 0x1p127L - 0x1p86L - 0x1p63L, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    // Below 2^-128 after rounding: zero, written as six zero bytes whatever the sign.
    {"below the smallest", (2 - 2 * Half40) * 0x1p-129L, {0, 0, 0, 0, 0, 0}},
    {"2^-129", 0x1p-129L, {0, 0, 0, 0, 0, 0}},
    {"-2^-129", -0x1p-129L, {0, 0, 0, 0, 0, 0}},
    {"zero", 0.0L, {0, 0, 0, 0, 0, 0}},
    {"negative zero", -0.0L, {0, 0, 0, 0, 0, 0}},
    {"subnormal", std::numeric_limits<long double>::denorm_min(), {0, 0, 0, 0, 0, 0}},
};

} // namespace

TEST(Real48, RoundsIntoTheSixBytes)
{
    for (const RoundingCase& c : RoundingCases)
        EXPECT_EQ(Hex(BytesOf(ToReal48(Extended(c.Value)))), Hex(c.Expected)) << c.What;
}

TEST(Real48, TextsGiveTheirBytesAndValues)
{
    const struct {
        const char* Text;
        Bytes Expected;
        double Value;
    } cases[] = {
        {"0.1", {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0.10000000000002274},
        {"2.17", {0x82, 0x14, 0xAE, 0x47, 0xE1, 0x0A}, 2.1699999999982538},
    };
    for (const auto& c : cases) {
        const Real48 r = ToReal48(ParseReal(c.Text).Value);
        EXPECT_EQ(Hex(BytesOf(r)), Hex(c.Expected)) << c.Text;
        char printed[32];
        std::snprintf(printed, sizeof printed, "%.17g", static_cast<double>(FromReal48(r).value()));
        EXPECT_EQ(std::strtod(printed, nullptr), c.Value) << c.Text;
    }
}

TEST(Real48, FromReal48IsExact)
{
    // Every case whose value has 40 significant bits comes back unchanged.
    for (const RoundingCase& c : RoundingCases) {
        const Real48 r = FromBytes(c.Expected);
        if (r.Bytes[0] == 0)
            continue;
        const long double back = FromReal48(r).value();
        EXPECT_EQ(ToReal48(Extended(back)), r) << c.What;
        const long double magnitude = std::fabs(back);
        const int exponent = std::ilogb(magnitude);
        EXPECT_EQ(magnitude, std::ldexp(std::round(std::ldexp(magnitude, 39 - exponent)), exponent - 39)) << c.What;
    }
    EXPECT_EQ(FromReal48(FromBytes({0x82, 0, 0, 0, 0, 0xA0})).value(), -2.5L);
    EXPECT_EQ(FromReal48(FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})).value(), 0x1p127L - 0x1p87L);
    EXPECT_EQ(FromReal48(FromBytes({0x01, 0, 0, 0, 0, 0})).value(), 0x1p-128L);
    // Exponent byte 0 is zero whatever the rest holds: positive zero.
    const long double zero = FromReal48(FromBytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A})).value();
    EXPECT_EQ(zero, 0.0L);
    EXPECT_FALSE(std::signbit(zero));
}

TEST(Real48, TooLargeIsTheOverflowFault)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double tooLarge[] = {
        0x1p127L,
        -0x1p127L,
        0x1p127L - 0x1p86L, // half a unit above the largest rounds up out of range
        -(0x1p127L - 0x1p86L),
        1e4000L,
        std::numeric_limits<long double>::max(),
        inf,
        -inf,
        std::numeric_limits<long double>::quiet_NaN(),
    };
    for (long double v : tooLarge) {
        try {
            ToReal48(Extended(v));
            ADD_FAILURE() << "no fault for " << static_cast<double>(v);
        } catch (const EOverflow& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
}
