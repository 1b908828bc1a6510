// The drawing as a caller who asks sees it, step by step: each segment's ends, each pixel line's
// class, each pixel with the decision that placed it. The drawing is compiled once for a caller
// who asks and once for none, so that nobody pays for what nobody watches.
#pragma once

#include <cstdint>

#include "raster/Bitmap.h"
#include "view/Geometry.h"

// The nine classes of a pixel line, in the order of the tests that decide them.
enum class TLineClass : int {
    None = 0, // left out: an end off the surface
    VerticalDown = 1,
    VerticalUp = 2, // upwards, or a single point
    DiagonalDown = 3,
    DiagonalUp = 4,
    SteepDown = 5,
    ShallowDown = 6,
    SteepUp = 7,
    ShallowUp = 8,
    Horizontal = 9,
};

// A segment of a polyline about to be drawn: segment Index joins points Index and Index + 1. An
// end is projected and mapped for this segment (ProjectedP: its picture-plane point is PlaneP)
// unless its pixel is known already: from the segment before (an inner point), or from what the
// caller knew before the polyline began (FromMemoryP: the grid memory's).
struct TSegmentEvent {
    int Index = 0;
    TPoint3D P, Q;
    TPoint2D PlaneP, PlaneQ;
    TPoint PixelP, PixelQ;
    bool ProjectedP = false, ProjectedQ = false;
    bool FromMemoryP = false, FromMemoryQ = false;
};

// The pixel line between two pixel points: the ends as given, and after ordering (the left end
// first; a vertical line keeps its order) the differences, the class and the number of pixels.
struct TLineEvent {
    TPoint From, To;
    TLineClass Class = TLineClass::None;
    TPoint Start, End;
    std::int32_t Dx = 0, Dy = 0;
    std::int32_t Pixels = 0;
};

// A pixel about to be written, Index the how-manieth of its line (0 for the first). In a sloped
// class (5 to 8) every pixel after the first is a decision: the major coordinate has moved, and the
// decision variable's test chose between the two candidates, the minor coordinate kept or moved.
struct TPixelEvent {
    TPoint Pixel;
    std::int32_t Index = 0;
    TLineClass Class = TLineClass::None;
    bool Decided = false;
    std::int32_t Before = 0, After = 0; // the decision variable before and after this step
    TPoint Kept, Moved;                 // the candidates
    bool MovedTaken = false;
};

class TDrawingObserver {
public:
    virtual ~TDrawingObserver() = default;
    virtual void Segment(const TSegmentEvent&) {}
    virtual void Line(const TLineEvent&) {}
    // Called before the pixel is written. An exception thrown here stops the drawing before the
    // write, with every earlier pixel written.
    virtual void Pixel(const TPixelEvent&) {}
    // Whether the observer hears each pixel; one that does not is told of each line only (whose
    // Pixels says how many it writes), and what it would hear of them is not even worked out.
    virtual bool HearsPixels() const { return true; }
};
