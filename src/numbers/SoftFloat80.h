// SoftFloat80: the 80-bit extended format computed in software, bit for bit as the x87 unit
// computes it with 64-bit precision, rounding to nearest (ties to even) and every exception masked.
//
// A value is the format's two fields: a 64-bit significand whose leading (integer) bit is stored,
// and a 16-bit word holding the sign and the 15-bit biased exponent (bias 16383).
//
// What each operation delivers for any operand:
// - Finite results are correctly rounded at 64 bits. Results below the normal range are denormal
//   (exponent field 0), rounded at their reduced precision; results beyond it are infinities.
// - An invalid operation (0 * inf, inf - inf, 0 / 0, inf / inf, the square root of a negative
//   number) gives the default NaN: sign set, exponent field 0x7FFF, significand
//   0xC000000000000000.
// - A NaN operand gives a NaN: a signalling NaN is made quiet (bit 62 set) and raises the invalid
//   flag; of two NaNs a quiet one beats a signalling one, then the larger significand wins, then
//   the positive one.
// - Encodings the processor refuses as operands are invalid operations too: a clear leading bit
//   with an exponent field from 1 to 0x7FFE (an "unnormal") or 0x7FFF (pseudo-infinity and
//   pseudo-NaN). They read as NaN in the comparisons and classification functions.
// - A leading bit set with the exponent field 0 (a "pseudo-denormal") is accepted as the value it
//   denotes, the significand times 2^-16445, like any denormal. No operation produces one.
//
// Every operation also raises sticky flags as the x87 status word would (see f80::soft::flag).
#pragma once

#include <cfloat>
#include <concepts>
#include <cstdint>

#include "numbers/Float80Bits.h"

class SoftFloat80;

namespace f80::soft {

// The sticky flags, with the bit values of the x87 status word.
namespace flag {
inline constexpr unsigned Invalid = 0x01;    // invalid operation, or a signalling NaN operand
inline constexpr unsigned Denormal = 0x02;   // a denormal operand
inline constexpr unsigned ZeroDivide = 0x04; // a finite nonzero number divided by zero
inline constexpr unsigned Overflow = 0x08;   // a finite result rounded beyond the largest finite
inline constexpr unsigned Underflow = 0x10;  // a result below the normal range and inexact
inline constexpr unsigned Inexact = 0x20;    // a rounded result
inline constexpr unsigned All = 0x3F;
} // namespace flag

// The flags raised since the last ClearFlags() on this thread. Like the x87 unit's, and as the
// program's hardware build sees them: a denormal operand raises denormal in arithmetic and
// comparisons but not in ToDouble, ToInt64 or RoundEven, nor with a zero divisor.
unsigned Flags();
void ClearFlags();

SoftFloat80 FromDouble(double d);
SoftFloat80 FromInt64(std::int64_t n);
SoftFloat80 FromUInt64(std::uint64_t n);

} // namespace f80::soft

class SoftFloat80 {
public:
    constexpr SoftFloat80() = default;
    // Exact, like the implicit conversions into the hardware type.
    explicit SoftFloat80(double d) : SoftFloat80(f80::soft::FromDouble(d)) {}
    template <std::signed_integral T>
    explicit SoftFloat80(T n) : SoftFloat80(f80::soft::FromInt64(n))
    {}
    template <std::unsigned_integral T>
    explicit SoftFloat80(T n) : SoftFloat80(f80::soft::FromUInt64(n))
    {}

    constexpr std::uint64_t Significand() const { return FSignificand; }
    constexpr std::uint16_t SignExponent() const { return FSignExponent; }
    static constexpr SoftFloat80 FromFields(std::uint64_t significand, std::uint16_t signExponent)
    {
        SoftFloat80 x;
        x.FSignificand = significand;
        x.FSignExponent = signExponent;
        return x;
    }

    friend SoftFloat80 operator+(SoftFloat80 a, SoftFloat80 b);
    friend SoftFloat80 operator-(SoftFloat80 a, SoftFloat80 b);
    friend SoftFloat80 operator*(SoftFloat80 a, SoftFloat80 b);
    friend SoftFloat80 operator/(SoftFloat80 a, SoftFloat80 b);
    // Flips the sign of any operand, NaNs included, and raises nothing.
    friend constexpr SoftFloat80 operator-(SoftFloat80 a)
    {
        return FromFields(a.FSignificand, static_cast<std::uint16_t>(a.FSignExponent ^ 0x8000));
    }

    SoftFloat80& operator+=(SoftFloat80 b) { return *this = *this + b; }
    SoftFloat80& operator-=(SoftFloat80 b) { return *this = *this - b; }
    SoftFloat80& operator*=(SoftFloat80 b) { return *this = *this * b; }
    SoftFloat80& operator/=(SoftFloat80 b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered with everything, so only != holds. == and != raise the
    // invalid flag for a signalling NaN operand only, the ordering comparisons for any NaN (as the
    // compiler's quiet and signalling x87 compares do).
    friend bool operator==(SoftFloat80 a, SoftFloat80 b);
    friend bool operator!=(SoftFloat80 a, SoftFloat80 b) { return !(a == b); }
    friend bool operator<(SoftFloat80 a, SoftFloat80 b);
    friend bool operator<=(SoftFloat80 a, SoftFloat80 b);
    friend bool operator>(SoftFloat80 a, SoftFloat80 b) { return b < a; }
    friend bool operator>=(SoftFloat80 a, SoftFloat80 b) { return b <= a; }

private:
    std::uint64_t FSignificand = 0;
    std::uint16_t FSignExponent = 0;
};

namespace f80::soft {

inline Bits BitsOf(SoftFloat80 x) { return Bits{x.Significand(), x.SignExponent()}; }
inline SoftFloat80 FromBits(Bits b) { return SoftFloat80::FromFields(b.Significand, b.SignExponent); }

// Rounded to the nearest double, ties to even, as the x87 store into a double: an infinity beyond
// the double range, a denormal double or zero below it; a NaN keeps its sign and top 52 fraction
// bits and is made quiet.
double ToDouble(SoftFloat80 x);
// x times 2^n, rounded once. A denormal result raises denormal too, as the hardware build's
// ldexp does.
SoftFloat80 Scale(SoftFloat80 x, int n);
// The nearest integral value, halves to even. Raises no flag but invalid.
SoftFloat80 RoundEven(SoftFloat80 x);
// x truncated towards zero (inexact if that changed it). Beyond the int64 range, and for NaNs and
// infinities, the integer indefinite INT64_MIN with the invalid flag.
std::int64_t ToInt64(SoftFloat80 x);
SoftFloat80 Sqrt(SoftFloat80 x);
constexpr SoftFloat80 Abs(SoftFloat80 x)
{
    return SoftFloat80::FromFields(x.Significand(), static_cast<std::uint16_t>(x.SignExponent() & 0x7FFF));
}

// Classification looks at the encoding only and raises no flag.
constexpr bool IsNaN(SoftFloat80 x)
{
    const unsigned e = x.SignExponent() & 0x7FFFu;
    const bool integerBit = (x.Significand() >> 63) != 0;
    if (e == 0x7FFF)
        return !integerBit || (x.Significand() << 1) != 0;
    return e != 0 && !integerBit; // an unnormal
}
constexpr bool IsInf(SoftFloat80 x)
{
    return (x.SignExponent() & 0x7FFF) == 0x7FFF && x.Significand() == 0x8000000000000000u;
}
constexpr bool IsFinite(SoftFloat80 x) { return !IsNaN(x) && !IsInf(x); }
constexpr bool SignBit(SoftFloat80 x) { return (x.SignExponent() & 0x8000) != 0; }

} // namespace f80::soft

// Where Float80 is SoftFloat80 the whole set is f80's. Beside the hardware type only the
// functions that take a SoftFloat80 join f80, since the others would clash with its own.
namespace f80 {
using soft::Abs;
using soft::BitsOf;
using soft::IsFinite;
using soft::IsInf;
using soft::IsNaN;
using soft::RoundEven;
using soft::Scale;
using soft::SignBit;
using soft::Sqrt;
using soft::ToDouble;
using soft::ToInt64;
#if defined(ORTHOPLOT_SOFT_EXTENDED) || LDBL_MANT_DIG != 64
using soft::ClearFlags;
using soft::Flags;
using soft::FromBits;
using soft::FromDouble;
using soft::FromInt64;
using soft::FromUInt64;
namespace flag = soft::flag;
#endif
} // namespace f80
