// A whole number as a field or an option gives it: an optional sign, then decimal digits and
// nothing else. A number beyond the 64-bit range stands for the nearest end of it, so that "any
// step past the last" needs no digit limit.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number, saturated to the 64-bit range; nothing when the text is not a sign and digits.
std::optional<std::int64_t> WholeNumberOf(std::string_view Text);
