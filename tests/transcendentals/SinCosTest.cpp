// Sine and cosine against MPFR on every kind of argument they serve: the program's own range,
// every magnitude up to 2^63, the arguments closest to the multiples of pi/2 (where the reduction
// cancels most), the tiny and subnormal arguments, and the boundaries between the code paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "Accuracy.h"
#include "ConstantDerivation.h"
#include "numbers/Transcendentals.h"
#include "numbers/internal/TranscendentalTables.h"

namespace {

using accuracy::Check;
using accuracy::Errors;
using mpfr_support::Big;

void ExactSin(mpfr_ptr out, mpfr_srcptr x) { mpfr_sin(out, x, MPFR_RNDN); }
void ExactCos(mpfr_ptr out, mpfr_srcptr x) { mpfr_cos(out, x, MPFR_RNDN); }

struct SinCosErrors {
    Errors sin, cos;

    void Add(Float80 x)
    {
        Check(sin, "Sin", transcendental::Sin, ExactSin, x);
        Check(cos, "Cos", transcendental::Cos, ExactCos, x);
    }
    void Report(const char* test) const
    {
        accuracy::Report(test, "Sin", sin);
        accuracy::Report(test, "Cos", cos);
    }
    void ExpectMostlyCorrectlyRounded() const
    {
        accuracy::ExpectMostlyCorrectlyRounded("Sin", sin);
        accuracy::ExpectMostlyCorrectlyRounded("Cos", cos);
    }
};

Float80 Pow2(int n) { return f80::Scale(f80::FromUInt64(1), n); }

// The neighbour of x at `steps` ulps (x positive and normal; one step across a power of two).
Float80 Step(Float80 x, int steps)
{
    f80::Bits b = f80::BitsOf(x);
    if (steps < 0 && b.Significand == (std::uint64_t(1) << 63)) { // below a power of two
        b.SignExponent -= 1;
        // the largest subnormal has the exponent field 0 and the top significand bit clear
        b.Significand = (b.SignExponent & 0x7FFF) == 0 ? ~std::uint64_t(0) >> 1 : ~std::uint64_t(0);
        return f80::FromBits(b);
    }
    if (steps > 0 && b.Significand == ~std::uint64_t(0)) {
        b.Significand = std::uint64_t(1) << 63;
        b.SignExponent += 1;
        return f80::FromBits(b);
    }
    b.Significand += static_cast<std::uint64_t>(static_cast<std::int64_t>(steps));
    return f80::FromBits(b);
}

// The extended value nearest to k pi/2.
class HalfPiMultiples {
public:
    HalfPiMultiples() { derivation::SetPiOver2(FHalfPi); }
    Float80 Nearest(std::uint64_t k)
    {
        mpfr_set_uj(FValue, k, MPFR_RNDN);
        mpfr_mul(FValue, FValue, FHalfPi, MPFR_RNDN);
        return mpfr_support::RoundToFloat80(FValue);
    }

private:
    Big FHalfPi{derivation::Precision};
    Big FValue{derivation::Precision};
};

// The exact reduction of x: quadrant and r = x - k pi/2 for k the given quotient, or else the
// integer nearest x * 2/pi.
int ExactReduction(mpfr_ptr r, Float80 x, std::optional<std::int64_t> quotient = std::nullopt)
{
    Big halfPi(derivation::Precision), k(derivation::Precision), ex(64);
    derivation::SetPiOver2(halfPi);
    mpfr_support::SetExact(ex, x);
    if (quotient) {
        mpfr_set_sj(k, *quotient, MPFR_RNDN);
    } else {
        mpfr_div(k, ex, halfPi, MPFR_RNDN);
        mpfr_rint(k, k, MPFR_RNDN);
    }
    mpfr_set_prec(r, derivation::Precision);
    mpfr_mul(r, k, halfPi, MPFR_RNDN);
    mpfr_sub(r, ex, r, MPFR_RNDN);
    mpfr_fmod_ui(k, k, 4, MPFR_RNDN);
    const long q = mpfr_get_si(k, MPFR_RNDN);
    return static_cast<int>((q + 4) % 4);
}

// Checks the reduction of x (by the given quotient, or else the nearest): the quadrant, and
// high + low within 2^-110 of r relative; returns log2 |r|.
double CheckReduction(Float80 x, std::optional<std::int64_t> quotient = std::nullopt)
{
    Big r(derivation::Precision), got(derivation::Precision), part(64);
    const int quadrant = ExactReduction(r, x, quotient);
    const transcendental::detail::Reduced reduced = transcendental::detail::Reduce(x);
    mpfr_support::SetExact(part, reduced.High);
    mpfr_set(got, part, MPFR_RNDN);
    mpfr_support::SetExact(part, reduced.Low);
    mpfr_add(got, got, part, MPFR_RNDN);
    mpfr_sub(got, got, r, MPFR_RNDN);
    mpfr_div(got, got, r, MPFR_RNDN);
    const double relative = std::fabs(mpfr_get_d(got, MPFR_RNDN));
    EXPECT_EQ(reduced.Quadrant, quadrant) << accuracy::Describe(x);
    EXPECT_LT(relative, std::ldexp(1.0, -110)) << accuracy::Describe(x);
    long exponent;
    const double mantissa = mpfr_get_d_2exp(&exponent, r, MPFR_RNDN);
    return std::log2(std::fabs(mantissa)) + static_cast<double>(exponent);
}

// Significands m in [2^63, 2^64) for which m 2^(e - 63) comes closest to a multiple of pi/2:
// the denominators of the convergents and semiconvergents of 2^(e - 63) * 2/pi and their
// multiples that fall in the binade.
std::vector<std::uint64_t> ClosestSignificands(int e)
{
    constexpr mpfr_prec_t precision = 2000;
    Big b(precision), one(precision), t(precision), twoOverPi(precision);
    mpfr_const_pi(t, MPFR_RNDN);
    mpfr_ui_div(twoOverPi, 2, t, MPFR_RNDN);
    mpfr_mul_2si(b, twoOverPi, e - 63, MPFR_RNDN);

    mpz_t lo, hi, qPrev, q, qNext, a, s;
    for (mpz_ptr z : {lo, hi, qPrev, q, qNext, a, s})
        mpz_init(z);
    mpz_ui_pow_ui(lo, 2, 63);
    mpz_ui_pow_ui(hi, 2, 64);
    mpz_set_ui(qPrev, 0);
    mpz_set_ui(q, 1);
    std::set<std::uint64_t> found;
    auto take = [&](mpz_srcptr m) {
        if (mpz_cmp(m, lo) >= 0 && mpz_cmp(m, hi) < 0)
            found.insert(mpz_get_ui(m));
    };
    // b = a0 + 1/(a1 + 1/(a2 + ...)); q(n) = a(n) q(n-1) + q(n-2)
    mpfr_frac(t, b, MPFR_RNDN);
    for (int n = 0; n < 200 && mpz_cmp(q, hi) < 0 && !mpfr_zero_p(t.get()); ++n) {
        mpfr_ui_div(t, 1, t, MPFR_RNDN);
        mpfr_get_z(a, t, MPFR_RNDZ);
        mpfr_frac(t, t, MPFR_RNDN);
        // multiples of this denominator in the binade
        mpz_cdiv_q(s, lo, q);
        for (int j = 0; j < 8; ++j) {
            mpz_mul(qNext, s, q);
            take(qNext);
            mpz_add_ui(s, s, 1);
        }
        // semiconvergents q(n-1) + t q(n), t = 1 .. a(n+1): the first and the last few
        const unsigned long count = mpz_fits_ulong_p(a) ? mpz_get_ui(a) : ~0ul;
        for (unsigned long j = 1; j <= count && j <= 8; ++j) {
            mpz_mul_ui(s, q, j);
            mpz_add(s, s, qPrev);
            take(s);
        }
        for (unsigned long j = 0; j < 8 && j < count; ++j) {
            mpz_sub_ui(s, a, j);
            mpz_mul(s, s, q);
            mpz_add(s, s, qPrev);
            take(s);
        }
        mpz_mul(qNext, a, q);
        mpz_add(qNext, qNext, qPrev);
        mpz_set(qPrev, q);
        mpz_set(q, qNext);
    }
    for (mpz_ptr z : {lo, hi, qPrev, q, qNext, a, s})
        mpz_clear(z);
    return {found.begin(), found.end()};
}

} // namespace

TEST(SinCos, AccurateOnTheProgramsRange)
{
    std::mt19937_64 random(accuracy::Seed());
    SinCosErrors errors;
    const Float80 forty = f80::FromUInt64(40);
    for (int i = 0; i < 400000; ++i) {
        // every significand bit random, 0 <= x < 40
        const Float80 x = f80::Scale(f80::FromUInt64(random()), -64) * forty;
        errors.Add(x);
    }
    errors.Report("ProgramsRange");
    errors.ExpectMostlyCorrectlyRounded();
}

TEST(SinCos, AccurateAtEveryMagnitude)
{
    std::mt19937_64 random(accuracy::Seed() + 1);
    SinCosErrors errors;
    for (int i = 0; i < 250000; ++i)
        errors.Add(accuracy::RandomMagnitude(random, -40, 63));
    errors.Report("EveryMagnitude");
    errors.ExpectMostlyCorrectlyRounded();
}

// Every quotient the short reduction can meet (k < 2^20) at the extended value nearest k pi/2 and
// a sample of its neighbours, then random quotients up to 2^63 for the long reduction.
TEST(SinCos, AccurateNextToEveryMultipleOfHalfPi)
{
    std::mt19937_64 random(accuracy::Seed() + 2);
    HalfPiMultiples multiples;
    SinCosErrors errors;
    double closest = 0;
    for (std::uint64_t k = 1; k < (std::uint64_t(1) << 20); k += 1) {
        const Float80 x = multiples.Nearest(k);
        errors.Add(x);
        if (k % 64 == 0) {
            errors.Add(-Step(x, 1));
            closest = std::min(closest, CheckReduction(x));
        }
    }
    for (int i = 0; i < 60000; ++i) {
        const int bits = std::uniform_int_distribution<int>(21, 62)(random);
        const std::uint64_t k = (random() >> (64 - bits)) | (std::uint64_t(1) << (bits - 1));
        const Float80 x = multiples.Nearest(k);
        if (!(x < Pow2(63)))
            continue;
        errors.Add((random() & 1) ? x : -x);
        closest = std::min(closest, CheckReduction(x));
    }
    errors.Report("NextToMultiples");
    std::printf("closest reduced argument seen: 2^%.2f\n", closest);
}

// The arguments that come closest of all to a multiple of pi/2, binade by binade.
TEST(SinCos, AccurateAtTheHardestReductions)
{
    SinCosErrors errors;
    double closest = 0;
    Float80 closestArgument = f80::FromUInt64(0);
    for (int e = 0; e < 63; ++e) {
        for (std::uint64_t m : ClosestSignificands(e)) {
            const Float80 x = f80::Scale(f80::FromUInt64(m), e - 63);
            for (Float80 y : {x, -x, Step(x, 1), Step(x, -1)})
                errors.Add(y);
            const double r = CheckReduction(x);
            if (r < closest) {
                closest = r;
                closestArgument = x;
            }
        }
    }
    errors.Report("HardestReductions");
    std::printf("closest: %s is 2^%.2f from a multiple of pi/2\n", accuracy::Describe(closestArgument).c_str(),
                closest);
    EXPECT_LT(closest, -60.0); // the search does find the near misses
}

TEST(SinCos, TinyArgumentsGiveTheArgumentAndOne)
{
    std::mt19937_64 random(accuracy::Seed() + 3);
    SinCosErrors errors;
    Big v(64);
    mpfr_set_str(v, "1e-4000", 10, MPFR_RNDN);
    const Float80 cases[] = {
        f80::FromUInt64(0), -f80::FromUInt64(0), mpfr_support::RoundToFloat80(v),
        Pow2(-16445),       Pow2(-16382),        Step(Pow2(-16382), -1),
        Pow2(-32),          Step(Pow2(-32), -1), Step(Pow2(-32), 1),
        Pow2(-31),          Pow2(-20),           Pow2(-1000),
    };
    for (Float80 x : cases) {
        errors.Add(x);
        errors.Add(-x);
    }
    for (int i = 0; i < 20000; ++i) {
        // a subnormal: exponent field 0, the top significand bit clear, not zero
        f80::Bits b{(random() >> (1 + random() % 63)) | 1, static_cast<std::uint16_t>(random() & 0x8000)};
        errors.Add(f80::FromBits(b));
        errors.Add(accuracy::RandomMagnitude(random, -16382, -20));
    }
    // the signs of zero pass through
    EXPECT_TRUE(f80::SignBit(transcendental::Sin(-f80::FromUInt64(0))));
    EXPECT_FALSE(f80::SignBit(transcendental::Sin(f80::FromUInt64(0))));
    errors.Report("TinyArguments");
}

// Either side of every switch between code paths: the tiny shortcut, the polynomials' limit, the
// short and the long reduction, and the largest argument.
TEST(SinCos, AccurateAtThePathBoundaries)
{
    SinCosErrors errors;
    HalfPiMultiples multiples;
    const Float80 limit = transcendental::detail::Value(transcendental::detail::ReducedLimit);
    const Float80 edges[] = {Pow2(-32),
                             limit,
                             multiples.Nearest(1) * Pow2(-1),
                             Pow2(20),
                             multiples.Nearest(667544),
                             multiples.Nearest(667545),
                             Step(Pow2(63), -1)};
    for (Float80 edge : edges)
        for (int s = -40; s <= 40; ++s) {
            const Float80 x = Step(edge, s);
            if (x < Pow2(63)) {
                errors.Add(x);
                errors.Add(-x);
            }
        }
    errors.Report("PathBoundaries");
}

// Where x * 2/pi, rounded to extended, lies exactly halfway between two integers, the quotient is
// the even one. Either neighbour leaves a reduced argument near pi/4 that the polynomials serve,
// but the last bits of sine and cosine differ between them. Such ties occur only in the short
// reduction, which rounds the product (the long one takes its bits exactly). Every tie of the
// first thousand quotients and a sample of the rest up to 2^20, either sign: the quadrant and the
// reduced argument as the even quotient gives them, and both functions within an ulp of MPFR's.
TEST(SinCos, QuotientTiesGoToTheEvenMultiple)
{
    const Float80 twoOverPi = transcendental::detail::Value(transcendental::detail::TwoOverPi);
    const Float80 limit = transcendental::detail::Value(transcendental::detail::ReducedLimit);
    SinCosErrors errors;
    int ties = 0;
    for (std::int64_t k = 0;; k += k < 1000 ? 1 : 997) {
        const Float80 halfway = f80::FromInt64(2 * k + 1) * Pow2(-1);
        const Float80 nearest = halfway / twoOverPi;
        if (!(nearest < Pow2(20)))
            break;
        for (int s = -4; s <= 4; ++s) {
            const Float80 x = Step(nearest, s);
            if (!(x * twoOverPi == halfway) || !(x > limit) || !(x < Pow2(20)))
                continue;
            ++ties;
            const std::int64_t even = k + (k & 1);
            CheckReduction(x, even);
            CheckReduction(-x, -even);
            errors.Add(x);
            errors.Add(-x);
        }
    }
    errors.Report("QuotientTies");
    EXPECT_GT(ties, 1000) << "the search finds the ties";
}
