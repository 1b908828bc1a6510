// Sine, cosine and powers of two in the 80-bit extended format, computed from Float80's own
// operations only (+ - * /, comparisons and the f80:: functions), so that the hardware type and the
// software type give the same bits on every processor and with every C library.
//
// Every constant is held as an exact integer significand and a power of two; the tests derive
// each one again with MPFR and measure the error of every approximation.
#pragma once

#include <cstdint>

#include "numbers/Float80.h"

namespace transcendental {

// sin x and cos x for finite |x| < 2^63, within about half an ulp of the exact value. The caller
// handles |x| >= 2^63 and the non-finite arguments: checked builds assert, others return a NaN.
Float80 Sin(Float80 x);
Float80 Cos(Float80 x);

// 2^f for -0.5 <= f <= 0.5.
Float80 Exp2Fraction(Float80 f);

// e^g for g <= 0 (asserted in checked builds), in the program's steps: t = g * log2(e) rounded, n = t rounded to the nearest
// integer (halves to even), result 2^(t - n) scaled by 2^n in one rounding, so that results
// below the normal range become subnormal or 0. Below t = -20000 the result is 0.
Float80 Exp(Float80 g);

namespace detail {

// sign * significand * 2^exponent, with the significand's top bit set (or all zero).
struct ExactConstant {
    int Sign;
    std::uint64_t Significand;
    int Exponent;
};

// The first 256 bits of 2/pi after the binary point, most significant word first.
inline constexpr int TwoOverPiWordCount = 4;
extern const std::uint64_t TwoOverPiWords[TwoOverPiWordCount];
// pi/2 * 2^127 truncated to an integer, most significant word first.
extern const std::uint64_t PiOver2Words[2];

// 2/pi rounded to extended: only chooses the multiple of pi/2 to subtract.
extern const ExactConstant TwoOverPi;
// pi/2 as P1 + P2 + P3 + P4: the first three rounded to 44 bits each, so that their products
// with a quotient below 2^20 are exact, the last to 64 bits.
inline constexpr int CodyWaiteQuotientBits = 20;
inline constexpr int CodyWaitePartBits = 44;
extern const ExactConstant PiOver2Parts[4];

// sin r = r + (S1High + S1Low) r^3 + r^5 P(r^2), S1High + S1Low = -1/6 with S1High cut to 22
// bits (the product with the cube of a 14-bit number is exact); |r| <= ReducedLimit.
inline constexpr int SinS1HighBits = 22;
extern const ExactConstant SinS1High;
extern const ExactConstant SinS1Low;
inline constexpr int SinDegree = 8;
extern const ExactConstant SinCoefficients[SinDegree + 1];
// cos r = 1 - r^2/2 + r^4 Q(r^2).
inline constexpr int CosDegree = 8;
extern const ExactConstant CosCoefficients[CosDegree + 1];
// The largest reduced argument the polynomials serve: pi/4 plus room for the rounding of the
// quotient in the short reduction.
extern const ExactConstant ReducedLimit;

// 2^(j/32) = Exp2TableHigh[j + 16] + Exp2TableLow[j + 16] for -16 <= j <= 16, and
// 2^u = 1 + u E(u) for |u| <= 1/64.
inline constexpr int Exp2TableSteps = 32;
extern const ExactConstant Exp2TableHigh[Exp2TableSteps + 1];
extern const ExactConstant Exp2TableLow[Exp2TableSteps + 1];
inline constexpr int Exp2Degree = 7;
extern const ExactConstant Exp2Coefficients[Exp2Degree + 1];

// log2(e) rounded to extended.
extern const ExactConstant Log2E;

// The constant's value (exact).
Float80 Value(const ExactConstant& c);

// x = (k mod 4) pi/2 + r exactly enough for the kernels: r = high + low, |low| <= half an ulp of
// high. Exposed for the tests.
struct Reduced {
    int Quadrant;
    Float80 High;
    Float80 Low;
};
Reduced Reduce(Float80 x);

} // namespace detail
} // namespace transcendental
