// Arbitrary bytes through ParseReal and then ToReal48, as a panel field's text takes that road at
// every Start. What must hold for every text:
// - nothing crashes, and the only fault is the overflow fault, where the value exceeds the range;
// - a text that is not a number gives a whole number, without sign, and points at a character that
//   is not a digit (or just past the end);
// - a number gives the text's value within the rounding of its steps (compared with the C
//   library's exactly rounded strtold where the exponent is moderate);
// - ToReal48 rounds to nearest on 40 significant bits, halves away from zero, gives zero below
//   2^-128 and faults from 2^127 on.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "numbers/Extended.h"
#include "numbers/ParseReal.h"
#include "numbers/Real48.h"

namespace {

constexpr long double Unit = 0x1p-64L; // the largest relative error of one rounded operation
constexpr long double Largest = std::numeric_limits<long double>::max();

void Require(bool Holds, const char* What, const std::string& Text)
{
    if (Holds)
        return;
    std::fprintf(stderr, "broken: %s\ntext (%zu bytes): \"%.200s\"\n", What, Text.size(), Text.c_str());
    std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The well-formed text's parts, read here on their own terms.
struct Number {
    bool Negative = false;
    std::string Digits;           // all mantissa digits, the point left out
    int Significant = 0;          // digits from the first non-zero one on
    long long Exponent = 0;       // the decimal exponent minus the fraction digits
    bool ModerateExponent = true; // the exponent's digits fit nine places: no wrap-around
};

Number Read(const std::string& Text)
{
    Number n;
    std::size_t i = Text.find_first_not_of(' ');
    if (i < Text.size() && (Text[i] == '-' || Text[i] == '+'))
        n.Negative = Text[i++] == '-';
    bool point = false;
    for (; i < Text.size() && (IsDigit(Text[i]) || (Text[i] == '.' && !point)); ++i) {
        if (Text[i] == '.') {
            point = true;
            continue;
        }
        n.Digits += Text[i];
        if (n.Significant > 0 || Text[i] != '0')
            ++n.Significant;
        if (point)
            --n.Exponent;
    }
    if (i < Text.size() && (Text[i] == 'e' || Text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < Text.size() && (Text[i] == '-' || Text[i] == '+'))
            negative = Text[i++] == '-';
        const std::size_t first = Text.find_first_not_of('0', i);
        const std::size_t digits = first == std::string::npos ? 0 : Text.size() - first;
        n.ModerateExponent = digits <= 9;
        if (n.ModerateExponent) {
            const long long e = digits == 0 ? 0 : std::atoll(Text.c_str() + first);
            n.Exponent += negative ? -e : e;
        }
    }
    return n;
}

// The whole number of the mantissa digits, exactly rounded (infinity beyond the range).
long double DigitsValue(const Number& n) { return n.Digits.empty() ? 0.0L : std::strtold(n.Digits.c_str(), nullptr); }

void CheckFailure(const std::string& Text, const TParseResult& r)
{
    const long double v = r.Value.Value();
    Require(r.ErrorPosition >= 1 && static_cast<std::size_t>(r.ErrorPosition) <= Text.size() + 1,
            "error position inside the text or just past it", Text);
    Require(std::isfinite(v) && !std::signbit(v) && v == std::truncl(v), "failure value is a whole number", Text);
    if (static_cast<std::size_t>(r.ErrorPosition) <= Text.size())
        Require(!IsDigit(Text[r.ErrorPosition - 1]), "a digit is never the offending character", Text);
    bool digitBefore = false;
    for (int i = 0; i < r.ErrorPosition - 1; ++i)
        digitBefore = digitBefore || IsDigit(Text[i]);
    Require(digitBefore || v == 0, "no digit read gives 0", Text);
}

void CheckNumber(const std::string& Text, const TParseResult& r)
{
    const Number n = Read(Text);
    const long double v = r.Value.Value();
    Require(std::signbit(v) == n.Negative, "the sign of the text", Text);
    if (!n.ModerateExponent)
        return;
    if (n.Exponent >= 5120) {
        Require(std::isinf(v), "a decimal exponent from 5120 on gives infinity", Text);
        return;
    }
    if (n.Exponent <= -5120 || n.Significant == 0) {
        Require(v == 0, "a tiny scale or no non-zero digit gives 0", Text);
        return;
    }
    const long double exact = std::strtold(Text.c_str(), nullptr);
    Require(std::fabs(exact) <= Largest * (1 + 1e-15L), "values beyond the range fault", Text);
    if (!(std::fabs(exact) > 1e-4900L && std::fabs(exact) < 1e4900L))
        return; // near the ends of the range the subnormal and the overflow steps decide
    // Each digit costs up to two roundings, the scaling three more, each factor and strtold one.
    const long double bound = (2 * n.Significant + 7) * Unit * 1.01L * std::fabs(exact);
    Require(std::fabs(v - exact) <= bound, "the value of the text within the rounding of its steps", Text);
}

// The overflow fault of the conversion is due when the digits alone, or a product of the scaling,
// leave the extended range.
void CheckConversionOverflow(const std::string& Text)
{
    const Number n = Read(Text);
    const bool digitsTooLarge = DigitsValue(n) >= Largest * (1 - 1e-15L);
    const bool scaledTooLarge = n.ModerateExponent && n.Exponent > 0 && n.Exponent < 5120 &&
        std::fabs(std::strtold(Text.c_str(), nullptr)) >= Largest * (1 - 1e-15L);
    Require(digitsTooLarge || scaledTooLarge || !n.ModerateExponent, "overflow fault only beyond the range", Text);
}

void CheckReal48(const std::string& Text, long double v)
{
    const long double largest = 0x1p127L - 0x1p87L;
    const long double a = std::fabs(v);
    Real48 r;
    try {
        r = ToReal48(Extended(v));
    } catch (const EOverflow&) {
        Require(!(a < largest + 0x1p86L), "ToReal48 faults only from half a unit above the largest", Text);
        return;
    }
    Require(a < largest + 0x1p86L, "ToReal48 faults from half a unit above the largest on", Text);
    const long double back = FromReal48(r).Value();
    if (a < 0x1p-128L - 0x1p-169L) {
        Require(back == 0 && !std::signbit(back), "below 2^-128 after rounding: positive zero", Text);
        return;
    }
    Require(back != 0 && std::signbit(back) == std::signbit(v), "a Real48 keeps the sign", Text);
    const long double halfUnit = std::ldexp(1.0L, std::ilogb(v) - 40);
    const long double error = std::fabs(back) - a; // exact: both lie within a factor of two
    Require(std::fabs(error) < halfUnit || error == halfUnit, "nearest on 40 bits, halves away from zero", Text);
    const long double scaled = std::ldexp(std::fabs(back), 39 - std::ilogb(back));
    Require(scaled == std::truncl(scaled), "40 significant bits", Text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    TParseResult r;
    try {
        r = ParseReal(text);
    } catch (const EOverflow&) {
        CheckConversionOverflow(text);
        return 0;
    }
    const TParseResult again = ParseReal(text);
    Require(again.ErrorPosition == r.ErrorPosition && again.Value == r.Value, "the same text gives the same result",
            text);

    if (r.ErrorPosition != 0)
        CheckFailure(text, r);
    else
        CheckNumber(text, r);
    CheckReal48(text, r.Value.Value());
    return 0;
}
