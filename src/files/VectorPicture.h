// The mesh as vector graphics: the drawing's segments as SVG lines in the picture's pixel
// coordinates (the viewBox the picture's size, a pixel's centre at its column and row + 0.5),
// red on white. Each grid line is one polyline through the pixel ends that its segments join;
// a segment that the picture leaves out (an end off the picture) is left out too, and the grid
// line goes on as a new polyline after it. No date and no generated names: the same bytes on
// every system.
#pragma once

#include <string>

#include "drawing/DrawingRecord.h"

// The SVG file of the drawing, with Title as its title (the panel's texts, say).
std::string DrawingSvg(const TDrawingRecord& Record, const std::string& Title);

// The title that every SVG of the mesh carries.
inline constexpr const char* SvgTitle = "Orthoplot mesh";
