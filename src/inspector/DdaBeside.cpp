#include "inspector/DdaBeside.h"

#include <algorithm>

TDdaBeside DdaBeside(const TDrawingRecord& Record, const TRecordedSegment& Segment)
{
    TDdaBeside beside;
    if (Segment.Line.Class == TLineClass::None || Segment.Writes == 0)
        return beside;
    beside.Increments = DdaIncrements(Segment.Line.From, Segment.Line.To);
    beside.Pixels = DdaPixels(Segment.Line.From, Segment.Line.To);
    // The line is written from its start, its left end (a vertical line from its first end): the
    // DDA from the other end is read backwards.
    if (!(Segment.Line.Start == Segment.Line.From))
        std::reverse(beside.Pixels.begin(), beside.Pixels.end());
    for (std::int32_t w = 0; w < Segment.Writes && w < static_cast<std::int32_t>(beside.Pixels.size()); ++w)
        if (!(beside.Pixels[static_cast<std::size_t>(w)] == Record.Write(Segment.FirstStep + w + 1).Pixel.Pixel))
            ++beside.Differing;
    return beside;
}
