// The whole number of a count of steps: digits of any length, after a sign where a field allows
// one, saturated to the 64-bit range.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "numbers/WholeNumber.h"

namespace {

// Two tables go through WholeNumberOf, the first with the text alone and the second with true as a
// further argument, which admits a leading sign. In both, text that is not a number from end to
// end gives nullopt, and a number beyond the 64-bit range gives the nearer of these two limits.
constexpr std::int64_t Most = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Least = std::numeric_limits<std::int64_t>::min();

} // namespace

TEST(WholeNumber, DigitsOfAnyLengthSaturate)
{
    const struct {
        std::string Text;
        // An optional keeps "no number" apart from zero: "0" and "000" give 0, the empty text
        // gives nullopt.
        std::optional<std::int64_t> Value;
    } cases[] = {
        {"0", 0},
        {"000", 0},
        {"0000000000000000000000000000000517", 517},
        {"9223372036854775806", Most - 1},
        {"9223372036854775807", Most},
        {"9223372036854775808", Most},
        {"9999999999999999999", Most},
        {std::string(400, '9'), Most},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"\xd9\xa1", std::nullopt}, // a digit of another script
    };
    // Only the first 40 characters label a failure, so the 400 nines don't flood the output.
    for (const auto& c : cases)
        EXPECT_EQ(WholeNumberOf(c.Text), c.Value) << c.Text.substr(0, 40);
}

// One sign at most, and digits must follow it. The limits are not symmetric: 9223372036854775808
// is one too many without a sign and saturates to Most, but with a minus it is exactly Least.
TEST(WholeNumber, AFieldMayGiveASign)
{
    const struct {
        const char* Text;
        std::optional<std::int64_t> Value;
    } cases[] = {
        {"120", 120},
        {"+7", 7},
        {"-5", -5},
        {"-007", -7},
        {"9223372036854775808", Most},
        {"-9223372036854775808", Least},
        {"-9223372036854775809", Least},
        {"-99999999999999999999999999", Least},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {" -5", std::nullopt},
        {"12x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeNumberOf(c.Text, true), c.Value) << '"' << c.Text << '"';
}
