// The tests' extended values that need no arithmetic beyond the format's fields: its special
// values and their description; the decimals come from ExtendedValuesMpfr.cpp or, where there is
// no MPFR, ExtendedValuesX87.cpp.
#include "ExtendedValues.h"

#include <cstdint>
#include <cstdio>

namespace {

Extended FromFields(std::uint64_t significand, std::uint16_t sign_exponent)
{
    return Extended(f80::from_bits({significand, sign_exponent}));
}

} // namespace

Extended Largest() { return FromFields(~std::uint64_t(0), 0x7FFE); }
Extended SmallestSubnormal() { return FromFields(1, 0); }
Extended Infinity() { return FromFields(std::uint64_t(1) << 63, 0x7FFF); }
Extended QuietNaN() { return FromFields(std::uint64_t(3) << 62, 0x7FFF); }

std::string Described(Extended x)
{
    const f80::Bits b = f80::bits(x.value());
    const bool negative = (b.sign_exponent & 0x8000) != 0;
    const int field = b.sign_exponent & 0x7FFF;
    char fields[32];
    std::snprintf(fields, sizeof fields, "%04X:%016llX", b.sign_exponent,
                  static_cast<unsigned long long>(b.significand));
    if (f80::isnan(x.value()))
        return std::string("NaN (") + fields + ")";
    if (f80::isinf(x.value()))
        return std::string(negative ? "-inf (" : "inf (") + fields + ")";
    char text[128];
    std::snprintf(text, sizeof text, "%s0x%016llXp%d (%s, %s)", negative ? "-" : "",
                  static_cast<unsigned long long>(b.significand), (field == 0 ? 1 : field) - 16383 - 63, fields,
                  SignificantDecimals(x).c_str());
    return text;
}

void PrintTo(const Extended& x, std::ostream* os) { *os << Described(x); }
