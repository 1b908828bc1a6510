// Unsigned integers of 128 bits as two 64-bit words, for the software extended type's arithmetic
// and the long reduction of the sine's argument. They are built from 64-bit operations alone (no
// compiler's 128-bit type), so every target computes them the same way.
#pragma once

#include <bit>
#include <cstdint>

namespace wide {

// Hi * 2^64 + Lo.
struct U128 {
    std::uint64_t Hi;
    std::uint64_t Lo;
};

// The full product a * b, from the four products of 32-bit halves.
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = static_cast<std::uint32_t>(a), a1 = a >> 32;
    const std::uint64_t b0 = static_cast<std::uint32_t>(b), b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + static_cast<std::uint32_t>(p01) + static_cast<std::uint32_t>(p10);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | static_cast<std::uint32_t>(p00)};
}

constexpr bool Less(U128 a, U128 b) { return a.Hi < b.Hi || (a.Hi == b.Hi && a.Lo < b.Lo); }
// Sum and difference modulo 2^128.
constexpr U128 Add(U128 a, U128 b) { return {a.Hi + b.Hi + (a.Lo + b.Lo < a.Lo), a.Lo + b.Lo}; }
constexpr U128 Subtract(U128 a, U128 b) { return {a.Hi - b.Hi - (a.Lo < b.Lo), a.Lo - b.Lo}; }

// x * 2^-d for d >= 0, read as a fixed-point number with 64 bits after the point: Hi the whole
// part, Lo the fraction. Bits shifted out past Lo are not dropped but leave Lo's lowest bit set (a
// sticky bit): a fraction that was not zero stays so, and one that was below, at or above one half
// (Lo against 2^63) stays on the same side, which is all that rounding to nearest looks at. The
// same holds for the rounding of a sum or difference taken with a wider operand whose last place
// lies above the sticky bit.
constexpr U128 ShiftRightSticky(U128 x, int d)
{
    if (d == 0)
        return x;
    if (d < 64)
        return {x.Hi >> d, (x.Hi << (64 - d)) | (x.Lo >> d) | ((x.Lo << (64 - d)) != 0)};
    if (d == 64)
        return {0, x.Hi | (x.Lo != 0)};
    if (d < 128)
        return {0, (x.Hi >> (d - 64)) | (((x.Hi << (128 - d)) | x.Lo) != 0)};
    return {0, (x.Hi | x.Lo) != 0};
}

// (hi * 2^64 + lo) / d for d with its top bit set and hi < d, with the remainder, in two steps of
// 32 quotient bits (schoolbook division with 32-bit digits, each trial digit corrected at most
// twice).
constexpr std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& remainder)
{
    constexpr std::uint64_t Base = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32, d0 = static_cast<std::uint32_t>(d);
    const std::uint64_t lo1 = lo >> 32, lo0 = static_cast<std::uint32_t>(lo);

    std::uint64_t q1 = hi / d1;
    std::uint64_t r = hi - q1 * d1;
    while (q1 >= Base || q1 * d0 > ((r << 32) | lo1)) {
        --q1;
        r += d1;
        if (r >= Base)
            break;
    }
    const std::uint64_t mid = ((hi << 32) | lo1) - q1 * d;

    std::uint64_t q0 = mid / d1;
    r = mid - q0 * d1;
    while (q0 >= Base || q0 * d0 > ((r << 32) | lo0)) {
        --q0;
        r += d1;
        if (r >= Base)
            break;
    }
    remainder = ((mid << 32) | lo0) - q0 * d;
    return (q1 << 32) | q0;
}

// The number of zero bits above the highest set bit of w (64 for 0), by the processor's own
// instruction where it has one.
constexpr int LeadingZeros(std::uint64_t w) { return std::countl_zero(w); }

} // namespace wide
