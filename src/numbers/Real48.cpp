#include "Real48.h"

#include <cmath>
#include <cstring>

namespace {

// The x87 extended format as it lies in memory: the 64-bit significand with its explicit leading
// bit, then the sign and the 15-bit exponent (bias 16383).
struct ExtendedBits {
    std::uint64_t Significand;
    std::uint16_t SignAndExponent;
};

constexpr int ExtendedBias = 16383;
constexpr int Real48Bias = 129;
constexpr std::uint64_t Real48Hidden = std::uint64_t(1) << 39;

ExtendedBits BitsOf(Extended Value)
{
    const long double v = Value.value();
    ExtendedBits bits;
    std::memcpy(&bits.Significand, &v, sizeof bits.Significand);
    std::memcpy(&bits.SignAndExponent, reinterpret_cast<const unsigned char*>(&v) + 8,
                sizeof bits.SignAndExponent);
    return bits;
}

} // namespace

Real48 ToReal48(Extended Value)
{
    const ExtendedBits bits = BitsOf(Value);
    const int biasedExponent = bits.SignAndExponent & 0x7FFF;
    const bool negative = (bits.SignAndExponent & 0x8000) != 0;

    // Infinity and NaN do not fit.
    if (biasedExponent == 0x7FFF)
        RaiseOverflow();
    // Zero, negative zero and the subnormal values all lie far below 2^-128.
    if (biasedExponent == 0)
        return Real48{};

    // The top 40 bits of the significand; bit 23 rounds them up in magnitude, whatever lies
    // below it and whatever the sign.
    std::uint64_t k = bits.Significand >> 24;
    int p = biasedExponent - ExtendedBias;
    if ((bits.Significand >> 23) & 1)
        ++k;
    if (k == Real48Hidden << 1) {
        k = Real48Hidden;
        ++p;
    }

    const int e = p + Real48Bias;
    if (e <= 0)
        return Real48{};
    if (e >= 256)
        RaiseOverflow();

    const std::uint64_t fraction = k - Real48Hidden;
    Real48 r;
    r.Bytes[0] = static_cast<std::uint8_t>(e);
    for (int i = 1; i <= 5; ++i)
        r.Bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    if (negative)
        r.Bytes[5] |= 0x80;
    return r;
}

Extended FromReal48(Real48 Value)
{
    if (Value.Bytes[0] == 0)
        return Extended(0);
    std::uint64_t fraction = Value.Bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | Value.Bytes[i];
    // 40 significant bits times a power of two inside the extended range: exact.
    const long double magnitude =
        std::ldexp(static_cast<long double>(Real48Hidden + fraction), Value.Bytes[0] - Real48Bias - 39);
    return Extended((Value.Bytes[5] & 0x80) ? -magnitude : magnitude);
}
