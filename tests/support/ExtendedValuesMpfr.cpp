// The tests' extended values through MPFR: a text's nearest value, exact decimals.
#include "ExtendedValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <gmp.h>
#include <mpfr.h>
#include <stdint.h> // before mpfr.h, for mpfr_set_uj

namespace {

// The format's exponent range in MPFR's terms (a value is 0.1b... * 2^e): the smallest subnormal
// 2^-16445 has e = -16444, the largest finite value lies just below 2^16384.
constexpr mpfr_exp_t SmallestExponent = -16444;
constexpr mpfr_exp_t LargestExponent = 16384;

// The exact value of a finite x, at 64 bits.
void SetExact(mpfr_ptr out, Extended x)
{
    const f80::Bits b = f80::BitsOf(x.Value());
    const int field = b.SignExponent & 0x7FFF;
    mpfr_set_prec(out, 64);
    mpfr_set_uj(out, b.Significand, MPFR_RNDN);
    mpfr_mul_2si(out, out, (field == 0 ? 1 : field) - 16383 - 63, MPFR_RNDN);
    if (b.SignExponent & 0x8000)
        mpfr_neg(out, out, MPFR_RNDN);
}

} // namespace

Extended Literal(std::string_view text)
{
    const std::string s(text);
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    mpfr_set_emin(SmallestExponent);
    mpfr_set_emax(LargestExponent);
    mpfr_t v;
    mpfr_init2(v, 64);
    char* end = nullptr;
    int ternary = mpfr_strtofr(v, s.c_str(), &end, 0, MPFR_RNDN);
    ternary = mpfr_check_range(v, ternary, MPFR_RNDN);
    mpfr_subnormalize(v, ternary, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);

    Extended result;
    if (end == s.c_str() || *end != '\0' || mpfr_nan_p(v)) {
        ADD_FAILURE() << "not a number: \"" << s << '"';
        result = QuietNaN();
    } else if (mpfr_inf_p(v)) {
        result = Infinity();
    } else if (mpfr_zero_p(v)) {
        result = Extended(0.0);
    } else {
        mpz_t significand;
        mpz_init(significand);
        const mpfr_exp_t exponent = mpfr_get_z_2exp(significand, v); // |v| = |significand| * 2^exponent
        mpz_abs(significand, significand);
        std::uint64_t m = 0;
        mpz_export(&m, nullptr, -1, sizeof m, 0, 0, significand);
        mpz_clear(significand);
        result = Extended::Exact(m, static_cast<int>(exponent));
    }
    const bool negative = mpfr_signbit(v);
    mpfr_clear(v);
    return negative ? -result : result;
}

std::string SignificantDecimals(Extended x)
{
    mpfr_t v;
    mpfr_init2(v, 64);
    SetExact(v, x);
    char* decimal = nullptr;
    mpfr_asprintf(&decimal, "%.21Rg", v);
    std::string result(decimal);
    mpfr_free_str(decimal);
    mpfr_clear(v);
    return result;
}

std::string FixedDecimals(Extended x, int decimals)
{
    mpfr_t v;
    mpfr_init2(v, 64);
    SetExact(v, x);
    char* text = nullptr;
    mpfr_asprintf(&text, "%.*Rf", decimals, v);
    std::string result(text);
    mpfr_free_str(text);
    mpfr_clear(v);
    return result;
}
