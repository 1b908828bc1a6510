// Every constant of the transcendental functions derived from first principles with MPFR: the
// bits of 2/pi and pi/2, the parts of pi/2, the table of 2^(j/32), log2(e) and the polynomial
// coefficients (interpolation of the exact series at Chebyshev nodes, coefficients rounded to
// extended). The tests compare the tables in the library against these; the generator tool writes
// them as the source file that defines the tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MpfrSupport.h"
#include "numbers/internal/TranscendentalTables.h"

namespace derivation {

using transcendental::detail::ExactConstant;

// Working precision of every derivation.
inline constexpr mpfr_prec_t Precision = 640;

// v rounded to `bits` significant bits in the given direction, as an exact constant.
ExactConstant ToConstant(mpfr_srcptr v, int bits = 64, mpfr_rnd_t rounding = MPFR_RNDN);
// The constant's exact value.
void SetConstant(mpfr_ptr out, const ExactConstant& c);

// floor(v * 2^(64 * count)) mod 2^(64 * count), in words, most significant first.
std::vector<std::uint64_t> FractionWords(mpfr_srcptr v, int count);

void SetPi(mpfr_ptr out);
void SetTwoOverPi(mpfr_ptr out);
void SetPiOver2(mpfr_ptr out);

std::vector<std::uint64_t> TwoOverPiWords();
std::vector<std::uint64_t> PiOver2Words(); // pi/2 * 2^127, truncated
ExactConstant TwoOverPi();
std::vector<ExactConstant> PiOver2Parts();
ExactConstant SinS1High();
ExactConstant SinS1Low();
ExactConstant ReducedLimit();
std::vector<ExactConstant> SinCoefficients();
std::vector<ExactConstant> CosCoefficients();
std::vector<ExactConstant> Exp2TableHigh();
std::vector<ExactConstant> Exp2TableLow();
std::vector<ExactConstant> Exp2Coefficients();
ExactConstant Log2E();

// The series that the polynomials approximate, evaluated to the working precision:
// (sin r - r + r^3/6) / r^5 and (cos r - 1 + r^2/2) / r^4 as functions of z = r^2, and
// (2^u - 1) / u.
void SinTail(mpfr_ptr out, mpfr_srcptr z);
void CosTail(mpfr_ptr out, mpfr_srcptr z);
void Exp2Quotient(mpfr_ptr out, mpfr_srcptr u);

// The largest relative error, as a power of two, of the approximations with the library's
// coefficients evaluated exactly, sampled at `points` points of their intervals and densely near 0:
// sin r against r + S1 r^3 + r^5 P(r^2) for 0 < r <= ReducedLimit, the same for cos, and 2^u
// against 1 + u E(u) for |u| <= 1/64.
double SinApproximationError(int points);
double CosApproximationError(int points);
double Exp2ApproximationError(int points);

// Where the generated file lies in the source tree, and its whole text: every table, defined as
// numbers/internal/TranscendentalTables.h declares it.
inline constexpr const char* GeneratedFilePath = "src/numbers/internal/TranscendentalConstants.cpp";
std::string GeneratedFileText();

} // namespace derivation
