// The text-to-number conversion of every panel field.
#pragma once

#include <cstdint>
#include <string_view>

#include "numbers/Extended.h"

struct TParseResult {
    Extended Value;
    // 0 on success, else the 1-based position of the offending character (length + 1 when the
    // text ended too early).
    std::int32_t ErrorPosition = 0;
};

// Never reports an error by itself: text that is not a well-formed number gives the digits read
// so far as one whole number. Raises the overflow fault when an operation of the conversion
// exceeds the extended range.
TParseResult ParseReal(std::string_view text);
