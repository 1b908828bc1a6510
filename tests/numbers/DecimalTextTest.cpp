// A double's exact decimal text and its text rounded to a number of significant digits, against
// cases worked out by hand and, where the C library prints exactly (glibc), against its printf on
// every kind of double: subnormals, the extremes, integers, halfway cases and random bit patterns;
// the same texts of extended values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ExtendedValues.h"
#include "numbers/DecimalText.h"

namespace {

double FromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The doubles every check runs over: the special ones and a spread of random bit patterns.
std::vector<double> Doubles()
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -2.5,
                                  0.1,
                                  1e23,
                                  9007199254740993.0,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  FromBits(0x000fffffffffffffULL),
                                  0.5,
                                  0.25,
                                  1.5,
                                  2.5,
                                  1234567.5,
                                  0.000015,
                                  1e-5,
                                  9.5e-6,
                                  99999999999999999.0,
                                  2.4000000000000021};
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 3000; ++i) {
        const double value = FromBits(random());
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (int i = 0; i < 1000; ++i) // near 1, where the drawing's numbers lie
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -53 + static_cast<int>(random() % 8)));
    return values;
}

std::string Printf(const char* format, int precision, double value)
{
    std::vector<char> text(2000);
    std::snprintf(text.data(), text.size(), format, precision, value);
    return text.data();
}

// printf's "%.1100f" with the zeros of the fraction after its last digit removed, and the point
// with them when nothing is left after it.
std::string ExactByPrintf(double value)
{
    std::string text = Printf("%.*f", 1100, value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

constexpr bool ExactPrintf =
#if defined(__GLIBC__)
    true;
#else
    false;
#endif

} // namespace

TEST(DecimalText, WorkedCases)
{
    const struct {
        double Value;
        const char* Exact;
        const char* Digits17;
    } cases[] = {
        {0.1, "0.1000000000000000055511151231257827021181583404541015625", "0.10000000000000001"},
        {-2.5, "-2.5", "-2.5"},
        {1024, "1024", "1024"},
        {-0.0, "-0", "-0"},
        {0.0, "0", "0"},
        {1e300, nullptr, "1.0000000000000001e+300"},
        {std::numeric_limits<double>::denorm_min(), nullptr, "4.9406564584124654e-324"},
        {-std::numeric_limits<double>::denorm_min(), nullptr, "-4.9406564584124654e-324"},
        {0.0001, "0.000100000000000000004792173602385929598312941379845142364501953125", "0.0001"},
        {0.00001, nullptr, "1.0000000000000001e-05"},
        {12345678901234567890.0, "12345678901234567168", "1.2345678901234567e+19"},
        {2.3, "2.29999999999999982236431605997495353221893310546875", "2.2999999999999998"},
    };
    for (const auto& c : cases) {
        if (c.Exact)
            EXPECT_EQ(ExactDecimal(c.Value), c.Exact);
        EXPECT_EQ(SignificantDecimal(c.Value, 17), c.Digits17) << c.Exact;
    }
    // Halfway cases round to even.
    EXPECT_EQ(SignificantDecimal(2.5, 1), "2");
    EXPECT_EQ(SignificantDecimal(3.5, 1), "4");
    EXPECT_EQ(SignificantDecimal(0.125, 2), "0.12");
    EXPECT_EQ(SignificantDecimal(0.375, 2), "0.38");
    // A carry into a new digit, and the change of notation it brings.
    EXPECT_EQ(SignificantDecimal(9.99, 2), "10");
    EXPECT_EQ(SignificantDecimal(99.9, 2), "1e+02");
    EXPECT_EQ(SignificantDecimal(0.000099999, 3), "0.0001");
}

TEST(DecimalText, ExactAgreesWithAnExactPrintf)
{
    if (!ExactPrintf)
        GTEST_SKIP() << "this C library's printf is not known to print every digit exactly";
    for (const double value : Doubles())
        ASSERT_EQ(ExactDecimal(value), ExactByPrintf(value)) << std::hexfloat << value;
}

TEST(DecimalText, SignificantDigitsAgreeWithAnExactPrintf)
{
    if (!ExactPrintf)
        GTEST_SKIP() << "this C library's printf is not known to round exactly";
    const std::vector<double> values = Doubles();
    for (const int digits : {1, 2, 6, 15, 17, 21, 40}) {
        for (const double value : values)
            ASSERT_EQ(SignificantDecimal(value, digits), Printf("%.*g", digits, value))
                << digits << " digits of " << std::hexfloat << value;
    }
}

// The extended type's texts, which the inspector shows of the values that the window mapping
// rounds: worked cases, and 21 digits against the tests' own decimal expansion of random values.
TEST(DecimalText, ExtendedValues)
{
    const struct {
        const char* Literal;
        const char* Exact;
        const char* Digits17;
    } cases[] = {
        {"0x1.0000000000000002p0", "1.000000000000000000108420217248550443400745280086994171142578125", "1"},
        {"243.5", "243.5", "243.5"},
        {"-0x1.8p-3", "-0.1875", "-0.1875"},
        {"0", "0", "0"},
        {"0x1.fffffffffffffffep+63", "18446744073709551615", "1.8446744073709552e+19"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Literal);
        EXPECT_EQ(ExactDecimal(Literal(c.Literal)), c.Exact);
        EXPECT_EQ(SignificantDecimal(Literal(c.Literal), 17), c.Digits17);
    }
    EXPECT_EQ(ExactDecimal(Infinity()), "Infinity");
    EXPECT_EQ(ExactDecimal(-Infinity()), "-Infinity");
    EXPECT_EQ(ExactDecimal(QuietNaN()), "NaN");
    EXPECT_EQ(SignificantDecimal(-Infinity(), 17), "-inf");
    std::mt19937_64 random(20260311);
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t significand = random() | (std::uint64_t(1) << 63);
        const auto exponent = static_cast<std::uint16_t>(16383 - 80 + static_cast<int>(random() % 160));
        const Extended x(f80::FromBits({significand, static_cast<std::uint16_t>(exponent | (i % 2 ? 0x8000 : 0))}));
        ASSERT_EQ(SignificantDecimal(x, 21), SignificantDecimals(x)) << Described(x);
    }
}
