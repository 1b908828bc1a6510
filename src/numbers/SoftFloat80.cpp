// SoftFloat80's arithmetic in 64-bit integers only (no wider type, no floating-point operation), so
// that every target computes the same bits.
#include "numbers/SoftFloat80.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "numbers/internal/WideInteger.h"

namespace {

using U64 = std::uint64_t;

constexpr int Bias = 16383;
constexpr unsigned MaxExponent = 0x7FFF;
constexpr U64 LeadingBit = 0x8000000000000000u;
constexpr U64 QuietBit = 0x4000000000000000u;
// A word of bits below a significand's last place, read as a fraction of that place: this value
// is exactly one half.
constexpr U64 Half = 0x8000000000000000u;

namespace flag = f80::soft::flag;

thread_local unsigned RaisedFlags = 0;

inline void Raise(unsigned f) { RaisedFlags |= f; }

// std::bit_cast is missing from some WebAssembly toolchains' libraries still in use.
inline U64 BitsOfDouble(double d)
{
    U64 b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

inline double DoubleFromBits(U64 b)
{
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

inline SoftFloat80 Make(U64 significand, unsigned signExponent)
{
    return SoftFloat80::FromFields(significand, static_cast<std::uint16_t>(signExponent));
}

inline unsigned ExponentOf(SoftFloat80 x) { return x.SignExponent() & MaxExponent; }
inline bool SignOf(SoftFloat80 x) { return (x.SignExponent() & 0x8000) != 0; }
inline unsigned SignWord(bool negative) { return negative ? 0x8000u : 0u; }

// A normal number: exponent field 1 to 0x7FFE with the leading bit set. Every operation tests both
// operands for this first and takes its short path.
inline bool IsNormal(SoftFloat80 x) { return ExponentOf(x) - 1u < MaxExponent - 1u && (x.Significand() >> 63) != 0; }

SoftFloat80 DefaultNaN() { return Make(0xC000000000000000u, 0xFFFF); }

SoftFloat80 InvalidOperation()
{
    Raise(flag::Invalid);
    return DefaultNaN();
}

enum class Kind : unsigned char { Zero, Normal, Denormal, Infinity, QuietNaN, SignallingNaN, Unsupported };

Kind KindOf(SoftFloat80 x)
{
    const unsigned e = ExponentOf(x);
    const U64 s = x.Significand();
    if (e == 0)
        return s == 0 ? Kind::Zero : Kind::Denormal;
    if ((s >> 63) == 0)
        return Kind::Unsupported;
    if (e != MaxExponent)
        return Kind::Normal;
    if ((s << 1) == 0)
        return Kind::Infinity;
    return (s & QuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
}

inline bool IsNaN(Kind k) { return k == Kind::QuietNaN || k == Kind::SignallingNaN; }

// A finite nonzero value as Sig * 2^(Exp - Bias - 63) with the leading bit of Sig set; Exp is below
// 1 for a denormal.
struct Finite {
    U64 Sig;
    int Exp;
};

// A normal number's significand and exponent field as they stand: the operations' fast path.
inline Finite OfNormal(SoftFloat80 x) { return {x.Significand(), static_cast<int>(ExponentOf(x))}; }

inline Finite Normalize(SoftFloat80 x)
{
    if (ExponentOf(x) != 0)
        return OfNormal(x);
    // A denormal (or pseudo-denormal) is scaled as exponent field 1.
    const int shift = wide::LeadingZeros(x.Significand());
    return {x.Significand() << shift, 1 - shift};
}

SoftFloat80 Quiet(SoftFloat80 x) { return Make(x.Significand() | QuietBit, x.SignExponent()); }

// A NaN operand's result when it is the only NaN (or the same NaN twice): itself, made quiet; a
// signalling one raises invalid.
inline SoftFloat80 QuietNaNOf(SoftFloat80 x, Kind k)
{
    if (k == Kind::SignallingNaN)
        Raise(flag::Invalid);
    return Quiet(x);
}

// The result of two different NaN operands: a quiet NaN beats a signalling one, then the larger
// significand wins, then the positive sign; a signalling one raises invalid.
SoftFloat80 LargerNaN(SoftFloat80 a, Kind ka, SoftFloat80 b, Kind kb)
{
    if (ka == Kind::SignallingNaN || kb == Kind::SignallingNaN)
        Raise(flag::Invalid);
    if (ka != kb)
        return Quiet(ka == Kind::QuietNaN ? a : b);
    if (a.Significand() != b.Significand())
        return Quiet(a.Significand() > b.Significand() ? a : b);
    return Quiet(SignOf(a) ? b : a);
}

inline bool SameEncoding(SoftFloat80 a, SoftFloat80 b)
{
    return a.Significand() == b.Significand() && a.SignExponent() == b.SignExponent();
}

// The x87's rules for operands that are no numbers, the same for every operation that delivers a
// value (a one-operand operation passes its operand as both a and b): an unsupported encoding
// among them makes the operation invalid, with the default NaN; else a NaN among them is the
// result, as QuietNaNOf and LargerNaN give it. True with that result in r, false when both are
// numbers.
inline bool NaNResult(SoftFloat80 a, Kind ka, SoftFloat80 b, Kind kb, SoftFloat80& r)
{
    if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
        r = InvalidOperation();
        return true;
    }
    if (!IsNaN(ka) && !IsNaN(kb))
        return false;
    if (!IsNaN(kb) || SameEncoding(a, b))
        r = QuietNaNOf(a, ka);
    else if (!IsNaN(ka))
        r = QuietNaNOf(b, kb);
    else
        r = LargerNaN(a, ka, b, kb);
    return true;
}

inline void FlagDenormal(Kind ka, Kind kb)
{
    if (ka == Kind::Denormal || kb == Kind::Denormal)
        Raise(flag::Denormal);
}

// Whether a one-operand operation raises the denormal flag for a denormal operand.
enum class DenormalOperand { Flagged, Unflagged };

// The operand of a one-operand operation that delivers a value (Scale, RoundEven, Sqrt), sorted by
// the x87's rules: what NaNResult decides, and an infinity or a zero is its own result; a denormal
// is flagged as the operation does. True with that result in r, false when x is a finite nonzero
// number to work on. A normal number, by far the most frequent operand, is told first.
inline bool OwnResult(SoftFloat80 x, DenormalOperand denormal, SoftFloat80& r)
{
    if (IsNormal(x)) [[likely]]
        return false;
    const Kind k = KindOf(x);
    if (NaNResult(x, k, x, k, r))
        return true;
    if (k == Kind::Infinity || k == Kind::Zero) {
        r = x;
        return true;
    }
    if (denormal == DenormalOperand::Flagged)
        FlagDenormal(k, k);
    return false;
}

SoftFloat80 OverflowResult(bool negative)
{
    Raise(flag::Overflow | flag::Inexact);
    return Make(LeadingBit, SignWord(negative) | MaxExponent);
}

// The rounding of a result outside the normal range: an infinity above it; below it the value
// denormalised and rounded at the precision left. Underflow means tiny and inexact, where tiny is
// judged on the result rounded to 64 bits as if the exponent range had no lower end.
SoftFloat80 RoundPackOutside(bool negative, int exp, U64 sig, U64 extra)
{
    if (exp > 0x7FFE)
        return OverflowResult(negative);

    const unsigned sign = SignWord(negative);
    const bool tiny = !(exp == 0 && sig == ~U64{0} && extra >= Half);
    const wide::U128 denormalised = wide::ShiftRightSticky({sig, extra}, 1 - exp);
    U64 kept = denormalised.Hi;
    const U64 rest = denormalised.Lo;
    if (rest == 0)
        return Make(kept, sign);
    Raise(tiny ? flag::Inexact | flag::Underflow : flag::Inexact);
    if (rest > Half || (rest == Half && (kept & 1) != 0))
        ++kept;
    // Rounding up to 2^63 reaches the smallest normal number, exponent field 1.
    return Make(kept, sign | static_cast<unsigned>(kept >> 63));
}

// Rounds sig + extra / 2^64 (sig's leading bit set, at biased exponent exp of any size) to the
// format, to nearest with ties to even.
inline SoftFloat80 RoundPack(bool negative, int exp, U64 sig, U64 extra)
{
    if (static_cast<unsigned>(exp - 1) >= 0x7FFEu) [[unlikely]]
        return RoundPackOutside(negative, exp, sig, extra);
    if (extra != 0)
        Raise(flag::Inexact);
    // Rounding is decided without a branch: it goes either way as often in random data.
    sig += static_cast<U64>(extra > Half) | (static_cast<U64>(extra == Half) & sig);
    if (sig == 0) [[unlikely]] {
        sig = LeadingBit;
        if (++exp == static_cast<int>(MaxExponent))
            return OverflowResult(negative);
    }
    return Make(sig, SignWord(negative) | static_cast<unsigned>(exp));
}

SoftFloat80 AddFinite(bool sa, Finite a, bool sb, Finite b)
{
    // The operand of larger magnitude gives the exponent and the sign. Selected without branches,
    // like the choice between adding and subtracting magnitudes, since random data goes either
    // way as often.
    const U64 swap = (a.Exp < b.Exp) | ((a.Exp == b.Exp) & (a.Sig < b.Sig));
    const U64 pick = U64{0} - swap;
    const Finite big{(a.Sig & ~pick) | (b.Sig & pick), a.Exp ^ ((a.Exp ^ b.Exp) & static_cast<int>(pick))};
    const Finite small{(b.Sig & ~pick) | (a.Sig & pick), b.Exp ^ ((a.Exp ^ b.Exp) & static_cast<int>(pick))};
    const bool negative = (sa & !swap) | (sb & swap);
    const U64 subtract = sa != sb;
    const U64 mask = U64{0} - subtract;

    // Both in a 128-bit window with a spare bit on top, so that the sum cannot carry out; the
    // smaller one's two's complement when the magnitudes subtract.
    const wide::U128 x{big.Sig >> 1, big.Sig << 63};
    const wide::U128 y = wide::ShiftRightSticky({small.Sig, 0}, big.Exp - small.Exp + 1);
    const U64 yLo = (y.Lo ^ mask) + subtract;
    const U64 yHi = (y.Hi ^ mask) + (static_cast<U64>(y.Lo == 0) & subtract);
    U64 lo = x.Lo + yLo;
    U64 hi = x.Hi + yHi + (lo < x.Lo);
    if ((hi | lo) == 0)
        return Make(0, 0); // an exact zero difference is +0 when rounding to nearest

    int exp = big.Exp + 1;
    if (hi == 0) [[unlikely]] { // cancellation of more than 64 bits, exact
        hi = lo;
        lo = 0;
        exp -= 64;
    }
    const int shift = wide::LeadingZeros(hi);
    hi = (hi << shift) | ((lo >> 1) >> (63 - shift));
    lo <<= shift;
    return RoundPack(negative, exp - shift, hi, lo);
}

SoftFloat80 AddOrSubtract(SoftFloat80 a, SoftFloat80 b, bool subtract)
{
    const bool sa = SignOf(a);
    const bool sb = SignOf(b) != subtract;
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return AddFinite(sa, OfNormal(a), sb, OfNormal(b));

    const Kind ka = KindOf(a), kb = KindOf(b);
    if (SoftFloat80 r; NaNResult(a, ka, b, kb, r))
        return r;
    FlagDenormal(ka, kb);
    if (ka == Kind::Infinity || kb == Kind::Infinity) {
        if (ka == kb && sa != sb)
            return InvalidOperation();
        return Make(LeadingBit, SignWord(ka == Kind::Infinity ? sa : sb) | MaxExponent);
    }
    if (ka == Kind::Zero && kb == Kind::Zero)
        return Make(0, SignWord(sa && sb));
    if (ka == Kind::Zero) {
        const Finite fb = Normalize(b);
        return RoundPack(sb, fb.Exp, fb.Sig, 0);
    }
    if (kb == Kind::Zero) {
        const Finite fa = Normalize(a);
        return RoundPack(sa, fa.Exp, fa.Sig, 0);
    }
    return AddFinite(sa, Normalize(a), sb, Normalize(b));
}

SoftFloat80 MultiplyFinite(bool negative, Finite a, Finite b)
{
    const wide::U128 p = wide::Multiply(a.Sig, b.Sig);
    // The product is below 2^127 about half the time: then one bit to the left.
    const U64 top = p.Hi >> 63;
    const U64 shift = top ^ 1;
    const U64 hi = (p.Hi << shift) | ((p.Lo >> 63) & shift);
    const U64 lo = p.Lo << shift;
    return RoundPack(negative, a.Exp + b.Exp - Bias + static_cast<int>(top), hi, lo);
}

SoftFloat80 DivideFinite(bool negative, Finite a, Finite b)
{
    // a's significand over b's, shifted so that the quotient has exactly 64 bits.
    const U64 ge = a.Sig >= b.Sig;
    const U64 hi = a.Sig >> ge;
    const U64 lo = (a.Sig << 63) & (U64{0} - ge);
    const int exp = a.Exp - b.Exp + Bias - 1 + static_cast<int>(ge);
    U64 r;
    const U64 q = wide::Divide(hi, lo, b.Sig, r);
    // The remainder as a fraction of the last place: only zero, below or above one half matter.
    // It is never exactly one half: q + 1/2 = a / b would need b's odd part to divide a and leave
    // 65 significant bits.
    const U64 extra = r == 0 ? 0 : r > b.Sig - r ? Half | 1 : 1;
    return RoundPack(negative, exp, q, extra);
}

// The square root of r = (hi, lo), 2^126 <= r < 2^128: the root s = floor(sqrt(r)) and whether
// r - s^2 is zero, at most s, or above s (the root's fraction is then above one half).
struct RootBits {
    U64 Root;
    wide::U128 Remainder;
};

constexpr std::uint32_t CeilSqrt(U64 n)
{
    U64 lo = 0, hi = U64{1} << 32;
    while (lo < hi) {
        const U64 mid = (lo + hi) / 2;
        if (mid * mid >= n)
            hi = mid;
        else
            lo = mid + 1;
    }
    return static_cast<std::uint32_t>(lo);
}

// ceil(sqrt((i + 1) * 2^24)) for the top eight bits i of a 64-bit number from 2^62 up: 2^16 times
// an upper bound of its square root's top, good to 2^-7 relative.
constexpr std::array<std::uint32_t, 256> RootEstimate = [] {
    std::array<std::uint32_t, 256> t{};
    for (U64 i = 64; i < 256; ++i)
        t[i] = CeilSqrt((i + 1) << 24);
    return t;
}();

RootBits SquareRoot(U64 hi, U64 lo)
{
    // sqrt(hi) to 32 bits: two Newton steps from an estimate above it stay above floor(sqrt(hi))
    // and leave a relative error near 2^-31.
    U64 t = U64{RootEstimate[hi >> 56]} << 16;
    t = (t + hi / t) >> 1;
    t = (t + hi / t) >> 1;
    // One Newton step at full width from just above t * 2^32 lands within a few units of the root
    // and not below root - 1; stepping by one then settles it.
    const U64 s0 = ((t + 1) << 32) - 1; // 2^64 - 1 when t + 1 = 2^32
    U64 s;
    if (hi >= s0) {
        s = ~U64{0};
    } else {
        U64 unused;
        const U64 q = wide::Divide(hi, lo, s0, unused);
        s = (s0 >> 1) + (q >> 1) + (s0 & q & 1);
    }
    const wide::U128 r{hi, lo};
    wide::U128 sq = wide::Multiply(s, s);
    while (wide::Less(r, sq)) {
        sq = wide::Add(wide::Subtract(sq, {0, s}), {0, 1});
        sq = wide::Subtract(sq, {0, s});
        --s;
    }
    wide::U128 rem = wide::Subtract(r, sq);
    for (;;) {
        const wide::U128 twiceS{s >> 63, s << 1};
        if (!wide::Less(twiceS, rem))
            break;
        rem = wide::Subtract(rem, wide::Add(twiceS, {0, 1}));
        ++s;
    }
    return {s, rem};
}

bool Unordered(Kind k) { return IsNaN(k) || k == Kind::Unsupported; }

// The order of magnitudes of two numbers that are neither NaN nor unsupported: a denormal counts
// at exponent 1, where it and a pseudo-denormal compare by significand alone.
inline bool MagnitudeLess(SoftFloat80 a, SoftFloat80 b)
{
    const unsigned ea = ExponentOf(a) | (ExponentOf(a) == 0);
    const unsigned eb = ExponentOf(b) | (ExponentOf(b) == 0);
    return ea < eb || (ea == eb && a.Significand() < b.Significand());
}

inline bool MagnitudeEqual(SoftFloat80 a, SoftFloat80 b)
{
    return (ExponentOf(a) | (ExponentOf(a) == 0)) == (ExponentOf(b) | (ExponentOf(b) == 0)) &&
        a.Significand() == b.Significand();
}

// a < b, or a <= b, with the signalling comparison's flags.
bool OrderedLess(SoftFloat80 a, SoftFloat80 b, bool orEqual)
{
    if (IsNormal(a) && IsNormal(b)) [[likely]] {
        const unsigned ea = ExponentOf(a), eb = ExponentOf(b);
        const bool below = (ea < eb) | ((ea == eb) & (a.Significand() < b.Significand()));
        const bool above = (ea > eb) | ((ea == eb) & (a.Significand() > b.Significand()));
        const bool sa = SignOf(a), sb = SignOf(b);
        // Without branches: signs and magnitudes go either way as often in random data.
        const bool sameSign = sa == sb;
        const bool less = (sa & !sb) | (sameSign & ((sa & above) | (!sa & below)));
        return less | (orEqual & sameSign & !below & !above);
    }
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (Unordered(ka) || Unordered(kb)) {
        Raise(flag::Invalid);
        return false;
    }
    FlagDenormal(ka, kb);
    if (ka == Kind::Zero && kb == Kind::Zero)
        return orEqual;
    const bool sa = SignOf(a), sb = SignOf(b);
    if (sa != sb)
        return sa;
    if (MagnitudeEqual(a, b))
        return orEqual;
    return sa ? MagnitudeLess(b, a) : MagnitudeLess(a, b);
}

} // namespace

namespace f80::soft {

unsigned Flags() { return RaisedFlags; }
void ClearFlags() { RaisedFlags = 0; }

SoftFloat80 FromDouble(double d)
{
    const U64 b = BitsOfDouble(d);
    const unsigned sign = SignWord((b >> 63) != 0);
    const unsigned e = static_cast<unsigned>(b >> 52) & 0x7FF;
    const U64 frac = b & ((U64{1} << 52) - 1);
    if (e == 0x7FF) {
        U64 sig = LeadingBit | (frac << 11);
        if (frac != 0 && (sig & QuietBit) == 0) {
            Raise(flag::Invalid);
            sig |= QuietBit;
        }
        return Make(sig, sign | MaxExponent);
    }
    if (e == 0) {
        if (frac == 0)
            return Make(0, sign);
        Raise(flag::Denormal);
        const int shift = wide::LeadingZeros(frac);
        return Make(frac << shift, sign | static_cast<unsigned>(Bias - 1011 - shift));
    }
    return Make(LeadingBit | (frac << 11), sign | (e - 1023 + Bias));
}

SoftFloat80 FromUInt64(std::uint64_t n)
{
    if (n == 0)
        return SoftFloat80();
    const int shift = wide::LeadingZeros(n);
    return Make(n << shift, static_cast<unsigned>(Bias + 63 - shift));
}

SoftFloat80 FromInt64(std::int64_t n)
{
    const U64 magnitude = n < 0 ? U64{0} - static_cast<U64>(n) : static_cast<U64>(n);
    const SoftFloat80 m = FromUInt64(magnitude);
    return Make(m.Significand(), m.SignExponent() | SignWord(n < 0));
}

double ToDouble(SoftFloat80 x)
{
    const U64 sign = U64{SignOf(x)} << 63;
    constexpr U64 Fraction = (U64{1} << 52) - 1;
    // Within the normal doubles, short of the largest binade, rounding cannot leave the range.
    const unsigned biased = ExponentOf(x) - (Bias - 1023);
    if (biased - 1u < 0x7FEu - 1u && (x.Significand() >> 63) != 0) [[likely]] {
        const U64 m = x.Significand() >> 11;
        const U64 rest = x.Significand() & 0x7FF;
        if (rest != 0)
            Raise(flag::Inexact);
        const U64 up = static_cast<U64>(rest > 0x400) | (static_cast<U64>(rest == 0x400) & m);
        // m's leading bit adds one to the exponent field, and a carry out of m one more.
        return DoubleFromBits(sign | ((U64{biased - 1} << 52) + m + up));
    }
    switch (KindOf(x)) {
    case Kind::Unsupported: Raise(flag::Invalid); return DoubleFromBits(0xFFF8000000000000u);
    case Kind::SignallingNaN: Raise(flag::Invalid); [[fallthrough]];
    case Kind::QuietNaN:
        return DoubleFromBits(sign | (U64{0x7FF} << 52) | (U64{1} << 51) | ((x.Significand() >> 11) & Fraction));
    case Kind::Infinity: return DoubleFromBits(sign | (U64{0x7FF} << 52));
    case Kind::Zero: return DoubleFromBits(sign);
    case Kind::Denormal: // the store raises no denormal flag
    case Kind::Normal: break;
    }
    const Finite f = Normalize(x);
    int e = f.Exp - Bias + 1023; // the double's biased exponent
    if (e >= 1) {
        U64 m = f.Sig >> 11;
        const U64 rest = f.Sig & 0x7FF;
        if (rest != 0) {
            Raise(flag::Inexact);
            if (rest > 0x400 || (rest == 0x400 && (m & 1) != 0)) {
                if (++m == (U64{1} << 53)) {
                    m >>= 1;
                    ++e;
                }
            }
        }
        if (e >= 0x7FF) {
            Raise(flag::Overflow | flag::Inexact);
            return DoubleFromBits(sign | (U64{0x7FF} << 52));
        }
        return DoubleFromBits(sign | (U64(e) << 52) | (m & Fraction));
    }
    // Below the normal doubles: 53 - (1 - e) bits are left.
    const bool tiny = !(e == 0 && (f.Sig >> 11) == (U64{1} << 53) - 1 && (f.Sig & 0x7FF) >= 0x400);
    const wide::U128 denormalised = wide::ShiftRightSticky({f.Sig, 0}, 11 + 1 - e);
    U64 m = denormalised.Hi;
    const U64 rest = denormalised.Lo;
    if (rest == 0)
        return DoubleFromBits(sign | m);
    Raise(tiny ? flag::Inexact | flag::Underflow : flag::Inexact);
    if (rest > Half || (rest == Half && (m & 1) != 0))
        ++m; // reaching 2^52 makes the smallest normal double
    return DoubleFromBits(sign | m);
}

SoftFloat80 Scale(SoftFloat80 x, int n)
{
    if (SoftFloat80 r; OwnResult(x, DenormalOperand::Flagged, r))
        return r;
    const Finite f = Normalize(x);
    // Beyond 2^17 either way every finite value overflows or vanishes alike.
    const int step = n > 0x20000 ? 0x20000 : n < -0x20000 ? -0x20000 : n;
    const SoftFloat80 r = RoundPack(SignOf(x), f.Exp + step, f.Sig, 0);
    // The hardware build's ldexp examines its result, and that comparison flags a denormal.
    if (KindOf(r) == Kind::Denormal)
        Raise(flag::Denormal);
    return r;
}

SoftFloat80 RoundEven(SoftFloat80 x)
{
    if (SoftFloat80 r; OwnResult(x, DenormalOperand::Unflagged, r))
        return r;
    const bool negative = SignOf(x);
    const Finite f = Normalize(x);
    const int e = f.Exp - Bias; // x = f.Sig * 2^(e - 63)
    if (e >= 63)
        return x;
    const wide::U128 parts = wide::ShiftRightSticky({f.Sig, 0}, 63 - e);
    U64 whole = parts.Hi;
    const U64 rest = parts.Lo;
    if (rest > Half || (rest == Half && (whole & 1) != 0))
        ++whole;
    const SoftFloat80 m = FromUInt64(whole);
    return Make(m.Significand(), m.SignExponent() | SignWord(negative));
}

std::int64_t ToInt64(SoftFloat80 x)
{
    constexpr std::int64_t Indefinite = INT64_MIN;
    switch (KindOf(x)) {
    case Kind::Unsupported:
    case Kind::SignallingNaN:
    case Kind::QuietNaN:
    case Kind::Infinity: Raise(flag::Invalid); return Indefinite;
    case Kind::Zero: return 0;
    case Kind::Denormal:
    case Kind::Normal: break;
    }
    const bool negative = SignOf(x);
    const Finite f = Normalize(x);
    const int e = f.Exp - Bias;
    if (e < 0) {
        Raise(flag::Inexact);
        return 0;
    }
    if (e >= 63) {
        if (e == 63 && negative && f.Sig == LeadingBit)
            return Indefinite; // -2^63 itself
        Raise(flag::Invalid);
        return Indefinite;
    }
    const U64 whole = f.Sig >> (63 - e);
    if ((f.Sig << (e + 1)) != 0)
        Raise(flag::Inexact);
    return negative ? static_cast<std::int64_t>(U64{0} - whole) : static_cast<std::int64_t>(whole);
}

SoftFloat80 Sqrt(SoftFloat80 x)
{
    // -inf is a negative number like any other here, and -0 its own root.
    if (SignOf(x) && IsInf(x))
        return InvalidOperation();
    if (SoftFloat80 r; OwnResult(x, DenormalOperand::Flagged, r))
        return r;
    if (SignOf(x))
        return InvalidOperation();
    const Finite f = Normalize(x);
    const int e = f.Exp - Bias;
    // The radicand scaled to 2^126 <= r < 2^128 by an even power of two so that its root has 64 bits.
    const bool odd = (e & 1) != 0;
    const RootBits root = odd ? SquareRoot(f.Sig, 0) : SquareRoot(f.Sig >> 1, f.Sig << 63);
    U64 s = root.Root;
    if (root.Remainder.Hi != 0 || root.Remainder.Lo != 0) {
        Raise(flag::Inexact);
        // sqrt(r) is never exactly halfway: (s + 1/2)^2 is not an integer.
        if (wide::Less({0, s}, root.Remainder))
            ++s;
    }
    return Make(s, static_cast<unsigned>((e >> 1) + Bias));
}

} // namespace f80::soft

SoftFloat80 operator+(SoftFloat80 a, SoftFloat80 b) { return AddOrSubtract(a, b, false); }
SoftFloat80 operator-(SoftFloat80 a, SoftFloat80 b) { return AddOrSubtract(a, b, true); }

SoftFloat80 operator*(SoftFloat80 a, SoftFloat80 b)
{
    const bool negative = SignOf(a) != SignOf(b);
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return MultiplyFinite(negative, OfNormal(a), OfNormal(b));

    const Kind ka = KindOf(a), kb = KindOf(b);
    if (SoftFloat80 r; NaNResult(a, ka, b, kb, r))
        return r;
    FlagDenormal(ka, kb);
    if (ka == Kind::Infinity || kb == Kind::Infinity) {
        if (ka == Kind::Zero || kb == Kind::Zero)
            return InvalidOperation();
        return Make(LeadingBit, SignWord(negative) | MaxExponent);
    }
    if (ka == Kind::Zero || kb == Kind::Zero)
        return Make(0, SignWord(negative));
    return MultiplyFinite(negative, Normalize(a), Normalize(b));
}

SoftFloat80 operator/(SoftFloat80 a, SoftFloat80 b)
{
    const bool negative = SignOf(a) != SignOf(b);
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return DivideFinite(negative, OfNormal(a), OfNormal(b));

    const Kind ka = KindOf(a), kb = KindOf(b);
    if (SoftFloat80 r; NaNResult(a, ka, b, kb, r))
        return r;
    const SoftFloat80 infinity = Make(LeadingBit, SignWord(negative) | MaxExponent);
    const SoftFloat80 zero = Make(0, SignWord(negative));
    // A zero divisor is looked at before a denormal operand: a denormal divided by zero raises
    // zero-divide alone.
    if (kb == Kind::Zero) {
        if (ka == Kind::Zero)
            return InvalidOperation();
        if (ka != Kind::Infinity)
            Raise(flag::ZeroDivide);
        return infinity;
    }
    FlagDenormal(ka, kb);
    if (ka == Kind::Infinity)
        return kb == Kind::Infinity ? InvalidOperation() : infinity;
    if (kb == Kind::Infinity)
        return zero;
    if (ka == Kind::Zero)
        return zero;
    return DivideFinite(negative, Normalize(a), Normalize(b));
}

bool operator==(SoftFloat80 a, SoftFloat80 b)
{
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return a.Significand() == b.Significand() && a.SignExponent() == b.SignExponent();
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (Unordered(ka) || Unordered(kb)) {
        if (ka == Kind::SignallingNaN || kb == Kind::SignallingNaN || ka == Kind::Unsupported ||
            kb == Kind::Unsupported)
            Raise(flag::Invalid);
        return false;
    }
    FlagDenormal(ka, kb);
    if (ka == Kind::Zero && kb == Kind::Zero)
        return true;
    return SignOf(a) == SignOf(b) && MagnitudeEqual(a, b);
}

bool operator<(SoftFloat80 a, SoftFloat80 b) { return OrderedLess(a, b, false); }
bool operator<=(SoftFloat80 a, SoftFloat80 b) { return OrderedLess(a, b, true); }
