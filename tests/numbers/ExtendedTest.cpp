// The extended arithmetic with its three faults, and the checked rounding to 32-bit integers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "FaultMessage.h"
#include "Extended.h"

namespace {

const long double Inf = std::numeric_limits<long double>::infinity();
const long double Max = std::numeric_limits<long double>::max();

} // namespace

TEST(FloatEnvironment, FaultsCarryTheirMessages)
{
    const std::string invalid = "Invalid floating point operation";
    const std::string zeroDivide = "Floating point division by zero";
    const std::string overflow = "Floating point overflow";
    const struct {
        const char* what;
        std::string (*run)();
        std::string fault;
    } cases[] = {
        {"1 / 0", [] { return FaultMessage([] { Extended(1) / Extended(0); }); }, zeroDivide},
        {"-1 / -0", [] { return FaultMessage([] { Extended(-1) / Extended(-0.0L); }); }, zeroDivide},
        {"0 / 0", [] { return FaultMessage([] { Extended(0) / Extended(0); }); }, invalid},
        {"inf / 0", [] { return FaultMessage([] { Extended(Inf) / Extended(0); }); }, ""},
        {"inf / inf", [] { return FaultMessage([] { Extended(Inf) / Extended(Inf); }); }, invalid},
        {"inf - inf", [] { return FaultMessage([] { Extended(Inf) - Extended(Inf); }); }, invalid},
        {"0 * inf", [] { return FaultMessage([] { Extended(0) * Extended(Inf); }); }, invalid},
        {"max * 2", [] { return FaultMessage([] { Extended(Max) * Extended(2); }); }, overflow},
        {"max + max", [] { return FaultMessage([] { Extended(Max) + Extended(Max); }); }, overflow},
        {"max / 0.5", [] { return FaultMessage([] { Extended(Max) / Extended(0.5L); }); }, overflow},
        {"inf + 1", [] { return FaultMessage([] { Extended(Inf) + Extended(1); }); }, ""},
        {"sqrt(-1e-4000)", [] { return FaultMessage([] { Sqrt(Extended(-1e-4000L)); }); }, invalid},
        {"sqrt(-0)", [] { return FaultMessage([] { Sqrt(Extended(-0.0L)); }); }, ""},
        {"double(1e309)", [] { return FaultMessage([] { ToDouble(Extended(1e309L)); }); }, overflow},
        {"double(inf)", [] { return FaultMessage([] { ToDouble(Extended(Inf)); }); }, ""},
        {"double(1e-400)", [] { return FaultMessage([] { ToDouble(Extended(1e-400L)); }); }, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.run(), c.fault) << c.what;
}

TEST(FloatEnvironment, RoundingToInt32GoesHalfToEvenWithinRange)
{
    const struct {
        long double value;
        std::int32_t rounded;
    } cases[] = {
        {2.5L, 2},   {3.5L, 4},   {-0.5L, 0},  {-1.5L, -2}, {499.5L, 500}, {2.4999999999L, 2},
        {2147483647.4L, 2147483647}, {-2147483648.5L, -2147483647 - 1}, {-2147483647.5L, -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt32(Extended(c.value)), c.rounded) << static_cast<double>(c.value);
    for (long double outside : {2147483647.5L, 2147483648.0L, -2147483648.6L, -1e20L, Inf, -Inf})
        EXPECT_EQ(FaultMessage([&] { RoundToInt32(Extended(outside)); }), "Invalid floating point operation")
            << static_cast<double>(outside);
}

TEST(FloatEnvironment, StartupControlWordIsExtendedPrecisionRoundToNearest)
{
    unsigned short cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    EXPECT_EQ(cw & 0x0300, 0x0300); // 64-bit precision
    EXPECT_EQ(cw & 0x0C00, 0x0000); // round to nearest
    // 1 + 2^-63 is representable only with a 64-bit significand.
    volatile long double one = 1;
    EXPECT_NE(one + 0x1p-63L, one);
}
