// The inside of the sine, cosine and powers of two: the exact constants they are computed from
// (defined in TranscendentalConstants.cpp, which the generator tests/transcendentals/tools/
// GenerateConstants.cpp writes) and the reduction of the sine's argument. The numbers layer's own,
// and the tests'.
#pragma once

#include <cstdint>

#include "numbers/Float80.h"

namespace transcendental {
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

// x = (k mod 4) pi/2 + r exactly enough for the kernels: r = High + Low, |Low| <= half an ulp of
// High.
struct Reduced {
    int Quadrant;
    Float80 High;
    Float80 Low;
};
Reduced Reduce(Float80 x);

} // namespace detail
} // namespace transcendental
