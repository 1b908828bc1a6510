#include "numbers/FixedText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The decimal digits of a magnitude after the first rounding, with the number of digits that
// stand before the point: "2.67499..." is Digits "267499...", IntegerDigits 1.
struct DecimalDigits {
    char Digits[48];
    int Count;
    int IntegerDigits;
};

// First rounding, to nearest with ties to even: to a multiple of 10^-17 below 10, to 18
// significant digits from 10 on. The C library's conversions round exactly.
DecimalDigits PreRound(double magnitude)
{
    char text[64];
    DecimalDigits d{};
    if (magnitude < 10) {
        std::snprintf(text, sizeof text, "%.17f", magnitude);
        const char* point = std::strchr(text, '.');
        d.IntegerDigits = static_cast<int>(point - text);
    } else {
        std::snprintf(text, sizeof text, "%.17e", magnitude);
        d.IntegerDigits = std::atoi(std::strchr(text, 'e') + 1) + 1;
    }
    for (const char* p = text; *p != '\0' && *p != 'e'; ++p)
        if (*p != '.')
            d.Digits[d.Count++] = *p;
    return d;
}

// The i-th digit of the pre-rounded form, 0 past its end.
char DigitAt(const DecimalDigits& d, int i) { return i < d.Count ? d.Digits[i] : '0'; }

// Rounds a digit string up by one unit in its last place; true when a carry leaves the front.
bool RoundUp(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// The first count digits of d, rounded half up at the next digit.
std::string HalfUp(const DecimalDigits& d, int count, bool& carry)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += DigitAt(d, i);
    carry = DigitAt(d, count) >= '5' && RoundUp(digits);
    if (carry)
        digits.insert(digits.begin(), '1');
    return digits;
}

// "-ddd.dd": the integer part with at least one digit, then the decimals.
std::string DecimalForm(double value, int decimals)
{
    const DecimalDigits d = PreRound(std::fabs(value));
    bool carry = false;
    const std::string digits = HalfUp(d, d.IntegerDigits + decimals, carry);
    const int integerDigits = d.IntegerDigits + (carry ? 1 : 0);

    std::string text = std::signbit(value) ? "-" : "";
    text.append(digits, 0, integerDigits);
    if (decimals > 0) {
        text += '.';
        text.append(digits, integerDigits, std::string::npos);
    }
    return text;
}

// " d.dE+dddd" (or "-d.d..."): as many significant digits as the width leaves room for, two at
// least.
std::string ExponentForm(double value, int width)
{
    const int significant = std::clamp(width - 8, 2, 18);
    const DecimalDigits d = PreRound(std::fabs(value));
    bool carry = false;
    std::string digits = HalfUp(d, significant, carry);
    int exponent = d.IntegerDigits - 1;
    if (carry) {
        digits.pop_back();
        ++exponent;
    }

    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string text = std::signbit(value) ? "-" : " ";
    text += digits[0];
    text += '.';
    text.append(digits, 1, std::string::npos);
    text += tail;
    return text;
}

} // namespace

std::string FixedText(double value, int width, int decimals)
{
    const double v = value;
    std::string text;
    if (std::isinf(v))
        text = v < 0 ? "-Inf" : "+Inf";
    else if (std::isnan(v))
        text = "Nan";
    else if (std::fabs(v) >= 0x1p120)
        text = ExponentForm(v, width);
    else
        text = DecimalForm(v, std::max(decimals, 0));
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}
