// The extended arithmetic with its three faults, and the checked rounding to 32-bit integers.
#include <gtest/gtest.h>

#include <string>

#include "ExtendedValues.h"
#include "FaultMessage.h"
#include "numbers/Extended.h"

namespace {

const Extended Inf = Infinity();
const Extended Max = Largest();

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
        {"-1 / -0", [] { return FaultMessage([] { Extended(-1) / Extended(-0.0); }); }, zeroDivide},
        {"0 / 0", [] { return FaultMessage([] { Extended(0) / Extended(0); }); }, invalid},
        {"inf / 0", [] { return FaultMessage([] { Inf / Extended(0); }); }, ""},
        {"inf / inf", [] { return FaultMessage([] { Inf / Inf; }); }, invalid},
        {"inf - inf", [] { return FaultMessage([] { Inf - Inf; }); }, invalid},
        {"0 * inf", [] { return FaultMessage([] { Extended(0) * Inf; }); }, invalid},
        {"max * 2", [] { return FaultMessage([] { Max* Extended(2); }); }, overflow},
        {"max + max", [] { return FaultMessage([] { Max + Max; }); }, overflow},
        {"max / 0.5", [] { return FaultMessage([] { Max / Extended(0.5); }); }, overflow},
        {"inf + 1", [] { return FaultMessage([] { Inf + Extended(1); }); }, ""},
        {"sqrt(-1e-4000)", [] { return FaultMessage([] { Sqrt(Literal("-1e-4000")); }); }, invalid},
        {"sqrt(-0)", [] { return FaultMessage([] { Sqrt(Extended(-0.0)); }); }, ""},
        {"double(1e309)", [] { return FaultMessage([] { ToDouble(Literal("1e309")); }); }, overflow},
        {"double(inf)", [] { return FaultMessage([] { ToDouble(Inf); }); }, ""},
        {"double(1e-400)", [] { return FaultMessage([] { ToDouble(Literal("1e-400")); }); }, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.run(), c.fault) << c.what;
}

TEST(FloatEnvironment, RoundingToInt32GoesHalfToEvenWithinRange)
{
    const struct {
        Extended value;
        std::int32_t rounded;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {499.5, 500},
        {Literal("2.4999999999"), 2},
        {Literal("2147483647.4"), 2147483647},
        {-2147483648.5, -2147483647 - 1},
        {-2147483647.5, -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt32(c.value), c.rounded) << Described(c.value);
    for (Extended outside :
         {Extended(2147483647.5), Extended(2147483648.0), Literal("-2147483648.6"), Extended(-1e20), Inf, -Inf})
        EXPECT_EQ(FaultMessage([&] { RoundToInt32(outside); }), "Invalid floating point operation")
            << Described(outside);
}

// The processor's control word, where the processor's own extended type is used (the software type
// has none: it always works at 64-bit precision, rounding to nearest).
#if (defined(__i386__) || defined(__x86_64__)) && !defined(ORTHOPLOT_SOFT_EXTENDED)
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

// A runtime may start the program with another control word (Microsoft's starts with 53-bit
// precision): the program's start-up puts its own in place, whatever it finds.
TEST(FloatEnvironment, StartupLoadsTheProgramsControlWordOverAnyOther)
{
    const unsigned short others[] = {
        0x027F, // 53-bit precision (Windows' default for its own runtime)
        0x007F, // 24-bit precision
        0x0B7F, // 64-bit precision, rounding up
        0x0F7F, // 64-bit precision, rounding towards zero
        0x0372, // 64-bit precision, the invalid-operation, division and overflow exceptions unmasked
    };
    for (unsigned short other : others) {
        asm volatile("fldcw %0" : : "m"(other));
        InitFloatEnvironment();
        unsigned short cw = 0;
        asm volatile("fnstcw %0" : "=m"(cw));
        EXPECT_EQ(cw, 0x037F) << std::hex << "after 0x" << other;
        volatile long double one = 1;
        EXPECT_NE(one + 0x1p-63L, one) << std::hex << "after 0x" << other;
        EXPECT_EQ(one + 0x1p-64L, one) << std::hex << "after 0x" << other; // the tie rounds to even
    }
}
#endif
