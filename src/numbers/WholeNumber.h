// A whole number typed as decimal digits, as every count of steps is typed: orthoplot-render's
// --steps, the inspector's step field, the page's address.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number of the text: decimal digits only (at least one), from 0, any number of them, leading
// zeros too. A number past the largest 64-bit one is that one: past any drawing's last step, it
// means all of them. Nothing for any other text (a sign, a blank, a point).
std::optional<std::int64_t> ParseWholeNumber(std::string_view Text);
