/*
 * Measures functions of the extended format against MPFR and keeps the tallies. Check compares one
 * result and updates the caller's Errors; Report prints these and merges them into the summary by
 * name, which is printed after the last test. Totals that are not passed to Report are therefore
 * absent from that summary. Seed and RandomMagnitude serve to make random arguments repeatable.
 */
#include "Accuracy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace accuracy {

namespace {

using mpfr_support::Big;

std::map<std::string, Errors>& Summary()
{
    static std::map<std::string, Errors> summary;
    return summary;
}

class PrintSummary : public ::testing::Environment {
public:
    void TearDown() override
    {
        for (const auto& [name, e] : Summary())
            std::printf("summary %-14s %8ld arguments, max error %.4f ulp, %ld not correctly rounded\n", name.c_str(),
                        e.count, e.maxUlps, e.notCorrectlyRounded);
    }
};

// The initializer registers the environment before main runs; GoogleTest owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment* const summaryPrinter = ::testing::AddGlobalTestEnvironment(new PrintSummary);

} // namespace

void Errors::Merge(const Errors& other)
{
    count += other.count;
    notCorrectlyRounded += other.notCorrectlyRounded;
    // The worst argument moves together with its error; on a tie the earlier one stays.
    if (other.maxUlps > maxUlps) {
        maxUlps = other.maxUlps;
        worstArgument = other.worstArgument;
    }
}

void Check(Errors& errors, const char* name, Float80 (*f)(Float80), const Exact& exact, Float80 x)
{
    // 64 bits hold the argument's whole significand, so the reference is evaluated at exactly the
    // x that f receives.
    Big arg(64), value(256);
    mpfr_support::SetExact(arg, x);
    exact(value, arg);
    const Float80 result = f(x);
    const Float80 rounded = mpfr_support::RoundToFloat80(value);
    ++errors.count;
    const double ulps = mpfr_support::UlpError(result, value);
    if (ulps > errors.maxUlps) {
        errors.maxUlps = ulps;
        errors.worstArgument = x;
    }
    // Any other result is counted, but fails only beyond 1 ulp.
    if (mpfr_support::SameBits(result, rounded))
        return;
    ++errors.notCorrectlyRounded;
    EXPECT_LE(ulps, 1.0) << name << "(" << Describe(x) << ") = " << Describe(result) << ", correctly rounded "
                         << Describe(rounded);
}

void ExpectMostlyCorrectlyRounded(const char* name, const Errors& errors)
{
    // Of 1000 results, 9 misses pass (900 < 1000) and 10 fail. With no results at all, 0 < 0 fails
    // too.
    EXPECT_LT(errors.notCorrectlyRounded * 100, errors.count) << name << ": too many results not correctly rounded";
}

void Report(const char* test, const char* name, const Errors& errors)
{
    std::printf("%-28s %-6s %8ld arguments, max error %.4f ulp at %s, %ld not correctly rounded\n", test, name,
                errors.count, errors.maxUlps, Describe(errors.worstArgument).c_str(), errors.notCorrectlyRounded);
    Summary()[name].Merge(errors);
}

std::uint32_t Seed()
{
    // Initialized on the first call, so the seed is read and printed once per run.
    static const std::uint32_t seed = [] {
        const char* fixed = std::getenv("ORTHOPLOT_SEED");
        const std::uint32_t s = fixed ? static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10)) : 20240521u;
        std::printf("seed %u (repeat with ORTHOPLOT_SEED=%u)\n", s, s);
        return s;
    }();
    return seed;
}

std::string Describe(Float80 x)
{
    const f80::Bits b = f80::BitsOf(x);
    Big v(64);
    mpfr_support::SetExact(v, x);
    char buffer[96];
    // The significand is printed as an integer, hence the extra -63: 1.0 appears as
    // 0x8000000000000000*2^-63. A biased exponent of 0 has the same scale as 1, hence the max.
    mpfr_snprintf(buffer, sizeof buffer, "%s0x%016llx*2^%d (%.6Re)", (b.SignExponent & 0x8000) ? "-" : "",
                  static_cast<unsigned long long>(b.Significand), std::max(b.SignExponent & 0x7FFF, 1) - 16383 - 63,
                  v.get());
    return buffer;
}

Float80 RandomMagnitude(std::mt19937_64& random, int lo, int hi)
{
    const int e = std::uniform_int_distribution<int>(lo, hi - 1)(random);
    // The set top bit puts m in [2^63, 2^64), so scaling by e - 63 gives a magnitude in [2^e,
    // 2^(e+1)). lo must be below hi; 0 and 1 give [1, 2).
    const std::uint64_t m = random() | (std::uint64_t(1) << 63);
    const Float80 x = f80::Scale(f80::FromUInt64(m), e - 63);
    return (random() & 1) ? -x : x;
}

} // namespace accuracy
