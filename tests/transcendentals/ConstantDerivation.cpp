/*
 * Derives the constants for sine, cosine and powers of two with MPFR and formats them as C++
 * source. Values are computed at the working precision and rounded last, by ToConstant, to a sign,
 * an integer significand and a power of two. Interpolate fits the polynomials to SinTail, CosTail
 * and Exp2Quotient, and Tables lists the results in a fixed order for GeneratedFileText. The three
 * ApproximationError functions go the other way: they read the library's tables in
 * transcendental::detail and measure the polynomials built from them against MPFR's own functions.
 */
#include "ConstantDerivation.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace derivation {

namespace detail = transcendental::detail;
using mpfr_support::Big;

namespace {

using Function = std::function<void(mpfr_ptr, mpfr_srcptr)>;

// Coefficients c[0..degree] of the polynomial through f at the degree + 1 Chebyshev nodes of
// [lo, hi], found by Gaussian elimination at the working precision.
std::vector<std::unique_ptr<Big>> Interpolate(const Function& f, mpfr_srcptr lo, mpfr_srcptr hi, int degree)
{
    const int n = degree + 1;
    std::vector<std::vector<std::unique_ptr<Big>>> m(n);
    Big pi(Precision), node(Precision), mid(Precision), half(Precision), t(Precision);
    SetPi(pi);
    mpfr_add(mid, lo, hi, MPFR_RNDN);
    mpfr_div_2ui(mid, mid, 1, MPFR_RNDN);
    mpfr_sub(half, hi, lo, MPFR_RNDN);
    mpfr_div_2ui(half, half, 1, MPFR_RNDN);
    // Each row is one equation: the powers 1, x, x^2 and so on of its node, then f at the node in
    // column n. The nodes crowd towards the ends of the interval, which keeps the interpolation
    // error there from growing; for n = 2 they lie at mid ± 0.707 half.
    for (int i = 0; i < n; ++i) {
        // node = mid + half * cos(pi (i + 1/2) / n)
        mpfr_mul_ui(t, pi, 2 * i + 1, MPFR_RNDN);
        mpfr_div_ui(t, t, 2 * n, MPFR_RNDN);
        mpfr_cos(t, t, MPFR_RNDN);
        mpfr_mul(node, half, t, MPFR_RNDN);
        mpfr_add(node, node, mid, MPFR_RNDN);
        for (int j = 0; j <= n; ++j)
            m[i].push_back(std::make_unique<Big>(Precision));
        mpfr_set_ui(*m[i][0], 1, MPFR_RNDN);
        for (int j = 1; j < n; ++j)
            mpfr_mul(*m[i][j], *m[i][j - 1], node, MPFR_RNDN);
        f(*m[i][n], node);
    }
    for (int c = 0; c < n; ++c) {
        // The largest remaining entry of the column becomes the pivot, which limits the growth of
        // rounding errors. The swap exchanges rows of pointers and copies no numbers.
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (mpfr_cmpabs(*m[r][c], *m[pivot][c]) > 0)
                pivot = r;
        std::swap(m[c], m[pivot]);
        // Rows above the pivot are cleared as well as those below, so only the diagonal remains
        // and no back substitution is needed.
        for (int r = 0; r < n; ++r) {
            if (r == c)
                continue;
            // The factor is taken before the inner loop, whose first step overwrites m[r][c].
            // Columns left of c are already eliminated and can be skipped.
            mpfr_div(t, *m[r][c], *m[c][c], MPFR_RNDN);
            for (int j = c; j <= n; ++j) {
                Big p(Precision);
                mpfr_mul(p, t, *m[c][j], MPFR_RNDN);
                mpfr_sub(*m[r][j], *m[r][j], p, MPFR_RNDN);
            }
        }
    }
    std::vector<std::unique_ptr<Big>> coefficients;
    for (int i = 0; i < n; ++i) {
        coefficients.push_back(std::make_unique<Big>(Precision));
        mpfr_div(*coefficients.back(), *m[i][n], *m[i][i], MPFR_RNDN);
    }
    return coefficients;
}

std::vector<ExactConstant> Rounded(const std::vector<std::unique_ptr<Big>>& values)
{
    std::vector<ExactConstant> out;
    for (const auto& v : values)
        out.push_back(ToConstant(*v));
    return out;
}

// sum over k >= 0 of (-1)^k z^k / (2k + first)!
void AlternatingFactorialSeries(mpfr_ptr out, mpfr_srcptr z, unsigned first)
{
    Big term(Precision), factorial(Precision), power(Precision), sum(Precision);
    mpfr_set_ui(power, 1, MPFR_RNDN);
    mpfr_set_ui(sum, 0, MPFR_RNDN);
    for (unsigned k = 0; k < 200; ++k) {
        mpfr_fac_ui(factorial, 2 * k + first, MPFR_RNDN);
        mpfr_div(term, power, factorial, MPFR_RNDN);
        if (k % 2)
            mpfr_sub(sum, sum, term, MPFR_RNDN);
        else
            mpfr_add(sum, sum, term, MPFR_RNDN);
        mpfr_mul(power, power, z, MPFR_RNDN);
        // Stops once a term is too small to affect the sum at the working precision. For z = 0 the
        // power vanishes after the first term, leaving 1 / first!, such as 1/120 for first = 5.
        if (mpfr_zero_p(power.get()) || (mpfr_get_exp(term.get()) < -static_cast<long>(Precision) - 16 && k > 2))
            break;
    }
    mpfr_set(out, sum, MPFR_RNDN);
}

// The sine and cosine polynomials take z = r^2 as their variable, so their interval ends at the
// square of the limit for r.
void SetReducedLimitSquared(mpfr_ptr out)
{
    SetConstant(out, ReducedLimit());
    mpfr_sqr(out, out, MPFR_RNDN);
}

// The Exp2 polynomial's interval: |u| <= 1/64.
void SetExp2Bound(mpfr_ptr out) { mpfr_set_ui_2exp(out, 1, -(1 + 5), MPFR_RNDN); }

std::string Hex(std::uint64_t w)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%016llx", static_cast<unsigned long long>(w));
    return buffer;
}

// The value 1 becomes {+1, 0x8000000000000000, -63}.
std::string Text(const ExactConstant& c)
{
    return "{" + std::string(c.Sign < 0 ? "-1" : "+1") + ", " + Hex(c.Significand) + ", " + std::to_string(c.Exponent) +
        "}";
}

std::string Table(const std::string& declaration, const std::vector<ExactConstant>& values)
{
    std::string s = "const ExactConstant " + declaration + " = {\n";
    for (const auto& c : values)
        s += "    " + Text(c) + ",\n";
    return s + "};\n";
}

std::string Words(const std::string& declaration, const std::vector<std::uint64_t>& words)
{
    std::string s = "const std::uint64_t " + declaration + " = {\n";
    // Two words go on a line. An odd index ends the line, and so does the last word, so three
    // words give a line of two and a line of one.
    for (std::size_t i = 0; i < words.size(); ++i)
        s += std::string(i % 2 ? " " : "    ") + Hex(words[i]) + "," + (i % 2 || i + 1 == words.size() ? "\n" : "");
    return s + "};\n";
}

// max over samples of |approximation - exact| / |exact|, as log2.
double MaxRelativeError(const std::vector<double>& samples, const Function& exact, const Function& approximation)
{
    Big a(Precision), e(Precision), x(Precision);
    double worst = 0;
    for (double s : samples) {
        mpfr_set_d(x, s, MPFR_RNDN);
        exact(e, x);
        approximation(a, x);
        mpfr_sub(a, a, e, MPFR_RNDN);
        mpfr_div(a, a, e, MPFR_RNDN);
        // A sine sample at 0 gives 0/0, a NaN. std::max returns its first argument when the
        // comparison is false, so with worst in first place the NaN is dropped; swapping the
        // arguments would let it through.
        worst = std::max(worst, std::fabs(mpfr_get_d(a, MPFR_RNDN)));
    }
    // A worst error of 2^-70 returns -70. The value -1000 replaces the logarithm of zero, which
    // would be minus infinity.
    return worst == 0 ? -1000 : std::log2(worst);
}

// Uniform points of [lo, hi] and points approaching 0 (of either sign when lo < 0).
std::vector<double> Samples(double lo, double hi, int points)
{
    std::vector<double> s;
    for (int i = 0; i <= points; ++i)
        s.push_back(lo + (hi - lo) * i / points);
    // Uniform points alone would leave the neighbourhood of 0 untested, where a small absolute
    // error can be a large relative one. The halving goes down to 2^-120 of the bound.
    for (int k = 1; k <= 120; ++k) {
        s.push_back(std::ldexp(hi, -k));
        if (lo < 0)
            s.push_back(std::ldexp(lo, -k));
    }
    return s;
}

// sum of c[i] z^i, exactly at the working precision
void Polynomial(mpfr_ptr out, const std::vector<ExactConstant>& c, mpfr_srcptr z)
{
    Big k(Precision), sum(Precision);
    mpfr_set_ui(sum, 0, MPFR_RNDN);
    // Horner's scheme from the highest coefficient down: three coefficients give (c2 z + c1) z +
    // c0. The decrement inside the condition lets the unsigned index reach 0 and end there; an
    // empty list gives 0.
    for (std::size_t i = c.size(); i-- > 0;) {
        mpfr_mul(sum, sum, z, MPFR_RNDN);
        SetConstant(k, c[i]);
        mpfr_add(sum, sum, k, MPFR_RNDN);
    }
    mpfr_set(out, sum, MPFR_RNDN);
}

std::vector<ExactConstant> Library(const ExactConstant* table, int count) { return {table, table + count}; }

} // namespace

ExactConstant ToConstant(mpfr_srcptr v, int bits, mpfr_rnd_t rounding)
{
    // Zero has no exponent for mpfr_get_exp to return, so it gets a fixed form of its own.
    if (mpfr_zero_p(v))
        return {+1, 0, 0};
    Big t(bits);
    // With bits at most 64 this is the only rounding; the later steps are exact. It acts on the
    // signed value, so a directed mode such as MPFR_RNDU keeps its meaning for negative numbers.
    // The exponent must be read afterwards, because rounding can carry into the next power of two.
    mpfr_set(t, v, rounding);
    const int sign = mpfr_sgn(t.get()) < 0 ? -1 : +1;
    mpfr_abs(t, t, MPFR_RNDN);
    const long e = mpfr_get_exp(t.get()); // t = 0.1xxx * 2^e
    // Moves the value into [2^63, 2^64), where it is an integer with its top bit set. For 1, e is
    // 1, so the shift is 63 and the stored exponent -63.
    mpfr_mul_2si(t, t, 64 - e, MPFR_RNDN);
    return {sign, mpfr_get_uj(t, MPFR_RNDN), static_cast<int>(e - 64)};
}

void SetConstant(mpfr_ptr out, const ExactConstant& c)
{
    // The inverse of ToConstant. It is exact when out has at least 64 bits of precision.
    mpfr_set_uj(out, c.Significand, MPFR_RNDN);
    mpfr_mul_2si(out, out, c.Exponent, MPFR_RNDN);
    if (c.Sign < 0)
        mpfr_neg(out, out, MPFR_RNDN);
}

std::vector<std::uint64_t> FractionWords(mpfr_srcptr v, int count)
{
    Big t(Precision);
    // Keeps the first 64 * count bits after the binary point and cuts off the rest without
    // rounding up. v is expected in [0, 1).
    mpfr_mul_2si(t, v, 64 * count, MPFR_RNDN);
    mpfr_floor(t, t);
    mpz_t z, w;
    mpz_init(z);
    mpz_init(w);
    mpfr_get_z(z, t, MPFR_RNDZ);
    std::vector<std::uint64_t> words(count);
    // The lowest word is split off first and stored last, so words[0] is the most significant. For
    // v = 0.5 and count = 2 the words are 0x8000000000000000 and 0.
    for (int i = count - 1; i >= 0; --i) {
        mpz_fdiv_r_2exp(w, z, 64);
        words[i] = mpz_get_ui(w);
        mpz_fdiv_q_2exp(z, z, 64);
    }
    mpz_clear(z);
    mpz_clear(w);
    return words;
}

void SetPi(mpfr_ptr out)
{
    Big t(Precision);
    mpfr_const_pi(t, MPFR_RNDN);
    mpfr_set(out, t, MPFR_RNDN);
}

void SetTwoOverPi(mpfr_ptr out)
{
    Big t(Precision);
    SetPi(t);
    mpfr_ui_div(out, 2, t, MPFR_RNDN);
}

void SetPiOver2(mpfr_ptr out)
{
    SetPi(out);
    // Halving changes only the exponent, so it adds no rounding error.
    mpfr_div_2ui(out, out, 1, MPFR_RNDN);
}

std::vector<std::uint64_t> TwoOverPiWords()
{
    Big t(Precision);
    SetTwoOverPi(t);
    return FractionWords(t, detail::TwoOverPiWordCount);
}

std::vector<std::uint64_t> PiOver2Words()
{
    Big t(Precision);
    SetPiOver2(t);
    // pi/2 is about 1.57, and its integer part would be lost in FractionWords; pi/4, about 0.785,
    // fits. A user of the words has to allow for this factor of two.
    mpfr_div_2ui(t, t, 1, MPFR_RNDN); // pi/2 * 2^127 = (pi/4) * 2^128
    return FractionWords(t, 2);
}

ExactConstant TwoOverPi()
{
    Big t(Precision);
    SetTwoOverPi(t);
    return ToConstant(t);
}

// Splits pi/2 into four constants, each taken from what the earlier ones left over. The first
// three are short, so that their products with a small enough integer still fit a 64-bit
// significand exactly; the last takes a full 64 bits. Parts are subtracted as rounded, so their
// sum stays close to pi/2 far beyond 64 bits.
std::vector<ExactConstant> PiOver2Parts()
{
    Big rest(Precision), part(Precision);
    SetPiOver2(rest);
    std::vector<ExactConstant> parts;
    for (int i = 0; i < 4; ++i) {
        parts.push_back(ToConstant(rest, i < 3 ? detail::CodyWaitePartBits : 64));
        SetConstant(part, parts.back());
        mpfr_sub(rest, rest, part, MPFR_RNDN);
    }
    return parts;
}

ExactConstant SinS1High()
{
    Big t(Precision);
    mpfr_set_si(t, -1, MPFR_RNDN);
    mpfr_div_ui(t, t, 6, MPFR_RNDN);
    // Truncation towards zero leaves the high part slightly smaller in magnitude than 1/6, so the
    // remainder in SinS1Low is negative too.
    return ToConstant(t, detail::SinS1HighBits, MPFR_RNDZ);
}

ExactConstant SinS1Low()
{
    Big t(Precision), high(Precision);
    mpfr_set_si(t, -1, MPFR_RNDN);
    mpfr_div_ui(t, t, 6, MPFR_RNDN);
    // The remainder must be taken from the rounded high part itself; only then do the two add up
    // to -1/6 well beyond 64 bits.
    SetConstant(high, SinS1High());
    mpfr_sub(t, t, high, MPFR_RNDN);
    return ToConstant(t);
}

// pi/4 rounded up to 16 bits: above pi/4 by 2^-19 or so, far more than the short reduction's
// quotient can miss by (|x| 2^-63 for |x| < 2^20).
ExactConstant ReducedLimit()
{
    Big t(Precision);
    SetPiOver2(t);
    mpfr_div_2ui(t, t, 1, MPFR_RNDN);
    // pi/4 * 2^16 is about 51471.85 and rounds up to 51472, which makes the limit about 0.7854004.
    return ToConstant(t, 16, MPFR_RNDU);
}

// With z = r^2, sin r = r (1 - z/6 + z^2 SinTail(z)) and cos r = 1 - z/2 + z^2 CosTail(z). Summing
// the series avoids the cancellation that subtracting the leading terms from sin r or cos r would
// bring near 0.
void SinTail(mpfr_ptr out, mpfr_srcptr z) { AlternatingFactorialSeries(out, z, 5); }
void CosTail(mpfr_ptr out, mpfr_srcptr z) { AlternatingFactorialSeries(out, z, 4); }

// Computes (2^u - 1) / u, so that 2^u = 1 + u times the result. The series also covers u = 0,
// where the quotient itself is undefined and the result is ln 2.
void Exp2Quotient(mpfr_ptr out, mpfr_srcptr u)
{
    // sum over n >= 1 of (u ln 2)^(n - 1) ln 2 / n!
    Big ln2(Precision), x(Precision), term(Precision), sum(Precision);
    mpfr_const_log2(ln2, MPFR_RNDN);
    mpfr_mul(x, u, ln2, MPFR_RNDN);
    mpfr_set(term, ln2, MPFR_RNDN);
    mpfr_set_ui(sum, 0, MPFR_RNDN);
    for (unsigned n = 1; n < 300; ++n) {
        mpfr_add(sum, sum, term, MPFR_RNDN);
        mpfr_mul(term, term, x, MPFR_RNDN);
        mpfr_div_ui(term, term, n + 1, MPFR_RNDN);
        // For u = 0 the second term is already zero. That is tested first, since mpfr_get_exp has
        // no meaning for zero.
        if (mpfr_zero_p(term.get()) || mpfr_get_exp(term.get()) < -static_cast<long>(Precision) - 16)
            break;
    }
    mpfr_set(out, sum, MPFR_RNDN);
}

std::vector<ExactConstant> SinCoefficients()
{
    Big lo(Precision), hi(Precision);
    mpfr_set_ui(lo, 0, MPFR_RNDN);
    SetReducedLimitSquared(hi);
    // The fit is made at the working precision, and each coefficient is rounded on its own only
    // afterwards.
    return Rounded(Interpolate(SinTail, lo, hi, detail::SinDegree));
}

std::vector<ExactConstant> CosCoefficients()
{
    Big lo(Precision), hi(Precision);
    mpfr_set_ui(lo, 0, MPFR_RNDN);
    SetReducedLimitSquared(hi);
    return Rounded(Interpolate(CosTail, lo, hi, detail::CosDegree));
}

std::vector<ExactConstant> Exp2Coefficients()
{
    Big lo(Precision), hi(Precision);
    SetExp2Bound(hi);
    // The reduced argument of a power of two has either sign, so this interval is symmetric,
    // unlike those in r^2.
    mpfr_neg(lo, hi, MPFR_RNDN);
    return Rounded(Interpolate(Exp2Quotient, lo, hi, detail::Exp2Degree));
}

namespace {

// 2^(j / 32) and its rounding, j = -16..16
std::vector<ExactConstant> Exp2Table(bool low)
{
    std::vector<ExactConstant> out;
    Big v(Precision), high(Precision);
    // Both ends are included, which gives Exp2TableSteps + 1 entries; the one for j is at index j
    // + Exp2TableSteps / 2. For j = 0 the high entry is 1 and the low one 0.
    for (int j = -detail::Exp2TableSteps / 2; j <= detail::Exp2TableSteps / 2; ++j) {
        mpfr_set_si(v, j, MPFR_RNDN);
        mpfr_div_ui(v, v, detail::Exp2TableSteps, MPFR_RNDN);
        mpfr_exp2(v, v, MPFR_RNDN);
        const ExactConstant h = ToConstant(v);
        if (!low) {
            out.push_back(h);
            continue;
        }
        // The low entry is what rounding took from the high one, so the pair represents the power
        // far more closely than 64 bits could.
        SetConstant(high, h);
        mpfr_sub(v, v, high, MPFR_RNDN);
        out.push_back(ToConstant(v));
    }
    return out;
}

} // namespace

std::vector<ExactConstant> Exp2TableHigh() { return Exp2Table(false); }
std::vector<ExactConstant> Exp2TableLow() { return Exp2Table(true); }

ExactConstant Log2E()
{
    Big t(Precision);
    mpfr_const_log2(t, MPFR_RNDN);
    // log2(e) equals 1 / ln 2, about 1.4427.
    mpfr_ui_div(t, 1, t, MPFR_RNDN);
    return ToConstant(t);
}

// Returns log2 of the largest relative error of the library's sine polynomial. The formula is
// evaluated at the working precision, so the result shows the error of the polynomial and its
// rounded coefficients, without the rounding of extended arithmetic.
double SinApproximationError(int points)
{
    const std::vector<ExactConstant> p = Library(detail::SinCoefficients, detail::SinDegree + 1);
    Big limit(Precision);
    SetConstant(limit, detail::ReducedLimit);
    return MaxRelativeError(
        Samples(0, mpfr_get_d(limit, MPFR_RNDD), points),
        [](mpfr_ptr out, mpfr_srcptr r) { mpfr_sin(out, r, MPFR_RNDN); },
        [&](mpfr_ptr out, mpfr_srcptr r) {
            Big z(Precision), s1(Precision), s1low(Precision), t(Precision);
            mpfr_sqr(z, r, MPFR_RNDN);
            SetConstant(s1, detail::SinS1High);
            SetConstant(s1low, detail::SinS1Low);
            // High and low part are joined first, which restores the coefficient near -1/6 that
            // the library holds in two pieces.
            mpfr_add(s1, s1, s1low, MPFR_RNDN);
            Polynomial(t, p, z); // P(z)
            mpfr_mul(t, t, z, MPFR_RNDN);
            mpfr_add(t, t, s1, MPFR_RNDN); // S1 + z P(z)
            mpfr_mul(t, t, z, MPFR_RNDN);
            mpfr_add_ui(t, t, 1, MPFR_RNDN);
            mpfr_mul(out, t, r, MPFR_RNDN);
        });
}

double CosApproximationError(int points)
{
    // Measured as for the sine. The coefficient -1/2 is exact in binary, so it needs no high and
    // low parts and is written directly below.
    const std::vector<ExactConstant> q = Library(detail::CosCoefficients, detail::CosDegree + 1);
    Big limit(Precision);
    SetConstant(limit, detail::ReducedLimit);
    return MaxRelativeError(
        Samples(0, mpfr_get_d(limit, MPFR_RNDD), points),
        [](mpfr_ptr out, mpfr_srcptr r) { mpfr_cos(out, r, MPFR_RNDN); },
        [&](mpfr_ptr out, mpfr_srcptr r) {
            Big z(Precision), t(Precision);
            mpfr_sqr(z, r, MPFR_RNDN);
            Polynomial(t, q, z);
            mpfr_mul(t, t, z, MPFR_RNDN);
            mpfr_sub_d(t, t, 0.5, MPFR_RNDN); // -1/2 + z Q(z)
            mpfr_mul(t, t, z, MPFR_RNDN);
            mpfr_add_ui(out, t, 1, MPFR_RNDN);
        });
}

double Exp2ApproximationError(int points)
{
    // The samples span ±1/64, the interval on which Exp2Coefficients fits the polynomial; a change
    // to SetExp2Bound has to be repeated here.
    const std::vector<ExactConstant> e = Library(detail::Exp2Coefficients, detail::Exp2Degree + 1);
    return MaxRelativeError(
        Samples(-1.0 / 64, 1.0 / 64, points), [](mpfr_ptr out, mpfr_srcptr u) { mpfr_exp2(out, u, MPFR_RNDN); },
        [&](mpfr_ptr out, mpfr_srcptr u) {
            Big t(Precision);
            Polynomial(t, e, u);
            mpfr_mul(t, t, u, MPFR_RNDN);
            mpfr_add_ui(out, t, 1, MPFR_RNDN);
        });
}

namespace {

std::string Tables()
{
    // The array names and sizes are plain text, so they must be kept in step with the constants
    // that the derivations use, such as SinDegree and Exp2TableSteps. Reordering these lines or
    // changing their spacing changes the generated file.
    std::string s;
    s += Words("TwoOverPiWords[TwoOverPiWordCount]", TwoOverPiWords());
    s += Words("PiOver2Words[2]", PiOver2Words());
    s += "const ExactConstant TwoOverPi = " + Text(TwoOverPi()) + ";\n";
    s += Table("PiOver2Parts[4]", PiOver2Parts());
    s += "const ExactConstant SinS1High = " + Text(SinS1High()) + ";\n";
    s += "const ExactConstant SinS1Low = " + Text(SinS1Low()) + ";\n";
    s += Table("SinCoefficients[SinDegree + 1]", SinCoefficients());
    s += Table("CosCoefficients[CosDegree + 1]", CosCoefficients());
    s += "const ExactConstant ReducedLimit = " + Text(ReducedLimit()) + ";\n";
    s += Table("Exp2TableHigh[Exp2TableSteps + 1]", Exp2TableHigh());
    s += Table("Exp2TableLow[Exp2TableSteps + 1]", Exp2TableLow());
    s += Table("Exp2Coefficients[Exp2Degree + 1]", Exp2Coefficients());
    s += "const ExactConstant Log2E = " + Text(Log2E()) + ";\n";
    return s;
}

} // namespace

std::string GeneratedFileText()
{
    // Only the tables between the fixed head and tail are computed. Any edit to the literals
    // alters the generated text, so the generator has to be run again afterwards.
    return std::string(
               "// The exact constants of the sine, cosine and powers of two, derived with MPFR. This whole file\n"
               "// is written by generate_constants (tests/transcendentals/tools/GenerateConstants.cpp), and\n"
               "// the transcendentals tests compare it with the generator's text byte for byte: renew it by\n"
               "// running the generator, never by hand. The generator's layout is the file's.\n"
               "// clang-format off\n"
               "#include \"numbers/internal/TranscendentalTables.h\"\n"
               "\n"
               "namespace transcendental::detail {\n"
               "\n") +
        Tables() +
        "\n"
        "} // namespace transcendental::detail\n";
}

} // namespace derivation
