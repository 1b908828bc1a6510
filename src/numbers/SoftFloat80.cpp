// SoftFloat80's arithmetic in 64-bit integers only (no wider type, no floating-point operation), so
// that every target computes the same bits.
#include "numbers/SoftFloat80.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

using u64 = std::uint64_t;
using u32 = std::uint32_t;

constexpr int kBias = 16383;
constexpr unsigned kMaxExponent = 0x7FFF;
constexpr u64 kLeadingBit = 0x8000000000000000u;
constexpr u64 kQuietBit = 0x4000000000000000u;
// A word of bits below a significand's last place, read as a fraction of that place: this value
// is exactly one half.
constexpr u64 kHalf = 0x8000000000000000u;

namespace flag = f80::soft::flag;

thread_local unsigned t_flags = 0;

inline void raise(unsigned f) { t_flags |= f; }

// std::bit_cast is missing from some WebAssembly toolchains' libraries still in use.
inline u64 bits_of_double(double d)
{
    u64 b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

inline double double_from_bits(u64 b)
{
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

inline SoftFloat80 make(u64 significand, unsigned sign_exponent)
{
    return SoftFloat80::from_fields(significand, static_cast<std::uint16_t>(sign_exponent));
}

inline unsigned exponent_of(SoftFloat80 x) { return x.sign_exponent() & kMaxExponent; }
inline bool sign_of(SoftFloat80 x) { return (x.sign_exponent() & 0x8000) != 0; }
inline unsigned sign_word(bool negative) { return negative ? 0x8000u : 0u; }

// A normal number: exponent field 1 to 0x7FFE with the leading bit set. Every operation tests both
// operands for this first and takes its short path.
inline bool is_normal(SoftFloat80 x) { return exponent_of(x) - 1u < kMaxExponent - 1u && (x.significand() >> 63) != 0; }

SoftFloat80 default_nan() { return make(0xC000000000000000u, 0xFFFF); }

SoftFloat80 invalid_operation()
{
    raise(flag::invalid);
    return default_nan();
}

enum class Kind : unsigned char { zero, normal, denormal, infinity, quiet_nan, signalling_nan, unsupported };

Kind kind_of(SoftFloat80 x)
{
    const unsigned e = exponent_of(x);
    const u64 s = x.significand();
    if (e == 0)
        return s == 0 ? Kind::zero : Kind::denormal;
    if ((s >> 63) == 0)
        return Kind::unsupported;
    if (e != kMaxExponent)
        return Kind::normal;
    if ((s << 1) == 0)
        return Kind::infinity;
    return (s & kQuietBit) != 0 ? Kind::quiet_nan : Kind::signalling_nan;
}

inline bool is_nan(Kind k) { return k == Kind::quiet_nan || k == Kind::signalling_nan; }

// A finite nonzero value as sig * 2^(exp - kBias - 63) with the leading bit of sig set; exp is below
// 1 for a denormal.
struct Finite {
    u64 sig;
    int exp;
};

inline Finite normalize(SoftFloat80 x)
{
    const int e = static_cast<int>(exponent_of(x));
    if (e != 0)
        return {x.significand(), e};
    // A denormal (or pseudo-denormal) is scaled as exponent field 1.
    const int shift = std::countl_zero(x.significand());
    return {x.significand() << shift, 1 - shift};
}

SoftFloat80 quiet(SoftFloat80 x) { return make(x.significand() | kQuietBit, x.sign_exponent()); }

// The NaN result of an operation with at least one NaN operand: a quiet NaN beats a signalling
// one, then the larger significand wins, then the positive sign.
SoftFloat80 propagate_nan(SoftFloat80 a, Kind ka, SoftFloat80 b, Kind kb)
{
    if (ka == Kind::signalling_nan || kb == Kind::signalling_nan)
        raise(flag::invalid);
    if (!is_nan(kb))
        return quiet(a);
    if (!is_nan(ka))
        return quiet(b);
    if (ka != kb)
        return quiet(ka == Kind::quiet_nan ? a : b);
    if (a.significand() != b.significand())
        return quiet(a.significand() > b.significand() ? a : b);
    return quiet(sign_of(a) ? b : a);
}

SoftFloat80 overflow_result(bool negative)
{
    raise(flag::overflow | flag::inexact);
    return make(kLeadingBit, sign_word(negative) | kMaxExponent);
}

// The rounding of a result outside the normal range: an infinity above it; below it the value
// denormalised and rounded at the precision left. Underflow means tiny and inexact, where tiny is
// judged on the result rounded to 64 bits as if the exponent range had no lower end.
SoftFloat80 round_pack_outside(bool negative, int exp, u64 sig, u64 extra)
{
    if (exp > 0x7FFE)
        return overflow_result(negative);

    const unsigned sign = sign_word(negative);
    const bool tiny = !(exp == 0 && sig == ~u64{0} && extra >= kHalf);
    const long dist = 1L - exp;
    u64 kept;
    u64 rest;
    if (dist < 64) {
        kept = sig >> dist;
        rest = (sig << (64 - dist)) | (extra >> dist) | ((extra << (64 - dist)) != 0);
    } else if (dist == 64) {
        kept = 0;
        rest = sig | (extra != 0);
    } else {
        kept = 0;
        rest = dist < 128 ? (sig >> (dist - 64)) | (((sig << (128 - dist)) | extra) != 0) : 1;
    }
    if (rest == 0)
        return make(kept, sign);
    raise(tiny ? flag::inexact | flag::underflow : flag::inexact);
    if (rest > kHalf || (rest == kHalf && (kept & 1) != 0))
        ++kept;
    // Rounding up to 2^63 reaches the smallest normal number, exponent field 1.
    return make(kept, sign | static_cast<unsigned>(kept >> 63));
}

// Rounds sig + extra / 2^64 (sig's leading bit set, at biased exponent exp of any size) to the
// format, to nearest with ties to even.
inline SoftFloat80 round_pack(bool negative, int exp, u64 sig, u64 extra)
{
    if (static_cast<unsigned>(exp - 1) >= 0x7FFEu) [[unlikely]]
        return round_pack_outside(negative, exp, sig, extra);
    if (extra != 0)
        raise(flag::inexact);
    // Rounding is decided without a branch: it goes either way as often in random data.
    sig += static_cast<u64>(extra > kHalf) | (static_cast<u64>(extra == kHalf) & sig);
    if (sig == 0) [[unlikely]] {
        sig = kLeadingBit;
        if (++exp == static_cast<int>(kMaxExponent))
            return overflow_result(negative);
    }
    return make(sig, sign_word(negative) | static_cast<unsigned>(exp));
}

struct U128 {
    u64 hi;
    u64 lo;
};

inline U128 multiply(u64 a, u64 b)
{
    const u64 a0 = static_cast<u32>(a), a1 = a >> 32;
    const u64 b0 = static_cast<u32>(b), b1 = b >> 32;
    const u64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const u64 middle = (p00 >> 32) + static_cast<u32>(p01) + static_cast<u32>(p10);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | static_cast<u32>(p00)};
}

inline bool less(U128 a, U128 b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }
inline U128 add(U128 a, U128 b) { return {a.hi + b.hi + (a.lo + b.lo < a.lo), a.lo + b.lo}; }
inline U128 subtract(U128 a, U128 b) { return {a.hi - b.hi - (a.lo < b.lo), a.lo - b.lo}; }

// (hi * 2^64 + lo) / d for d with its top bit set and hi < d, in two steps of 32 quotient bits
// (schoolbook division with 32-bit digits, each trial digit corrected at most twice).
inline u64 divide(u64 hi, u64 lo, u64 d, u64& remainder)
{
    constexpr u64 base = u64{1} << 32;
    const u64 d1 = d >> 32, d0 = static_cast<u32>(d);
    const u64 lo1 = lo >> 32, lo0 = static_cast<u32>(lo);

    u64 q1 = hi / d1;
    u64 r = hi - q1 * d1;
    while (q1 >= base || q1 * d0 > ((r << 32) | lo1)) {
        --q1;
        r += d1;
        if (r >= base)
            break;
    }
    const u64 mid = ((hi << 32) | lo1) - q1 * d;

    u64 q0 = mid / d1;
    r = mid - q0 * d1;
    while (q0 >= base || q0 * d0 > ((r << 32) | lo0)) {
        --q0;
        r += d1;
        if (r >= base)
            break;
    }
    remainder = ((mid << 32) | lo0) - q0 * d;
    return (q1 << 32) | q0;
}

// sig * 2^-d as a 128-bit fixed-point number (hi, lo) with 64 bits after the point; bits shifted
// out past lo leave its lowest bit set, which keeps the rounding of sums and differences exact.
inline U128 shift_right_jam(u64 sig, int d)
{
    if (d == 0)
        return {sig, 0};
    if (d < 64)
        return {sig >> d, sig << (64 - d)};
    if (d == 64)
        return {0, sig};
    if (d < 128)
        return {0, (sig >> (d - 64)) | ((sig << (128 - d)) != 0)};
    return {0, 1};
}

SoftFloat80 add_finite(bool sa, Finite a, bool sb, Finite b)
{
    // The operand of larger magnitude gives the exponent and the sign. Selected without branches,
    // like the choice between adding and subtracting magnitudes, since random data goes either
    // way as often.
    const u64 swap = (a.exp < b.exp) | ((a.exp == b.exp) & (a.sig < b.sig));
    const u64 pick = u64{0} - swap;
    const Finite big{(a.sig & ~pick) | (b.sig & pick), a.exp ^ ((a.exp ^ b.exp) & static_cast<int>(pick))};
    const Finite small{(b.sig & ~pick) | (a.sig & pick), b.exp ^ ((a.exp ^ b.exp) & static_cast<int>(pick))};
    const bool negative = (sa & !swap) | (sb & swap);
    const u64 subtract = sa != sb;
    const u64 mask = u64{0} - subtract;

    // Both in a 128-bit window with a spare bit on top, so that the sum cannot carry out; the
    // smaller one's two's complement when the magnitudes subtract.
    const U128 x{big.sig >> 1, big.sig << 63};
    const U128 y = shift_right_jam(small.sig, big.exp - small.exp + 1);
    const u64 y_lo = (y.lo ^ mask) + subtract;
    const u64 y_hi = (y.hi ^ mask) + (static_cast<u64>(y.lo == 0) & subtract);
    u64 lo = x.lo + y_lo;
    u64 hi = x.hi + y_hi + (lo < x.lo);
    if ((hi | lo) == 0)
        return make(0, 0); // an exact zero difference is +0 when rounding to nearest

    int exp = big.exp + 1;
    if (hi == 0) [[unlikely]] { // cancellation of more than 64 bits, exact
        hi = lo;
        lo = 0;
        exp -= 64;
    }
    const int shift = std::countl_zero(hi);
    hi = (hi << shift) | ((lo >> 1) >> (63 - shift));
    lo <<= shift;
    return round_pack(negative, exp - shift, hi, lo);
}

SoftFloat80 add_or_subtract(SoftFloat80 a, SoftFloat80 b, bool subtract)
{
    const bool sa = sign_of(a);
    const bool sb = sign_of(b) != subtract;
    if (is_normal(a) && is_normal(b)) [[likely]]
        return add_finite(sa, {a.significand(), static_cast<int>(exponent_of(a))}, sb,
                          {b.significand(), static_cast<int>(exponent_of(b))});

    const Kind ka = kind_of(a), kb = kind_of(b);
    if (ka == Kind::unsupported || kb == Kind::unsupported)
        return invalid_operation();
    if (is_nan(ka) || is_nan(kb))
        return propagate_nan(a, ka, b, kb);
    if (ka == Kind::denormal || kb == Kind::denormal)
        raise(flag::denormal);
    if (ka == Kind::infinity || kb == Kind::infinity) {
        if (ka == kb && sa != sb)
            return invalid_operation();
        return make(kLeadingBit, sign_word(ka == Kind::infinity ? sa : sb) | kMaxExponent);
    }
    if (ka == Kind::zero && kb == Kind::zero)
        return make(0, sign_word(sa && sb));
    if (ka == Kind::zero) {
        const Finite fb = normalize(b);
        return round_pack(sb, fb.exp, fb.sig, 0);
    }
    if (kb == Kind::zero) {
        const Finite fa = normalize(a);
        return round_pack(sa, fa.exp, fa.sig, 0);
    }
    return add_finite(sa, normalize(a), sb, normalize(b));
}

SoftFloat80 multiply_finite(bool negative, Finite a, Finite b)
{
    const U128 p = multiply(a.sig, b.sig);
    // The product is below 2^127 about half the time: then one bit to the left.
    const u64 top = p.hi >> 63;
    const u64 shift = top ^ 1;
    const u64 hi = (p.hi << shift) | ((p.lo >> 63) & shift);
    const u64 lo = p.lo << shift;
    return round_pack(negative, a.exp + b.exp - kBias + static_cast<int>(top), hi, lo);
}

SoftFloat80 divide_finite(bool negative, Finite a, Finite b)
{
    // a's significand over b's, shifted so that the quotient has exactly 64 bits.
    const u64 ge = a.sig >= b.sig;
    const u64 hi = a.sig >> ge;
    const u64 lo = (a.sig << 63) & (u64{0} - ge);
    const int exp = a.exp - b.exp + kBias - 1 + static_cast<int>(ge);
    u64 r;
    const u64 q = divide(hi, lo, b.sig, r);
    // The remainder as a fraction of the last place: only zero, below or above one half matter.
    // It is never exactly one half: q + 1/2 = a / b would need b's odd part to divide a and leave
    // 65 significant bits.
    const u64 extra = r == 0 ? 0 : r > b.sig - r ? kHalf | 1 : 1;
    return round_pack(negative, exp, q, extra);
}

// The square root of r = (hi, lo), 2^126 <= r < 2^128: the root s = floor(sqrt(r)) and whether
// r - s^2 is zero, at most s, or above s (the root's fraction is then above one half).
struct RootBits {
    u64 root;
    U128 remainder;
};

constexpr std::uint32_t ceil_sqrt(u64 n)
{
    u64 lo = 0, hi = u64{1} << 32;
    while (lo < hi) {
        const u64 mid = (lo + hi) / 2;
        if (mid * mid >= n)
            hi = mid;
        else
            lo = mid + 1;
    }
    return static_cast<std::uint32_t>(lo);
}

// ceil(sqrt((i + 1) * 2^24)) for the top eight bits i of a 64-bit number from 2^62 up: 2^16 times
// an upper bound of its square root's top, good to 2^-7 relative.
constexpr std::array<std::uint32_t, 256> kRootEstimate = [] {
    std::array<std::uint32_t, 256> t{};
    for (u64 i = 64; i < 256; ++i)
        t[i] = ceil_sqrt((i + 1) << 24);
    return t;
}();

RootBits square_root(u64 hi, u64 lo)
{
    // sqrt(hi) to 32 bits: two Newton steps from an estimate above it stay above floor(sqrt(hi))
    // and leave a relative error near 2^-31.
    u64 t = u64{kRootEstimate[hi >> 56]} << 16;
    t = (t + hi / t) >> 1;
    t = (t + hi / t) >> 1;
    // One Newton step at full width from just above t * 2^32 lands within a few units of the root
    // and not below root - 1; stepping by one then settles it.
    const u64 s0 = ((t + 1) << 32) - 1; // 2^64 - 1 when t + 1 = 2^32
    u64 s;
    if (hi >= s0) {
        s = ~u64{0};
    } else {
        u64 unused;
        const u64 q = divide(hi, lo, s0, unused);
        s = (s0 >> 1) + (q >> 1) + (s0 & q & 1);
    }
    const U128 r{hi, lo};
    U128 sq = multiply(s, s);
    while (less(r, sq)) {
        sq = add(subtract(sq, {0, s}), {0, 1});
        sq = subtract(sq, {0, s});
        --s;
    }
    U128 rem = subtract(r, sq);
    for (;;) {
        const U128 twice_s{s >> 63, s << 1};
        if (!less(twice_s, rem))
            break;
        rem = subtract(rem, add(twice_s, {0, 1}));
        ++s;
    }
    return {s, rem};
}

bool unordered(Kind k) { return is_nan(k) || k == Kind::unsupported; }

// The order of magnitudes of two numbers that are neither NaN nor unsupported: a denormal counts
// at exponent 1, where it and a pseudo-denormal compare by significand alone.
inline bool magnitude_less(SoftFloat80 a, SoftFloat80 b)
{
    const unsigned ea = exponent_of(a) | (exponent_of(a) == 0);
    const unsigned eb = exponent_of(b) | (exponent_of(b) == 0);
    return ea < eb || (ea == eb && a.significand() < b.significand());
}

inline bool magnitude_equal(SoftFloat80 a, SoftFloat80 b)
{
    return (exponent_of(a) | (exponent_of(a) == 0)) == (exponent_of(b) | (exponent_of(b) == 0)) &&
        a.significand() == b.significand();
}

// a < b, or a <= b, with the signalling comparison's flags.
bool ordered_less(SoftFloat80 a, SoftFloat80 b, bool or_equal)
{
    if (is_normal(a) && is_normal(b)) [[likely]] {
        const unsigned ea = exponent_of(a), eb = exponent_of(b);
        const bool below = (ea < eb) | ((ea == eb) & (a.significand() < b.significand()));
        const bool above = (ea > eb) | ((ea == eb) & (a.significand() > b.significand()));
        const bool sa = sign_of(a), sb = sign_of(b);
        // Without branches: signs and magnitudes go either way as often in random data.
        const bool same_sign = sa == sb;
        const bool less = (sa & !sb) | (same_sign & ((sa & above) | (!sa & below)));
        return less | (or_equal & same_sign & !below & !above);
    }
    const Kind ka = kind_of(a), kb = kind_of(b);
    if (unordered(ka) || unordered(kb)) {
        raise(flag::invalid);
        return false;
    }
    if (ka == Kind::denormal || kb == Kind::denormal)
        raise(flag::denormal);
    if (ka == Kind::zero && kb == Kind::zero)
        return or_equal;
    const bool sa = sign_of(a), sb = sign_of(b);
    if (sa != sb)
        return sa;
    if (magnitude_equal(a, b))
        return or_equal;
    return sa ? magnitude_less(b, a) : magnitude_less(a, b);
}

} // namespace

namespace f80::soft {

unsigned flags() { return t_flags; }
void clear_flags() { t_flags = 0; }

SoftFloat80 from_double(double d)
{
    const u64 b = bits_of_double(d);
    const unsigned sign = sign_word((b >> 63) != 0);
    const unsigned e = static_cast<unsigned>(b >> 52) & 0x7FF;
    const u64 frac = b & ((u64{1} << 52) - 1);
    if (e == 0x7FF) {
        u64 sig = kLeadingBit | (frac << 11);
        if (frac != 0 && (sig & kQuietBit) == 0) {
            raise(flag::invalid);
            sig |= kQuietBit;
        }
        return make(sig, sign | kMaxExponent);
    }
    if (e == 0) {
        if (frac == 0)
            return make(0, sign);
        raise(flag::denormal);
        const int shift = std::countl_zero(frac);
        return make(frac << shift, sign | static_cast<unsigned>(kBias - 1011 - shift));
    }
    return make(kLeadingBit | (frac << 11), sign | (e - 1023 + kBias));
}

SoftFloat80 from_uint64(std::uint64_t n)
{
    if (n == 0)
        return SoftFloat80();
    const int shift = std::countl_zero(n);
    return make(n << shift, static_cast<unsigned>(kBias + 63 - shift));
}

SoftFloat80 from_int64(std::int64_t n)
{
    const u64 magnitude = n < 0 ? u64{0} - static_cast<u64>(n) : static_cast<u64>(n);
    const SoftFloat80 m = from_uint64(magnitude);
    return make(m.significand(), m.sign_exponent() | sign_word(n < 0));
}

double to_double(SoftFloat80 x)
{
    const u64 sign = u64{sign_of(x)} << 63;
    constexpr u64 kFraction = (u64{1} << 52) - 1;
    // Within the normal doubles, short of the largest binade, rounding cannot leave the range.
    const unsigned biased = exponent_of(x) - (kBias - 1023);
    if (biased - 1u < 0x7FEu - 1u && (x.significand() >> 63) != 0) [[likely]] {
        const u64 m = x.significand() >> 11;
        const u64 rest = x.significand() & 0x7FF;
        if (rest != 0)
            raise(flag::inexact);
        const u64 up = static_cast<u64>(rest > 0x400) | (static_cast<u64>(rest == 0x400) & m);
        // m's leading bit adds one to the exponent field, and a carry out of m one more.
        return double_from_bits(sign | ((u64{biased - 1} << 52) + m + up));
    }
    switch (kind_of(x)) {
    case Kind::unsupported: raise(flag::invalid); return double_from_bits(0xFFF8000000000000u);
    case Kind::signalling_nan: raise(flag::invalid); [[fallthrough]];
    case Kind::quiet_nan:
        return double_from_bits(sign | (u64{0x7FF} << 52) | (u64{1} << 51) | ((x.significand() >> 11) & kFraction));
    case Kind::infinity: return double_from_bits(sign | (u64{0x7FF} << 52));
    case Kind::zero: return double_from_bits(sign);
    case Kind::denormal: // the store raises no denormal flag
    case Kind::normal: break;
    }
    const Finite f = normalize(x);
    int e = f.exp - kBias + 1023; // the double's biased exponent
    if (e >= 1) {
        u64 m = f.sig >> 11;
        const u64 rest = f.sig & 0x7FF;
        if (rest != 0) {
            raise(flag::inexact);
            if (rest > 0x400 || (rest == 0x400 && (m & 1) != 0)) {
                if (++m == (u64{1} << 53)) {
                    m >>= 1;
                    ++e;
                }
            }
        }
        if (e >= 0x7FF) {
            raise(flag::overflow | flag::inexact);
            return double_from_bits(sign | (u64{0x7FF} << 52));
        }
        return double_from_bits(sign | (u64(e) << 52) | (m & kFraction));
    }
    // Below the normal doubles: 53 - (1 - e) bits are left.
    const bool tiny = !(e == 0 && (f.sig >> 11) == (u64{1} << 53) - 1 && (f.sig & 0x7FF) >= 0x400);
    const int shift = 11 + 1 - e;
    u64 m, rest;
    if (shift < 64) {
        m = f.sig >> shift;
        rest = f.sig << (64 - shift);
    } else if (shift == 64) {
        m = 0;
        rest = f.sig;
    } else {
        m = 0;
        rest = shift < 128 ? (f.sig >> (shift - 64)) | ((f.sig << (128 - shift)) != 0) : 1;
    }
    if (rest == 0)
        return double_from_bits(sign | m);
    raise(tiny ? flag::inexact | flag::underflow : flag::inexact);
    if (rest > kHalf || (rest == kHalf && (m & 1) != 0))
        ++m; // reaching 2^52 makes the smallest normal double
    return double_from_bits(sign | m);
}

SoftFloat80 scale(SoftFloat80 x, int n)
{
    switch (kind_of(x)) {
    case Kind::unsupported: return invalid_operation();
    case Kind::signalling_nan: raise(flag::invalid); return quiet(x);
    case Kind::quiet_nan:
    case Kind::infinity:
    case Kind::zero: return x;
    case Kind::denormal: raise(flag::denormal); break;
    case Kind::normal: break;
    }
    const Finite f = normalize(x);
    // Beyond 2^17 either way every finite value overflows or vanishes alike.
    const int step = n > 0x20000 ? 0x20000 : n < -0x20000 ? -0x20000 : n;
    const SoftFloat80 r = round_pack(sign_of(x), f.exp + step, f.sig, 0);
    // The hardware build's ldexp examines its result, and that comparison flags a denormal.
    if (kind_of(r) == Kind::denormal)
        raise(flag::denormal);
    return r;
}

SoftFloat80 round_even(SoftFloat80 x)
{
    switch (kind_of(x)) {
    case Kind::unsupported: return invalid_operation();
    case Kind::signalling_nan: raise(flag::invalid); return quiet(x);
    case Kind::quiet_nan:
    case Kind::infinity:
    case Kind::zero: return x;
    case Kind::denormal:
    case Kind::normal: break;
    }
    const bool negative = sign_of(x);
    const Finite f = normalize(x);
    const int e = f.exp - kBias; // x = f.sig * 2^(e - 63)
    if (e >= 63)
        return x;
    u64 whole;
    u64 rest;
    if (e >= 0) {
        whole = f.sig >> (63 - e);
        rest = f.sig << (e + 1);
    } else if (e == -1) {
        whole = 0;
        rest = f.sig;
    } else {
        whole = 0;
        rest = 1;
    }
    if (rest > kHalf || (rest == kHalf && (whole & 1) != 0))
        ++whole;
    const SoftFloat80 m = from_uint64(whole);
    return make(m.significand(), m.sign_exponent() | sign_word(negative));
}

std::int64_t to_int64(SoftFloat80 x)
{
    constexpr std::int64_t indefinite = INT64_MIN;
    switch (kind_of(x)) {
    case Kind::unsupported:
    case Kind::signalling_nan:
    case Kind::quiet_nan:
    case Kind::infinity: raise(flag::invalid); return indefinite;
    case Kind::zero: return 0;
    case Kind::denormal:
    case Kind::normal: break;
    }
    const bool negative = sign_of(x);
    const Finite f = normalize(x);
    const int e = f.exp - kBias;
    if (e < 0) {
        raise(flag::inexact);
        return 0;
    }
    if (e >= 63) {
        if (e == 63 && negative && f.sig == kLeadingBit)
            return indefinite; // -2^63 itself
        raise(flag::invalid);
        return indefinite;
    }
    const u64 whole = f.sig >> (63 - e);
    if ((f.sig << (e + 1)) != 0)
        raise(flag::inexact);
    return negative ? static_cast<std::int64_t>(u64{0} - whole) : static_cast<std::int64_t>(whole);
}

SoftFloat80 sqrt(SoftFloat80 x)
{
    switch (kind_of(x)) {
    case Kind::unsupported: return invalid_operation();
    case Kind::signalling_nan: raise(flag::invalid); return quiet(x);
    case Kind::quiet_nan:
    case Kind::zero: return x;
    case Kind::infinity: return sign_of(x) ? invalid_operation() : x;
    case Kind::denormal: raise(flag::denormal); break;
    case Kind::normal: break;
    }
    if (sign_of(x))
        return invalid_operation();
    const Finite f = normalize(x);
    const int e = f.exp - kBias;
    // The radicand scaled to 2^126 <= r < 2^128 by an even power of two so that its root has 64 bits.
    const bool odd = (e & 1) != 0;
    const RootBits root = odd ? square_root(f.sig, 0) : square_root(f.sig >> 1, f.sig << 63);
    u64 s = root.root;
    if (root.remainder.hi != 0 || root.remainder.lo != 0) {
        raise(flag::inexact);
        // sqrt(r) is never exactly halfway: (s + 1/2)^2 is not an integer.
        if (less({0, s}, root.remainder))
            ++s;
    }
    return make(s, static_cast<unsigned>((e >> 1) + kBias));
}

} // namespace f80::soft

SoftFloat80 operator+(SoftFloat80 a, SoftFloat80 b) { return add_or_subtract(a, b, false); }
SoftFloat80 operator-(SoftFloat80 a, SoftFloat80 b) { return add_or_subtract(a, b, true); }

SoftFloat80 operator*(SoftFloat80 a, SoftFloat80 b)
{
    const bool negative = sign_of(a) != sign_of(b);
    if (is_normal(a) && is_normal(b)) [[likely]]
        return multiply_finite(negative, {a.significand(), static_cast<int>(exponent_of(a))},
                               {b.significand(), static_cast<int>(exponent_of(b))});

    const Kind ka = kind_of(a), kb = kind_of(b);
    if (ka == Kind::unsupported || kb == Kind::unsupported)
        return invalid_operation();
    if (is_nan(ka) || is_nan(kb))
        return propagate_nan(a, ka, b, kb);
    if (ka == Kind::denormal || kb == Kind::denormal)
        raise(flag::denormal);
    if (ka == Kind::infinity || kb == Kind::infinity) {
        if (ka == Kind::zero || kb == Kind::zero)
            return invalid_operation();
        return make(kLeadingBit, sign_word(negative) | kMaxExponent);
    }
    if (ka == Kind::zero || kb == Kind::zero)
        return make(0, sign_word(negative));
    return multiply_finite(negative, normalize(a), normalize(b));
}

SoftFloat80 operator/(SoftFloat80 a, SoftFloat80 b)
{
    const bool negative = sign_of(a) != sign_of(b);
    if (is_normal(a) && is_normal(b)) [[likely]]
        return divide_finite(negative, {a.significand(), static_cast<int>(exponent_of(a))},
                             {b.significand(), static_cast<int>(exponent_of(b))});

    const Kind ka = kind_of(a), kb = kind_of(b);
    if (ka == Kind::unsupported || kb == Kind::unsupported)
        return invalid_operation();
    if (is_nan(ka) || is_nan(kb))
        return propagate_nan(a, ka, b, kb);
    const SoftFloat80 infinity = make(kLeadingBit, sign_word(negative) | kMaxExponent);
    const SoftFloat80 zero = make(0, sign_word(negative));
    // A zero divisor is looked at before a denormal operand: a denormal divided by zero raises
    // zero-divide alone.
    if (kb == Kind::zero) {
        if (ka == Kind::zero)
            return invalid_operation();
        if (ka != Kind::infinity)
            raise(flag::zero_divide);
        return infinity;
    }
    if (ka == Kind::denormal || kb == Kind::denormal)
        raise(flag::denormal);
    if (ka == Kind::infinity)
        return kb == Kind::infinity ? invalid_operation() : infinity;
    if (kb == Kind::infinity)
        return zero;
    if (ka == Kind::zero)
        return zero;
    return divide_finite(negative, normalize(a), normalize(b));
}

bool operator==(SoftFloat80 a, SoftFloat80 b)
{
    if (is_normal(a) && is_normal(b)) [[likely]]
        return a.significand() == b.significand() && a.sign_exponent() == b.sign_exponent();
    const Kind ka = kind_of(a), kb = kind_of(b);
    if (unordered(ka) || unordered(kb)) {
        if (ka == Kind::signalling_nan || kb == Kind::signalling_nan || ka == Kind::unsupported ||
            kb == Kind::unsupported)
            raise(flag::invalid);
        return false;
    }
    if (ka == Kind::denormal || kb == Kind::denormal)
        raise(flag::denormal);
    if (ka == Kind::zero && kb == Kind::zero)
        return true;
    return sign_of(a) == sign_of(b) && magnitude_equal(a, b);
}

bool operator<(SoftFloat80 a, SoftFloat80 b) { return ordered_less(a, b, false); }
bool operator<=(SoftFloat80 a, SoftFloat80 b) { return ordered_less(a, b, true); }
