// The 6-byte real: 40 significant bits (the leading one implied), exponent bias 129, least
// significant byte first. Every panel value read at a Start, and every function value, passes
// through it.
#pragma once

#include <cstdint>

#include "numbers/Extended.h"

struct Real48 {
    // Byte 0: biased exponent (0 means zero); bytes 1 to 5: the fraction, least significant byte
    // first, with the sign in bit 7 of byte 5.
    std::uint8_t Bytes[6] = {};
    friend bool operator==(const Real48&, const Real48&) = default;
};

// Rounds an extended value into a Real48; raises the overflow fault when it does not fit.
Real48 ToReal48(Extended value);
// The exact value of a Real48.
Extended FromReal48(Real48 value);
