// The panel's values as a Start reads them, and the reading: the ten texts into the picture
// window, the function limits and the two viewing angles, each through the 6-byte real.
#pragma once

#include <string>

#include "drawing/PanelTexts.h"
#include "numbers/Real48.h"

struct TPanelValues {
    // The picture window: left and right bound of u, lower and upper bound of v.
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    // The function limits: the rectangle of the (x, y) plane that the sweep samples.
    double BoundX1 = 0, BoundX2 = 0, BoundY1 = 0, BoundY2 = 0;
    // The horizontal and the vertical viewing angle, in degrees.
    Real48 Alfa, Beta;
};

// Reads the texts into the values in place, in this order: x1, x2, y1, y2 into the window, the
// four limits, then alfa and beta. A text that is not a number gives the digits read so far, and
// nothing is told. A value too large for the 6-byte real stops the reading at its field with the
// overflow fault: the values before it are new, the others as they were, so every running sweep
// that shares the values sees the limits that were read.
void ReadParameters(const TPanelTexts& Texts, TPanelValues& Values);

// A field's text as the reading takes it: its number rounded into the 6-byte real (a value too
// large for it is the overflow fault).
Real48 ReadFieldText(const std::string& Text);

// The viewing angle as the drawing takes it, in degrees: the 6-byte value as a double.
double AngleOf(const Real48& Angle);
