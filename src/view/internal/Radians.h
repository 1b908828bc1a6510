// Degrees to radians: pi and 1/180, each rounded to extended precision.
#pragma once

#include "numbers/Extended.h"

namespace Projection {
inline const Extended Pi = Extended::Exact(0xC90FDAA22168C235, -62);         // 3.14159265358979323851
inline const Extended OneOver180 = Extended::Exact(0xB60B60B60B60B60B, -71); // 0.0055555555555555555554
} // namespace Projection
