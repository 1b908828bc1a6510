// Doubles as decimal text, worked out digit by digit from the double's bits, so that every
// processor and C library gives the same characters.
#pragma once

#include <string>

#include "numbers/Extended.h"

// The exact value: every digit that the binary fraction has, without an exponent
// ("0.1000000000000000055511151231257827021181583404541015625", "-2.5", "1024", "-0").
std::string ExactDecimal(double value);
// The same for a value of the extended type, every digit of its 64-bit significand: what the
// window mapping rounds to a pixel ("243.51785714285714285...").
std::string ExactDecimal(Extended value);

// The value rounded to `digits` significant digits (half to even), written as printf's "%.*g"
// writes it: in fixed notation where the decimal exponent lies between -5 and digits - 1, in
// exponent form otherwise, trailing zeros of the fraction removed ("0.10000000000000001",
// "2.5", "1e+300", "-4.9406564584124654e-324").
std::string SignificantDecimal(double value, int digits);
// The same for a value of the extended type.
std::string SignificantDecimal(Extended value, int digits);
