// Vector routines of the projection set-up: each result component is summed in extended
// precision and stored as a double.
#include "view/Geometry.h"

#include "numbers/Extended.h"

// The vector from the first point to the second.
TPoint3D VecSub(TPoint3D First, TPoint3D Second)
{
    TPoint3D d;
    d.x = ToDouble(Extended(Second.x) - Extended(First.x));
    d.y = ToDouble(Extended(Second.y) - Extended(First.y));
    d.z = ToDouble(Extended(Second.z) - Extended(First.z));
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
