// The tests' extended values where there is no MPFR (mingw-w64) and long double is the x87
// format: the C library's conversions at 64-bit precision stand in for MPFR's. mingw-w64's strtold
// and printf of long double are its own correctly rounded ones (gdtoa), not the system's.
#define __USE_MINGW_ANSI_STDIO 1

#include "ExtendedValues.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

static_assert(LDBL_MANT_DIG == 64, "these values are the x87 format's long double");

Extended Literal(std::string_view text)
{
    const std::string s(text);
    char* end = nullptr;
    const long double value = std::strtold(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || value != value) {
        ADD_FAILURE() << "not a number: \"" << s << '"';
        return QuietNaN();
    }
    return Extended(value);
}

std::string SignificantDecimals(Extended x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", x.Value());
    return text;
}

std::string FixedDecimals(Extended x, int decimals)
{
    const int length = std::snprintf(nullptr, 0, "%.*Lf", decimals, x.Value());
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*Lf", decimals, x.Value());
    text.resize(static_cast<std::size_t>(length));
    return text;
}
