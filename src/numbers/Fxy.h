// The plotted function f(x, y) = cos(4x^2 + 2y^2) * exp(-x^2 - y^2).
#pragma once

#include "numbers/Real48.h"

Real48 Fxy(Real48 x, Real48 y);
