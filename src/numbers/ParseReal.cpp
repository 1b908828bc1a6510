#include "numbers/ParseReal.h"

#include <limits>

namespace {

// The correctly rounded extended powers of ten by which the scaling multiplies or divides, each
// written as a 64-bit significand times a power of two.
struct ExactPower {
    std::uint64_t Significand;
    int Exponent;
    Extended Value() const { return Extended::Exact(Significand, Exponent); }
};

// 10^0 to 10^31: the first factor.
constexpr ExactPower PowerOfTen[32] = {
    {0x8000000000000000, -63}, // 1e0
    {0xA000000000000000, -60}, // 1e1
    {0xC800000000000000, -57}, // 1e2
    {0xFA00000000000000, -54}, // 1e3
    {0x9C40000000000000, -50}, // 1e4
    {0xC350000000000000, -47}, // 1e5
    {0xF424000000000000, -44}, // 1e6
    {0x9896800000000000, -40}, // 1e7
    {0xBEBC200000000000, -37}, // 1e8
    {0xEE6B280000000000, -34}, // 1e9
    {0x9502F90000000000, -30}, // 1e10
    {0xBA43B74000000000, -27}, // 1e11
    {0xE8D4A51000000000, -24}, // 1e12
    {0x9184E72A00000000, -20}, // 1e13
    {0xB5E620F480000000, -17}, // 1e14
    {0xE35FA931A0000000, -14}, // 1e15
    {0x8E1BC9BF04000000, -10}, // 1e16
    {0xB1A2BC2EC5000000, -7},  // 1e17
    {0xDE0B6B3A76400000, -4},  // 1e18
    {0x8AC7230489E80000, 0},   // 1e19
    {0xAD78EBC5AC620000, 3},   // 1e20
    {0xD8D726B7177A8000, 6},   // 1e21
    {0x878678326EAC9000, 10},  // 1e22
    {0xA968163F0A57B400, 13},  // 1e23
    {0xD3C21BCECCEDA100, 16},  // 1e24
    {0x84595161401484A0, 20},  // 1e25
    {0xA56FA5B99019A5C8, 23},  // 1e26
    {0xCECB8F27F4200F3A, 26},  // 1e27
    {0x813F3978F8940984, 30},  // 1e28
    {0xA18F07D736B90BE5, 33},  // 1e29
    {0xC9F2C9CD04674EDF, 36},  // 1e30
    {0xFC6F7C4045812296, 39},  // 1e31
};

// 10^(32 j) for j = 0 to 15: the second factor.
constexpr ExactPower PowerOfTen32[16] = {
    {0x8000000000000000, -63},  // 1e0
    {0x9DC5ADA82B70B59E, 43},   // 1e32
    {0xC2781F49FFCFA6D5, 149},  // 1e64
    {0xEFB3AB16C59B14A3, 255},  // 1e96
    {0x93BA47C980E98CE0, 362},  // 1e128
    {0xB616A12B7FE617AA, 468},  // 1e160
    {0xE070F78D3927556B, 574},  // 1e192
    {0x8A5296FFE33CC930, 681},  // 1e224
    {0xAA7EEBFB9DF9DE8E, 787},  // 1e256
    {0xD226FC195C6A2F8C, 893},  // 1e288
    {0x81842F29F2CCE376, 1000}, // 1e320
    {0x9FA42700DB900AD2, 1106}, // 1e352
    {0xC4C5E310AEF8AA17, 1212}, // 1e384
    {0xF28A9C07E9B09C59, 1318}, // 1e416
    {0x957A4AE1EBF7F3D4, 1425}, // 1e448
    {0xB83ED8DC0795A262, 1531}, // 1e480
};

// 10^(512 j) for j = 0 to 9: the third factor.
constexpr ExactPower PowerOfTen512[10] = {
    {0x8000000000000000, -63},   // 1e0
    {0xE319A0AEA60E91C7, 1637},  // 1e512
    {0xC976758681750C17, 3338},  // 1e1024
    {0xB2B8353B3993A7E4, 5039},  // 1e1536
    {0x9E8B3B5DC53D5DE5, 6740},  // 1e2048
    {0x8CA554C020A1F0A6, 8441},  // 1e2560
    {0xF9895D25D88B5A8B, 10141}, // 1e3072
    {0xDD5DC8A2BF27F3F8, 11842}, // 1e3584
    {0xC46052028A20979B, 13543}, // 1e4096
    {0xAE3511626ED559F0, 15244}, // 1e4608
};

// From a decimal exponent of this magnitude on, the scaling gives infinity or 0 outright.
constexpr std::uint32_t ScaleLimit = 5120;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips the leading blanks (only code 32) and reads an optional sign; true for "-".
bool ReadSign(std::string_view text, std::size_t& i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        return text[i++] == '-';
    return false;
}

// Accumulates the mantissa digits into v as one whole number, each step v * 10 + d rounded to
// extended; digits after the one point are counted, to be scaled away later.
void ReadMantissa(std::string_view text, std::size_t& i, Extended& v, std::uint32_t& fractionDigits)
{
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            v = v * Extended(10) + Extended(c - '0');
            if (point)
                ++fractionDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
}

// Reads what follows the exponent letter: an optional sign, then digits up to the end of the text.
// Stops with false at the first character that does not fit, or at the end when no digit came.
// The digits accumulate in 32 bits and wrap around, as does the negation.
bool ReadExponent(std::string_view text, std::size_t& i, std::int32_t& exponent)
{
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size())
        return false;
    std::uint32_t e = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return false;
        e = e * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    exponent = static_cast<std::int32_t>(negative ? 0u - e : e);
    return true;
}

// v times 10^n, or v divided by 10^-n, in up to three rounded steps: 10^(m mod 32), then
// 10^(32 ((m div 32) mod 16)), then 10^(512 (m div 512)), with m = |n|.
Extended ScaleByPowerOfTen(Extended v, std::int32_t n)
{
    if (n == 0)
        return v;
    const std::uint32_t m = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    if (m >= ScaleLimit)
        return n > 0 ? Extended(std::numeric_limits<double>::infinity()) : Extended(0);
    const std::uint32_t middle = (m / 32) % 16;
    const std::uint32_t high = m / 512;
    if (n > 0) {
        v = v * PowerOfTen[m % 32].Value();
        if (middle != 0)
            v = v * PowerOfTen32[middle].Value();
        if (high != 0)
            v = v * PowerOfTen512[high].Value();
    } else {
        v = v / PowerOfTen[m % 32].Value();
        if (middle != 0)
            v = v / PowerOfTen32[middle].Value();
        if (high != 0)
            v = v / PowerOfTen512[high].Value();
    }
    return v;
}

// A text that is not a well-formed number: the digits read so far, and where it went wrong.
TParseResult Failure(Extended digitsSoFar, std::size_t i)
{
    return TParseResult{digitsSoFar, static_cast<std::int32_t>(i + 1)};
}

} // namespace

TParseResult ParseReal(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = ReadSign(text, i);
    // Nothing but blanks and a sign (or nothing at all): the text ended too early.
    if (i == text.size())
        return Failure(Extended(0), i);

    Extended v(0);
    std::uint32_t fractionDigits = 0;
    ReadMantissa(text, i, v, fractionDigits);

    std::int32_t exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (!ReadExponent(text, i, exponent))
            return Failure(v, i);
    }
    if (i < text.size())
        return Failure(v, i);

    const std::int32_t n = static_cast<std::int32_t>(static_cast<std::uint32_t>(exponent) - fractionDigits);
    v = ScaleByPowerOfTen(v, n);
    return TParseResult{negative ? -v : v, 0};
}
