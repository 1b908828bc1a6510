// The floating-point environment of the program: the extended type (the 80-bit format, in the
// processor or in software) with the three unmasked faults (invalid operation, division by zero,
// overflow) turned into exceptions at the very operation that faults, the store of an extended
// value into a double, and the checked rounding of a real to a 32-bit integer.
//
// Every operation on `Extended` is one operation of the format at 64-bit precision, rounded to
// nearest with ties to even, followed by an explicit test of its operands and result. Testing
// values rather than status flags keeps the order of work and test beyond the optimiser's reach,
// and gives the same faults on every processor.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>

#include "numbers/Exceptions.h"
#include "numbers/Float80.h"
#include "numbers/Transcendentals.h"

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Loads the start-up control word where the processor's own extended type is used: 64-bit
// precision, round to nearest, all exceptions masked in the hardware (the faults are detected by
// value), and clears the status flags.
void InitFloatEnvironment();

// A real held in extended precision. Converting a double or an integer to it is exact.
class Extended {
public:
    Extended() = default;
    Extended(Float80 v) : FValue(v) {}
    Extended(double d) : FValue(f80::FromDouble(d)) {}
    template <std::integral I>
    Extended(I n) : FValue(f80::FromInt64(static_cast<std::int64_t>(n)))
    {}
    // significand * 2^exponent, exactly (a constant of the program, given by its bits).
    static Extended Exact(std::uint64_t significand, int exponent)
    {
        return Extended(f80::Scale(f80::FromUInt64(significand), exponent));
    }

    Float80 Value() const { return FValue; }

    friend Extended operator+(Extended a, Extended b) { return Arith(a.FValue + b.FValue, a.FValue, b.FValue); }
    friend Extended operator-(Extended a, Extended b) { return Arith(a.FValue - b.FValue, a.FValue, b.FValue); }
    friend Extended operator*(Extended a, Extended b) { return Arith(a.FValue * b.FValue, a.FValue, b.FValue); }
    friend Extended operator/(Extended a, Extended b)
    {
        if (b.FValue == Float80(0)) {
            if (a.FValue == Float80(0) || f80::IsNaN(a.FValue))
                RaiseInvalidOp();
            if (!f80::IsInf(a.FValue))
                RaiseZeroDivide();
            // infinity / 0 is an exact infinity and no fault
        }
        return Arith(a.FValue / b.FValue, a.FValue, b.FValue);
    }
    friend Extended operator-(Extended a) { return Extended(-a.FValue); }

    friend bool operator==(Extended a, Extended b) { return a.FValue == b.FValue; }
    friend bool operator!=(Extended a, Extended b) { return a.FValue != b.FValue; }
    friend bool operator<(Extended a, Extended b) { return a.FValue < b.FValue; }
    friend bool operator<=(Extended a, Extended b) { return a.FValue <= b.FValue; }
    friend bool operator>(Extended a, Extended b) { return a.FValue > b.FValue; }
    friend bool operator>=(Extended a, Extended b) { return a.FValue >= b.FValue; }

private:
    // A NaN result is an invalid operation (infinity minus infinity, zero times infinity...);
    // an infinite result of finite operands is an overflow.
    static Float80 Arith(Float80 r, Float80 a, Float80 b)
    {
        if (__builtin_expect(!f80::IsFinite(r), 0)) {
            if (f80::IsNaN(r))
                RaiseInvalidOp();
            if (f80::IsFinite(a) && f80::IsFinite(b))
                RaiseOverflow();
        }
        return r;
    }

    Float80 FValue = Float80(0);
};

// Whether every one of a few doubles is finite. Sums and products of a handful of finite doubles
// stay far inside the extended range (below 2^2100 against 2^16384), so such arithmetic can be
// done in the format itself, without the tests that find faults; only storing the result, or
// rounding it to an integer, can fault then.
inline bool AllFinite(std::initializer_list<double> values)
{
    for (const double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Stores an extended value into a double, rounding to nearest; a finite value beyond the double
// range is an overflow.
inline double ToDouble(Extended x)
{
    const double d = f80::ToDouble(x.Value());
    if (__builtin_expect(std::isinf(d), 0) && !f80::IsInf(x.Value()))
        RaiseOverflow();
    return d;
}

// Rounds to the nearest 32-bit integer, halves to even; a result outside the 32-bit range is an
// invalid operation. The range test comes first, so the 64-bit conversion below never sees a value
// it cannot hold.
inline std::int32_t RoundToInt32(Extended x)
{
    static const Extended Limit = Extended::Exact(1, 40);
    if (!(x > -Limit && x < Limit))
        RaiseInvalidOp();
    const std::int64_t r = f80::RoundToInt64(x.Value());
    if (r < -2147483648LL || r > 2147483647LL)
        RaiseInvalidOp();
    return static_cast<std::int32_t>(r);
}

// Square root; a negative argument is an invalid operation.
inline Extended Sqrt(Extended x)
{
    if (x < 0)
        RaiseInvalidOp();
    return Extended(f80::Sqrt(x.Value()));
}

// Sine and cosine in extended precision; an argument of magnitude 2^63 or more gives 0.
inline const Float80 SineLimit = f80::Scale(f80::FromInt64(1), 63);

inline Extended Sin(Extended x)
{
    if (!(f80::Abs(x.Value()) < SineLimit))
        return Extended(0);
    return Extended(transcendental::Sin(x.Value()));
}

inline Extended Cos(Extended x)
{
    if (!(f80::Abs(x.Value()) < SineLimit))
        return Extended(0);
    return Extended(transcendental::Cos(x.Value()));
}

// e^g for g <= 0 as 2^(t - n) * 2^n with t = g * log2(e) rounded to extended and n = t rounded
// to the nearest integer, halves to even. A result too small for extended precision becomes
// subnormal or 0 without a fault.
inline Extended Exp(Extended g) { return Extended(transcendental::Exp(g.Value())); }
