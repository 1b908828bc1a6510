#include "Fxy.h"

// Every step rounded to extended, in this order; no pair of Real48 arguments faults: the
// exponent is never positive, a huge cosine argument gives 0, and |r| <= 1.
Real48 Fxy(Real48 x, Real48 y)
{
    const Extended X = FromReal48(x);
    const Extended Y = FromReal48(y);
    const Extended a = X * -X;
    const Extended b = Y * Y;
    const Extended g = a - b;
    const Extended E = Exp(g);
    const Extended c = X * (Extended(4) * X);
    const Extended d = Y * (Extended(2) * Y);
    const Extended h = d + c;
    const Extended C = Cos(h);
    const Extended r = C * E;
    return ToReal48(r);
}
