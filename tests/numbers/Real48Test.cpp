// The 6-byte real: its byte layout, the rounding into it and the exact way back.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ExtendedValues.h"
#include "numbers/ParseReal.h"
#include "numbers/Real48.h"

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
    Extended Value;
    Bytes Expected;
};

Extended Pow2(int n) { return Extended::Exact(1, n); }

const Extended Half40 = Pow2(-40); // half a unit of the last of 40 significant bits at 1

const RoundingCase RoundingCases[] = {
    {"1", 1, {0x81, 0, 0, 0, 0, 0}},
    {"-2.5", -2.5, {0x82, 0, 0, 0, 0, 0xA0}},
    {"20", 20, {0x85, 0, 0, 0, 0, 0x20}},
    {"smallest", Pow2(-128), {0x01, 0, 0, 0, 0, 0}},
    {"largest", Pow2(127) - Pow2(87), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"most negative", -(Pow2(127) - Pow2(87)), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    // Bit 23 of the significand decides, away from zero for either sign, also from an even last bit.
    {"exactly half up", 1 + Half40, {0x81, 0x01, 0, 0, 0, 0}},
    {"exactly half up, negative", -(1 + Half40), {0x81, 0x01, 0, 0, 0, 0x80}},
    {"just below half", 1 + Half40 - Pow2(-63), {0x81, 0, 0, 0, 0, 0}},
    {"just below half, negative", -(1 + Half40 - Pow2(-63)), {0x81, 0, 0, 0, 0, 0x80}},
    {"above half from an odd last bit", 1 + Pow2(-39) + Half40 + Pow2(-63), {0x81, 0x02, 0, 0, 0, 0}},
    // All 40 bits ones and then a half: the carry reaches the exponent.
    {"carry", 2 - Half40, {0x82, 0, 0, 0, 0, 0}},
    {"carry, negative", -(2 - Half40), {0x82, 0, 0, 0, 0, 0x80}},
    {"carry up to the smallest", (2 - Half40) * Pow2(-129), {0x01, 0, 0, 0, 0, 0}},
    {"just below the largest's upper half", Pow2(127) - Pow2(86) - Pow2(63), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    // Below 2^-128 after rounding: zero, written as six zero bytes whatever the sign.
    {"below the smallest", (2 - 2 * Half40) * Pow2(-129), {0, 0, 0, 0, 0, 0}},
    {"2^-129", Pow2(-129), {0, 0, 0, 0, 0, 0}},
    {"-2^-129", -Pow2(-129), {0, 0, 0, 0, 0, 0}},
    {"zero", 0.0, {0, 0, 0, 0, 0, 0}},
    {"negative zero", -0.0, {0, 0, 0, 0, 0, 0}},
    {"subnormal", SmallestSubnormal(), {0, 0, 0, 0, 0, 0}},
};

} // namespace

TEST(Real48, RoundsIntoTheSixBytes)
{
    for (const RoundingCase& c : RoundingCases)
        EXPECT_EQ(Hex(BytesOf(ToReal48(c.Value))), Hex(c.Expected)) << c.What;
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
        std::snprintf(printed, sizeof printed, "%.17g", ToDouble(FromReal48(r)));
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
        const Extended back = FromReal48(r);
        EXPECT_EQ(ToReal48(back), r) << c.What;
        // A normal extended value whose significand ends in 24 zero bits.
        const f80::Bits bits = f80::BitsOf(back.Value());
        EXPECT_NE(bits.SignExponent & 0x7FFF, 0) << c.What;
        EXPECT_EQ(bits.Significand >> 63, 1u) << c.What;
        EXPECT_EQ(bits.Significand & 0xFFFFFF, 0u) << c.What;
    }
    EXPECT_EQ(FromReal48(FromBytes({0x82, 0, 0, 0, 0, 0xA0})), Extended(-2.5));
    EXPECT_EQ(FromReal48(FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})), Pow2(127) - Pow2(87));
    EXPECT_EQ(FromReal48(FromBytes({0x01, 0, 0, 0, 0, 0})), Pow2(-128));
    // Exponent byte 0 is zero whatever the rest holds: positive zero.
    const Extended zero = FromReal48(FromBytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A}));
    EXPECT_EQ(zero, Extended(0));
    EXPECT_FALSE(f80::SignBit(zero.Value()));
}

TEST(Real48, TooLargeIsTheOverflowFault)
{
    const Extended tooLarge[] = {
        Pow2(127),
        -Pow2(127),
        Pow2(127) - Pow2(86), // half a unit above the largest rounds up out of range
        -(Pow2(127) - Pow2(86)),
        Literal("1e4000"),
        Largest(),
        Infinity(),
        -Infinity(),
        QuietNaN(),
    };
    for (Extended v : tooLarge) {
        try {
            ToReal48(v);
            ADD_FAILURE() << "no fault for " << Described(v);
        } catch (const EOverflow& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
}
