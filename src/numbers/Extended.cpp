#include "numbers/Extended.h"

#include <cfenv>

namespace {

#if (defined(__i386__) || defined(__x86_64__)) && !defined(ORTHOPLOT_SOFT_EXTENDED)
// 64-bit precision, round to nearest, every exception masked in the hardware.
constexpr unsigned short StartupControlWord = 0x037F;
#endif

// The software type has no control word: it always works at 64-bit precision, rounding to nearest.
void LoadControlWord()
{
#if (defined(__i386__) || defined(__x86_64__)) && !defined(ORTHOPLOT_SOFT_EXTENDED)
    unsigned short cw = StartupControlWord;
    asm volatile("fldcw %0" : : "m"(cw));
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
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
