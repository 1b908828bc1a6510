/*
 * Remembers the sample points of the current grid in one flat array, with LineStart marking where
 * each line begins, and keeps the previous grid beside it. Reset starts a grid, Add appends to it
 * strictly in order, and Find and Former look a point up by position, then confirm its
 * coordinates. CheckMapping drops remembered pixels but leaves z alone, since z does not depend on
 * the view.
 */
#include "drawing/GridMemory.h"

#include <cstring>

namespace {

// A double's bits as a word (std::bit_cast is missing from some WebAssembly toolchains' libraries
// still in use).
std::uint64_t BitsOf(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// Unlike ==, this tells 0.0 from -0.0 and lets a NaN match an identical NaN.
bool SameBits(double a, double b) { return BitsOf(a) == BitsOf(b); }

} // namespace

// Room for the usual grids (51 by 51 points, up to 64 by 64) is taken at once: growing it step by
// step would copy it and bring in twice the memory.
void TGridMemory::Reset(const TProjection& Projection, const TWindowMapping& Mapping)
{
    FProjection = Projection;
    FMapping = Mapping;
    // Swapping before clearing keeps the finished grid as FFormer without copying its points.
    std::swap(FGrid, FFormer);
    FGrid.Points.clear();
    FGrid.LineStart.clear();
    FGrid.Points.reserve(UsualPoints);
    FGrid.LineStart.reserve(UsualLines);
}

std::int32_t TGridMemory::Find(std::int32_t XLine, std::int32_t YIndex, double x, double y) const
{
    return FGrid.Find(XLine, YIndex, x, y);
}

const TGridPoint* TGridMemory::Former(std::int32_t XLine, std::int32_t YIndex, double x, double y) const
{
    const std::int32_t entry = FFormer.Find(XLine, YIndex, x, y);
    return entry == None ? nullptr : &FFormer.Points[static_cast<std::size_t>(entry)];
}

std::int32_t TGridMemory::TGrid::Find(std::int32_t XLine, std::int32_t YIndex, double x, double y) const
{
    if (XLine < 0 || YIndex < 0 || static_cast<std::size_t>(XLine) >= LineStart.size())
        return None;
    const std::size_t Line = static_cast<std::size_t>(XLine);
    const std::size_t End = Line + 1 < LineStart.size() ? LineStart[Line + 1] : Points.size();
    const std::size_t Entry = LineStart[Line] + static_cast<std::size_t>(YIndex);
    if (Entry >= End || !SameBits(Points[Entry].x, x) || !SameBits(Points[Entry].y, y))
        return None;
    return static_cast<std::int32_t>(Entry);
}

std::int32_t TGridMemory::Add(std::int32_t XLine, std::int32_t YIndex, double x, double y, double z)
{
    std::vector<TGridPoint>& Points = FGrid.Points;
    std::vector<std::size_t>& LineStart = FGrid.LineStart;
    if (Points.size() >= Capacity)
        return None;
    // With LineStart {0, 51} and 60 points held, only (1, 9) or (2, 0) is accepted.
    if (XLine >= 0 && static_cast<std::size_t>(XLine) == LineStart.size() && YIndex == 0)
        LineStart.push_back(Points.size());
    else if (LineStart.empty() || static_cast<std::size_t>(XLine) + 1 != LineStart.size() ||
             static_cast<std::size_t>(YIndex) != Points.size() - LineStart.back())
        return None;
    Points.push_back({x, y, z, {}, false});
    return static_cast<std::int32_t>(Points.size() - 1);
}

void TGridMemory::CheckMapping(const TProjection& Projection, const TWindowMapping& Mapping)
{
    if (Projection == FProjection && Mapping == FMapping)
        return;
    FProjection = Projection;
    FMapping = Mapping;
    // FFormer keeps its old flags, so only z may be taken from its points.
    for (TGridPoint& Point : FGrid.Points)
        Point.Mapped = false;
}
