// A whole number typed as decimal digits, as every count of steps is typed: orthoplot-render's
// --steps and --delay, the inspector's step and speed fields, the page's address.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number of the text: decimal digits (at least one), any number of them, leading zeros too,
// after a sign where a sign is allowed (a field, where "-5" is a step before the first, which the
// inspector says so); the command line takes digits alone. A number beyond the 64-bit range is the
// nearest end of it: past any drawing's last step, it means all of them. Nothing for any other
// text (a blank, a point, a sign where none is allowed).
std::optional<std::int64_t> WholeNumberOf(std::string_view Text, bool SignAllowed = false);
