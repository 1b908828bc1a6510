// The run-time's fixed-point number-to-text conversion.
#pragma once

#include <string>

// value written with the given number of decimals, padded on the left with blanks to at least
// width characters; magnitudes of 2^120 and more in exponent form, infinities as "+Inf"/"-Inf".
std::string FixedText(double value, int width, int decimals);
