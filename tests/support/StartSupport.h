// Helpers of the Start tests: a reference walk of the grid lines, drawing it, and collecting what
// the error display would show.
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "panel/ControlPanel.h"
#include "panel/View3D.h"

// The grid lines that a sweep over the given limits draws, computed here on their own: steps of a
// fiftieth of the range, positions by repeated addition rounded to double, a loop with a zero step
// ending after its first sample.
struct GridLine {
    std::vector<TPoint3D> points;
};
std::vector<GridLine> ReferencePass(bool constantX, double bx1, double bx2, double by1, double by2);

// Draws lines as the sweep would, onto the view's cleared picture, with the panel's current window
// mapping and projection.
void DrawLines(const std::vector<GridLine>& lines);

// Collects what the error display would show.
struct ShownErrors {
    ShownErrors();
    ~ShownErrors();
    std::vector<std::string> messages;
};
