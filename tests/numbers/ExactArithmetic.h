// Exact integer arithmetic for deriving expected extended values without the floating-point unit:
// natural numbers of any size, and their rounding to a 64-bit significand, to nearest with ties to
// even.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "numbers/Extended.h"

class Natural {
public:
    Natural(std::uint64_t v = 0)
    {
        for (; v != 0; v >>= 32)
            FLimbs.push_back(static_cast<std::uint32_t>(v));
    }

    static Natural PowerOfTen(int k)
    {
        Natural n(1);
        for (int i = 0; i < k; ++i)
            n.MultiplyAdd(10, 0);
        return n;
    }

    // this = this * m + a
    void MultiplyAdd(std::uint32_t m, std::uint32_t a)
    {
        std::uint64_t carry = a;
        for (auto& limb : FLimbs) {
            const std::uint64_t t = std::uint64_t(limb) * m + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0)
            FLimbs.push_back(static_cast<std::uint32_t>(carry));
        Trim();
    }

    friend Natural operator*(const Natural& a, const Natural& b)
    {
        Natural r;
        r.FLimbs.assign(a.FLimbs.size() + b.FLimbs.size(), 0);
        for (std::size_t i = 0; i < a.FLimbs.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.FLimbs.size(); ++j) {
                const std::uint64_t t = std::uint64_t(a.FLimbs[i]) * b.FLimbs[j] + r.FLimbs[i + j] + carry;
                r.FLimbs[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            r.FLimbs[i + b.FLimbs.size()] = static_cast<std::uint32_t>(carry);
        }
        r.Trim();
        return r;
    }

    friend Natural operator+(const Natural& a, const Natural& b)
    {
        Natural r = a;
        r.FLimbs.resize(std::max(a.FLimbs.size(), b.FLimbs.size()) + 1, 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < r.FLimbs.size(); ++i) {
            const std::uint64_t t = std::uint64_t(r.FLimbs[i]) + (i < b.FLimbs.size() ? b.FLimbs[i] : 0) + carry;
            r.FLimbs[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        r.Trim();
        return r;
    }

    // this * 2^bits for bits >= 0, this div 2^-bits for bits < 0.
    Natural Shifted(int bits) const
    {
        Natural r;
        if (bits >= 0) {
            r.FLimbs.assign(bits / 32, 0);
            std::uint32_t carry = 0;
            for (std::uint32_t limb : FLimbs) {
                r.FLimbs.push_back(bits % 32 ? (limb << (bits % 32)) | carry : limb);
                carry = bits % 32 ? limb >> (32 - bits % 32) : 0;
            }
            r.FLimbs.push_back(carry);
        } else {
            for (int i = 0; i < BitLength() + bits; ++i)
                if (Bit(i - bits))
                    r.SetBit(i);
        }
        r.Trim();
        return r;
    }

    // Divides in place; returns the remainder.
    std::uint64_t DivideBy(std::uint64_t d)
    {
        unsigned __int128 rem = 0;
        std::vector<std::uint32_t> q(FLimbs.size(), 0);
        for (std::size_t i = FLimbs.size(); i-- > 0;) {
            rem = (rem << 32) | FLimbs[i];
            q[i] = static_cast<std::uint32_t>(rem / d);
            rem %= d;
        }
        FLimbs = q;
        Trim();
        return static_cast<std::uint64_t>(rem);
    }

    int BitLength() const
    {
        if (FLimbs.empty())
            return 0;
        return 32 * static_cast<int>(FLimbs.size() - 1) + (32 - __builtin_clz(FLimbs.back()));
    }
    bool Bit(int i) const
    {
        return i >= 0 && i / 32 < static_cast<int>(FLimbs.size()) && ((FLimbs[i / 32] >> (i % 32)) & 1);
    }
    bool AnyBitBelow(int i) const
    {
        for (int b = 0; b < i; ++b)
            if (Bit(b))
                return true;
        return false;
    }
    std::uint64_t Low64() const
    {
        std::uint64_t v = 0;
        for (std::size_t i = std::min<std::size_t>(FLimbs.size(), 2); i-- > 0;)
            v = (v << 32) | FLimbs[i];
        return v;
    }

    friend bool operator<(const Natural& a, const Natural& b)
    {
        if (a.FLimbs.size() != b.FLimbs.size())
            return a.FLimbs.size() < b.FLimbs.size();
        return std::lexicographical_compare(a.FLimbs.rbegin(), a.FLimbs.rend(), b.FLimbs.rbegin(), b.FLimbs.rend());
    }
    friend bool operator==(const Natural&, const Natural&) = default;

private:
    void SetBit(int i)
    {
        if (static_cast<int>(FLimbs.size()) <= i / 32)
            FLimbs.resize(i / 32 + 1, 0);
        FLimbs[i / 32] |= std::uint32_t(1) << (i % 32);
    }
    void Trim()
    {
        while (!FLimbs.empty() && FLimbs.back() == 0)
            FLimbs.pop_back();
    }

    std::vector<std::uint32_t> FLimbs; // least significant first
};

// A positive extended value: Significand * 2^Exponent with 2^63 <= Significand < 2^64.
struct ExtendedParts {
    std::uint64_t Significand = 0;
    int Exponent = 0;
    friend bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ExtendedParts& p)
    {
        return out << "0x" << std::hex << std::uppercase << p.Significand << std::dec << "p" << p.Exponent;
    }
};

// The nearest extended value to N (N > 0), ties to even. Sticky says that the true value lies a
// little above N (by less than one unit of N), which breaks a tie upwards.
inline ExtendedParts RoundToExtended(const Natural& N, bool Sticky = false)
{
    const int length = N.BitLength();
    if (length <= 64 && !Sticky)
        return {N.Low64() << (64 - length), length - 64};
    const int drop = length - 64;
    ExtendedParts r{N.Shifted(-drop).Low64(), drop};
    const bool guard = N.Bit(drop - 1);
    const bool rest = Sticky || N.AnyBitBelow(drop - 1);
    if (guard && (rest || (r.Significand & 1))) {
        if (++r.Significand == 0) {
            r.Significand = std::uint64_t(1) << 63;
            ++r.Exponent;
        }
    }
    return r;
}

// The integer value of parts whose value is a whole number.
inline Natural WholeValue(ExtendedParts p) { return Natural(p.Significand).Shifted(p.Exponent); }

// The nearest extended value to a * b.
inline ExtendedParts RoundedProduct(ExtendedParts a, ExtendedParts b)
{
    const ExtendedParts r = RoundToExtended(Natural(a.Significand) * Natural(b.Significand));
    return {r.Significand, r.Exponent + a.Exponent + b.Exponent};
}

// The nearest extended value to a / b.
inline ExtendedParts RoundedQuotient(ExtendedParts a, ExtendedParts b)
{
    Natural q = Natural(a.Significand).Shifted(130);
    const bool inexact = q.DivideBy(b.Significand) != 0;
    const ExtendedParts r = RoundToExtended(q, inexact);
    return {r.Significand, r.Exponent + a.Exponent - b.Exponent - 130};
}

// The parts of a positive normal extended value, read from its bits.
inline ExtendedParts PartsOf(Extended v)
{
    const f80::Bits b = f80::BitsOf(v.Value());
    return {b.Significand, (b.SignExponent & 0x7FFF) - 16383 - 63};
}
