// Extended values for the tests, the same with the processor's 80-bit type and with the software
// one: values given as text, the format's special values, their exact description in failure
// messages, and their decimal expansion.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "numbers/Extended.h"

// The extended value nearest to a decimal or hexadecimal ("0x1.8p-3") floating-point text, ties to
// even, subnormal below the normal range and infinite beyond it: the value that a long double
// literal has where long double is the 80-bit format.
Extended Literal(std::string_view text);

// The largest finite value, the smallest subnormal, positive infinity and the positive quiet NaN
// (exponent field 0x7FFF, significand 0xC000000000000000).
Extended Largest();
Extended SmallestSubnormal();
Extended Infinity();
Extended QuietNaN();

// x's fields and its value: "-0xC000000000000000p-62 (BFFF:C000000000000000, -3)". NaNs and
// infinities show their fields and name.
std::string Described(Extended x);
// How GoogleTest shows an Extended in a failed check.
void PrintTo(const Extended& x, std::ostream* os);

// x with 21 significant decimal digits, rounded to nearest from its exact value (as printf's
// %.21Lg writes an 80-bit long double).
std::string SignificantDecimals(Extended x);
// x written out in decimal with the given number of decimals, rounded to nearest from its exact
// value (as printf's %.*Lf writes an 80-bit long double).
std::string FixedDecimals(Extended x, int decimals);
