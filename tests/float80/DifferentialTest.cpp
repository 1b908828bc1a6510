// SoftFloat80 against the processor's x87 unit, bit for bit and flag for flag, on millions of
// operands per operation: random encodings of every kind and operands aimed at the hard cases
// (cancellation, exact ties, results at the edges of the range, NaNs, denormals).
//
// The hardware's flags are its status word, read right after the operation. Every hardware
// operand and result passes through a volatile variable, and clearing and reading the status word
// are volatile asm statements with a memory clobber, so the compiler keeps the operation between
// them.
//
// SOFTFLOAT80_SEED picks another random sequence (the seed is printed), SOFTFLOAT80_COUNT another
// number of operands per operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "numbers/SoftFloat80.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "the differential test compares with the x87 unit"
#endif

namespace {

namespace soft = f80::soft;
using U64 = std::uint64_t;

constexpr unsigned Bias = 16383;

// The flags as both the x87 status word and the SSE control register keep them (the same six bits in
// each: invalid, denormal, zero-divide, overflow, underflow, precision), like fetestexcept: a
// library function reached from an x87 operation may do part of its work in SSE registers.
constexpr unsigned FlagMask = 0x3F;

inline void HardwareClearFlags()
{
    unsigned mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr)::"memory");
    if ((mxcsr & FlagMask) != 0) { // rarely: loading the register is slow
        mxcsr &= ~FlagMask;
        asm volatile("ldmxcsr %0" ::"m"(mxcsr) : "memory");
    }
    asm volatile("fnclex" ::: "memory");
}

inline unsigned HardwareFlags()
{
    unsigned short sw;
    unsigned mxcsr;
    asm volatile("fnstsw %%ax" : "=a"(sw)::"memory");
    asm volatile("stmxcsr %0" : "=m"(mxcsr)::"memory");
    return (sw | mxcsr) & FlagMask;
}

// The square root, the rounding to an integer and the scaling as SoftFloat80 follows them: the
// x87's instructions (which the program's Float80 uses, numbers/Float80.h) with the flags of the
// comparisons that a C library's functions make around them (glibc's sqrtl, nearbyintl and ldexpl).
// Written out here, since the libraries differ: mingw-w64's keep a signalling NaN as it is and
// raise other flags.

// Compares x with 0 as `x == 0` and `x < 0` do: invalid for a signalling NaN, denormal for a
// denormal operand.
bool ComparesEqualToZero(long double x)
{
    bool equal;
    asm volatile("fldz\n\tfucomip %%st(1), %%st" : "=@ccz"(equal) : "t"(x) : "memory");
    return equal;
}

// sqrtl: x < 0 examined first (for errno), then fsqrt.
long double ProcessorSqrt(long double x)
{
    ComparesEqualToZero(x);
    long double r;
    asm volatile("fsqrt" : "=t"(r) : "0"(x) : "memory");
    return r;
}

// nearbyintl: frndint, of whose flags only invalid is kept.
long double ProcessorNearbyInt(long double x)
{
    struct {
        std::uint16_t control, unused1, status, unused2;
        std::uint32_t rest[5];
    } environment;
    long double r;
    asm volatile("fnstenv %0" : "=m"(environment)::"memory");
    const std::uint16_t before = environment.status;
    asm volatile("frndint" : "=t"(r) : "0"(x) : "memory");
    std::uint16_t after;
    asm volatile("fnstsw %0" : "=m"(after)::"memory");
    environment.status = static_cast<std::uint16_t>(before | (after & 0x01));
    asm volatile("fldenv %0" ::"m"(environment) : "memory");
    return r;
}

// ldexpl: a value that is not finite, or zero, comes back as x + x; otherwise fscale, and the
// result is examined (for errno) unless it is not finite.
long double ProcessorScale(long double x, int n)
{
    if (!std::isfinite(x) || ComparesEqualToZero(x)) {
        volatile long double y = x;
        return y + y;
    }
    const long double power = n;
    long double r;
    asm volatile("fscale" : "=t"(r) : "0"(x), "u"(power) : "memory");
    if (std::isfinite(r))
        ComparesEqualToZero(r);
    return r;
}

struct Encoding {
    U64 sig;
    std::uint16_t se;
};

long double ToHardware(Encoding e)
{
    long double x = 0;
    std::memcpy(&x, &e.sig, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &e.se, 2);
    return x;
}

Encoding FromHardware(long double x)
{
    Encoding e;
    std::memcpy(&e.sig, &x, 8);
    std::memcpy(&e.se, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
    return e;
}

SoftFloat80 ToSoft(Encoding e) { return SoftFloat80::FromFields(e.sig, e.se); }
Encoding FromSoft(SoftFloat80 x) { return {x.Significand(), x.SignExponent()}; }

bool operator==(Encoding a, Encoding b) { return a.sig == b.sig && a.se == b.se; }

std::string Hex(Encoding e)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", e.se, static_cast<unsigned long long>(e.sig));
    return text;
}

std::string Hex(double d)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(std::bit_cast<U64>(d)));
    return text;
}

U64 SeedFromEnvironment()
{
    static const U64 seed = [] {
        const char* text = std::getenv("SOFTFLOAT80_SEED");
        const U64 s = text != nullptr ? std::strtoull(text, nullptr, 0) : 20240611;
        std::printf("SoftFloat80 differential test: seed %llu (SOFTFLOAT80_SEED)\n",
                    static_cast<unsigned long long>(s));
        return s;
    }();
    return seed;
}

long OperandCount()
{
    const char* text = std::getenv("SOFTFLOAT80_COUNT");
    return text != nullptr ? std::strtol(text, nullptr, 0) : 10'000'000;
}

// Each operation's test draws from its own stream, so that one can be rerun alone.
class Random {
public:
    explicit Random(unsigned stream)
    {
        // xoshiro256** seeded by splitmix64: several times faster than std::mt19937_64, which
        // would take half of the test's time.
        U64 x = SeedFromEnvironment() * 0x9E3779B97F4A7C15u + stream;
        for (U64& word : FState) {
            x += 0x9E3779B97F4A7C15u;
            U64 z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            word = z ^ (z >> 31);
        }
    }

    U64 Bits()
    {
        const U64 result = std::rotl(FState[1] * 5, 7) * 9;
        const U64 t = FState[1] << 17;
        FState[2] ^= FState[0];
        FState[3] ^= FState[1];
        FState[1] ^= FState[2];
        FState[0] ^= FState[3];
        FState[2] ^= t;
        FState[3] = std::rotl(FState[3], 45);
        return result;
    }
    // 0 <= result < n, by a multiplication rather than a slow remainder.
    unsigned Below(unsigned n) { return static_cast<unsigned>(((Bits() >> 32) * n) >> 32); }
    int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<unsigned>(hi - lo + 1))); }
    bool OneIn(unsigned n) { return Below(n) == 0; }

    // A significand with the leading bit set and, now and then, only a few significant bits (so
    // that sums and products land exactly on ties).
    U64 Significand()
    {
        U64 s = Bits() | 0x8000000000000000u;
        switch (Below(4)) {
        case 0: {
            const int keep = Between(1, 40);
            s &= ~U64{0} << (64 - keep);
            break;
        }
        case 1: // just above a power of two
            s = 0x8000000000000000u | (Bits() >> Between(33, 63));
            break;
        case 2: // runs of ones and zeros at the bottom
            s = OneIn(2) ? s | ((U64{1} << Below(64)) - 1) : s & (~U64{0} << Below(64));
            break;
        default: break;
        }
        return s;
    }

    std::uint16_t Sign() { return OneIn(2) ? 0x8000 : 0; }

    Encoding Normal(unsigned exponent) { return {Significand(), static_cast<std::uint16_t>(Sign() | exponent)}; }

    // Any value, weighted towards the classes with their own rules.
    Encoding Operand()
    {
        switch (Below(20)) {
        case 0:
        case 1:
        case 2: return {Bits(), static_cast<std::uint16_t>(Bits())}; // any encoding at all
        case 3:
        case 4:
        case 5:
        case 6:
        case 7: return Normal(static_cast<unsigned>(Between(1, 0x7FFE)));
        case 8:
        case 9:
        case 10: return Normal(static_cast<unsigned>(Between(Bias - 70, Bias + 70)));
        case 11: return Normal(static_cast<unsigned>(Between(1, 130)));
        case 12: return Normal(static_cast<unsigned>(Between(0x7FFE - 130, 0x7FFE)));
        case 13: { // denormal, now and then a pseudo-denormal
            U64 s = Significand() >> Between(1, 63);
            if (OneIn(8))
                s |= 0x8000000000000000u;
            return {s, Sign()};
        }
        case 14: { // NaN: quiet or signalling, random payload
            U64 s = 0x8000000000000000u | (Bits() >> Below(64));
            if (OneIn(2))
                s &= ~0x4000000000000000u;
            if ((s << 1) == 0)
                s |= 1;
            return {s, static_cast<std::uint16_t>(Sign() | 0x7FFF)};
        }
        case 15: // unnormals, pseudo-infinities and pseudo-NaNs
            return {Bits() >> 1 >> Below(64), static_cast<std::uint16_t>(OneIn(3) ? Sign() | 0x7FFF : Bits())};
        default: return Landmark();
        }
    }

    Encoding Landmark()
    {
        static const Encoding table[] = {
            {0, 0},                        // zero
            {0x8000000000000000u, 0x7FFF}, // infinity
            {0xC000000000000000u, 0x7FFF}, // quiet NaN, the default one with sign
            {0xA000000000000000u, 0x7FFF}, // signalling NaN
            {1, 0},                        // smallest denormal
            {0x7FFFFFFFFFFFFFFFu, 0},      // largest denormal
            {0x8000000000000000u, 0},      // pseudo-denormal equal to the smallest normal
            {0x8000000000000000u, 1},      // smallest normal
            {0xFFFFFFFFFFFFFFFFu, 1},
            {0xFFFFFFFFFFFFFFFFu, 0x7FFE}, // largest finite
            {0x8000000000000000u, 0x7FFE},
            {0x8000000000000000u, Bias},     // 1
            {0xC000000000000000u, Bias},     // 1.5
            {0x8000000000000000u, Bias - 1}, // 0.5
            {0xFFFFFFFFFFFFFFFFu, Bias - 1},
            {0x8000000000000000u, Bias + 63}, // 2^63
            {0xFFFFFFFFFFFFFFFFu, Bias + 62},
            {0xC000000000000000u, 0x7FFF - 0}, // quiet NaN, positive
            {0x0000000000000000u, 0x7FFF},     // pseudo-infinity
            {0x4000000000000000u, 0x7FFF},     // pseudo-NaN
            {0x4000000000000000u, Bias},       // unnormal
        };
        Encoding e = table[Below(sizeof table / sizeof table[0])];
        e.se = static_cast<std::uint16_t>(e.se | Sign());
        return e;
    }

    // A second operand related to the first: near it in exponent, equal or nearly opposite, or
    // scaled so that the product or quotient lands at an edge of the range.
    Encoding Partner(Encoding a, char op)
    {
        const int ea = a.se & 0x7FFF;
        if (ea == 0x7FFF && OneIn(2)) { // NaNs that differ in sign, quietness or one unit only
            Encoding b = a;
            switch (Below(3)) {
            case 0: b.se ^= 0x8000; break;
            case 1: b.sig ^= 0x4000000000000000u; break;
            default: b.sig += static_cast<U64>(Between(-1, 1)); break;
            }
            return b;
        }
        const bool normalish = ea != 0x7FFF && ea != 0 && (a.sig >> 63) != 0;
        if (!normalish || OneIn(3))
            return Operand();
        if (OneIn(4))
            return AtThreshold(a, op);
        auto clamp = [&](int e) { return e < 1 ? 1 + Below(3) : e > 0x7FFE ? 0x7FFE - Below(3) : e; };
        switch (Below(4)) {
        case 0: { // close to a or to -a: cancellation, equality
            Encoding b = a;
            b.sig += static_cast<U64>(Between(-3, 3));
            b.sig |= 0x8000000000000000u;
            if (OneIn(2))
                b.se ^= 0x8000;
            return b;
        }
        case 1: { // a few exponents away, with a significand that may tie
            Encoding b = Normal(static_cast<unsigned>(clamp(ea - Between(-70, 70))));
            if (OneIn(2))
                b.sig = 0x8000000000000000u;
            return b;
        }
        default: { // the result near the largest finite or the smallest normal or denormal
            static const int targets[] = {0x7FFE, 0x7FFF, 0x7FFD, 1, 0, -1, -63, -64, -65, -20};
            const int target = targets[Below(sizeof targets / sizeof targets[0])] + Between(-1, 1);
            int eb;
            if (op == '*')
                eb = target - ea + static_cast<int>(Bias);
            else if (op == '/')
                eb = ea - target + static_cast<int>(Bias);
            else
                eb = target;
            if (eb < 0 || eb > 0x7FFE)
                return Operand();
            if (eb == 0)
                return {Significand() >> 1, Sign()};
            return Normal(static_cast<unsigned>(eb));
        }
        }
    }

private:
    // The second operand that brings the exact result within a few units of the last place of
    // the smallest normal or the largest finite number, where rounding decides between normal
    // and denormal, finite and infinite. Found with SoftFloat80's own arithmetic, which is
    // accurate enough to aim.
    Encoding AtThreshold(Encoding a, char op)
    {
        static const Encoding targets[] = {
            {0x8000000000000000u, 1},      // smallest normal
            {0xFFFFFFFFFFFFFFFFu, 0x7FFE}, // largest finite
            {0x8000000000000000u, 0x7FFE},
            {0xFFFFFFFFFFFFFFFFu, 1},
        };
        const SoftFloat80 t = ToSoft(targets[Below(4)]);
        const SoftFloat80 x = ToSoft(a);
        const SoftFloat80 b = op == '*' ? t / x : op == '/' ? x / t : t - x;
        Encoding e = FromSoft(b);
        if ((e.se & 0x7FFF) == 0 || (e.se & 0x7FFF) == 0x7FFF)
            return e;
        e.sig += static_cast<U64>(Between(-2, 2));
        e.sig |= 0x8000000000000000u;
        return e;
    }

    U64 FState[4];
};

// Counts and shows the disagreements of one operation.
class Tally {
public:
    explicit Tally(const char* name) : FName(name) {}
    ~Tally()
    {
        std::printf("%-12s %ld operands, %ld differ\n", FName, FChecked, FFailures);
        EXPECT_EQ(FFailures, 0) << FName;
    }

    template <class Describe>
    void Check(bool same, Describe describe)
    {
        ++FChecked;
        if (same)
            return;
        if (FFailures < 12)
            ADD_FAILURE() << FName << ": " << describe();
        ++FFailures;
    }

private:
    const char* FName;
    long FChecked = 0;
    long FFailures = 0;
};

std::string FlagText(unsigned f)
{
    std::string s;
    const char* names[] = {"IE", "DE", "ZE", "OE", "UE", "PE"};
    for (int i = 0; i < 6; ++i)
        if ((f >> i) & 1)
            s += std::string(s.empty() ? "" : "|") + names[i];
    return s.empty() ? "-" : s;
}

class Differential : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsigned short cw;
        asm volatile("fnstcw %0" : "=m"(cw));
        ASSERT_EQ(cw & 0x0F3F, 0x033F) << "x87 control word " << std::hex << cw
                                       << ": expected 64-bit precision, round to nearest, all masked";
    }
};

enum class BinaryOp { Add, Subtract, Multiply, Divide };

void CompareBinary(const char* name, BinaryOp op, unsigned stream)
{
    Random random(stream);
    Tally tally(name);
    const char sym = "+-*/"[static_cast<int>(op)];
    const long n = OperandCount();
    for (long i = 0; i < n; ++i) {
        const Encoding a = random.Operand();
        const Encoding b = random.Partner(a, sym);

        volatile long double ha = ToHardware(a), hb = ToHardware(b);
        volatile long double hr;
        HardwareClearFlags();
        switch (op) {
        case BinaryOp::Add: hr = ha + hb; break;
        case BinaryOp::Subtract: hr = ha - hb; break;
        case BinaryOp::Multiply: hr = ha * hb; break;
        case BinaryOp::Divide: hr = ha / hb; break;
        }
        const unsigned hflags = HardwareFlags();
        const Encoding hres = FromHardware(hr);

        soft::ClearFlags();
        const SoftFloat80 sa = ToSoft(a), sb = ToSoft(b);
        SoftFloat80 sr;
        switch (op) {
        case BinaryOp::Add: sr = sa + sb; break;
        case BinaryOp::Subtract: sr = sa - sb; break;
        case BinaryOp::Multiply: sr = sa * sb; break;
        case BinaryOp::Divide: sr = sa / sb; break;
        }
        const unsigned sflags = soft::Flags();
        const Encoding sres = FromSoft(sr);
        tally.Check(sres == hres && sflags == hflags, [&] {
            return Hex(a) + " " + sym + " " + Hex(b) + ": hardware " + Hex(hres) + " " + FlagText(hflags) + ", soft " +
                Hex(sres) + " " + FlagText(sflags);
        });
    }
}

TEST_F(Differential, Add) { CompareBinary("add", BinaryOp::Add, 1); }
TEST_F(Differential, Subtract) { CompareBinary("subtract", BinaryOp::Subtract, 2); }
TEST_F(Differential, Multiply) { CompareBinary("multiply", BinaryOp::Multiply, 3); }
TEST_F(Differential, Divide) { CompareBinary("divide", BinaryOp::Divide, 4); }

// All six comparisons of each pair, each with its own flags.
TEST_F(Differential, Comparisons)
{
    Random random(5);
    Tally tally("comparisons");
    const long n = OperandCount();
    const char* names[] = {"==", "!=", "<", "<=", ">", ">="};
    for (long i = 0; i < n; ++i) {
        const Encoding a = random.Operand();
        Encoding b = random.OneIn(4) ? a : random.Partner(a, '+');
        if (random.OneIn(16) && (a.se & 0x7FFF) <= 1) { // the same value written two ways
            b = a;
            b.se ^= 1;
        }
        volatile long double ha = ToHardware(a), hb = ToHardware(b);
        const SoftFloat80 sa = ToSoft(a), sb = ToSoft(b);
        for (int c = 0; c < 6; ++c) {
            volatile bool hr = false;
            HardwareClearFlags();
            switch (c) {
            case 0: hr = ha == hb; break;
            case 1: hr = ha != hb; break;
            case 2: hr = ha < hb; break;
            case 3: hr = ha <= hb; break;
            case 4: hr = ha > hb; break;
            case 5: hr = ha >= hb; break;
            }
            const unsigned hflags = HardwareFlags();
            const bool hres = hr;

            soft::ClearFlags();
            bool sr = false;
            switch (c) {
            case 0: sr = sa == sb; break;
            case 1: sr = sa != sb; break;
            case 2: sr = sa < sb; break;
            case 3: sr = sa <= sb; break;
            case 4: sr = sa > sb; break;
            case 5: sr = sa >= sb; break;
            }
            const unsigned sflags = soft::Flags();
            tally.Check(sr == hres && sflags == hflags, [&] {
                return Hex(a) + " " + names[c] + " " + Hex(b) + ": hardware " + std::to_string(hres) + " " +
                    FlagText(hflags) + ", soft " + std::to_string(sr) + " " + FlagText(sflags);
            });
        }
    }
}

// A unary operation on the 80-bit format, hardware and software side.
template <class Hardware, class Software, class Generate>
void CompareUnary(const char* name, unsigned stream, Generate generate, Hardware hardware, Software software)
{
    Random random(stream);
    Tally tally(name);
    const long n = OperandCount();
    for (long i = 0; i < n; ++i) {
        const Encoding a = generate(random);
        volatile long double ha = ToHardware(a);
        HardwareClearFlags();
        volatile long double hr = hardware(ha);
        const unsigned hflags = HardwareFlags();
        const Encoding hres = FromHardware(hr);

        soft::ClearFlags();
        const Encoding sres = FromSoft(software(ToSoft(a)));
        const unsigned sflags = soft::Flags();
        tally.Check(sres == hres && sflags == hflags, [&] {
            return std::string(name) + "(" + Hex(a) + "): hardware " + Hex(hres) + " " + FlagText(hflags) + ", soft " +
                Hex(sres) + " " + FlagText(sflags);
        });
    }
}

TEST_F(Differential, SquareRoot)
{
    CompareUnary(
        "Sqrt", 6,
        [](Random& r) {
            Encoding e = r.Operand();
            if (r.OneIn(2))
                e.se &= 0x7FFF;
            return e;
        },
        [](long double x) { return ProcessorSqrt(x); }, [](SoftFloat80 x) { return soft::Sqrt(x); });
}

// Classification of every kind of encoding; sign changes, which raise nothing even for NaNs. The
// hardware's classification compares, and so raises invalid for a signalling NaN; SoftFloat80's
// raises nothing, so only the answers are compared.
TEST_F(Differential, ClassificationAndSign)
{
    Random random(13);
    Tally tally("classify");
    Tally tallySign("abs, negate");
    const long n = OperandCount();
    for (long i = 0; i < n; ++i) {
        const Encoding a = random.Operand();
        volatile long double ha = ToHardware(a);
        const SoftFloat80 sa = ToSoft(a);
        const bool h[] = {std::isnan(ha), std::isinf(ha), std::isfinite(ha), std::signbit(ha)};
        const bool s[] = {soft::IsNaN(sa), soft::IsInf(sa), soft::IsFinite(sa), soft::SignBit(sa)};
        tally.Check(std::equal(h, h + 4, s), [&] {
            return "isnan, isinf, isfinite, signbit of " + Hex(a) + ": hardware " + std::to_string(h[0]) +
                std::to_string(h[1]) + std::to_string(h[2]) + std::to_string(h[3]) + ", soft " + std::to_string(s[0]) +
                std::to_string(s[1]) + std::to_string(s[2]) + std::to_string(s[3]);
        });

        HardwareClearFlags();
        volatile long double habs = std::fabs(ha);
        volatile long double hneg = -ha;
        const unsigned hflags = HardwareFlags();
        soft::ClearFlags();
        const Encoding sabs = FromSoft(soft::Abs(sa)), sneg = FromSoft(-sa);
        const unsigned sflags = soft::Flags();
        tallySign.Check(FromHardware(habs) == sabs && FromHardware(hneg) == sneg && hflags == sflags, [&] {
            return "abs and negation of " + Hex(a) + ": hardware " + Hex(FromHardware(habs)) + " " +
                Hex(FromHardware(hneg)) + " " + FlagText(hflags) + ", soft " + Hex(sabs) + " " + Hex(sneg) + " " +
                FlagText(sflags);
        });
    }
}

// Values around the integers and halves, and beyond 2^63 where all are integral.
Encoding NearIntegral(Random& r)
{
    if (r.OneIn(4))
        return r.Operand();
    Encoding e = r.Normal(static_cast<unsigned>(r.Between(Bias - 3, Bias + 65)));
    if (r.OneIn(2)) { // an exact half: one bit right after the integer part
        const int e0 = (e.se & 0x7FFF) - static_cast<int>(Bias);
        if (e0 >= 0 && e0 < 63) {
            const int point = 63 - e0; // bits after the point
            e.sig &= ~U64{0} << point;
            e.sig |= U64{1} << (point - 1);
        }
    }
    return e;
}

TEST_F(Differential, RoundEven)
{
    CompareUnary(
        "RoundEven", 7, NearIntegral, [](long double x) { return ProcessorNearbyInt(x); },
        [](SoftFloat80 x) { return soft::RoundEven(x); });
}

TEST_F(Differential, Scale)
{
    Random random(8);
    Tally tally("Scale");
    const long n = OperandCount();
    for (long i = 0; i < n; ++i) {
        const Encoding a = random.Operand();
        const int ea = a.se & 0x7FFF;
        int k;
        switch (random.Below(4)) {
        case 0: k = random.Between(-200, 200); break;
        case 1: { // towards the edges of the range
            static const int targets[] = {0x7FFE, 0x7FFF, 1, 0, -1, -62, -63, -64, -65};
            k = targets[random.Below(sizeof targets / sizeof targets[0])] - ea + random.Between(-2, 2);
            break;
        }
        case 2: k = random.Between(-70000, 70000); break;
        default: k = random.OneIn(2) ? INT_MAX - random.Between(0, 3) : INT_MIN + random.Between(0, 3); break;
        }
        volatile long double ha = ToHardware(a);
        volatile int hk = k;
        HardwareClearFlags();
        volatile long double hr = ProcessorScale(ha, hk);
        const unsigned hflags = HardwareFlags();
        const Encoding hres = FromHardware(hr);

        soft::ClearFlags();
        const Encoding sres = FromSoft(soft::Scale(ToSoft(a), k));
        const unsigned sflags = soft::Flags();
        tally.Check(sres == hres && sflags == hflags, [&] {
            return "Scale(" + Hex(a) + ", " + std::to_string(k) + "): hardware " + Hex(hres) + " " + FlagText(hflags) +
                ", soft " + Hex(sres) + " " + FlagText(sflags);
        });
    }
}

TEST_F(Differential, ToInt64)
{
    Random random(9);
    Tally tally("ToInt64");
    const long n = OperandCount();
    for (long i = 0; i < n; ++i) {
        const Encoding a = NearIntegral(random);
        volatile long double ha = ToHardware(a);
        HardwareClearFlags();
        volatile std::int64_t hr = static_cast<std::int64_t>(ha);
        const unsigned hflags = HardwareFlags();
        const std::int64_t hres = hr;

        soft::ClearFlags();
        const std::int64_t sres = soft::ToInt64(ToSoft(a));
        const unsigned sflags = soft::Flags();
        tally.Check(sres == hres && sflags == hflags, [&] {
            return "ToInt64(" + Hex(a) + "): hardware " + std::to_string(hres) + " " + FlagText(hflags) + ", soft " +
                std::to_string(sres) + " " + FlagText(sflags);
        });
    }
}

TEST_F(Differential, ToDouble)
{
    Random random(10);
    Tally tally("ToDouble");
    const long n = OperandCount();
    for (long i = 0; i < n; ++i) {
        Encoding a = random.Operand();
        switch (random.Below(3)) {
        case 0: // near the double's overflow and its denormal range
            a.se = static_cast<std::uint16_t>(
                (a.se & 0x8000) |
                (random.OneIn(2) ? Bias + 1023 + random.Between(-2, 1) : Bias - 1022 - random.Between(-2, 56)));
            a.sig |= 0x8000000000000000u;
            if (random.OneIn(4)) // the largest 53-bit significand and a little more
                a.sig |= ~U64{0x7FF};
            break;
        case 1: // halfway between two doubles, or one unit of the 80-bit format off it
            if ((a.se & 0x7FFF) != 0x7FFF) {
                a.sig = (a.sig & ~U64{0x7FF}) | 0x400;
                a.sig += static_cast<U64>(random.Between(-1, 1));
                a.sig |= 0x8000000000000000u;
            }
            break;
        default: break;
        }
        volatile long double ha = ToHardware(a);
        HardwareClearFlags();
        volatile double hr = static_cast<double>(ha);
        const unsigned hflags = HardwareFlags();
        const double hres = hr;

        soft::ClearFlags();
        const double sres = soft::ToDouble(ToSoft(a));
        const unsigned sflags = soft::Flags();
        tally.Check(std::bit_cast<U64>(sres) == std::bit_cast<U64>(hres) && sflags == hflags, [&] {
            return "ToDouble(" + Hex(a) + "): hardware " + Hex(hres) + " " + FlagText(hflags) + ", soft " + Hex(sres) +
                " " + FlagText(sflags);
        });
    }
}

TEST_F(Differential, FromDouble)
{
    Random random(11);
    Tally tally("FromDouble");
    const long n = OperandCount();
    for (long i = 0; i < n; ++i) {
        U64 bits = random.Bits();
        switch (random.Below(4)) {
        case 0: // denormal or zero
            bits &= 0x800FFFFFFFFFFFFFu;
            bits >>= random.OneIn(2) ? random.Below(52) : 0;
            bits |= random.OneIn(2) ? 0x8000000000000000u : 0;
            break;
        case 1: // NaN or infinity
            bits |= 0x7FF0000000000000u;
            if (random.OneIn(8))
                bits &= 0xFFF0000000000000u;
            break;
        default: break;
        }
        const double d = std::bit_cast<double>(bits);
        volatile double hd = d;
        HardwareClearFlags();
        volatile long double hr = hd;
        const unsigned hflags = HardwareFlags();
        const Encoding hres = FromHardware(hr);

        soft::ClearFlags();
        const Encoding sres = FromSoft(soft::FromDouble(d));
        const unsigned sflags = soft::Flags();
        tally.Check(sres == hres && sflags == hflags, [&] {
            return "FromDouble(" + Hex(d) + "): hardware " + Hex(hres) + " " + FlagText(hflags) + ", soft " +
                Hex(sres) + " " + FlagText(sflags);
        });
    }
}

TEST_F(Differential, FromIntegers)
{
    Random random(12);
    Tally tally("FromInt64");
    Tally tallyUnsigned("FromUInt64");
    const long n = OperandCount();
    for (long i = 0; i < n; ++i) {
        const U64 bits = random.Bits() >> random.Below(64);
        const std::int64_t v = static_cast<std::int64_t>(random.OneIn(2) ? bits : U64{0} - bits);

        volatile std::int64_t hv = v;
        HardwareClearFlags();
        volatile long double hr = static_cast<long double>(hv);
        const unsigned hflags = HardwareFlags();
        const Encoding hres = FromHardware(hr);
        soft::ClearFlags();
        const Encoding sres = FromSoft(soft::FromInt64(v));
        const unsigned sflags = soft::Flags();
        tally.Check(sres == hres && sflags == hflags, [&] {
            return "FromInt64(" + std::to_string(v) + "): hardware " + Hex(hres) + ", soft " + Hex(sres);
        });

        volatile std::uint64_t hu = bits;
        HardwareClearFlags();
        volatile long double hru = static_cast<long double>(hu);
        const unsigned hflagsU = HardwareFlags();
        const Encoding hresU = FromHardware(hru);
        soft::ClearFlags();
        const Encoding sresU = FromSoft(soft::FromUInt64(bits));
        const unsigned sflagsU = soft::Flags();
        tallyUnsigned.Check(sresU == hresU && sflagsU == hflagsU, [&] {
            return "FromUInt64(" + std::to_string(bits) + "): hardware " + Hex(hresU) + ", soft " + Hex(sresU);
        });
    }
}

} // namespace
