// Vector routines of the projection set-up: each result component is summed in extended
// precision and stored as a double.
#include "view/Geometry.h"

#include "numbers/Extended.h"

TPoint3D VectorFromTo(TPoint3D From, TPoint3D To)
{
    TPoint3D d;
    d.x = ToDouble(Extended(To.x) - Extended(From.x));
    d.y = ToDouble(Extended(To.y) - Extended(From.y));
    d.z = ToDouble(Extended(To.z) - Extended(From.z));
    return d;
}

double Dot(TPoint3D A, TPoint3D B)
{
    return ToDouble((Extended(A.x) * Extended(B.x) + Extended(A.y) * Extended(B.y)) + Extended(A.z) * Extended(B.z));
}

double Norm(TPoint3D A)
{
    return ToDouble(
        Sqrt((Extended(A.x) * Extended(A.x) + Extended(A.y) * Extended(A.y)) + Extended(A.z) * Extended(A.z)));
}
