#include "PixelTrace.h"

#include "view/internal/PixelWalk.h"

namespace {

// Notes the pixels and row fetches of a walk instead of writing them.
class TRecordingSurface {
public:
    TRecordingSurface(std::vector<TPoint>& Pixels, std::int32_t& RowFetches) : Pixels(Pixels), RowFetches(RowFetches) {}

    void FetchRow(std::int32_t r)
    {
        Row = r;
        ++RowFetches;
    }
    void Put(std::int32_t c) { Pixels.push_back({c, Row}); }

private:
    std::vector<TPoint>& Pixels;
    std::int32_t& RowFetches;
    std::int32_t Row = 0;
};

} // namespace

void TracePixelLine(TPoint P1, TPoint P2, std::vector<TPoint>& Pixels, std::int32_t& RowFetches)
{
    Pixels.clear();
    RowFetches = 0;
    TRecordingSurface Recorder(Pixels, RowFetches);
    WalkLine(P1, P2, Recorder);
}
