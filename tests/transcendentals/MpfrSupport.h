// MPFR for the transcendental tests: exact conversions between Float80 and MPFR numbers, the
// correctly rounded extended value of an MPFR number, and errors measured in ulps of the extended
// format.
#pragma once

#include <cstdint>
#include <gmp.h>
#include <mpfr.h>
#include <stdint.h> // before mpfr.h, for mpfr_get_uj and mpfr_set_uj

#include "numbers/Float80.h"

namespace mpfr_support {

// One MPFR number with its own precision, freed with it.
class Big {
public:
    explicit Big(mpfr_prec_t precision = 256) { mpfr_init2(FValue, precision); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    ~Big() { mpfr_clear(FValue); }
    mpfr_ptr get() { return FValue; }
    mpfr_srcptr get() const { return FValue; }
    operator mpfr_ptr() { return FValue; }
    operator mpfr_srcptr() const { return FValue; }

private:
    mpfr_t FValue;
};

// The smallest subnormal extended value is 2^-16445; the normal range starts at 2^-16382.
inline constexpr long MinQuantumExponent = -16445;

// The exact value of x (finite).
inline void SetExact(mpfr_ptr out, Float80 x)
{
    const f80::Bits b = f80::BitsOf(x);
    const int biased = b.SignExponent & 0x7FFF;
    const long unbiased = (biased == 0 ? 1 : biased) - 16383;
    mpfr_set_prec(out, 64);
    mpfr_set_uj(out, b.Significand, MPFR_RNDN);
    mpfr_mul_2si(out, out, unbiased - 63, MPFR_RNDN);
    if (b.SignExponent & 0x8000)
        mpfr_neg(out, out, MPFR_RNDN);
}

// The exponent of the last place of the extended binade holding |v|.
inline long QuantumExponent(mpfr_srcptr v)
{
    if (mpfr_zero_p(v))
        return MinQuantumExponent;
    const long e = mpfr_get_exp(v) - 64; // v = 0.1xxx * 2^exp
    return e < MinQuantumExponent ? MinQuantumExponent : e;
}

// v rounded to extended, to nearest with ties to even, subnormal below the normal range.
inline Float80 RoundToFloat80(mpfr_srcptr v)
{
    if (mpfr_zero_p(v))
        return mpfr_signbit(v) ? -f80::FromUInt64(0) : f80::FromUInt64(0);
    long q = QuantumExponent(v);
    Big scaled(mpfr_get_prec(v) + 8);
    mpfr_mul_2si(scaled, v, -q, MPFR_RNDN);
    mpfr_abs(scaled, scaled, MPFR_RNDN);
    mpfr_rint(scaled, scaled, MPFR_RNDN);
    if (mpfr_cmp_ui_2exp(scaled, 1, 64) >= 0) { // rounded up into the next binade: 2^64
        mpfr_div_2ui(scaled, scaled, 1, MPFR_RNDN);
        ++q;
    }
    const std::uint64_t n = mpfr_get_uj(scaled, MPFR_RNDN);
    const Float80 magnitude = f80::Scale(f80::FromUInt64(n), static_cast<int>(q));
    return mpfr_signbit(v) ? -magnitude : magnitude;
}

// |x - v| in ulps of the extended binade of v.
inline double UlpError(Float80 x, mpfr_srcptr v)
{
    Big d(mpfr_get_prec(v) + 64);
    Big exact(64);
    SetExact(exact, x);
    mpfr_sub(d, exact, v, MPFR_RNDN);
    mpfr_abs(d, d, MPFR_RNDN);
    mpfr_mul_2si(d, d, -QuantumExponent(v), MPFR_RNDN);
    return mpfr_get_d(d, MPFR_RNDN);
}

inline bool SameBits(Float80 a, Float80 b)
{
    const f80::Bits x = f80::BitsOf(a);
    const f80::Bits y = f80::BitsOf(b);
    return x.Significand == y.Significand && x.SignExponent == y.SignExponent;
}

} // namespace mpfr_support
