#include "numbers/Real48.h"

namespace {

// The extended format's exponent bias, and the 6-byte real's.
constexpr int ExtendedBias = 16383;
constexpr int Real48Bias = 129;
constexpr std::uint64_t Real48Hidden = std::uint64_t(1) << 39;

} // namespace

Real48 ToReal48(Extended value)
{
    const f80::Bits bits = f80::BitsOf(value.Value());
    const int biasedExponent = bits.SignExponent & 0x7FFF;
    const bool negative = (bits.SignExponent & 0x8000) != 0;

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

// 40 significant bits and an exponent inside the extended range: the extended value is put
// together from its fields, exactly.
Extended FromReal48(Real48 value)
{
    if (value.Bytes[0] == 0)
        return Extended(0);
    std::uint64_t fraction = value.Bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | value.Bytes[i];
    f80::Bits bits;
    bits.Significand = (Real48Hidden + fraction) << 24;
    bits.SignExponent = static_cast<std::uint16_t>(value.Bytes[0] - Real48Bias + ExtendedBias) |
        ((value.Bytes[5] & 0x80) ? 0x8000 : 0);
    return Extended(f80::FromBits(bits));
}
