// The tests' extended values that need no arithmetic beyond the format's fields: its special
// values and their description; the decimals come from ExtendedValuesMpfr.cpp or, where there is
// no MPFR, ExtendedValuesX87.cpp.
#include "ExtendedValues.h"

#include <cstdint>
#include <cstdio>

namespace {

Extended FromFields(std::uint64_t significand, std::uint16_t signExponent)
{
    return Extended(f80::FromBits({significand, signExponent}));
}

} // namespace

Extended Largest() { return FromFields(~std::uint64_t(0), 0x7FFE); }
Extended SmallestSubnormal() { return FromFields(1, 0); }
Extended Infinity() { return FromFields(std::uint64_t(1) << 63, 0x7FFF); }
Extended QuietNaN() { return FromFields(std::uint64_t(3) << 62, 0x7FFF); }

std::string Described(Extended x)
{
    const f80::Bits b = f80::BitsOf(x.Value());
    const bool negative = (b.SignExponent & 0x8000) != 0;
    const int field = b.SignExponent & 0x7FFF;
    char fields[32];
    std::snprintf(fields, sizeof fields, "%04X:%016llX", b.SignExponent,
                  static_cast<unsigned long long>(b.Significand));
    if (f80::IsNaN(x.Value()))
        return std::string("NaN (") + fields + ")";
    if (f80::IsInf(x.Value()))
        return std::string(negative ? "-inf (" : "inf (") + fields + ")";
    char text[128];
    std::snprintf(text, sizeof text, "%s0x%016llXp%d (%s, %s)", negative ? "-" : "",
                  static_cast<unsigned long long>(b.Significand), (field == 0 ? 1 : field) - 16383 - 63, fields,
                  SignificantDecimals(x).c_str());
    return text;
}

void PrintTo(const Extended& x, std::ostream* os) { *os << Described(x); }
