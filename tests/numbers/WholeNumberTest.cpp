// A whole number as a field or an option gives it: a sign and digits, saturated to the 64-bit range.
#include <gtest/gtest.h>

#include <limits>

#include "numbers/WholeNumber.h"

TEST(WholeNumber, SignAndDigitsSaturated)
{
    constexpr std::int64_t Most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t Least = std::numeric_limits<std::int64_t>::min();
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 0},
        {"120", 120},
        {"+7", 7},
        {"-5", -5},
        {"007", 7},
        {"9223372036854775807", Most},
        {"9223372036854775808", Most},
        {"99999999999999999999999999", Most},
        {"-9223372036854775808", Least},
        {"-9223372036854775809", Least},
        {"-99999999999999999999999999", Least},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {" 7", std::nullopt},
        {"7 ", std::nullopt},
        {"12x", std::nullopt},
        {"1e3", std::nullopt},
        {"--5", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeNumberOf(c.text), c.value) << '"' << c.text << '"';
}
