// The surface sweep: the mesh of the function over the function limits, first every grid line of
// constant x, then every grid line of constant y, each a polyline of sample points drawn into the
// surface. Every Start works on one shared state, so that a Start nested inside another (at the
// point where the other lets waiting input run) goes on from where the nested one left it.
#pragma once

#include <cstdint>

#include "drawing/GridMemory.h"
#include "drawing/PanelValues.h"
#include "raster/Bitmap.h"
#include "view/DrawingObserver.h"
#include "view/Geometry.h"
#include "view/PixelLine.h"
#include "view/Projection.h"
#include "view/WindowMapping.h"

// The picture's colours: the paper it is cleared to, and the pen of every line.
inline constexpr TColour PaperColour = {255, 255, 255};
inline constexpr TColour PenColour = {255, 0, 0};

// What every running sweep shares, nested ones included: each reads the limits, the position and
// the steps afresh at every use, so a nested sweep's values are the outer one's from then on.
struct TSweepState {
    TPanelValues Panel;
    TWindowMapping Mapping;
    TProjection Projection;
    TColour Pen;
    // The current sample position and the steps along x and y.
    double CurX = 0, CurY = 0;
    double StepX = 0, StepY = 0;
    // The points of the grid line being drawn.
    TPoint3D Points[MaxPoint + 1] = {};
};

// What one sweep remembers of its grid, and its room for the pixels of a grid line's points; every
// sweep has its own.
struct TSweepMemory {
    TGridMemory Grid;
    std::int32_t Entry[MaxPoint + 1];
    TPoint Pixels[MaxPoint + 1];
    bool Known[MaxPoint + 1];
};

// What happens after each grid line: the panel's Start shows the picture and lets waiting input
// run, a nested Start among it.
class TSweepPace {
public:
    virtual ~TSweepPace() = default;
    virtual void LineDrawn() = 0;
};

// A grid line about to be drawn: Line of the lines of constant x (ConstantX) or of constant y,
// with its Count points.
struct TGridLineEvent {
    bool ConstantX = true;
    std::int32_t Line = 0;
    int Count = 0;
    const TPoint3D* Points = nullptr;
};

// The drawing as a caller who asks sees it, grid line by grid line and down to the pixels.
class TSweepObserver : public TDrawingObserver {
public:
    virtual void GridLine(const TGridLineEvent&) {}
};

// Draws the mesh for the panel's values in State.Panel and the angles Alfa and Beta (degrees):
// clears the surface to white, sets the window mapping and the projection, the red pen and the
// steps, and sweeps both passes. The observer, when given, hears of every line, segment and pixel.
// A fault ends the sweep where it happens, with what was drawn so far left in the surface.
void SweepSurface(TSweepState& State, TSweepMemory& Memory, const TSurface& Surface, double Alfa, double Beta,
                  TSweepObserver* Observer = nullptr);
// The same, with Pace run after each grid line.
void SweepSurface(TSweepState& State, TSweepMemory& Memory, const TSurface& Surface, double Alfa, double Beta,
                  TSweepPace& Pace, TSweepObserver* Observer = nullptr);
