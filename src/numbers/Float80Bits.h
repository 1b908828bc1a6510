// The 80-bit extended format's two fields as they lie in memory: the 64-bit significand with its
// explicit leading bit, then the 16-bit word of sign and biased exponent (bias 16383). Both kinds
// of Float80 read and write their values through it.
#pragma once

#include <cstdint>

namespace f80 {

struct Bits {
    std::uint64_t Significand;
    std::uint16_t SignExponent;
};

} // namespace f80
