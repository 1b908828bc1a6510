// What the inspector tells of a position in the drawing, as lines of text: the segment card (the
// grid line, the sample points and their 6-byte roundings, the projection, the window mapping, the
// pixel ends, the line's class) and the pixel card (the pixel, the decision that placed it, the
// candidates). Numbers are written with 17 significant digits, the same characters on every build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/DrawingRecord.h"

// The segment card of segment `segment` (none before the first).
std::vector<std::string> SegmentCard(const TDrawingRecord& Record, int Segment);

// The pixel card of write k (none at step 0).
std::vector<std::string> PixelCard(const TDrawingRecord& Record, std::int64_t k);

// Why a decided pixel was taken, from the decision variable's sign: "d = 4 > 0: the row moves down".
std::string DecisionReason(const TPixelEvent& Pixel);

// What the minor coordinate does in the two candidates of a decided pixel: "the row stays" for
// Kept, "the row moves down" for Moved.
std::string KeptMeaning(TLineClass Class);
std::string MovedMeaning(TLineClass Class);

// A double as the cards write it: 17 significant digits.
std::string CardNumber(double Value);

// "(column, row)".
std::string PixelText(TPoint Pixel);
