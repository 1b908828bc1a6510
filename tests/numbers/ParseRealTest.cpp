// The text-to-number conversion of the panel fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ExactArithmetic.h"
#include "ExtendedValues.h"
#include "numbers/ParseReal.h"
#include "numbers/Real48.h"

namespace {

const Extended Inf = Infinity();

struct TextCase {
    std::string Text;
    std::int32_t ErrorPosition;
    // The extended value before the Real48 rounding, where it is known exactly.
    std::optional<Extended> Raw;
    // The value stored after the Real48 rounding; none for the overflow fault.
    std::optional<double> Stored;
};

const TextCase TextCases[] = {
    // Well-formed numbers.
    {"-2.5", 0, -2.5, -2.5},
    {"  -2.5", 0, -2.5, -2.5},
    {"+7", 0, 7.0, 7},
    {"1E2", 0, 100.0, 100},
    {"1e+2", 0, 100.0, 100},
    {".5", 0, 0.5, 0.5},
    {"5.", 0, 5.0, 5},
    {".", 0, 0.0, 0},
    {"e5", 0, 0.0, 0},
    {"007", 0, 7.0, 7},
    // One division by a power of ten: the correctly rounded quotient.
    {"0.1", 0, Literal("0.1"), 0.10000000000002274},
    {"1.5e-1", 0, Literal("0.15"), 0.15000000000009095},
    {"2.17", 0, Literal("2.17"), 2.1699999999982538},
    {"1.7e38", 0, {}, 1.7000000000000157e38},
    {"1e-40", 0, {}, 0},
    {"1.8e38", 0, {}, {}},
    {"1e39", 0, {}, {}},
    {"-5e40", 0, {}, {}},
    // Not numbers: the digits so far as one whole number, and where it went wrong.
    {"", 1, 0.0, 0},
    {"abc", 1, 0.0, 0},
    {"-", 2, 0.0, 0},
    {"   ", 4, 0.0, 0},
    {"- 2.5", 2, 0.0, 0},
    {"-+1", 2, 0.0, 0},
    {"\t1", 1, 0.0, 0},
    {"2.5 ", 4, 25.0, 25},
    {"-2.5x", 5, 25.0, 25},
    {"12.5x", 5, 125.0, 125},
    {"2,5", 2, 2.0, 2},
    {"-2,5", 3, 2.0, 2},
    {"1.2.3", 4, 12.0, 12},
    {"1 e5", 2, 1.0, 1},
    {"1e", 3, 1.0, 1},
    {"-1.5e+", 7, 15.0, 15},
    {"1e5x", 4, 1.0, 1},
    {"1e-x", 4, 1.0, 1},
    {"1e5 ", 4, 1.0, 1},
    // Decimal exponents from 5120 on give infinity or 0 outright.
    {"1e5120", 0, Inf, {}},
    {"-1e5120", 0, -Inf, {}},
    {"0e5120", 0, Inf, {}},
    {"1e-5120", 0, 0.0, 0},
    {"1.00e5122", 0, Inf, {}},
    {"0." + std::string(5119, '0') + "1", 0, 0.0, 0},
    // The exponent's digits wrap around in 32 bits: 4294967297 is 1 and 2147483648 is -2^31.
    {"1e4294967297", 0, 10.0, 10},
    {"1e-4294967295", 0, 10.0, 10},
    {"1e2147483648", 0, 0.0, 0},
};

} // namespace

TEST(ParseReal, TextsGiveTheirValuesAndErrorPositions)
{
    for (const TextCase& c : TextCases) {
        const std::string shown = c.Text.size() > 20 ? c.Text.substr(0, 20) + "..." : c.Text;
        const TParseResult r = ParseReal(c.Text);
        EXPECT_EQ(r.ErrorPosition, c.ErrorPosition) << '"' << shown << '"';
        if (c.Raw) {
            EXPECT_EQ(r.Value, *c.Raw) << '"' << shown << '"';
            EXPECT_EQ(f80::SignBit(r.Value.Value()), f80::SignBit(c.Raw->Value())) << '"' << shown << '"';
        }
        if (c.Stored)
            EXPECT_EQ(ToDouble(FromReal48(ToReal48(r.Value))), *c.Stored) << '"' << shown << '"';
        else
            EXPECT_THROW(ToReal48(r.Value), EOverflow) << '"' << shown << '"';
    }
}

TEST(ParseReal, ValuesBeyondTheExtendedRangeAreTheOverflowFault)
{
    // 10^4933 exceeds the largest extended value (about 1.19 * 10^4932) in the last scaling
    // step, 2 * 10^4932 already while its digits are accumulated; "0.5e5120" scales by 10^5119,
    // its fraction digit keeping it below the limit of 5120.
    const std::string texts[] = {"1e4933", "-1e4933", "2" + std::string(4932, '0'), "0.1e4934", "0.5e5120"};
    for (const std::string& t : texts)
        EXPECT_THROW(ParseReal(t), EOverflow) << t.substr(0, 12);
    EXPECT_NO_THROW(ParseReal("1e4932"));
    EXPECT_NO_THROW(ParseReal("1e-4950"));
}

namespace {

// The digits of a text as the conversion accumulates them, in exact integers: each step
// v * 10 + d with the product and the sum rounded to extended.
Natural AccumulatedDigits(const std::string& Digits)
{
    Natural v;
    for (char c : Digits) {
        if (c < '0' || c > '9')
            continue;
        Natural product = v;
        product.MultiplyAdd(10, 0);
        v = product.BitLength() == 0 ? product : WholeValue(RoundToExtended(product));
        v = v + Natural(static_cast<std::uint64_t>(c - '0'));
        if (v.BitLength() != 0)
            v = WholeValue(RoundToExtended(v));
    }
    return v;
}

std::string Digits(int Count, unsigned Seed)
{
    std::string s;
    for (int i = 0; i < Count; ++i) {
        Seed = Seed * 1103515245u + 12345u;
        s += static_cast<char>('0' + (Seed >> 16) % 10);
    }
    s[0] = s[0] == '0' ? '7' : s[0];
    return s;
}

} // namespace

TEST(ParseReal, LongDigitStringsRoundAtEveryStep)
{
    // Up to 2^64 every step is exact; 2^64 + 1 and 2^64 + 3 are ties of the last sum, to even.
    const Extended TwoTo64 = Extended::Exact(1, 64);
    EXPECT_EQ(ParseReal("18446744073709551615").Value, TwoTo64 - 1);
    EXPECT_EQ(ParseReal("18446744073709551617").Value, TwoTo64);
    EXPECT_EQ(ParseReal("18446744073709551619").Value, TwoTo64 + 4);
    EXPECT_EQ(ParseReal(std::string(400, '0') + "1.5").Value, Extended(1.5));

    // Texts that fail after their digits give the accumulated whole number itself.
    const std::string failing[] = {
        Digits(25, 1) + "x",          Digits(40, 2) + "." + Digits(30, 3) + "x", Digits(300, 4) + " ",
        std::string(1000, '9') + ",", "1" + std::string(4932, '0') + ",",
    };
    for (const std::string& t : failing) {
        const TParseResult r = ParseReal(t);
        EXPECT_EQ(r.ErrorPosition, static_cast<std::int32_t>(t.size()));
        EXPECT_EQ(PartsOf(r.Value), RoundToExtended(AccumulatedDigits(t.substr(0, t.size() - 1))))
            << t.substr(0, 20) << "... (" << t.size() << " characters)";
    }

    // Well-formed texts: the accumulated digits times or divided by one exact power of ten.
    const struct {
        std::string Mantissa;
        int Exponent;
    } scaled[] = {
        {Digits(30, 5), 7},
        {Digits(50, 6), 27},
        {Digits(25, 7) + "." + Digits(12, 8), 0},
        {Digits(40, 9) + "." + Digits(9, 10), 0},
        {Digits(60, 11), -19},
    };
    for (const auto& c : scaled) {
        const std::string text = c.Mantissa + "e" + std::to_string(c.Exponent);
        const std::size_t point = c.Mantissa.find('.');
        const int n = c.Exponent - (point == std::string::npos ? 0 : static_cast<int>(c.Mantissa.size() - point - 1));
        const ExtendedParts v = RoundToExtended(AccumulatedDigits(c.Mantissa));
        const ExtendedParts power = RoundToExtended(Natural::PowerOfTen(std::abs(n)));
        const ExtendedParts expected = n >= 0 ? RoundedProduct(v, power) : RoundedQuotient(v, power);
        const TParseResult r = ParseReal(text);
        EXPECT_EQ(r.ErrorPosition, 0);
        EXPECT_EQ(PartsOf(r.Value), expected) << text;
    }
}

// Exponents that use all three factors, each product or quotient rounded on its own; for each of
// these the result differs in the last bit from the correctly rounded power of ten.
TEST(ParseReal, PowersOfTenApplyInThreeRoundedFactors)
{
    const int exponents[] = {545, 546, 555, 4000, 4931, -547, -549, -551, -3990, -4900};
    for (int n : exponents) {
        const int m = std::abs(n);
        std::vector<int> factors = {m % 32};
        if ((m / 32) % 16 != 0)
            factors.push_back(32 * ((m / 32) % 16));
        if (m / 512 != 0)
            factors.push_back(512 * (m / 512));
        ExtendedParts expected = RoundToExtended(Natural(1));
        for (int k : factors) {
            const ExtendedParts factor = RoundToExtended(Natural::PowerOfTen(k));
            expected = n > 0 ? RoundedProduct(expected, factor) : RoundedQuotient(expected, factor);
        }
        const TParseResult r = ParseReal("1e" + std::to_string(n));
        EXPECT_EQ(r.ErrorPosition, 0);
        EXPECT_EQ(PartsOf(r.Value), expected) << "1e" << n;
    }
}
