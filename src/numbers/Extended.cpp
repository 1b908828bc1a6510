#include "Extended.h"

#include <cfenv>

namespace {

// 64-bit precision, round to nearest, every exception masked in the hardware.
constexpr unsigned short StartupControlWord = 0x037F;

void LoadControlWord()
{
    unsigned short cw = StartupControlWord;
    asm volatile("fldcw %0" : : "m"(cw));
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace

void InitFloatEnvironment() { LoadControlWord(); }

// After a fault the start-up control word is loaded again, so a handler that ends with an error
// leaves the environment as every other handler finds it.
void RaiseInvalidOp()
{
    LoadControlWord();
    throw EInvalidOp();
}

void RaiseZeroDivide()
{
    LoadControlWord();
    throw EZeroDivide();
}

void RaiseOverflow()
{
    LoadControlWord();
    throw EOverflow();
}

Extended Exp(Extended g)
{
    const long double t = (g * Log2E).value();
    // Far below the smallest subnormal (2^-16445) the result is 0; far above the largest extended
    // value it overflows. Both bounds also keep n well inside the integer range.
    if (t < -20000)
        return Extended(0);
    if (t > 20000)
        RaiseOverflow();
    const long long n = ::llrintl(t);  // nearest, halves to even
    const long double f = ::exp2l(t - n); // t - n is exact and lies in [-0.5, 0.5]
    const long double r = ::ldexpl(f, static_cast<int>(n));
    if (std::isinf(r))
        RaiseOverflow();
    return Extended(r);
}
