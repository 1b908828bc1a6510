#include "numbers/WholeNumber.h"

std::optional<std::int64_t> ParseWholeNumber(std::string_view Text)
{
    if (Text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : Text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        value = value > (INT64_MAX - digit) / 10 ? INT64_MAX : value * 10 + digit;
    }
    return value;
}
