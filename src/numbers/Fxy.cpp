#include "numbers/Fxy.h"

// Every step rounded to extended, in this order. No pair of Real48 arguments faults: they lie
// below 2^128 in magnitude, so the squares and sums stay far inside the extended range, the
// exponent is never positive, a huge cosine argument gives 0, and |r| <= 1. The steps are
// therefore the format's own operations, without the tests that the faulting ones need.
Real48 Fxy(Real48 x, Real48 y)
{
    const Float80 X = FromReal48(x).Value();
    const Float80 Y = FromReal48(y).Value();
    const Float80 a = X * -X;
    const Float80 b = Y * Y;
    const Float80 g = a - b;
    const Float80 E = Exp(Extended(g)).Value();
    const Float80 c = X * (f80::FromInt64(4) * X);
    const Float80 d = Y * (f80::FromInt64(2) * Y);
    const Float80 h = d + c;
    const Float80 C = Cos(Extended(h)).Value();
    const Float80 r = C * E;
    return ToReal48(Extended(r));
}
