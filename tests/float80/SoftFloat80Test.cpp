// SoftFloat80 through the Float80 interface (built with ORTHOPLOT_SOFT_EXTENDED, so on any
// processor), on cases whose bits and flags follow from the format's rules by hand. Each expected
// value carries its derivation.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <type_traits>
#include <utility>
#include <vector>

#include "numbers/Float80.h"

static_assert(std::is_same_v<Float80, SoftFloat80>, "these tests are built with ORTHOPLOT_SOFT_EXTENDED");

namespace {

using U64 = std::uint64_t;

constexpr U64 Lead = 0x8000000000000000u;
constexpr unsigned IE = f80::flag::Invalid, DE = f80::flag::Denormal, ZE = f80::flag::ZeroDivide,
                   OE = f80::flag::Overflow, UE = f80::flag::Underflow, PE = f80::flag::Inexact;

// The value with the given significand and sign-and-exponent word.
Float80 F(U64 significand, std::uint16_t signExponent) { return f80::FromBits({significand, signExponent}); }

double DoubleFromBits(U64 b)
{
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

U64 BitsOfDouble(double d)
{
    U64 b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

const Float80 One = F(Lead, 0x3FFF);
const Float80 DefaultNaN = F(0xC000000000000000u, 0xFFFF);
const Float80 Infinity = F(Lead, 0x7FFF);
const Float80 Largest = F(~U64{0}, 0x7FFE);
const Float80 SmallestDenormal = F(1, 0);
const Float80 SmallestNormal = F(Lead, 1);

struct Shown {
    f80::Bits b;
};
bool operator==(Shown x, Shown y) { return x.b.Significand == y.b.Significand && x.b.SignExponent == y.b.SignExponent; }
std::ostream& operator<<(std::ostream& os, Shown x)
{
    return os << std::hex << x.b.SignExponent << ":" << x.b.Significand << std::dec;
}
Shown Show(Float80 x) { return {f80::BitsOf(x)}; }

// The result of compute() and the flags it raised from clear flags.
template <class Compute>
auto Evaluate(Compute compute)
{
    f80::ClearFlags();
    const auto r = compute();
    return std::pair{r, f80::Flags()};
}

struct ValueCase {
    const char* what;
    std::function<Float80()> compute;
    Float80 expected;
    unsigned flags;
};

void CheckAll(const std::vector<ValueCase>& cases)
{
    for (const ValueCase& c : cases) {
        const auto [r, flags] = Evaluate(c.compute);
        EXPECT_EQ(Show(r), Show(c.expected)) << c.what;
        EXPECT_EQ(flags, c.flags) << c.what;
    }
}

} // namespace

TEST(SoftFloat80, DivisionRoundsToNearest)
{
    CheckAll({
        // 1/3 = 1.0101...b * 2^-2: the significand 0xAAAA...AA is followed by 1010..., above one
        // half, so it rounds up.
        {"1 / 3", [] { return f80::FromInt64(1) / f80::FromInt64(3); }, F(0xAAAAAAAAAAAAAAABu, 0x3FFD), PE},
        {"2 / 3", [] { return f80::FromInt64(2) / f80::FromInt64(3); }, F(0xAAAAAAAAAAAAAAABu, 0x3FFE), PE},
        // 1/10 = 1.10011001...b * 2^-4: 0xCCCC...CC followed by 1100..., rounds up.
        {"1 / 10", [] { return One / f80::FromInt64(10); }, F(0xCCCCCCCCCCCCCCCDu, 0x3FFB), PE},
        {"-6 / 3 exact", [] { return f80::FromInt64(-6) / f80::FromInt64(3); }, F(Lead, 0xC000), 0},
    });
}

TEST(SoftFloat80, AdditionTiesToEvenAndCancels)
{
    const Float80 halfUlpOfOne = F(Lead, 0x3FFF - 64); // 2^-64
    CheckAll({
        // 1 + 2^-64 lies halfway between 1 and 1 + 2^-63; 1 has the even significand.
        {"1 + 2^-64", [=] { return One + halfUlpOfOne; }, One, PE},
        // (1 + 2^-63) + 2^-64 is halfway between an odd and an even significand: up to the even.
        {"(1 + 2^-63) + 2^-64", [=] { return F(Lead + 1, 0x3FFF) + halfUlpOfOne; }, F(Lead + 2, 0x3FFF), PE},
        // Just above the halfway point rounds up even from an even significand.
        {"1 + (2^-64 + 2^-127)", [] { return One + F(Lead + 1, 0x3FFF - 64); }, F(Lead + 1, 0x3FFF), PE},
        // (1 + 2^-63) - 1 = 2^-63 exactly.
        {"(1 + 2^-63) - 1", [] { return F(Lead + 1, 0x3FFF) - One; }, F(Lead, 0x3FFF - 63), 0},
        {"1.5 - 1.5 is +0", [] { return F(0xC000000000000000u, 0x3FFF) - F(0xC000000000000000u, 0x3FFF); }, F(0, 0), 0},
        {"-1.5 + 1.5 is +0", [] { return F(0xC000000000000000u, 0xBFFF) + F(0xC000000000000000u, 0x3FFF); }, F(0, 0),
         0},
        {"-0 + -0", [] { return F(0, 0x8000) + F(0, 0x8000); }, F(0, 0x8000), 0},
        {"-0 - +0", [] { return F(0, 0x8000) - F(0, 0); }, F(0, 0x8000), 0},
        {"+0 - +0", [] { return F(0, 0) - F(0, 0); }, F(0, 0), 0},
        // The difference of two denormals is exact and raises no underflow, only denormal.
        {"denormal - denormal", [] { return F(5, 0) - F(3, 0); }, F(2, 0), DE},
        // A pseudo-denormal is read as its value, 2^-16382, and comes out as the normal number.
        {"pseudo-denormal + 0", [] { return F(Lead, 0) + F(0, 0); }, SmallestNormal, DE},
    });
}

TEST(SoftFloat80, MultiplicationTiesToEven)
{
    const Float80 onePlusTwoToMinus32 = F(0x8000000080000000u, 0x3FFF); // 1 + 2^-32
    CheckAll({
        // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64: half a unit above the even significand
        // 0x8000000100000000.
        {"(1 + 2^-32)^2", [=] { return onePlusTwoToMinus32 * onePlusTwoToMinus32; }, F(0x8000000100000000u, 0x3FFF),
         PE},
        // (1 + 2^-32)(1 + 3 * 2^-32) = 1 + 2^-30 + 3 * 2^-64: 1.5 units above 0x8000000200000000,
        // halfway between ...01 and ...02, the even one.
        {"(1 + 2^-32)(1 + 3 * 2^-32)", [=] { return onePlusTwoToMinus32 * F(0x8000000180000000u, 0x3FFF); },
         F(0x8000000200000002u, 0x3FFF), PE},
        {"-3 * 0", [] { return f80::FromInt64(-3) * F(0, 0); }, F(0, 0x8000), 0},
    });
}

TEST(SoftFloat80, OverflowGoesToInfinity)
{
    CheckAll({
        // One unit of the largest finite number's last place, 2^(16383 - 63), makes exactly
        // 2^16384.
        {"largest + 1 ulp", [] { return Largest + F(Lead, 0x7FFE - 63); }, Infinity, OE | PE},
        // Half a unit is a tie, and the largest significand is odd: up, and over.
        {"largest + 1/2 ulp", [] { return Largest + F(Lead, 0x7FFE - 64); }, Infinity, OE | PE},
        {"largest + 1/4 ulp", [] { return Largest + F(Lead, 0x7FFE - 65); }, Largest, PE},
        {"largest * 2", [] { return Largest * f80::FromInt64(2); }, Infinity, OE | PE},
        {"-largest * 2", [] { return -Largest * f80::FromInt64(2); }, -Infinity, OE | PE},
        {"largest / 0.5", [] { return Largest / F(Lead, 0x3FFE); }, Infinity, OE | PE},
    });
}

TEST(SoftFloat80, UnderflowIsGradual)
{
    CheckAll({
        // 2^-16445 * 0.5 = 2^-16446, halfway between 0 and the smallest denormal: to the even 0.
        {"smallest denormal * 0.5", [] { return SmallestDenormal * F(Lead, 0x3FFE); }, F(0, 0), DE | UE | PE},
        // 1.5 units: halfway between 1 and 2 units, to 2.
        {"smallest denormal * 1.5", [] { return SmallestDenormal * F(0xC000000000000000u, 0x3FFF); }, F(2, 0),
         DE | UE | PE},
        {"smallest denormal * 0.75", [] { return SmallestDenormal * F(0xC000000000000000u, 0x3FFE); }, F(1, 0),
         DE | UE | PE},
        // An exact denormal result is no underflow.
        {"smallest denormal * 2", [] { return SmallestDenormal * f80::FromInt64(2); }, F(2, 0), DE},
        {"smallest normal / 2", [] { return SmallestNormal / f80::FromInt64(2); }, F(Lead >> 1, 0), 0},
        {"-smallest normal / 2^64", [] { return -SmallestNormal / F(Lead, 0x3FFF + 64); }, F(0, 0x8000), UE | PE},
        // Tininess is judged after rounding. (1 + 2^-33) times the denormal 2^-16382 (1 - 2^-33) is
        // 2^-16382 (1 - 2^-66): at 64 bits with an unbounded exponent that rounds up to 2^-16382,
        // not tiny, so no underflow; denormalised it is 2^63 - 1/8 units, rounding up to the
        // smallest normal.
        {"not tiny after rounding", [] { return F(0x8000000040000000u, 0x3FFF) * F(0x7FFFFFFFC0000000u, 0); },
         SmallestNormal, DE | PE},
        // (1 + 2^-32) times 2^-16382 (1 - 2^-32) is 2^-16382 (1 - 2^-64): exact at 64 bits, so
        // tiny; denormalised it is 2^63 - 1/2 units, a tie that goes to the even 2^63.
        {"tiny after rounding", [] { return F(0x8000000080000000u, 0x3FFF) * F(0x7FFFFFFF80000000u, 0); },
         SmallestNormal, DE | UE | PE},
    });
}

TEST(SoftFloat80, InvalidOperationsGiveTheDefaultNaN)
{
    CheckAll({
        {"0 * inf", [] { return F(0, 0) * Infinity; }, DefaultNaN, IE},
        {"inf - inf", [] { return Infinity - Infinity; }, DefaultNaN, IE},
        {"-inf + inf", [] { return -Infinity + Infinity; }, DefaultNaN, IE},
        {"0 / 0", [] { return F(0, 0) / F(0, 0x8000); }, DefaultNaN, IE},
        {"inf / inf", [] { return Infinity / -Infinity; }, DefaultNaN, IE},
        {"sqrt(-1)", [] { return f80::Sqrt(-One); }, DefaultNaN, IE},
        {"sqrt(-inf)", [] { return f80::Sqrt(-Infinity); }, DefaultNaN, IE},
        // Encodings the processor does not accept: an unnormal, a pseudo-infinity, a pseudo-NaN.
        {"unnormal + 1", [] { return F(0x4000000000000000u, 0x3FFF) + One; }, DefaultNaN, IE},
        {"pseudo-infinity * 1", [] { return F(0, 0x7FFF) * One; }, DefaultNaN, IE},
        {"pseudo-NaN before a NaN", [] { return F(0x4000000000000001u, 0x7FFF) / F(0xC000000000000001u, 0x7FFF); },
         DefaultNaN, IE},
        {"sqrt(unnormal)", [] { return f80::Sqrt(F(0x4000000000000000u, 0x3FFF)); }, DefaultNaN, IE},
    });
}

TEST(SoftFloat80, DivisionByZero)
{
    CheckAll({
        {"1 / +0", [] { return One / F(0, 0); }, Infinity, ZE},
        {"-1 / +0", [] { return -One / F(0, 0); }, -Infinity, ZE},
        {"1 / -0", [] { return One / F(0, 0x8000); }, -Infinity, ZE},
        // A denormal dividend raises zero-divide only.
        {"denormal / 0", [] { return SmallestDenormal / F(0, 0); }, Infinity, ZE},
        {"inf / 0 is no fault", [] { return Infinity / F(0, 0); }, Infinity, 0},
        {"0 / inf", [] { return F(0, 0x8000) / Infinity; }, F(0, 0x8000), 0},
    });
}

TEST(SoftFloat80, NaNsPropagate)
{
    const Float80 quiet = F(0xC000000000001234u, 0x7FFF);
    const Float80 signalling = F(0x8000000000001234u, 0x7FFF);
    CheckAll({
        {"qNaN + 1", [=] { return quiet + One; }, quiet, 0},
        {"1 - qNaN keeps the NaN's sign", [=] { return One - quiet; }, quiet, 0},
        {"sNaN * 1 is made quiet", [=] { return signalling * One; }, quiet, IE},
        {"0 * sNaN", [=] { return F(0, 0) * signalling; }, quiet, IE},
        {"sqrt(sNaN)", [=] { return f80::Sqrt(signalling); }, quiet, IE},
        {"-qNaN * inf", [=] { return -quiet * Infinity; }, -quiet, 0},
        // Of two quiet NaNs the larger significand wins, whatever the order and signs.
        {"two quiet NaNs", [] { return F(0xC000000000000005u, 0xFFFF) + F(0xC000000000000009u, 0x7FFF); },
         F(0xC000000000000009u, 0x7FFF), 0},
        {"two quiet NaNs, reversed", [] { return F(0xC000000000000009u, 0xFFFF) + F(0xC000000000000005u, 0x7FFF); },
         F(0xC000000000000009u, 0xFFFF), 0},
        // A quiet NaN beats a signalling one with a larger significand.
        {"quiet beats signalling", [] { return F(0xC000000000000001u, 0x7FFF) * F(0xBFFFFFFFFFFFFFFFu, 0x7FFF); },
         F(0xC000000000000001u, 0x7FFF), IE},
        {"two signalling NaNs", [] { return F(0x8000000000000001u, 0x7FFF) / F(0x8000000000000002u, 0xFFFF); },
         F(0xC000000000000002u, 0xFFFF), IE},
        // Equal significands: the positive one.
        {"equal significands", [] { return F(0xC000000000000000u, 0xFFFF) - F(0xC000000000000000u, 0x7FFF); },
         F(0xC000000000000000u, 0x7FFF), 0},
        {"equal significands, reversed", [] { return F(0xC000000000000000u, 0x7FFF) * DefaultNaN; },
         F(0xC000000000000000u, 0x7FFF), 0},
    });
}

TEST(SoftFloat80, SquareRoot)
{
    CheckAll({
        // sqrt(2) = 0x1.6A09E667F3BCC908B2...: the 64-bit significand 0xB504F333F9DE6484 is
        // followed by a 0 bit, so it rounds down.
        {"sqrt(2)", [] { return f80::Sqrt(f80::FromInt64(2)); }, F(0xB504F333F9DE6484u, 0x3FFF), PE},
        // 2^-16445 = 2 * 2^-16446: its root is sqrt(2) * 2^-8223.
        {"sqrt(smallest denormal)", [] { return f80::Sqrt(SmallestDenormal); }, F(0xB504F333F9DE6484u, 0x3FFF - 8223),
         DE | PE},
        {"sqrt(9)", [] { return f80::Sqrt(f80::FromInt64(9)); }, F(0xC000000000000000u, 0x4000), 0},
        // sqrt((2^64 - 1) 2^16320) = 2^8160 sqrt(2^64 - 1), and sqrt(2^64 - 1) = 2^32 - 2^-33 - ...:
        // as a significand at exponent 2^8191, 2^64 - 1/2 - (a little), which rounds down to all
        // ones.
        {"sqrt(largest)", [] { return f80::Sqrt(Largest); }, F(~U64{0}, 0x3FFF + 8191), PE},
        {"sqrt(-0)", [] { return f80::Sqrt(F(0, 0x8000)); }, F(0, 0x8000), 0},
        {"sqrt(inf)", [] { return f80::Sqrt(Infinity); }, Infinity, 0},
    });
}

// sqrt(2)'s significand checked by integer arithmetic: with s = 0xB504F333F9DE6484 and
// r = 2^127 - s^2, s^2 <= 2^127 < (s + 1)^2 and 0 < r <= s (the fraction of the root is below one
// half).
TEST(SoftFloat80, SquareRootOfTwoIsCorrectlyRounded)
{
    const U64 s = f80::BitsOf(f80::Sqrt(f80::FromInt64(2))).Significand;
    const unsigned __int128 square = static_cast<unsigned __int128>(s) * s;
    const unsigned __int128 two = static_cast<unsigned __int128>(1) << 127;
    ASSERT_LE(square, two);
    const unsigned __int128 r = two - square;
    EXPECT_GT(r, 0u);
    EXPECT_LE(r, static_cast<unsigned __int128>(s));
}

TEST(SoftFloat80, ToDouble)
{
    const struct {
        const char* what;
        Float80 x;
        U64 expected;
        unsigned flags;
    } cases[] = {
        // 0xAAAAAAAAAAAAAAAB keeps its top 53 bits 0x15555555555555; the 11 dropped bits 0x2AB are
        // below one half.
        {"1/3", F(0xAAAAAAAAAAAAAAABu, 0x3FFD), 0x3FD5555555555555u, PE},
        {"1 + 2^-53 ties to 1", F(0x8000000000000400u, 0x3FFF), 0x3FF0000000000000u, PE},
        {"1 + 3 * 2^-53 ties to 1 + 2^-51", F(0x8000000000000C00u, 0x3FFF), 0x3FF0000000000002u, PE},
        {"2^-1074 exact", F(Lead, 0x3FFF - 1074), 0x0000000000000001u, 0},
        {"2^-1075 ties to 0", F(Lead, 0x3FFF - 1075), 0x0000000000000000u, UE | PE},
        {"-1.5 * 2^-1075 rounds to -2^-1074", F(0xC000000000000000u, 0xBFFF - 1075), 0x8000000000000001u, UE | PE},
        // (2 - 2^-53) 2^-1023 rounds to 2^-1022 at 53 bits, so it is not tiny: no underflow.
        {"just below the smallest normal double", F(0xFFFFFFFFFFFFFC00u, 0x3FFF - 1023), 0x0010000000000000u, PE},
        // The largest double plus half its last unit: a tie, odd significand, up to 2^1024.
        {"largest double + 1/2 ulp", F(0xFFFFFFFFFFFFFC00u, 0x3FFF + 1023), 0x7FF0000000000000u, OE | PE},
        {"largest extended", Largest, 0x7FF0000000000000u, OE | PE},
        {"-0", F(0, 0x8000), 0x8000000000000000u, 0},
        {"-inf", -Infinity, 0xFFF0000000000000u, 0},
        // A NaN keeps its sign and the 52 fraction bits under the leading bit, made quiet.
        {"sNaN", F(0x8000000000000800u, 0x7FFF), 0x7FF8000000000001u, IE},
        {"qNaN with low bits only", F(0xC0000000000007FFu, 0xFFFF), 0xFFF8000000000000u, 0},
        {"unnormal", F(0x4000000000000000u, 0x3FFF), 0xFFF8000000000000u, IE},
    };
    for (const auto& c : cases) {
        const auto [d, flags] = Evaluate([&] { return f80::ToDouble(c.x); });
        EXPECT_EQ(BitsOfDouble(d), c.expected) << c.what;
        EXPECT_EQ(flags, c.flags) << c.what;
    }
}

TEST(SoftFloat80, ExactConversionsIn)
{
    CheckAll({
        {"smallest denormal double", [] { return f80::FromDouble(DoubleFromBits(U64{1})); }, F(Lead, 0x3FFF - 1074),
         DE},
        // 0.1 = 0x3FB999999999999A: the 52 fraction bits under the leading one, then 11 zeros.
        {"0.1", [] { return f80::FromDouble(0.1); }, F(0xCCCCCCCCCCCCD000u, 0x3FFB), 0},
        {"signalling NaN double", [] { return f80::FromDouble(DoubleFromBits(U64{0x7FF0000000000001u})); },
         F(0xC000000000000800u, 0x7FFF), IE},
        {"-inf", [] { return f80::FromDouble(-DoubleFromBits(U64{0x7FF0000000000000u})); }, -Infinity, 0},
        {"-0.0", [] { return f80::FromDouble(-0.0); }, F(0, 0x8000), 0},
        {"INT64_MIN", [] { return f80::FromInt64(INT64_MIN); }, F(Lead, 0xC03E), 0},
        {"-1", [] { return f80::FromInt64(-1); }, -One, 0},
        {"0", [] { return f80::FromInt64(0); }, F(0, 0), 0},
        {"UINT64_MAX", [] { return f80::FromUInt64(UINT64_MAX); }, F(~U64{0}, 0x403E), 0},
        {"the explicit constructors", [] { return Float80(3) + Float80(0.5) + Float80(2u); },
         F(0xB000000000000000u, 0x4001), 0},
    });
}

TEST(SoftFloat80, ToInt64Truncates)
{
    const struct {
        const char* what;
        Float80 x;
        std::int64_t expected;
        unsigned flags;
    } cases[] = {
        {"2.5", F(0xA000000000000000u, 0x4000), 2, PE},
        {"-2.5", F(0xA000000000000000u, 0xC000), -2, PE},
        {"0.75", F(0xC000000000000000u, 0x3FFE), 0, PE},
        {"2^63 - 1", F(0xFFFFFFFFFFFFFFFEu, 0x403D), INT64_MAX, 0},
        {"-2^63", F(Lead, 0xC03E), INT64_MIN, 0},
        {"2^63 is out of range", F(Lead, 0x403E), INT64_MIN, IE},
        {"NaN", DefaultNaN, INT64_MIN, IE},
        {"-inf", -Infinity, INT64_MIN, IE},
        {"-0", F(0, 0x8000), 0, 0},
    };
    for (const auto& c : cases) {
        const auto [n, flags] = Evaluate([&] { return f80::ToInt64(c.x); });
        EXPECT_EQ(n, c.expected) << c.what;
        EXPECT_EQ(flags, c.flags) << c.what;
    }
}

TEST(SoftFloat80, RoundEvenTakesHalvesToEven)
{
    CheckAll({
        {"0.5", [] { return f80::RoundEven(F(Lead, 0x3FFE)); }, F(0, 0), 0},
        {"-0.5", [] { return f80::RoundEven(F(Lead, 0xBFFE)); }, F(0, 0x8000), 0},
        {"1.5", [] { return f80::RoundEven(F(0xC000000000000000u, 0x3FFF)); }, F(Lead, 0x4000), 0},
        {"2.5", [] { return f80::RoundEven(F(0xA000000000000000u, 0x4000)); }, F(Lead, 0x4000), 0},
        {"-2.5", [] { return f80::RoundEven(F(0xA000000000000000u, 0xC000)); }, F(Lead, 0xC000), 0},
        {"3.5", [] { return f80::RoundEven(F(0xE000000000000000u, 0x4000)); }, F(Lead, 0x4001), 0},
        {"2.75", [] { return f80::RoundEven(F(0xB000000000000000u, 0x4000)); }, F(0xC000000000000000u, 0x4000), 0},
        // 2^62 + 1/2: the last place of the significand is one half.
        {"2^62 + 0.5", [] { return f80::RoundEven(F(Lead + 1, 0x403D)); }, F(Lead, 0x403D), 0},
        {"smallest denormal", [] { return f80::RoundEven(SmallestDenormal); }, F(0, 0), 0},
        {"largest", [] { return f80::RoundEven(Largest); }, Largest, 0},
        {"sNaN", [] { return f80::RoundEven(F(0x8000000000000001u, 0xFFFF)); }, F(0xC000000000000001u, 0xFFFF), IE},
    });
}

TEST(SoftFloat80, ScaleRoundsOnce)
{
    CheckAll({
        {"1 * 2^-16445", [] { return f80::Scale(One, -16445); }, SmallestDenormal, DE},
        // 3 * 2^-16446 is 1.5 units of the smallest denormal: a tie, to 2 units.
        {"3 * 2^-16446", [] { return f80::Scale(f80::FromInt64(3), -16446); }, F(2, 0), DE | UE | PE},
        {"1 * 2^16384", [] { return f80::Scale(One, 16384); }, Infinity, OE | PE},
        {"largest / 2", [] { return f80::Scale(Largest, -1); }, F(~U64{0}, 0x7FFD), 0},
        {"smallest denormal * 2^16445", [] { return f80::Scale(SmallestDenormal, 16445); }, One, DE},
        {"-1 * 2^INT_MAX", [] { return f80::Scale(-One, INT_MAX); }, -Infinity, OE | PE},
        {"largest * 2^INT_MIN", [] { return f80::Scale(Largest, INT_MIN); }, F(0, 0), UE | PE},
        {"inf", [] { return f80::Scale(Infinity, -5); }, Infinity, 0},
    });
}

TEST(SoftFloat80, Comparisons)
{
    const Float80 qnan = F(0xC000000000000000u, 0x7FFF);
    const Float80 snan = F(0x8000000000000001u, 0x7FFF);
    const struct {
        const char* what;
        Float80 a, b;
        bool equal, less, lessEqual;
        unsigned equalityFlags, orderFlags;
    } cases[] = {
        {"+0 and -0", F(0, 0), F(0, 0x8000), true, false, true, 0, 0},
        {"1 and 2", One, f80::FromInt64(2), false, true, true, 0, 0},
        {"-1 and -2", -One, f80::FromInt64(-2), false, false, false, 0, 0},
        {"-2 and 1", f80::FromInt64(-2), One, false, true, true, 0, 0},
        {"-inf and -largest", -Infinity, -Largest, false, true, true, 0, 0},
        {"smallest denormal and 0", SmallestDenormal, F(0, 0), false, false, false, DE, DE},
        {"-smallest denormal and -0", -SmallestDenormal, F(0, 0x8000), false, true, true, DE, DE},
        {"denormal and smallest normal", F(~U64{0} >> 1, 0), SmallestNormal, false, true, true, DE, DE},
        {"pseudo-denormal and the same value", F(Lead, 0), SmallestNormal, true, false, true, DE, DE},
        // A quiet NaN is unordered; only the ordering comparisons signal it.
        {"qNaN and 1", qnan, One, false, false, false, 0, IE},
        {"qNaN and itself", qnan, qnan, false, false, false, 0, IE},
        {"sNaN and 1", snan, One, false, false, false, IE, IE},
        {"unnormal and 1", F(0x4000000000000000u, 0x3FFF), One, false, false, false, IE, IE},
    };
    for (const auto& c : cases) {
        const auto [eq, eqFlags] = Evaluate([&] { return c.a == c.b; });
        const auto [ne, neFlags] = Evaluate([&] { return c.a != c.b; });
        const auto [lt, ltFlags] = Evaluate([&] { return c.a < c.b; });
        const auto [le, leFlags] = Evaluate([&] { return c.a <= c.b; });
        const auto [gt, gtFlags] = Evaluate([&] { return c.b > c.a; });
        const auto [ge, geFlags] = Evaluate([&] { return c.b >= c.a; });
        EXPECT_EQ(eq, c.equal) << c.what;
        EXPECT_EQ(ne, !c.equal) << c.what;
        EXPECT_EQ(lt, c.less) << c.what;
        EXPECT_EQ(le, c.lessEqual) << c.what;
        EXPECT_EQ(gt, c.less) << c.what;
        EXPECT_EQ(ge, c.lessEqual) << c.what;
        EXPECT_EQ(eqFlags, c.equalityFlags) << c.what;
        EXPECT_EQ(neFlags, c.equalityFlags) << c.what;
        EXPECT_EQ(ltFlags, c.orderFlags) << c.what;
        EXPECT_EQ(leFlags, c.orderFlags) << c.what;
        EXPECT_EQ(gtFlags, c.orderFlags) << c.what;
        EXPECT_EQ(geFlags, c.orderFlags) << c.what;
    }
}

TEST(SoftFloat80, SignAndClassification)
{
    const struct {
        const char* what;
        Float80 x;
        bool nan, inf, finite, sign;
    } cases[] = {
        {"-0", F(0, 0x8000), false, false, true, true},
        {"denormal", SmallestDenormal, false, false, true, false},
        {"pseudo-denormal", F(Lead, 0), false, false, true, false},
        {"-largest", -Largest, false, false, true, true},
        {"inf", Infinity, false, true, false, false},
        {"default NaN", DefaultNaN, true, false, false, true},
        {"sNaN", F(0x8000000000000001u, 0x7FFF), true, false, false, false},
        {"pseudo-infinity", F(0, 0x7FFF), true, false, false, false},
        {"unnormal", F(0x4000000000000000u, 0xBFFF), true, false, false, true},
    };
    for (const auto& c : cases) {
        f80::ClearFlags();
        EXPECT_EQ(f80::IsNaN(c.x), c.nan) << c.what;
        EXPECT_EQ(f80::IsInf(c.x), c.inf) << c.what;
        EXPECT_EQ(f80::IsFinite(c.x), c.finite) << c.what;
        EXPECT_EQ(f80::SignBit(c.x), c.sign) << c.what;
        EXPECT_EQ(f80::SignBit(-c.x), !c.sign) << c.what;
        EXPECT_EQ(Show(f80::Abs(c.x)), Show(F(f80::BitsOf(c.x).Significand, f80::BitsOf(c.x).SignExponent & 0x7FFF)))
            << c.what;
        EXPECT_EQ(f80::Flags(), 0u) << c.what;
    }
}

TEST(SoftFloat80, FlagsAreSticky)
{
    f80::ClearFlags();
    Float80 x = One / f80::FromInt64(3);
    x = x * F(0, 0);
    x = One / x;
    EXPECT_EQ(f80::Flags(), PE | ZE);
    x = x - x;
    EXPECT_EQ(f80::Flags(), PE | ZE | IE);
    f80::ClearFlags();
    EXPECT_EQ(f80::Flags(), 0u);
    x += One;
    EXPECT_EQ(f80::Flags(), 0u) << "NaN + 1 raises nothing for a quiet NaN";
    EXPECT_TRUE(f80::IsNaN(x));
}
