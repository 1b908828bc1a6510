// Reading the panel at a Start: the ten fields into the picture window, the function limits and
// the two viewing angles, each through the 6-byte real.
#pragma once

#include <string>

#include "panel/SurfaceSweep.h"

class TControl_Panel;

// Reads the fields in this order: EditX1, EditX2, EditY1, EditY2 into the window, the four limits,
// then EditAlfa and EditBeta. A text that is not a number gives the digits read so far, and
// nothing is told. A value too large for the 6-byte real stops the reading at its field with the
// overflow fault: the values before it are new, the others as they were, so every running sweep
// sees the limits that were read.
void ReadParameters(const TControl_Panel& Panel, TPanelValues& Values);

// A field's text as the reading takes it: its number rounded into the 6-byte real (a value too
// large for it is the overflow fault).
Real48 ReadFieldText(const std::string& Text);
