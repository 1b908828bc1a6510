// The exact constants of the sine, cosine and powers of two, derived with MPFR. This whole file
// is written by generate_constants (tests/transcendentals/tools/GenerateConstants.cpp), and
// the transcendentals tests compare it with the generator's text byte for byte: renew it by
// running the generator, never by hand. The generator's layout is the file's.
// clang-format off
#include "numbers/internal/TranscendentalTables.h"

namespace transcendental::detail {

// Most significant word first, the binary point before word 0 (0.6366...); ReduceLong carries from
// the last word upwards.
const std::uint64_t TwoOverPiWords[TwoOverPiWordCount] = {
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0,
    0xdb6295993c439041, 0xfe5163abdebbc561,
};
// The leading bit is set, so the product with a normalized fraction needs at most one left shift.
const std::uint64_t PiOver2Words[2] = {
    0xc90fdaa22168c234, 0xc4c6628b80dc1cd1,
};
// Rounded up from the words above (next word 0xfc...). It only picks the quotient; the parts below
// set the remainder's accuracy.
const ExactConstant TwoOverPi = {+1, 0xa2f9836e4e44152a, -64};
// The first three have 44 significant bits each, so a 20-bit quotient times any of them fits 64
// bits exactly. The first exceeds pi/2, hence the negative second; the last uses all 64 bits and
// its product may round.
const ExactConstant PiOver2Parts[4] = {
    {+1, 0xc90fdaa221700000, -63},
    {-1, 0xe7b9676733b00000, -108},
    {+1, 0xb80dc1cd12900000, -155},
    {+1, 0x93822299f31d0083, -205},
};
// With the next constant, -1/6. This part has 21 significant bits: times the cube of a 14-bit
// number (42 bits) it needs at most 63, so SinKernel's product is exact.
const ExactConstant SinS1High = {-1, 0xaaaaa80000000000, -66};
const ExactConstant SinS1Low = {-1, 0xaaaaaaaaaaaaaaab, -88};
// Entry i multiplies r^(5 + 2i), from 1/120 on; the cubic term is kept apart. The last is about
// 1.947e-20, not 1/21! (1.957e-20), so these are not plain Taylor terms.
const ExactConstant SinCoefficients[SinDegree + 1] = {
    {+1, 0x8888888888888889, -70},
    {-1, 0xd00d00d00d00d00d, -76},
    {+1, 0xb8ef1d2ab6399c7d, -82},
    {-1, 0xd7322b3faa271ac3, -89},
    {+1, 0xb092309d43610f77, -96},
    {-1, 0xd73f9f397bdc335f, -104},
    {+1, 0xca963b244194404a, -112},
    {-1, 0x97a4449aef0db88f, -120},
    {+1, 0xb7d98d4b024c2bd3, -129},
};
// Entry i multiplies r^(4 + 2i), from 1/24 on; CosKernel forms 1 - r^2/2 itself.
const ExactConstant CosCoefficients[CosDegree + 1] = {
    {+1, 0xaaaaaaaaaaaaaaab, -68},
    {-1, 0xb60b60b60b60b60b, -73},
    {+1, 0xd00d00d00d00d00c, -79},
    {-1, 0x93f27dbbc4fae119, -85},
    {+1, 0x8f76c77fc6ba57d2, -92},
    {-1, 0xc9cba545d330af31, -100},
    {+1, 0xd73f9eb3983c7b05, -108},
    {-1, 0xb412ec22df4172c2, -116},
    {+1, 0xf12d427c542bd456, -125},
};
// About 0.785400, just above pi/4 (0.785398): arguments up to here skip the reduction and keep a
// zero low part.
const ExactConstant ReducedLimit = {+1, 0xc910000000000000, -64};
// Entry i is 2^((i - 16)/32) rounded to 64 bits, from 2^-0.5 through 1 at entry 16 to 2^0.5. For f
// = 0.3, 32f = 9.6 rounds to 10, so entry 26 (1.2419) serves with u = -0.0125.
const ExactConstant Exp2TableHigh[Exp2TableSteps + 1] = {
    {+1, 0xb504f333f9de6484, -64},
    {+1, 0xb8fbaf4762fb9ee9, -64},
    {+1, 0xbd08a39f580c36bf, -64},
    {+1, 0xc12c4cca66709456, -64},
    {+1, 0xc5672a115506dadd, -64},
    {+1, 0xc9b9bd866e2f27a3, -64},
    {+1, 0xce248c151f8480e4, -64},
    {+1, 0xd2a81d91f12ae45a, -64},
    {+1, 0xd744fccad69d6af4, -64},
    {+1, 0xdbfbb797daf23755, -64},
    {+1, 0xe0ccdeec2a94e111, -64},
    {+1, 0xe5b906e77c8348a8, -64},
    {+1, 0xeac0c6e7dd24392f, -64},
    {+1, 0xefe4b99bdcdaf5cb, -64},
    {+1, 0xf5257d152486cc2c, -64},
    {+1, 0xfa83b2db722a033a, -64},
    {+1, 0x8000000000000000, -63},
    {+1, 0x82cd8698ac2ba1d7, -63},
    {+1, 0x85aac367cc487b15, -63},
    {+1, 0x88980e8092da8527, -63},
    {+1, 0x8b95c1e3ea8bd6e7, -63},
    {+1, 0x8ea4398b45cd53c0, -63},
    {+1, 0x91c3d373ab11c336, -63},
    {+1, 0x94f4efa8fef70961, -63},
    {+1, 0x9837f0518db8a96f, -63},
    {+1, 0x9b8d39b9d54e5539, -63},
    {+1, 0x9ef5326091a111ae, -63},
    {+1, 0xa27043030c496819, -63},
    {+1, 0xa5fed6a9b15138ea, -63},
    {+1, 0xa9a15ab4ea7c0ef8, -63},
    {+1, 0xad583eea42a14ac6, -63},
    {+1, 0xb123f581d2ac2590, -63},
    {+1, 0xb504f333f9de6484, -63},
};
// What rounding left out of the same entry above, negative where that was rounded up; zero at
// entry 16, as 1 is exact. The two tables must stay in step.
const ExactConstant Exp2TableLow[Exp2TableSteps + 1] = {
    {+1, 0xb2fb1366ea957d3e, -129},
    {+1, 0xdc3cbbc2b35b2d0d, -131},
    {-1, 0xaefdc09325e0a10c, -129},
    {+1, 0xf88afab34a010f6b, -129},
    {+1, 0xf8ab432593767cde, -130},
    {-1, 0xfe3c0dabf5dd2d04, -129},
    {-1, 0xee53e3835069c895, -131},
    {+1, 0x912472be1ef20143, -131},
    {+1, 0xe69a2ee640b4ff78, -130},
    {+1, 0xf610356a78a6a991, -130},
    {+1, 0xcb12a091ba667944, -133},
    {+1, 0xf2f47a5276dd8765, -131},
    {-1, 0xbf4a29323e46ac15, -130},
    {+1, 0x8cac39ed291b7226, -129},
    {+1, 0xf73a18f5db301f87, -129},
    {+1, 0xf84b762862baff99, -129},
    {+1, 0x0000000000000000, 0},
    {+1, 0xf8a91d6d19482ffd, -129},
    {-1, 0xe8da91cf7aacf938, -129},
    {+1, 0xbbf1aed9318ceac6, -128},
    {-1, 0x8373af14eb586dfd, -132},
    {+1, 0xb70051321e0f5317, -129},
    {+1, 0xfd6d8e0ae5ac9d82, -131},
    {+1, 0xba2beb4495477951, -129},
    {+1, 0x8d5a46305c85eded, -128},
    {-1, 0xbaafd0bab86781c2, -128},
    {-1, 0xbeddc1ec288c045d, -128},
    {-1, 0xc90bf620fe6042b1, -128},
    {+1, 0xe5ebfb10b88380d9, -130},
    {+1, 0xa83c49d86a63f4e6, -128},
    {+1, 0x93015191eb345d89, -128},
    {-1, 0xf05f902d25bd44e3, -128},
    {+1, 0xb2fb1366ea957d3e, -128},
};
// E(u) in 2^u - 1 = u E(u), lowest power first, starting at ln 2. The 1 is left out so that the
// small difference keeps its low bits.
const ExactConstant Exp2Coefficients[Exp2Degree + 1] = {
    {+1, 0xb17217f7d1cf79ac, -64},
    {+1, 0xf5fdeffc162c7543, -66},
    {+1, 0xe35846b82505fcc7, -68},
    {+1, 0x9d955b7dd273b96d, -70},
    {+1, 0xaec3ff3c4ef4aae1, -73},
    {+1, 0xa184897c33de3815, -76},
    {+1, 0xffe634d0f26d8df7, -80},
    {+1, 0xb1602f6a25c3d005, -83},
};
// About 1.4427: g = -1 gives t = -1.4427, so n = -1 and the fraction is -0.4427.
const ExactConstant Log2E = {+1, 0xb8aa3b295c17f0bc, -63};

} // namespace transcendental::detail
