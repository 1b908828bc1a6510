/*
 * Folds the digits into an unsigned magnitude capped at 2^63 and applies the sign last, so an
 * overlong number saturates while a later stray character still rejects the text.
 */
#include "numbers/WholeNumber.h"

#include <limits>

std::optional<std::int64_t> WholeNumberOf(std::string_view Text, bool SignAllowed)
{
    const bool signed_ = SignAllowed && !Text.empty() && (Text.front() == '-' || Text.front() == '+');
    const bool negative = signed_ && Text.front() == '-';
    if (signed_)
        Text.remove_prefix(1);
    if (Text.empty())
        return std::nullopt;
    // The magnitude up to 2^63, the most that either end of the range needs.
    constexpr std::uint64_t Limit = std::uint64_t(1) << 63;
    std::uint64_t magnitude = 0;
    for (const char c : Text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so nothing wraps: 922337203685477580 then 8 gives exactly
        // 2^63, then 9 the cap, which further digits keep.
        magnitude = magnitude > (Limit - digit) / 10 ? Limit : magnitude * 10 + digit;
    }
    // 2^63 has no positive int64 to negate.
    if (negative)
        return magnitude == Limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return magnitude >= Limit ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(magnitude);
}
