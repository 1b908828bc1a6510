#include "numbers/Transcendentals.h"

#include <cassert>

#include "numbers/internal/TranscendentalTables.h"
#include "numbers/internal/WideInteger.h"

// The rare long reduction stays out of line, so that the short one is inlined into its callers.
#if defined(__GNUC__)
#define NOT_INLINED __attribute__((noinline))
#else
#define NOT_INLINED
#endif

namespace transcendental {
namespace detail {

Float80 Value(const ExactConstant& c)
{
    const Float80 magnitude = f80::Scale(f80::FromUInt64(c.Significand), c.Exponent);
    return c.Sign < 0 ? -magnitude : magnitude;
}

namespace {

Float80 PowerOfTwo(int n) { return f80::Scale(f80::FromUInt64(1), n); }

// Every constant as a Float80, built once from the exact tables; those that come from a table bear
// its name.
struct Constants {
    Float80 Zero = f80::FromUInt64(0);
    Float80 One = f80::FromUInt64(1);
    Float80 Three = f80::FromUInt64(3);
    Float80 Half = PowerOfTwo(-1);
    // Below it sin x rounds to x and cos x to 1: x^3/6 and x^2/2 stay under a quarter ulp.
    Float80 Tiny = PowerOfTwo(-32);
    Float80 ArgumentLimit = PowerOfTwo(63);
    // The short reduction serves |x| < 2^20, where the quotient has at most 20 bits.
    Float80 ShortReductionLimit = PowerOfTwo(CodyWaiteQuotientBits);
    // Veltkamp splitting: x * (2^s + 1) leaves the top 64 - s bits of x in the high part.
    Float80 Split14 = PowerOfTwo(50) + f80::FromUInt64(1);
    Float80 Split32 = PowerOfTwo(32) + f80::FromUInt64(1);
    Float80 ThirtyTwo = f80::FromUInt64(Exp2TableSteps);
    Float80 OneThirtySecond = PowerOfTwo(-5);
    Float80 ExpLowerLimit = -f80::FromUInt64(20000);
    // From 2^-16381 on, 2^n is normal and 2^f 2^n too.
    std::int64_t LowestNormalScale = -16381;

    Float80 TwoOverPi = Value(detail::TwoOverPi);
    Float80 P1 = Value(PiOver2Parts[0]);
    Float80 P2 = Value(PiOver2Parts[1]);
    Float80 P3 = Value(PiOver2Parts[2]);
    Float80 P4 = Value(PiOver2Parts[3]);
    Float80 ReducedLimit = Value(detail::ReducedLimit);
    Float80 SinS1High = Value(detail::SinS1High);
    Float80 SinS1Low = Value(detail::SinS1Low);
    Float80 Log2E = Value(detail::Log2E);
    Float80 SinCoefficients[SinDegree + 1];
    Float80 CosCoefficients[CosDegree + 1];
    Float80 Exp2Coefficients[Exp2Degree + 1];
    Float80 Exp2TableHigh[Exp2TableSteps + 1];
    Float80 Exp2TableLow[Exp2TableSteps + 1];

    Constants()
    {
        for (int i = 0; i <= SinDegree; ++i)
            SinCoefficients[i] = Value(detail::SinCoefficients[i]);
        for (int i = 0; i <= CosDegree; ++i)
            CosCoefficients[i] = Value(detail::CosCoefficients[i]);
        for (int i = 0; i <= Exp2Degree; ++i)
            Exp2Coefficients[i] = Value(detail::Exp2Coefficients[i]);
        for (int i = 0; i <= Exp2TableSteps; ++i) {
            Exp2TableHigh[i] = Value(detail::Exp2TableHigh[i]);
            Exp2TableLow[i] = Value(detail::Exp2TableLow[i]);
        }
    }
};

// The constants as values of the extended type, converted once, at first use.
const Constants& ConstantValues()
{
    static const Constants constants;
    return constants;
}

// y rounded to the nearest integer, halves to even, for |y| < 2^63: the truncation and the
// exact remainder y - trunc(y) decide, which is far cheaper than f80::RoundEven (which has to
// keep the floating-point status as it was).
inline std::int64_t RoundToNearestEven(const Constants& k, Float80 y)
{
    std::int64_t i = f80::ToInt64(y);
    const Float80 d = y - f80::FromInt64(i);
    if (d > k.Half || (d == k.Half && (i & 1) != 0))
        ++i;
    else if (d < -k.Half || (d == -k.Half && (i & 1) != 0))
        --i;
    return i;
}

template <int N>
Float80 Horner(const Float80 (&c)[N], Float80 z)
{
    Float80 sum = c[N - 1];
    for (int i = N - 2; i >= 0; --i)
        sum = sum * z + c[i];
    return sum;
}

// ---- Exact integer arithmetic for the long reduction ----

// words = words << shift (0 <= shift < 64 * n), most significant word first, bits shifted out lost.
template <int N>
void ShiftLeft(std::uint64_t (&words)[N], int shift)
{
    const int wordShift = shift / 64, bitShift = shift % 64;
    for (int i = 0; i < N; ++i) {
        const int from = i + wordShift;
        std::uint64_t w = from < N ? words[from] << bitShift : 0;
        if (bitShift != 0 && from + 1 < N)
            w |= words[from + 1] >> (64 - bitShift);
        words[i] = w;
    }
}

// Reduction for 2^20 <= |x| < 2^63 in integers: with x = m 2^(e - 63), the 320-bit product of m
// and the first 256 bits of 2/pi holds x * 2/pi with an error below 2^(e - 256 + 1) <= 2^-193;
// its bits just above the binary point give the quadrant, the fraction below it (shifted to
// [-1/2, 1/2]) times pi/2 gives r. The extended arguments closest to a multiple of pi/2 lie about
// 2^-68 from it (the tests search them binade by binade), so r keeps more than 120 correct bits.
NOT_INLINED Reduced ReduceLong(Float80 x)
{
    const f80::Bits bits = f80::BitsOf(x);
    const bool negativeArgument = (bits.SignExponent & 0x8000) != 0;
    const int e = (bits.SignExponent & 0x7FFF) - 16383;
    assert(e >= CodyWaiteQuotientBits);
    if (e >= 63) { // outside the domain (2^63 or more, infinite or NaN): a NaN
        const Float80 nan = (x - x) / (x - x);
        return {0, nan, nan};
    }
    const std::uint64_t m = bits.Significand;

    std::uint64_t product[TwoOverPiWordCount + 1];
    std::uint64_t carry = 0;
    for (int i = TwoOverPiWordCount - 1; i >= 0; --i) {
        const wide::U128 p = wide::Multiply(m, TwoOverPiWords[i]);
        product[i + 1] = p.Lo + carry;
        carry = p.Hi + (product[i + 1] < p.Lo ? 1 : 0);
    }
    product[0] = carry;

    // The product is x * 2/pi * 2^(319 - e): bits 319 - e and 320 - e are the quadrant, the
    // 319 - e bits below them the fraction.
    int quadrant = static_cast<int>((product[0] >> (63 - e)) & 3);
    ShiftLeft(product, e + 1);
    bool negative = (product[0] >> 63) != 0;
    if (negative) { // fraction >= 1/2: round the quotient up and take 1 - fraction
        quadrant = (quadrant + 1) & 3;
        std::uint64_t borrow = 1;
        for (int i = TwoOverPiWordCount; i >= 0; --i) {
            product[i] = ~product[i] + borrow;
            borrow = (borrow != 0 && product[i] == 0) ? 1 : 0;
        }
    }

    int first = 0;
    while (first <= TwoOverPiWordCount && product[first] == 0)
        ++first;
    if (first > TwoOverPiWordCount) // cannot happen for a representable argument: pi is irrational
        return {quadrant, ConstantValues().Zero, ConstantValues().Zero};
    const int shift = 64 * first + wide::LeadingZeros(product[first]);
    ShiftLeft(product, shift);
    // fraction = (product[0], product[1]) * 2^(-128 - shift), the top bit set

    // times pi/2 = PiOver2Words * 2^-127
    std::uint64_t w[4] = {};
    for (int i = 1; i >= 0; --i) {
        std::uint64_t c = 0;
        for (int j = 1; j >= 0; --j) {
            const wide::U128 p = wide::Multiply(product[i], PiOver2Words[j]);
            const std::uint64_t sum = w[i + j + 1] + p.Lo;
            const std::uint64_t c1 = sum < p.Lo ? 1 : 0;
            w[i + j + 1] = sum + c;
            const std::uint64_t c2 = w[i + j + 1] < sum ? 1 : 0;
            c = p.Hi + c1 + c2;
        }
        w[i] += c;
    }
    // r = (w[0..3]) * 2^(-255 - shift); keep the top 128 bits, normalized
    int exponent = -255 - shift;
    if ((w[0] >> 63) == 0) {
        ShiftLeft(w, 1);
        exponent -= 1;
    }
    Float80 high = f80::Scale(f80::FromUInt64(w[0]), exponent + 192);
    Float80 low = f80::Scale(f80::FromUInt64(w[1]), exponent + 128);
    const Float80 sum = high + low;
    low = low - (sum - high);
    high = sum;
    if (negative != negativeArgument) {
        high = -high;
        low = -low;
    }
    // sin and cos of -x: the quadrant of -x is minus that of x
    return {negativeArgument ? (4 - quadrant) & 3 : quadrant, high, low};
}

inline Reduced ReduceWith(const Constants& k, Float80 x)
{
    const Float80 ax = f80::Abs(x);
    if (ax <= k.ReducedLimit)
        return {0, x, k.Zero};
    if (ax < k.ShortReductionLimit) {
        // x - q (P1 + P2 + P3 + P4) with q below 2^20: the first three products are exact,
        // x - q P1 is exact (the two agree in their leading bits), and two exact additions keep
        // every bit of the next two parts.
        const std::int64_t quotient = RoundToNearestEven(k, x * k.TwoOverPi);
        const Float80 q = f80::FromInt64(quotient);
        const Float80 t = x - q * k.P1;
        const Float80 qp2 = q * k.P2;
        const Float80 qp3 = q * k.P3;
        const Float80 qp4 = q * k.P4;
        const Float80 s1 = t - qp2;
        const Float80 v1 = s1 - t;
        const Float80 e1 = (t - (s1 - v1)) - (qp2 + v1);
        const Float80 s2 = s1 - qp3;
        const Float80 v2 = s2 - s1;
        const Float80 e2 = (s1 - (s2 - v2)) - (qp3 + v2);
        const Float80 low = (e1 + e2) - qp4;
        const Float80 high = s2 + low;
        return {static_cast<int>(quotient & 3), high, low - (high - s2)};
    }
    return ReduceLong(x);
}

} // namespace

Reduced Reduce(Float80 x) { return ReduceWith(ConstantValues(), x); }

} // namespace detail

namespace {

using detail::Constants;
using detail::ConstantValues;

// sin(high + low) for |high + low| <= pi/4 + a little, |low| <= half an ulp of high.
// r^3/6 is the only term large enough to need more than 64 bits: with a the top 14 bits of high,
// a^3 S1High is exact, so high + a^3 S1High is summed exactly and everything else is a small
// correction.
inline Float80 SinKernel(const Constants& k, Float80 high, Float80 low)
{
    const Float80 z = high * high;
    const Float80 t = high * k.Split14;
    const Float80 a = t - (t - high);
    const Float80 b = high - a;
    const Float80 a3 = (a * a) * a;
    const Float80 c = a3 * k.SinS1High;
    const Float80 rest3 = b * (k.Three * (a * high) + b * b); // high^3 - a^3
    const Float80 s = high + c;
    const Float80 e = (high - s) + c;
    const Float80 r5p = ((z * z) * high) * detail::Horner(k.SinCoefficients, z);
    const Float80 tail = (k.SinS1High * rest3 + k.SinS1Low * (a3 + rest3)) + (low - k.Half * z * low) + r5p;
    return s + (e + tail);
}

// cos(high + low) likewise: with a the top 32 bits of high, a^2/2 is exact and 1 - a^2/2 is
// summed exactly.
inline Float80 CosKernel(const Constants& k, Float80 high, Float80 low)
{
    const Float80 z = high * high;
    const Float80 t = high * k.Split32;
    const Float80 a = t - (t - high);
    const Float80 b = high - a;
    const Float80 h = k.Half * (a * a);
    const Float80 s = k.One - h;
    const Float80 e = (k.One - s) - h;
    const Float80 rest2 = (a * b + k.Half * (b * b)) + high * low; // (high + low)^2/2 - a^2/2
    const Float80 r4q = (z * z) * detail::Horner(k.CosCoefficients, z);
    return s + (e + (r4q - rest2));
}

} // namespace

Float80 Sin(Float80 x)
{
    const Constants& k = ConstantValues();
    assert(f80::Abs(x) < k.ArgumentLimit);
    if (f80::Abs(x) < k.Tiny)
        return x;
    const detail::Reduced r = detail::ReduceWith(k, x);
    switch (r.Quadrant) {
    case 0: return SinKernel(k, r.High, r.Low);
    case 1: return CosKernel(k, r.High, r.Low);
    case 2: return -SinKernel(k, r.High, r.Low);
    default: return -CosKernel(k, r.High, r.Low);
    }
}

Float80 Cos(Float80 x)
{
    const Constants& k = ConstantValues();
    assert(f80::Abs(x) < k.ArgumentLimit);
    if (f80::Abs(x) < k.Tiny)
        return k.One;
    const detail::Reduced r = detail::ReduceWith(k, x);
    switch (r.Quadrant) {
    case 0: return CosKernel(k, r.High, r.Low);
    case 1: return -SinKernel(k, r.High, r.Low);
    case 2: return -CosKernel(k, r.High, r.Low);
    default: return SinKernel(k, r.High, r.Low);
    }
}

namespace {

// 2^f = 2^(j/32) 2^u with j = 32 f rounded and |u| <= 1/64 (exact); 2^(j/32) is held in two parts
// and 2^u - 1 = u E(u) is small, so the sum T + T (2^u - 1) rounds once at the end.
inline Float80 Exp2FractionWith(const Constants& k, Float80 f)
{
    const std::int64_t steps = detail::RoundToNearestEven(k, f * k.ThirtyTwo);
    const Float80 j = f80::FromInt64(steps);
    const int index = static_cast<int>(steps) + detail::Exp2TableSteps / 2;
    assert(index >= 0 && index <= detail::Exp2TableSteps);
    const Float80 u = f - j * k.OneThirtySecond;
    const Float80 p = u * detail::Horner(k.Exp2Coefficients, u);
    const Float80 high = k.Exp2TableHigh[index];
    return high + (k.Exp2TableLow[index] + high * p);
}

} // namespace

Float80 Exp2Fraction(Float80 f) { return Exp2FractionWith(ConstantValues(), f); }

Float80 Exp(Float80 g)
{
    const Constants& k = ConstantValues();
    const Float80 t = g * k.Log2E;
    if (t < k.ExpLowerLimit)
        return k.Zero;
    assert(t <= k.Zero);
    const std::int64_t n = detail::RoundToNearestEven(k, t);
    const Float80 fraction = Exp2FractionWith(k, t - f80::FromInt64(n));
    if (n < k.LowestNormalScale)
        return f80::Scale(fraction, static_cast<int>(n));
    // 2^f lies in [1/2, 2) and 2^n in the normal range: the product is normal and exact, and one
    // multiplication is much cheaper than f80::Scale.
    return fraction * f80::FromBits(f80::Bits{std::uint64_t(1) << 63, static_cast<std::uint16_t>(n + 16383)});
}

} // namespace transcendental
