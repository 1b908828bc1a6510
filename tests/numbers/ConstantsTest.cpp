// The exact constants of the number conversions and of the plotted function, derived here again
// with integer arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExactArithmetic.h"
#include "numbers/Extended.h"
#include "numbers/ParseReal.h"
#include "numbers/internal/TranscendentalTables.h"

namespace {

// "1e<k>" multiplies 1 by the power-of-ten factors of k; when k is itself one of the tabulated
// powers, the others are 1 and the result is that table entry.
Extended TabulatedPowerOfTen(int k)
{
    const TParseResult r = ParseReal("1e" + std::to_string(k));
    EXPECT_EQ(r.ErrorPosition, 0);
    return r.Value;
}

} // namespace

TEST(Constants, EveryTabulatedPowerOfTenIsCorrectlyRounded)
{
    std::vector<int> powers;
    for (int k = 0; k < 32; ++k)
        powers.push_back(k);
    for (int j = 1; j < 16; ++j)
        powers.push_back(32 * j);
    for (int j = 1; j < 10; ++j)
        powers.push_back(512 * j);

    for (int k : powers)
        EXPECT_EQ(PartsOf(TabulatedPowerOfTen(k)), RoundToExtended(Natural::PowerOfTen(k))) << "10^" << k;
}

// log2(e) = 1 / ln 2. With ln 2 = sum over k >= 1 of 1 / (k 2^k), summed in fixed point with P
// fraction bits, the constant L is the correctly rounded value exactly when L - 2^-64 < 1 / ln 2 <
// L + 2^-64, that is (2S - 1) ln 2 < 2^64 < (2S + 1) ln 2 for the significand S = L * 2^63.
TEST(Constants, Log2EIsCorrectlyRounded)
{
    constexpr int P = 256;
    Natural ln2; // ln 2 * 2^P, at most 2^8 units below the true value
    for (int k = 1; k <= P - 8; ++k) {
        Natural term = Natural(1).Shifted(P - k);
        term.DivideBy(static_cast<std::uint64_t>(k));
        ln2 = ln2 + term;
    }
    const Natural ln2High = ln2 + Natural(256);

    const ExtendedParts l = PartsOf(transcendental::detail::Value(transcendental::detail::Log2E));
    ASSERT_EQ(l.Exponent, -63);                                               // 1 <= log2(e) < 2
    const Natural below = Natural(l.Significand - 1).Shifted(1) + Natural(1); // 2S - 1
    const Natural above = Natural(l.Significand).Shifted(1) + Natural(1);     // 2S + 1
    const Natural one = Natural(1).Shifted(64 + P);

    EXPECT_TRUE(below * ln2High < one);
    EXPECT_TRUE(one < above * ln2);
}
