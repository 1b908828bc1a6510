// The whole number of a count of steps: digits only, any number of them, past the largest
// 64-bit number that number.
#include <gtest/gtest.h>

#include "numbers/WholeNumber.h"

TEST(WholeNumber, DigitsOfAnyLengthSaturate)
{
    const struct {
        std::string Text;
        std::optional<std::int64_t> Value;
    } cases[] = {
        {"0", 0},
        {"000", 0},
        {"0000000000000000000000000000000517", 517},
        {"9223372036854775806", INT64_MAX - 1},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", INT64_MAX},
        {"9999999999999999999", INT64_MAX},
        {std::string(400, '9'), INT64_MAX},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"\xd9\xa1", std::nullopt}, // a digit of another script
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.Text), c.Value) << c.Text.substr(0, 40);
}
