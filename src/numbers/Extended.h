// The floating-point environment of the program: the x87 extended type with the three unmasked
// faults (invalid operation, division by zero, overflow) turned into exceptions at the very
// operation that faults, the store of an extended value into a double, and the checked rounding of
// a real to a 32-bit integer.
//
// Every operation on `Extended` is one x87 operation at 64-bit precision, rounded to nearest with
// ties to even, followed by an explicit test of its operands and result. Testing values rather
// than the processor's status flags keeps the order of work and test beyond the optimiser's reach.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "Exceptions.h"
#include "Transcendentals.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "Orthoplot needs the x87 80-bit extended type for long double");

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Loads the start-up control word: 64-bit precision, round to nearest, all exceptions masked in
// the hardware (the faults are detected by value), and clears the status flags.
void InitFloatEnvironment();

// A real held in extended precision. Converting a double (or an integer) to it is exact.
class Extended {
public:
    constexpr Extended() = default;
    constexpr Extended(long double v) : v_(v) {}

    constexpr long double value() const { return v_; }

    friend Extended operator+(Extended a, Extended b) { return Arith(a.v_ + b.v_, a.v_, b.v_); }
    friend Extended operator-(Extended a, Extended b) { return Arith(a.v_ - b.v_, a.v_, b.v_); }
    friend Extended operator*(Extended a, Extended b) { return Arith(a.v_ * b.v_, a.v_, b.v_); }
    friend Extended operator/(Extended a, Extended b)
    {
        if (b.v_ == 0) {
            if (a.v_ == 0 || std::isnan(a.v_))
                RaiseInvalidOp();
            if (!std::isinf(a.v_))
                RaiseZeroDivide();
            // infinity / 0 is an exact infinity and no fault
        }
        return Arith(a.v_ / b.v_, a.v_, b.v_);
    }
    friend Extended operator-(Extended a) { return Extended(-a.v_); }

    friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
    friend bool operator!=(Extended a, Extended b) { return a.v_ != b.v_; }
    friend bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }
    friend bool operator<=(Extended a, Extended b) { return a.v_ <= b.v_; }
    friend bool operator>(Extended a, Extended b) { return a.v_ > b.v_; }
    friend bool operator>=(Extended a, Extended b) { return a.v_ >= b.v_; }

private:
    // A NaN result is an invalid operation (infinity minus infinity, zero times infinity...);
    // an infinite result of finite operands is an overflow.
    static long double Arith(long double r, long double a, long double b)
    {
        if (__builtin_expect(!std::isfinite(r), 0)) {
            if (std::isnan(r))
                RaiseInvalidOp();
            if (std::isfinite(a) && std::isfinite(b))
                RaiseOverflow();
        }
        return r;
    }

    long double v_ = 0;
};

// Stores an extended value into a double, rounding to nearest; a finite value beyond the double
// range is an overflow.
inline double ToDouble(Extended x)
{
    const double d = static_cast<double>(x.value());
    if (__builtin_expect(std::isinf(d), 0) && !std::isinf(x.value()))
        RaiseOverflow();
    return d;
}

// Rounds to the nearest 32-bit integer, halves to even; a result outside the 32-bit range is an
// invalid operation. The range test comes first, so the 64-bit conversion below never sees a value
// it cannot hold.
inline std::int32_t RoundToInt32(Extended x)
{
    const long double v = x.value();
    if (!(v > -0x1p40L && v < 0x1p40L))
        RaiseInvalidOp();
    const long long r = ::llrintl(v);
    if (r < -2147483648LL || r > 2147483647LL)
        RaiseInvalidOp();
    return static_cast<std::int32_t>(r);
}

// Square root; a negative argument is an invalid operation.
inline Extended Sqrt(Extended x)
{
    if (x < 0)
        RaiseInvalidOp();
    return Extended(std::sqrt(x.value()));
}

// Sine and cosine in extended precision; an argument of magnitude 2^63 or more gives 0.
inline Extended Sin(Extended x)
{
    if (!(std::fabs(x.value()) < 0x1p63L))
        return Extended(0);
    return Extended(transcendental::Sin(x.value()));
}

inline Extended Cos(Extended x)
{
    if (!(std::fabs(x.value()) < 0x1p63L))
        return Extended(0);
    return Extended(transcendental::Cos(x.value()));
}

// e^g for g <= 0 as 2^(t - n) * 2^n with t = g * log2(e) rounded to extended and n = t rounded
// to the nearest integer, halves to even. A result too small for extended precision becomes
// subnormal or 0 without a fault.
inline Extended Exp(Extended g) { return Extended(transcendental::Exp(g.value())); }
