// The last bits of the projection and of the plotted function, derived a second way: every step
// that the program takes in extended precision is taken here with MPFR at a 64-bit significand,
// every stored value rounded to a 53-bit double, and the sine, cosine and power of two are
// MPFR's correctly rounded ones. The axis images, projected points and the function's 6-byte
// results must agree with the program's bit for bit; the rows are printed as hex.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "numbers/Fxy.h"
#include "view/Projection.h"

namespace {

// An extended value: a 64-bit significand, rounded to nearest with ties to even.
class X {
public:
    // A fresh MPFR variable is NaN, so it is set to +0. The other constructors delegate here,
    // since v_ must be initialised before any mpfr_set.
    X()
    {
        mpfr_init2(v_, 64);
        mpfr_set_zero(v_, 1);
    }
    // Exact: the 53 bits of a double fit into 64.
    X(double d) : X() { mpfr_set_d(v_, d, MPFR_RNDN); }
    X(const X& o) : X() { mpfr_set(v_, o.v_, MPFR_RNDN); }
    // Both sides already hold 64-bit variables, so only the value is copied, and assigning an
    // object to itself does no harm.
    X& operator=(const X& o)
    {
        mpfr_set(v_, o.v_, MPFR_RNDN);
        return *this;
    }
    ~X() { mpfr_clear(v_); }

    // The result's own precision decides the rounding: r has 64 bits, so the sum is rounded once,
    // to extended. The other operators work the same way.
    friend X operator+(const X& a, const X& b)
    {
        X r;
        mpfr_add(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    friend X operator-(const X& a, const X& b)
    {
        X r;
        mpfr_sub(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    friend X operator*(const X& a, const X& b)
    {
        X r;
        mpfr_mul(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    friend X operator/(const X& a, const X& b)
    {
        X r;
        mpfr_div(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    X operator-() const
    {
        X r;
        mpfr_neg(r.v_, v_, MPFR_RNDN);
        return r;
    }
    // The comparison is exact, with no rounding of either side; a NaN compares false.
    friend bool operator>(const X& a, double b) { return mpfr_cmp_d(a.v_, b) > 0; }
    friend bool operator<(const X& a, double b) { return mpfr_cmp_d(a.v_, b) < 0; }

    X Sqrt() const
    {
        X r;
        mpfr_sqrt(r.v_, v_, MPFR_RNDN);
        return r;
    }
    X Sin() const
    {
        X r;
        mpfr_sin(r.v_, v_, MPFR_RNDN);
        return r;
    }
    X Cos() const
    {
        X r;
        mpfr_cos(r.v_, v_, MPFR_RNDN);
        return r;
    }
    // The stored value: rounded once, to the nearest double.
    double D() const { return mpfr_get_d(v_, MPFR_RNDN); }

    static X Pi()
    {
        X r;
        mpfr_const_pi(r.v_, MPFR_RNDN);
        return r;
    }
    // Both steps run at 256 bits and only the result is rounded to 64, so their errors stay far
    // below the last bit kept. The null pointer ends MPFR's variable argument list and must have
    // the type mpfr_ptr, hence the cast.
    static X Log2E()
    {
        X r;
        mpfr_t e, precise;
        mpfr_inits2(256, e, precise, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_ui(e, 1, MPFR_RNDN);
        mpfr_exp(e, e, MPFR_RNDN);
        mpfr_log2(precise, e, MPFR_RNDN);
        mpfr_set(r.v_, precise, MPFR_RNDN);
        mpfr_clears(e, precise, static_cast<mpfr_ptr>(nullptr));
        return r;
    }
    // 2^f for the fraction, correctly rounded, then scaled exactly by 2^n.
    static X Exp(const X& g)
    {
        // For g = -2, t is about -2.885, n = -3 and f about 0.115; 2^f is about 1.083, and an
        // eighth of it is 0.1353, which is e^-2.
        const X t = g * Log2E();
        X n;
        mpfr_rint(n.v_, t.v_, MPFR_RNDN);
        const X f = t - n;
        X r;
        mpfr_ui_pow(r.v_, 2, f.v_, MPFR_RNDN);
        mpfr_mul_2si(r.v_, r.v_, mpfr_get_si(n.v_, MPFR_RNDN), MPFR_RNDN);
        return r;
    }
    // Borrowed: the pointer is good only while this object lives.
    mpfr_srcptr Raw() const { return v_; }

private:
    mpfr_t v_;
};

// Coordinates are doubles, so putting a value into a P3 is one of the roundings to 53 bits.
struct P3 {
    double x = 0, y = 0, z = 0;
};

// The vector from first to second, that is second minus first, each component rounded to a double.
P3 Sub(P3 first, P3 second)
{
    return {(X(second.x) - X(first.x)).D(), (X(second.y) - X(first.y)).D(), (X(second.z) - X(first.z)).D()};
}
// The x and y products are added first, then z, all in extended, with one rounding to double at
// the end. Another order could change the last bit.
double DotOf(P3 a, P3 b) { return ((X(a.x) * X(b.x) + X(a.y) * X(b.y)) + X(a.z) * X(b.z)).D(); }
double NormOf(P3 a) { return ((X(a.x) * X(a.x) + X(a.y) * X(a.y)) + X(a.z) * X(a.z)).Sqrt().D(); }
// Cosine of the angle at apex between the directions to first and second. The dot product and both
// lengths become doubles before the divisions; dividing by one length and then the other can
// differ in the last bit from dividing by their product.
double CosineAt(P3 apex, P3 first, P3 second)
{
    const P3 f = Sub(apex, first), s = Sub(apex, second);
    return (X(DotOf(f, s)) / X(NormOf(f)) / X(NormOf(s))).D();
}
// The square root of 1 - c^2, a negative argument taken as 0 (where the construction degenerates).
X SineOf(double c)
{
    // The root is never negative, so the sign of the sine is lost here; Derive puts the signs in
    // itself.
    const X argument = X(1) - X(c) * X(c);
    return argument < 0 ? X(0) : argument.Sqrt();
}

struct Axes {
    double xu, xv, yu, yv, zu, zv;
};

// The axis images of the two angles, step by step.
Axes Derive(double alfa, double beta)
{
    // At most two quarter turns are taken off: 120 becomes 30 and 200 becomes 20, but 300 stops at
    // 120. Exactly 90 is left alone.
    double h = alfa;
    if (h > 90)
        h = (X(h) - X(90)).D();
    if (h > 90)
        h = (X(h) - X(90)).D();
    // Degrees are multiplied by pi and then by the rounded 1/180, not divided by 180, which could
    // round differently.
    const double a = (X(h) * X::Pi() * (X(1) / X(180))).D();
    const double b = (X(beta) * X::Pi() * (X(1) / X(180))).D();
    // The unit vector of the viewing direction, with a as its angle in the xy plane and b as its
    // height above it.
    const P3 v = {(X(a).Cos() * X(b).Cos()).D(), (X(a).Sin() * X(b).Cos()).D(), X(b).Sin().D()};
    // The plane through v at right angles to it meets the axes at these points: its equation is
    // p.v = 1, so on the x axis x = 1/v.x.
    const P3 ix = {(X(1) / X(v.x)).D(), 0, 0}, iy = {0, (X(1) / X(v.y)).D(), 0}, iz = {0, 0, (X(1) / X(v.z)).D()};
    const double cxz = CosineAt(v, ix, iz), cyz = CosineAt(v, iy, iz);
    // The cosine at an axis point between the origin and v is the factor by which that axis is
    // shortened in the picture.
    const double fx = CosineAt(ix, {}, v), fy = CosineAt(iy, {}, v);
    // Each image has the shortened length and is turned from the upright z image by the angle
    // found at v. For 45 and 30 degrees, fx is about 0.791 and cxz about -0.447, so xu is about
    // -0.707 and xv about -0.354.
    Axes axes = {(-X(fx) * SineOf(cxz)).D(),
                 (X(fx) * X(cxz)).D(),
                 (X(fy) * SineOf(cyz)).D(),
                 (X(fy) * X(cyz)).D(),
                 0,
                 X(b).Cos().D()};
    if (alfa <= 90)
        return axes;
    // From 270 upwards no quarter turns are made; only these two signs change.
    if (alfa >= 270) {
        axes.xu = -axes.xu;
        axes.yv = -axes.yv;
        return axes;
    }
    // One quarter turn for each 90 taken off while more than 90 is left: one for 120 and for 180,
    // two for 180.1 and for 200. The copy is needed because each new component comes from an old
    // one of the other axis.
    for (double left = alfa; left > 90;) {
        left = (X(left) - X(90)).D();
        const Axes old = axes;
        axes.xu = -old.yu, axes.xv = -old.yv, axes.yu = old.xu, axes.yv = old.xv;
    }
    return axes;
}

// Comparing the bits as text tells -0 from 0 and shows a difference in the last place, which a
// short decimal would hide.
std::string Hex(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// The six bytes of a Real48 for an extended value, rounded as the format rounds: the top 40 bits
// of the 64-bit significand, bit 23 below them rounding up in magnitude.
std::string Real48Bytes(const X& value)
{
    // A zero of either sign has no leading bit to normalise and is written as six zero bytes.
    if (mpfr_zero_p(value.Raw()))
        return "00 00 00 00 00 00";
    mpz_t significand;
    mpz_init(significand);
    long exponent = mpfr_get_z_2exp(significand, value.Raw()); // value = m * 2^exponent, |m| < 2^64
    const bool negative = mpz_sgn(significand) < 0;
    mpz_abs(significand, significand);
    // Shifts the leading bit to bit 63 and lowers the exponent by the same amount, so the value is
    // unchanged.
    const int bits = static_cast<int>(mpz_sizeinbase(significand, 2));
    mpz_mul_2exp(significand, significand, 64 - bits);
    exponent -= 64 - bits;
    std::uint64_t m = 0;
    mpz_export(&m, nullptr, -1, sizeof m, 0, 0, significand);
    mpz_clear(significand);
    // The power of two of the leading bit. For 1, m = 2^63 and exponent = -63, so p = 0 and the
    // exponent byte becomes 129, hex 81.
    int p = static_cast<int>(exponent) + 63;
    std::uint64_t k = (m >> 24) + ((m >> 23) & 1);
    // A significand of all ones rounds up to 2^40, one bit too long; it is halved and the exponent
    // raised.
    if (k == (std::uint64_t(1) << 40))
        k >>= 1, ++p;
    const int e = p + 129;
    if (e <= 0)
        return "00 00 00 00 00 00";
    // The leading bit is always set and is not stored; the sign takes its place in the last byte.
    // So -1.5 gives 81 00 00 00 00 c0.
    const std::uint64_t fraction = k - (std::uint64_t(1) << 39);
    char text[24];
    std::snprintf(text, sizeof text, "%02x %02x %02x %02x %02x %02x", e, unsigned(fraction & 0xff),
                  unsigned(fraction >> 8 & 0xff), unsigned(fraction >> 16 & 0xff), unsigned(fraction >> 24 & 0xff),
                  unsigned((fraction >> 32 & 0x7f) | (negative ? 0x80 : 0)));
    return text;
}

std::string BytesOf(const Real48& r)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02x %02x %02x %02x %02x %02x", r.Bytes[0], r.Bytes[1], r.Bytes[2], r.Bytes[3],
                  r.Bytes[4], r.Bytes[5]);
    return text;
}

} // namespace

TEST(Projection, AxisImagesAndProjectedPointsAgreeWithTheDerivationBitForBit)
{
    TProjection Projection;
    // Besides ordinary angles, the list takes values at and close to 90, 180 and 270, where Derive
    // changes its branch or its number of turns, as well as negative angles and ones beyond a full
    // turn.
    const double angles[][2] = {{20, 30},  {45, 30},    {120, 30}, {200, 30},  {300, 30},   {-30, 30},
                                {400, 30}, {20, -30},   {20, 90},  {20, 120},  {90, 60},    {179.9, 60},
                                {180, 60}, {180.1, 60}, {270, 60}, {89.9, 60}, {269.9, 60}, {1e6, 17}};
    const P3 points[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}, {-2.5, 2.4000000000000021, 0.0019134715700149536}};
    for (const auto& angle : angles) {
        SCOPED_TRACE("Alfa " + std::to_string(angle[0]) + ", Beta " + std::to_string(angle[1]));
        Projection.SetProjection(angle[0], angle[1]);
        const Axes expected = Derive(angle[0], angle[1]);
        const double program[6] = {Projection.AxisX.u, Projection.AxisX.v, Projection.AxisY.u,
                                   Projection.AxisY.v, Projection.AxisZ.u, Projection.AxisZ.v};
        const double derived[6] = {expected.xu, expected.xv, expected.yu, expected.yv, expected.zu, expected.zv};
        std::printf("%8g %5g  axes", angle[0], angle[1]);
        for (int i = 0; i < 6; ++i) {
            std::printf(" %s", Hex(derived[i]).c_str());
            EXPECT_EQ(Hex(program[i]), Hex(derived[i])) << "axis component " << i;
        }
        std::printf("\n");
        for (const P3& p : points) {
            const TPoint2D q = Projection.Project({p.x, p.y, p.z});
            // Computed from the derived axes, not the program's, so the points are checked
            // independently of them.
            const double u = ((X(expected.xu) * X(p.x) + X(expected.yu) * X(p.y)) + X(expected.zu) * X(p.z)).D();
            const double v = ((X(expected.xv) * X(p.x) + X(expected.yv) * X(p.y)) + X(expected.zv) * X(p.z)).D();
            EXPECT_EQ(Hex(q.u), Hex(u)) << "u of (" << p.x << ", " << p.y << ", " << p.z << ")";
            EXPECT_EQ(Hex(q.v), Hex(v)) << "v of (" << p.x << ", " << p.y << ", " << p.z << ")";
        }
    }
}

TEST(ReferenceDerivation, FunctionValuesAgreeBitForBit)
{
    const double points[][2] = {{0, 0},     {0.5, 0},         {0, 0.5},   {1, 0},     {0, 1},
                                {0.5, 0.5}, {1, 1},           {-1, 0.5},  {0.7, 0.3}, {0.3, -0.7},
                                {2, 0},     {0, 2},           {2.5, 0},   {0, 2.5},   {-2.5, -2.5},
                                {10, 0},    {1.08e-15, -2.4}, {9.3, 1.7}, {0.1, 0.2}, {2.4000000000000021, -1.3}};
    for (const auto& p : points) {
        // A value such as 0.1 is rounded on entering Real48, so the derivation starts from the
        // rounded argument, as Fxy does.
        const Real48 x = ToReal48(Extended(p[0])), y = ToReal48(Extended(p[1]));
        const X xx = X(ToDouble(FromReal48(x))), yy = X(ToDouble(FromReal48(y)));
        // The steps of the function, each rounded to extended.
        const X a = xx * -xx, b = yy * yy, g = a - b, e = X::Exp(g);
        // The result is cos(4x^2 + 2y^2) times e^(-x^2 - y^2). At (0.5, 0), g = -0.25 and h = 1,
        // giving about 0.5403 * 0.7788 = 0.4208.
        const X c = xx * (X(4) * xx), d = yy * (X(2) * yy), h = d + c, cosine = h.Cos(), r = cosine * e;
        const std::string expected = Real48Bytes(r);
        std::printf("f(%-22.17g, %-22.17g) = %s\n", p[0], p[1], expected.c_str());
        EXPECT_EQ(BytesOf(Fxy(x, y)), expected) << "f(" << p[0] << ", " << p[1] << ")";
    }
}
