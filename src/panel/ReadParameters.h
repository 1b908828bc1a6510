// Reading the panel at a Start: the ten fields into the picture window, the function limits and
// the two viewing angles, each through the 6-byte real.
#pragma once

#include <cstdint>

#include "numbers/Real48.h"

void ReadParameters(Real48& Alfa, Real48& Beta);
