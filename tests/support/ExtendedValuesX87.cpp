// The tests' extended values where there is no MPFR (mingw-w64) and long double is the x87
// format: the C library's conversions at 64-bit precision stand in for MPFR's. mingw-w64's strtold
// and printf of long double are its own correctly rounded ones (gdtoa), not the system's.
#define __USE_MINGW_ANSI_STDIO 1

#include "ExtendedValues.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

static_assert(LDBL_MANT_DIG == 64, "these values are the x87 format's long double");

namespace {

Extended FromFields(std::uint64_t significand, std::uint16_t sign_exponent)
{
    return Extended(f80::from_bits({significand, sign_exponent}));
}

} // namespace

Extended Literal(std::string_view text)
{
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const long double value = std::strtold(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || value != value) {
        ADD_FAILURE() << "not a number: \"" << s << '"';
        return QuietNaN();
    }
    return Extended(value);
}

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
    char text[160];
    std::snprintf(text, sizeof text, "%s0x%016llXp%d (%s, %.21Lg)", negative ? "-" : "",
                  static_cast<unsigned long long>(b.significand), (field == 0 ? 1 : field) - 16383 - 63, fields,
                  x.value());
    return text;
}

void PrintTo(const Extended& x, std::ostream* os) { *os << Described(x); }

std::string FixedDecimals(Extended x, int decimals)
{
    const int length = std::snprintf(nullptr, 0, "%.*Lf", decimals, x.value());
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*Lf", decimals, x.value());
    text.resize(static_cast<std::size_t>(length));
    return text;
}
