// Reading the panel at a Start: the ten fields into the picture window, the function limits and
// the two viewing angles, each through the 6-byte real.
#pragma once

#include <cstdint>

#include "Real48.h"

void ReadParameters(Real48& Alfa, Real48& Beta, std::int32_t& ErrorPosition);
