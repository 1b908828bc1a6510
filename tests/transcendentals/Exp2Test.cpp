// 2^f on -1/2 <= f <= 1/2 against MPFR, and e^g composed from it in the program's steps.
#include <gtest/gtest.h>

#include <random>

#include "Accuracy.h"
#include "numbers/Transcendentals.h"
#include "numbers/internal/TranscendentalTables.h"

namespace {

using accuracy::Check;
using accuracy::Errors;
using mpfr_support::Big;

void ExactExp2(mpfr_ptr out, mpfr_srcptr f) { mpfr_exp2(out, f, MPFR_RNDN); }

Float80 Pow2(int n) { return f80::Scale(f80::FromUInt64(1), n); }

// e^g in the program's steps, with the exact power of two in place of Exp2Fraction:
// 2^(t - n) 2^n = 2^t for t = g * log2(e) rounded to extended.
void ExactOfSteps(mpfr_ptr out, mpfr_srcptr g)
{
    Big t(256), log2e(64);
    mpfr_support::SetExact(log2e, transcendental::detail::Value(transcendental::detail::Log2E));
    mpfr_mul(t, g, log2e, MPFR_RNDN); // exact: 128 bits
    mpfr_support::SetExact(t, mpfr_support::RoundToFloat80(t));
    mpfr_exp2(out, t, MPFR_RNDN);
}

} // namespace

TEST(Exp2Fraction, AccurateOnTheWholeInterval)
{
    std::mt19937_64 random(accuracy::Seed() + 10);
    Errors errors;
    const Float80 half = Pow2(-1);
    for (int i = 0; i < 700000; ++i)
        Check(errors, "Exp2", transcendental::Exp2Fraction, ExactExp2,
              f80::Scale(f80::FromUInt64(random()), -64) - half);
    for (int i = 0; i < 300000; ++i)
        Check(errors, "Exp2", transcendental::Exp2Fraction, ExactExp2, accuracy::RandomMagnitude(random, -80, -1));
    accuracy::Report("WholeInterval", "Exp2", errors);
    accuracy::ExpectMostlyCorrectlyRounded("Exp2", errors);
}

// The ends of the interval, 0, the tiny fractions, and both sides of every point where the table
// index changes (f = (2j + 1)/64, a tie that rounds to the even index).
TEST(Exp2Fraction, AccurateAtTheEdges)
{
    Errors errors;
    std::vector<Float80> cases = {f80::FromUInt64(0), Pow2(-1),  Pow2(-16445), Pow2(-16382),
                                  Pow2(-64),          Pow2(-65), Pow2(-6)};
    for (int j = -32; j < 32; j += 2)
        cases.push_back(f80::FromInt64(j + 1) * Pow2(-6));
    for (Float80 c : cases) {
        for (Float80 x : {c, -c}) {
            f80::Bits b = f80::BitsOf(x);
            for (int s = -20; s <= 20; ++s) {
                f80::Bits n = b;
                n.Significand += static_cast<std::uint64_t>(static_cast<std::int64_t>(s));
                if ((n.Significand >> 63) != (b.Significand >> 63) || (b.SignExponent & 0x7FFF) == 0)
                    n = b; // stay inside the binade; subnormals only as they are
                const Float80 y = f80::FromBits(n);
                if (f80::Abs(y) <= Pow2(-1))
                    Check(errors, "Exp2", transcendental::Exp2Fraction, ExactExp2, y);
            }
        }
    }
    EXPECT_EQ(transcendental::Exp2Fraction(f80::FromUInt64(0)), f80::FromUInt64(1));
    EXPECT_EQ(transcendental::Exp2Fraction(-f80::FromUInt64(0)), f80::FromUInt64(1));
    accuracy::Report("Edges", "Exp2", errors);
}

// The program's exponents (g = -x^2 - y^2 down to -18 for |x|, |y| <= 3), the whole range down to
// the subnormal results, and below t = -20000 exactly 0.
TEST(Exp, FollowsTheProgramsStepsIntoTheSubnormalRange)
{
    std::mt19937_64 random(accuracy::Seed() + 11);
    Errors errors;
    Float80 (*f)(Float80) = transcendental::Exp;
    const Float80 ln2 = f80::FromUInt64(1) / transcendental::detail::Value(transcendental::detail::Log2E);
    for (int i = 0; i < 150000; ++i) {
        const Float80 g = -(f80::Scale(f80::FromUInt64(random()), -64) * f80::FromUInt64(18));
        Check(errors, "Exp", f, ExactOfSteps, g);
    }
    for (int i = 0; i < 50000; ++i) {
        const Float80 t = -(f80::Scale(f80::FromUInt64(random()), -64) * f80::FromUInt64(16500));
        Check(errors, "Exp", f, ExactOfSteps, t * ln2);
    }
    // the steepest stretch: results from the last normal binades down to the smallest subnormal
    for (int i = 0; i < 50000; ++i) {
        const Float80 t = -(f80::FromUInt64(16380) + f80::Scale(f80::FromUInt64(random()), -64) * f80::FromUInt64(66));
        Check(errors, "Exp", f, ExactOfSteps, t * ln2);
    }
    accuracy::Report("ProgramsSteps", "Exp", errors);

    EXPECT_EQ(transcendental::Exp(f80::FromUInt64(0)), f80::FromUInt64(1));
    for (Float80 g : {-f80::FromUInt64(13864), -f80::FromUInt64(20000), -Pow2(62)}) {
        const Float80 e = transcendental::Exp(g);
        EXPECT_EQ(e, f80::FromUInt64(0));
        EXPECT_FALSE(f80::SignBit(e));
    }
}
