#include "numbers/DecimalText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A whole number in base 10^9, the lowest limb first.
class TDecimalInteger {
public:
    explicit TDecimalInteger(std::uint64_t value)
    {
        do {
            FLimbs.push_back(static_cast<std::uint32_t>(value % Base));
            value /= Base;
        } while (value != 0);
    }

    void MultiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : FLimbs) {
            const std::uint64_t product = std::uint64_t(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product % Base);
            carry = product / Base;
        }
        while (carry != 0) {
            FLimbs.push_back(static_cast<std::uint32_t>(carry % Base));
            carry /= Base;
        }
    }

    // Multiplies by 2^count or 5^count, as few limb passes as the factors that fit in a limb allow.
    void MultiplyByPowerOf(std::uint32_t base, int count)
    {
        const int perPass = base == 2 ? 29 : 12; // 2^29 and 5^12 stay below 10^9
        std::uint32_t most = 1;
        for (int i = 0; i < perPass; ++i)
            most *= base;
        for (; count >= perPass; count -= perPass)
            MultiplyBy(most);
        std::uint32_t rest = 1;
        for (int i = 0; i < count; ++i)
            rest *= base;
        if (rest != 1)
            MultiplyBy(rest);
    }

    std::string Digits() const
    {
        std::string text = std::to_string(FLimbs.back());
        text.reserve(text.size() + 9 * (FLimbs.size() - 1));
        for (auto limb = FLimbs.rbegin() + 1; limb != FLimbs.rend(); ++limb) {
            char part[9];
            std::uint32_t value = *limb;
            for (int i = 8; i >= 0; --i) {
                part[i] = static_cast<char>('0' + value % 10);
                value /= 10;
            }
            text.append(part, 9);
        }
        return text;
    }

private:
    static constexpr std::uint32_t Base = 1000000000;
    std::vector<std::uint32_t> FLimbs;
};

// The magnitude's exact decimal digits and how many of them stand before the point (which may be
// 0 or negative: "0.05" is digits "5" with -1 before the point). Zero is "0" with 1.
struct TDigits {
    std::string Digits;
    int BeforePoint;
};

// The exact digits of significand * 2^power.
TDigits ExactDigitsOf(std::uint64_t significand, int power)
{
    if (significand == 0)
        return {"0", 1};
    while (power < 0 && (significand & 1) == 0) {
        significand >>= 1;
        ++power;
    }
    TDecimalInteger number(significand);
    if (power >= 0) {
        number.MultiplyByPowerOf(2, power);
        const std::string digits = number.Digits();
        return {digits, static_cast<int>(digits.size())};
    }
    // significand / 2^k = significand * 5^k / 10^k.
    const int k = -power;
    number.MultiplyByPowerOf(5, k);
    const std::string digits = number.Digits();
    return {digits, static_cast<int>(digits.size()) - k};
}

TDigits ExactDigits(double magnitude)
{
    if (magnitude == 0)
        return {"0", 1};
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
    // 53 bits of significand: magnitude = significand * 2^(exponent - 53), exactly.
    return ExactDigitsOf(static_cast<std::uint64_t>(std::ldexp(fraction, 53)), exponent - 53);
}

// The digits written out with their point, after the sign.
std::string PlainDecimal(std::string text, const TDigits& d)
{
    if (d.BeforePoint <= 0)
        return text + "0." + std::string(static_cast<std::size_t>(-d.BeforePoint), '0') + d.Digits;
    if (d.BeforePoint >= static_cast<int>(d.Digits.size()))
        return text + d.Digits + std::string(static_cast<std::size_t>(d.BeforePoint) - d.Digits.size(), '0');
    return text + d.Digits.substr(0, static_cast<std::size_t>(d.BeforePoint)) + "." +
        d.Digits.substr(static_cast<std::size_t>(d.BeforePoint));
}

} // namespace

std::string ExactDecimal(double value)
{
    if (std::isnan(value))
        return "NaN";
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return text + "Infinity";
    return PlainDecimal(text, ExactDigits(std::fabs(value)));
}

namespace {

// The digits d of a value (zero when `zero`), after its sign, rounded to `digits` significant
// digits as SignificantDecimal writes them.
std::string SignificantText(std::string text, TDigits d, bool zero, int digits)
{
    if (digits < 1)
        digits = 1;
    std::string kept = d.Digits.substr(0, static_cast<std::size_t>(digits));
    kept.resize(static_cast<std::size_t>(digits), '0');
    if (static_cast<int>(d.Digits.size()) > digits) {
        // Half to even: up when the rest is more than half, or exactly half and the last kept
        // digit is odd.
        const char next = d.Digits[static_cast<std::size_t>(digits)];
        const bool restZero = d.Digits.find_first_not_of('0', static_cast<std::size_t>(digits) + 1) ==
            std::string::npos;
        const bool up = next > '5' || (next == '5' && (!restZero || (kept.back() - '0') % 2 == 1));
        if (up) {
            int i = digits - 1;
            while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
                kept[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) {
                kept.insert(kept.begin(), '1');
                kept.pop_back();
                ++d.BeforePoint;
            } else {
                ++kept[static_cast<std::size_t>(i)];
            }
        }
    }
    const int exponent = zero ? 0 : d.BeforePoint - 1;
    const auto trimmed = [](std::string fraction) {
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        return fraction.empty() ? fraction : "." + fraction;
    };
    if (exponent < -4 || exponent >= digits) {
        const std::string sign = exponent < 0 ? "-" : "+";
        const std::string power = std::to_string(std::abs(exponent));
        return text + kept.substr(0, 1) + trimmed(kept.substr(1)) + "e" + sign + (power.size() < 2 ? "0" : "") + power;
    }
    if (exponent < 0)
        return text + "0" + trimmed(std::string(static_cast<std::size_t>(-exponent - 1), '0') + kept);
    const auto whole = static_cast<std::size_t>(exponent + 1);
    return text + kept.substr(0, whole) + trimmed(kept.substr(whole));
}

// An extended value's sign, and its exact digits unless it is not finite (then nothing).
bool ExtendedDigits(Extended value, std::string& sign, TDigits& digits)
{
    const f80::Bits bits = f80::BitsOf(value.Value());
    sign = (bits.SignExponent & 0x8000) != 0 ? "-" : "";
    const int biased = bits.SignExponent & 0x7FFF;
    if (biased == 0x7FFF)
        return false;
    // significand * 2^(exponent - 63), the exponent of a denormal that of the smallest normal.
    const int exponent = (biased == 0 ? 1 : biased) - 16383;
    digits = ExactDigitsOf(bits.Significand, exponent - 63);
    return true;
}

// NaN or an infinity, as the two texts write them.
std::string NotFinite(Extended value, const std::string& sign, const char* nan, const char* infinity)
{
    return (f80::BitsOf(value.Value()).Significand << 1) != 0 ? nan : sign + infinity;
}

} // namespace

std::string SignificantDecimal(double value, int digits)
{
    if (std::isnan(value))
        return "nan";
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return text + "inf";
    return SignificantText(text, ExactDigits(std::fabs(value)), value == 0, digits);
}

std::string SignificantDecimal(Extended value, int digits)
{
    std::string sign;
    TDigits d;
    if (!ExtendedDigits(value, sign, d))
        return NotFinite(value, sign, "nan", "inf");
    return SignificantText(sign, d, d.Digits == "0", digits);
}

std::string ExactDecimal(Extended value)
{
    std::string sign;
    TDigits d;
    if (!ExtendedDigits(value, sign, d))
        return NotFinite(value, sign, "NaN", "Infinity");
    return PlainDecimal(sign, d);
}
