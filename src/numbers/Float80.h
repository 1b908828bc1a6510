// The 80-bit extended format (64-bit significand with its explicit leading bit, 15-bit exponent,
// bias 16383) as a value type, and the few operations besides + - * / and the comparisons that the
// number code uses. Every operation rounds to nearest, ties to even, at 64-bit precision.
//
// Float80 is the processor's long double where that is the x87 format; elsewhere (or when the
// build asks for it) it is SoftFloat80, a software implementation with bit-identical results.
// Both provide the same free functions in namespace f80, so that code written against Float80
// compiles unchanged for either.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/Float80Bits.h"

#if defined(ORTHOPLOT_SOFT_EXTENDED) || LDBL_MANT_DIG != 64
#include "numbers/SoftFloat80.h"
using Float80 = SoftFloat80;

namespace f80 {
// x rounded to the nearest integer, halves to even, for |x| < 2^63.
inline std::int64_t RoundToInt64(SoftFloat80 x) { return ToInt64(RoundEven(x)); }
} // namespace f80
#else
using Float80 = long double;

namespace f80 {

inline Bits BitsOf(long double x)
{
    Bits b;
    std::memcpy(&b.Significand, &x, 8);
    std::memcpy(&b.SignExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
    return b;
}
inline long double FromBits(Bits b)
{
    long double x = 0;
    std::memcpy(&x, &b.Significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &b.SignExponent, 2);
    return x;
}

// Exact conversions in.
inline long double FromDouble(double d) { return d; }
inline long double FromInt64(std::int64_t n) { return static_cast<long double>(n); }
inline long double FromUInt64(std::uint64_t n) { return static_cast<long double>(n); }
// Rounded to the nearest double, ties to even; beyond the double range an infinity, below it a
// subnormal double or zero.
inline double ToDouble(long double x) { return static_cast<double>(x); }

// Scale, RoundEven and Sqrt are the processor's own instructions: the C libraries' functions
// differ (mingw-w64's keep a signalling NaN as it is and raise other flags than the instruction).

// x times 2^n, rounded as one operation (exact unless the result leaves the normal range).
inline long double Scale(long double x, int n)
{
    const long double power = n;
    long double r;
    asm("fscale" : "=t"(r) : "0"(x), "u"(power));
    return r;
}
// The nearest integral value, halves to even (the rounding of the program's control word).
inline long double RoundEven(long double x)
{
    long double r;
    asm("frndint" : "=t"(r) : "0"(x));
    return r;
}
// x truncated towards zero, for |x| < 2^63 (fisttp: no change of the control word's rounding).
inline std::int64_t ToInt64(long double x)
{
    long long r;
    asm("fisttpll %0" : "=m"(r) : "t"(x) : "st");
    return r;
}
// x rounded to the nearest integer, halves to even (the control word's rounding), for |x| < 2^63.
inline std::int64_t RoundToInt64(long double x)
{
    long long r;
    asm("fistpll %0" : "=m"(r) : "t"(x) : "st");
    return r;
}
inline long double Sqrt(long double x)
{
    long double r;
    asm("fsqrt" : "=t"(r) : "0"(x));
    return r;
}
inline long double Abs(long double x) { return std::fabs(x); }

inline bool IsNaN(long double x) { return std::isnan(x); }
inline bool IsInf(long double x) { return std::isinf(x); }
inline bool IsFinite(long double x) { return std::isfinite(x); }
inline bool SignBit(long double x) { return std::signbit(x); }

} // namespace f80
#endif
