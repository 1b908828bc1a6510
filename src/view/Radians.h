// Degrees to radians: pi and 1/180, each rounded to extended precision.
#pragma once

namespace Projection {
extern const long double Pi;         // 3.14159265358979323851
extern const long double OneOver180; // 0.0055555555555555555554
} // namespace Projection
