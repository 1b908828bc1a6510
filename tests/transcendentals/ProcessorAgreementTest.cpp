// Sine, cosine and powers of two against the x87's own instructions (fsin, fcos, f2xm1, fscale),
// which need no MPFR: where the processor's results are accurate to about an ulp, ours must lie
// within two ulps of them, and sin^2 + cos^2 must stay within a few ulps of 1 where the processor
// has no accurate sine. A wrong precision or rounding of the arithmetic (a runtime that starts
// with 53-bit precision) shows as errors of thousands of ulps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "ExtendedValues.h"
#include "numbers/Transcendentals.h"
#include "numbers/internal/TranscendentalTables.h"

#if defined(__i386__) || defined(__x86_64__)

namespace {

// Float80 (the processor's type or the software one) and the x87's long double, bit for bit.
long double ToX87(Float80 x)
{
    const f80::Bits b = f80::BitsOf(x);
    long double v = 0;
    std::memcpy(&v, &b.Significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &b.SignExponent, 2);
    return v;
}

Float80 FromX87(long double v)
{
    f80::Bits b;
    std::memcpy(&b.Significand, &v, 8);
    std::memcpy(&b.SignExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return f80::FromBits(b);
}

// The processor's instructions, at the control word of the program (64-bit precision, nearest).
long double X87Sin(long double x)
{
    long double r;
    asm("fsin" : "=t"(r) : "0"(x));
    return r;
}
long double X87Cos(long double x)
{
    long double r;
    asm("fcos" : "=t"(r) : "0"(x));
    return r;
}
// 2^x - 1 for |x| <= 1.
long double X87Exp2Minus1(long double x)
{
    long double r;
    asm("f2xm1" : "=t"(r) : "0"(x));
    return r;
}
// x * 2^trunc(n).
long double X87Scale(long double x, long double n)
{
    long double r;
    asm("fscale" : "=t"(r) : "0"(x), "u"(n));
    return r;
}

// The place of a finite value on the number line counted in ulps of the format: neighbouring
// values differ by 1, across binades and into the subnormals.
__int128 UlpIndex(Float80 x)
{
    const f80::Bits b = f80::BitsOf(x);
    const int field = b.SignExponent & 0x7FFF;
    const __int128 magnitude = field == 0 ? __int128(b.Significand)
                                          : (__int128(field - 1) << 63) + __int128(b.Significand);
    return (b.SignExponent & 0x8000) ? -magnitude : magnitude;
}

double UlpsApart(Float80 a, Float80 b)
{
    const __int128 d = UlpIndex(a) - UlpIndex(b);
    return static_cast<double>(d < 0 ? -d : d);
}

struct Agreement {
    const char* name;
    long count = 0;
    double maxUlps = 0;
    Float80 worst = f80::FromUInt64(0);

    void Add(Float80 argument, Float80 ours, Float80 processor, double limit)
    {
        ++count;
        const double ulps = UlpsApart(ours, processor);
        if (ulps > maxUlps) {
            maxUlps = ulps;
            worst = argument;
        }
        EXPECT_LE(ulps, limit) << name << "(" << Described(argument) << ") = " << Described(ours)
                               << ", the processor's " << Described(processor);
    }
    ~Agreement()
    {
        std::printf("%-10s %8ld arguments, at most %.0f ulp from the processor's, at %s\n", name, count, maxUlps,
                    Described(worst).c_str());
    }
};

Float80 Pow2(int n) { return f80::Scale(f80::FromUInt64(1), n); }

// A random value with |x| in [2^lo, 2^hi), every significand bit random, either sign.
Float80 RandomMagnitude(std::mt19937_64& random, int lo, int hi)
{
    const int exponent = lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo));
    const Float80 x = f80::Scale(f80::FromUInt64(random() | (std::uint64_t(1) << 63)), exponent - 63);
    return random() & 1 ? -x : x;
}

} // namespace

// Where fsin and fcos reduce nothing (|x| < pi/4) they are accurate to about an ulp.
TEST(ProcessorAgreement, SineAndCosineNearZero)
{
    std::mt19937_64 random(20261215);
    Agreement sine{"sin"}, cosine{"cos"};
    for (int i = 0; i < 200000; ++i) {
        const Float80 x = RandomMagnitude(random, -40, 0) * FromX87(0.78L);
        sine.Add(x, transcendental::Sin(x), FromX87(X87Sin(ToX87(x))), 2);
        cosine.Add(x, transcendental::Cos(x), FromX87(X87Cos(ToX87(x))), 2);
    }
}

// Beyond, the processor's reduction is not accurate near the multiples of pi, but the identity
// holds to a few ulps of 1 for every argument that the program's angles and beyond give.
TEST(ProcessorAgreement, SineAndCosineMakeOneEverywhere)
{
    std::mt19937_64 random(20261216);
    const Float80 one = f80::FromUInt64(1);
    Agreement identity{"sin2+cos2"};
    for (int i = 0; i < 200000; ++i) {
        const Float80 x = RandomMagnitude(random, -2, 40);
        const Float80 s = transcendental::Sin(x), c = transcendental::Cos(x);
        identity.Add(x, s * s + c * c, one, 4);
    }
}

TEST(ProcessorAgreement, PowersOfTwoOfAFraction)
{
    std::mt19937_64 random(20261217);
    const Float80 half = Pow2(-1), one = f80::FromUInt64(1);
    Agreement exp2{"exp2"};
    for (int i = 0; i < 100000; ++i) {
        const Float80 f = i % 2 ? f80::Scale(f80::FromUInt64(random()), -64) - half : RandomMagnitude(random, -60, -1);
        exp2.Add(f, transcendental::Exp2Fraction(f), one + FromX87(X87Exp2Minus1(ToX87(f))), 2);
    }
}

// e^g in the program's steps, the processor's 2^(t - n) scaled by 2^n beside ours, for results
// in the normal range.
TEST(ProcessorAgreement, ExponentialInTheProgramsSteps)
{
    std::mt19937_64 random(20261218);
    const Float80 log2e = transcendental::detail::Value(transcendental::detail::Log2E);
    const Float80 one = f80::FromUInt64(1);
    Agreement exp{"exp"};
    for (int i = 0; i < 100000; ++i) {
        const Float80 g = -(f80::Scale(f80::FromUInt64(random() | 1), -64) * f80::FromUInt64(11000));
        const Float80 t = g * log2e;
        const Float80 n = f80::RoundEven(t);
        const Float80 processor = FromX87(X87Scale(ToX87(one + FromX87(X87Exp2Minus1(ToX87(t - n)))), ToX87(n)));
        exp.Add(g, transcendental::Exp(g), processor, 2);
    }
}

#endif
