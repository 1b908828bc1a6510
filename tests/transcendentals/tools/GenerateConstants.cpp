// Prints the constant tables of src/numbers/Transcendentals.cpp, derived with MPFR: the text that
// stands between its BEGIN and END GENERATED TABLES lines. With --errors it also prints the
// measured error of each polynomial with the coefficients currently in the library.
#include <cstdio>
#include <cstring>

#include "ConstantDerivation.h"

int main(int argc, char** argv)
{
    std::fputs(derivation::SourceText().c_str(), stdout);
    if (argc > 1 && std::strcmp(argv[1], "--errors") == 0) {
        std::printf("// sin approximation: relative error 2^%.2f\n", derivation::SinApproximationError(20000));
        std::printf("// cos approximation: relative error 2^%.2f\n", derivation::CosApproximationError(20000));
        std::printf("// 2^u approximation: relative error 2^%.2f\n", derivation::Exp2ApproximationError(20000));
    }
    return 0;
}
