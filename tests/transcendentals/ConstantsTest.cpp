// The committed file of constants against the generator's text, every constant of the
// transcendental functions derived again with MPFR and compared bit for bit, the properties the
// algorithms rely on (short parts of pi/2, a short leading coefficient), and the error of each
// polynomial measured on its interval.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ConstantDerivation.h"
#include "numbers/internal/TranscendentalTables.h"

namespace {

namespace detail = transcendental::detail;
using derivation::ExactConstant;
using mpfr_support::Big;

std::string Text(const ExactConstant& c)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%c0x%016llx*2^%d", c.Sign < 0 ? '-' : '+',
                  static_cast<unsigned long long>(c.Significand), c.Exponent);
    return buffer;
}

bool Same(const ExactConstant& a, const ExactConstant& b)
{
    return a.Sign == b.Sign && a.Significand == b.Significand && a.Exponent == b.Exponent;
}

struct ConstantTable {
    const char* name;
    std::vector<ExactConstant> library;
    std::vector<ExactConstant> derived;
};

template <std::size_t N>
std::vector<ExactConstant> Of(const ExactConstant (&table)[N])
{
    return {table, table + N};
}

// The number of significant bits of a constant's significand.
int SignificantBits(const ExactConstant& c)
{
    int bits = 64;
    for (std::uint64_t s = c.Significand; bits > 0 && (s & 1) == 0; s >>= 1)
        --bits;
    return bits;
}

} // namespace

// The file of constants is the generator's text byte for byte: a hand edit of the file, or a
// generator that no longer writes what is committed, fails here, naming the first line that differs.
TEST(TranscendentalConstants, TheCommittedFileIsTheGeneratorsText)
{
    const std::string path = std::string(ORTHOPLOT_SOURCE_DIR) + "/" + derivation::GeneratedFilePath;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << path;
    const std::string committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string generated = derivation::GeneratedFileText();
    if (committed == generated)
        return;
    std::istringstream file(committed), text(generated);
    std::string fileLine, textLine;
    int line = 1;
    for (;; ++line) {
        const bool inFile = static_cast<bool>(std::getline(file, fileLine));
        const bool inText = static_cast<bool>(std::getline(text, textLine));
        if (!inFile || !inText || fileLine != textLine) {
            fileLine = inFile ? '"' + fileLine + '"' : "its end";
            textLine = inText ? '"' + textLine + '"' : "its end";
            break;
        }
    }
    ADD_FAILURE() << path << " is not what the generator writes: line " << line << " of the file is " << fileLine
                  << ", of the generator's text " << textLine
                  << ". When the derivation changed on purpose, renew the file (build target "
                     "renew_transcendental_constants).";
}

TEST(TranscendentalConstants, TheBitsOf2OverPiAndPiOver2AreTheTrueOnes)
{
    const std::vector<std::uint64_t> twoOverPi = derivation::TwoOverPiWords();
    ASSERT_EQ(twoOverPi.size(), static_cast<std::size_t>(detail::TwoOverPiWordCount));
    for (int i = 0; i < detail::TwoOverPiWordCount; ++i)
        EXPECT_EQ(detail::TwoOverPiWords[i], twoOverPi[i]) << "word " << i << " of 2/pi";
    const std::vector<std::uint64_t> halfPi = derivation::PiOver2Words();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(detail::PiOver2Words[i], halfPi[i]) << "word " << i << " of pi/2";
}

TEST(TranscendentalConstants, EveryTableMatchesItsDerivation)
{
    const ConstantTable tables[] = {
        {"2/pi", {detail::TwoOverPi}, {derivation::TwoOverPi()}},
        {"parts of pi/2", Of(detail::PiOver2Parts), derivation::PiOver2Parts()},
        {"S1 high", {detail::SinS1High}, {derivation::SinS1High()}},
        {"S1 low", {detail::SinS1Low}, {derivation::SinS1Low()}},
        {"reduced limit", {detail::ReducedLimit}, {derivation::ReducedLimit()}},
        {"sine coefficients", Of(detail::SinCoefficients), derivation::SinCoefficients()},
        {"cosine coefficients", Of(detail::CosCoefficients), derivation::CosCoefficients()},
        {"2^(j/32) high", Of(detail::Exp2TableHigh), derivation::Exp2TableHigh()},
        {"2^(j/32) low", Of(detail::Exp2TableLow), derivation::Exp2TableLow()},
        {"2^u coefficients", Of(detail::Exp2Coefficients), derivation::Exp2Coefficients()},
        {"log2(e)", {detail::Log2E}, {derivation::Log2E()}},
    };
    for (const ConstantTable& t : tables) {
        ASSERT_EQ(t.library.size(), t.derived.size()) << t.name;
        for (std::size_t i = 0; i < t.library.size(); ++i)
            EXPECT_TRUE(Same(t.library[i], t.derived[i]))
                << t.name << "[" << i << "]: " << Text(t.library[i]) << ", derived " << Text(t.derived[i]);
    }
}

// What the reduction and the sine kernel assume of their constants: the leading parts of pi/2 and
// of -1/6 are short enough for exact products, and the parts add up to pi/2 far beyond 64 bits.
TEST(TranscendentalConstants, ShortPartsAreShortAndSumToTheirValue)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(SignificantBits(detail::PiOver2Parts[i]), detail::CodyWaitePartBits) << "part " << i;
    EXPECT_LE(detail::CodyWaiteQuotientBits + detail::CodyWaitePartBits, 64);
    EXPECT_LE(SignificantBits(detail::SinS1High), detail::SinS1HighBits);
    EXPECT_LE(3 * 14 + detail::SinS1HighBits, 64); // (14-bit a)^3 * S1High is exact

    Big sum(derivation::Precision), part(derivation::Precision), exact(derivation::Precision);
    mpfr_set_ui(sum, 0, MPFR_RNDN);
    for (const ExactConstant& c : detail::PiOver2Parts) {
        derivation::SetConstant(part, c);
        mpfr_add(sum, sum, part, MPFR_RNDN);
    }
    derivation::SetPiOver2(exact);
    mpfr_sub(sum, sum, exact, MPFR_RNDN);
    EXPECT_LT(mpfr_get_exp(sum.get()), -195) << "pi/2 - (P1 + P2 + P3 + P4)";

    mpfr_set_si(sum, -1, MPFR_RNDN);
    mpfr_div_ui(sum, sum, 6, MPFR_RNDN);
    derivation::SetConstant(part, detail::SinS1High);
    mpfr_sub(sum, sum, part, MPFR_RNDN);
    derivation::SetConstant(part, detail::SinS1Low);
    mpfr_sub(sum, sum, part, MPFR_RNDN);
    EXPECT_LE(mpfr_get_exp(sum.get()), -89) << "-1/6 - (S1High + S1Low)"; // half an ulp of S1Low

    // the limit covers pi/4 and what the short reduction's rounded quotient can add to it
    derivation::SetConstant(part, detail::ReducedLimit);
    derivation::SetPiOver2(exact);
    mpfr_div_2ui(exact, exact, 1, MPFR_RNDN);
    mpfr_sub(part, part, exact, MPFR_RNDN);
    EXPECT_GT(mpfr_get_d(part, MPFR_RNDN), std::ldexp(1.0, 20 - 63 + 2));
}

// The polynomials with the library's coefficients, evaluated exactly, stay within 2^-70 of the
// functions relative (a hundredth of an ulp or less); 20000 points per interval and the points
// approaching 0.
TEST(TranscendentalConstants, PolynomialsApproximateWithinTheirBudget)
{
    const struct {
        const char* name;
        double (*error)(int);
    } approximations[] = {
        {"sin", derivation::SinApproximationError},
        {"cos", derivation::CosApproximationError},
        {"2^u", derivation::Exp2ApproximationError},
    };
    for (const auto& a : approximations) {
        const double e = a.error(20000);
        std::printf("%s approximation: relative error 2^%.2f\n", a.name, e);
        EXPECT_LT(e, -70.0) << a.name;
    }
}
