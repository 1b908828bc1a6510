// The simple DDA beside a segment's pixel line, for comparison: the DDA from the segment's first
// end as given (P, the trace's "from"), its pixels put beside the line's, each beside the line's
// pixel of the same major coordinate (the DDA steps by exactly one along it, as the line does).
#pragma once

#include <vector>

#include "drawing/DrawingRecord.h"
#include "view/SimpleDda.h"

struct TDdaBeside {
    // The DDA's pixel beside each of the line's pixels, in the order the line writes them; none for
    // a segment that draws nothing.
    std::vector<TPoint> Pixels;
    // How many of them differ from the line's pixel beside them.
    int Differing = 0;
    TDdaIncrements Increments;
};

TDdaBeside DdaBeside(const TDrawingRecord& Record, const TRecordedSegment& Segment);
