// Sine, cosine and powers of two in the 80-bit extended format, computed from Float80's own
// operations only (+ - * /, comparisons and the f80:: functions), so that the hardware type and the
// software type give the same bits on every processor and with every C library.
//
// Every constant is held as an exact integer significand and a power of two
// (numbers/internal/TranscendentalTables.h); the tests derive each one again with MPFR and measure
// the error of every approximation.
#pragma once

#include "numbers/Float80.h"

namespace transcendental {

// sin x and cos x for finite |x| < 2^63, within about half an ulp of the exact value. The caller
// handles |x| >= 2^63 and the non-finite arguments: checked builds assert, others return a NaN.
Float80 Sin(Float80 x);
Float80 Cos(Float80 x);

// 2^f for -0.5 <= f <= 0.5.
Float80 Exp2Fraction(Float80 f);

// e^g for g <= 0 (asserted in checked builds), in the program's steps: t = g * log2(e) rounded,
// n = t rounded to the nearest integer (halves to even), result 2^(t - n) scaled by 2^n in one
// rounding, so that results below the normal range become subnormal or 0. Below t = -20000 the
// result is 0.
Float80 Exp(Float80 g);

} // namespace transcendental
