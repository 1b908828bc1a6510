#include "lessons/AngleRange.h"

#include <algorithm>

namespace {

// The longest part of a range, in characters: room for any angle, and a bound on the work.
constexpr std::size_t MaxPartLength = 40;

// A decimal number: Negative, and the digits of its magnitude with Scale of them after the point.
struct TDecimal {
    bool Negative = false;
    std::string Digits; // most significant first, without leading zeros ("" is zero)
    std::size_t Scale = 0;
};

// A sign, digits, and a point with digits on at least one side of it.
std::optional<TDecimal> ParseDecimal(std::string_view text)
{
    if (text.empty() || text.size() > MaxPartLength)
        return std::nullopt;
    TDecimal d;
    std::size_t i = 0;
    if (text[0] == '+' || text[0] == '-') {
        d.Negative = text[0] == '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            d.Digits += c;
            digits = true;
            if (point)
                ++d.Scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    d.Digits.erase(0, std::min(d.Digits.find_first_not_of('0'), d.Digits.size()));
    return d;
}

// Zeros appended so that the number has Scale digits after its point.
std::string Scaled(const TDecimal& d, std::size_t scale) { return d.Digits + std::string(scale - d.Scale, '0'); }

int CompareMagnitudes(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

std::string Trimmed(std::string digits)
{
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    return digits;
}

std::string AddMagnitudes(const std::string& a, const std::string& b)
{
    std::string sum;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int digit = carry;
        if (i < a.size())
            digit += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            digit += b[b.size() - 1 - i] - '0';
        sum += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return Trimmed(sum);
}

// a - b for a >= b.
std::string SubtractMagnitudes(const std::string& a, const std::string& b)
{
    std::string difference;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int digit = a[a.size() - 1 - i] - '0' - borrow;
        if (i < b.size())
            digit -= b[b.size() - 1 - i] - '0';
        borrow = digit < 0;
        difference += static_cast<char>('0' + (digit + 10) % 10);
    }
    std::reverse(difference.begin(), difference.end());
    return Trimmed(difference);
}

// a * k for a count k.
std::string Multiplied(const std::string& a, std::size_t k)
{
    std::string product;
    std::size_t carry = 0;
    for (std::size_t i = 0; i < a.size() || carry; ++i) {
        std::size_t digit = carry;
        if (i < a.size())
            digit += static_cast<std::size_t>(a[a.size() - 1 - i] - '0') * k;
        product += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    std::reverse(product.begin(), product.end());
    return Trimmed(product);
}

// A signed whole number of units of the common scale.
struct TUnits {
    bool Negative = false;
    std::string Magnitude;
};

TUnits Add(const TUnits& a, const TUnits& b)
{
    if (a.Negative == b.Negative)
        return {a.Negative, AddMagnitudes(a.Magnitude, b.Magnitude)};
    const int order = CompareMagnitudes(a.Magnitude, b.Magnitude);
    if (order == 0)
        return {};
    return order > 0 ? TUnits{a.Negative, SubtractMagnitudes(a.Magnitude, b.Magnitude)}
                     : TUnits{b.Negative, SubtractMagnitudes(b.Magnitude, a.Magnitude)};
}

// -1, 0 or 1 as a is less than, equal to or greater than b.
int Compare(const TUnits& a, const TUnits& b)
{
    const bool aNegative = a.Negative && !a.Magnitude.empty(), bNegative = b.Negative && !b.Magnitude.empty();
    if (aNegative != bNegative)
        return aNegative ? -1 : 1;
    const int order = CompareMagnitudes(a.Magnitude, b.Magnitude);
    return aNegative ? -order : order;
}

int Sign(const TUnits& a) { return a.Magnitude.empty() ? 0 : a.Negative ? -1 : 1; }

// The shortest decimal text of Units / 10^Scale: no leading zeros before the point, no trailing
// zeros after it, no point without digits after it, no sign on zero.
std::string Text(const TUnits& units, std::size_t scale)
{
    if (units.Magnitude.empty())
        return "0";
    std::string digits = units.Magnitude;
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - scale);
    std::string fraction = digits.substr(digits.size() - scale);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return (units.Negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

} // namespace

bool IsAngleRange(std::string_view Text) { return std::count(Text.begin(), Text.end(), ':') == 2; }

std::optional<std::string> TAngleRange::Read(std::string_view Text, TAngleRange& Range)
{
    if (!IsAngleRange(Text))
        return "the range " + Quoted(Text) + " does not have the three parts FROM:TO:STEP";
    const std::size_t first = Text.find(':'), second = Text.find(':', first + 1);
    const std::string_view parts[] = {Text.substr(0, first), Text.substr(first + 1, second - first - 1),
                                      Text.substr(second + 1)};
    TDecimal values[3];
    for (int i = 0; i < 3; ++i) {
        const auto value = ParseDecimal(parts[i]);
        if (!value)
            return Quoted(parts[i]) + " in the range " + Quoted(Text) + " is not a decimal number" +
                (parts[i].size() > MaxPartLength ? " of at most 40 characters" : "");
        values[i] = *value;
    }
    const std::size_t scale = std::max({values[0].Scale, values[1].Scale, values[2].Scale});
    const auto units = [&](const TDecimal& d) { return TUnits{d.Negative, Trimmed(Scaled(d, scale))}; };
    const TUnits from = units(values[0]), to = units(values[1]), step = units(values[2]);
    if (Sign(step) == 0)
        return "the range " + Quoted(Text) + " has the step 0";
    const int direction = Compare(to, from);
    if (direction != 0 && direction != Sign(step))
        return "the range " + Quoted(Text) + " steps away from " + std::string(parts[1]);
    // The frames are FROM + i * STEP for i up to the whole number of steps in TO - FROM.
    const std::string distance = Add(to, {!from.Negative, from.Magnitude}).Magnitude;
    if (CompareMagnitudes(Multiplied(step.Magnitude, MaxFrames), distance) <= 0)
        return "the range " + Quoted(Text) + " gives more than 3,600 frames";
    // The whole number of steps in the distance, by halving: low steps fit in it, high do not.
    std::size_t low = 0, high = MaxFrames;
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        (CompareMagnitudes(Multiplied(step.Magnitude, middle), distance) <= 0 ? low : high) = middle;
    }
    Range.FFromNegative = from.Negative;
    Range.FFrom = from.Magnitude;
    Range.FStepNegative = step.Negative;
    Range.FStep = step.Magnitude;
    Range.FScale = scale;
    Range.FFrames = low + 1;
    return std::nullopt;
}

std::string TAngleRange::FrameText(std::size_t Frame) const
{
    return Text(Add({FFromNegative, FFrom}, {FStepNegative, Multiplied(FStep, Frame)}), FScale);
}

std::optional<std::string> AngleRangeTexts(std::string_view Range, std::vector<std::string>& Frames)
{
    Frames.clear();
    TAngleRange range;
    if (auto reason = TAngleRange::Read(Range, range))
        return reason;
    for (std::size_t i = 0; i < range.Frames(); ++i)
        Frames.push_back(range.FrameText(i));
    return std::nullopt;
}

std::optional<std::string> DecimalSum(std::string_view Start, std::string_view Step, int Count)
{
    const auto start = ParseDecimal(Start), step = ParseDecimal(Step);
    if (!start || !step)
        return std::nullopt;
    const std::size_t scale = std::max(start->Scale, step->Scale);
    TUnits sum{start->Negative, Trimmed(Scaled(*start, scale))};
    const TUnits by{step->Negative, Trimmed(Scaled(*step, scale))};
    for (int i = 0; i < Count; ++i)
        sum = Add(sum, by);
    return Text(sum, scale);
}
