// Writes the constant tables of the transcendental functions, derived with MPFR, as the whole text
// of src/numbers/internal/TranscendentalConstants.cpp: to the file named, or to standard output.
// With --errors it prints instead the measured error of each polynomial with the coefficients
// currently in the library.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "ConstantDerivation.h"

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--errors") == 0) {
        std::printf("sin approximation: relative error 2^%.2f\n", derivation::SinApproximationError(20000));
        std::printf("cos approximation: relative error 2^%.2f\n", derivation::CosApproximationError(20000));
        std::printf("2^u approximation: relative error 2^%.2f\n", derivation::Exp2ApproximationError(20000));
        return 0;
    }
    const std::string text = derivation::GeneratedFileText();
    if (argc > 1) {
        std::ofstream out(argv[1], std::ios::binary);
        out << text;
        out.close();
        if (!out) {
            std::fprintf(stderr, "generate_constants: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}
