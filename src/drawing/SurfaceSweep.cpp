#include "drawing/SurfaceSweep.h"

#include <algorithm>
#include <limits>

#include "numbers/Extended.h"
#include "numbers/Fxy.h"
#include "view/Polyline.h"

namespace {

// 0.02 rounded to extended: each step is a fiftieth of its range.
const Extended StepFactor = Extended::Exact(0xA3D70A3D70A3D70A, -69);

// Points[i] at the current sample position, point YIndex of grid line XLine (a line of constant
// x): x and y as they are, z = f of their 6-byte roundings, or as the grid memory found it there
// in this grid or the one before.
void Sample(TSweepState& State, TSweepMemory& Memory, int i, std::int32_t XLine, std::int32_t YIndex)
{
    TPoint3D& point = State.Points[i];
    point.x = State.CurX;
    point.y = State.CurY;
    std::int32_t& entry = Memory.Entry[i];
    entry = Memory.Grid.Find(XLine, YIndex, point.x, point.y);
    if (entry != TGridMemory::None) {
        point.z = Memory.Grid[entry].z;
        return;
    }
    if (const TGridPoint* former = Memory.Grid.Former(XLine, YIndex, point.x, point.y))
        point.z = former->z;
    else
        point.z = ToDouble(FromReal48(Fxy(ToReal48(State.CurX), ToReal48(State.CurY))));
    entry = Memory.Grid.Add(XLine, YIndex, point.x, point.y, point.z);
}

// Whether a loop goes on after advancing its variable. A step of exactly 0 would never pass
// the limit: such a loop ends after its first sample, as if the next value had passed it.
bool GoesOn(double variable, double limit, double step) { return variable <= limit && step != 0; }

// Line numbers stop counting where they could overflow; the memory holds far fewer lines.
std::int32_t NextLine(std::int32_t line) { return line < std::numeric_limits<std::int32_t>::max() ? line + 1 : line; }

// The variables, steps and limits of a pass: the outer one runs over the lines, the inner one along
// each line. The lines of constant x have x outside and y inside; the lines of constant y the other
// way round.
struct TPassRoles {
    double TSweepState::*Variable;
    double TSweepState::*Step;
    double TPanelValues::*From;
    double TPanelValues::*To;
};
constexpr TPassRoles AlongX = {&TSweepState::CurX, &TSweepState::StepX, &TPanelValues::BoundX1, &TPanelValues::BoundX2};
constexpr TPassRoles AlongY = {&TSweepState::CurY, &TSweepState::StepY, &TPanelValues::BoundY1, &TPanelValues::BoundY2};

// The variable advanced by its step: the sum in extended precision, stored as a double.
void Advance(TSweepState& State, const TPassRoles& Roles)
{
    State.*Roles.Variable = ToDouble(Extended(State.*Roles.Variable) + State.*Roles.Step);
}

// Whether the variable goes on after advancing (GoesOn), with the limit and the step read afresh.
bool GoesOn(const TSweepState& State, const TPassRoles& Roles)
{
    return GoesOn(State.*Roles.Variable, State.Panel.*Roles.To, State.*Roles.Step);
}

// Draws the line's count points with the pen, with the pixels that the grid memory already holds
// for them, and remembers the ones found now.
void DrawLine(TSweepState& State, TSweepMemory& Memory, const TSurface& Surface, int count, bool constantX,
              std::int32_t line, TSweepObserver* Observer)
{
    const int points = std::min(count, MaxPoint + 1);
    for (int i = 0; i < points; ++i) {
        const std::int32_t entry = Memory.Entry[i];
        Memory.Known[i] = entry != TGridMemory::None && Memory.Grid[entry].Mapped;
        if (Memory.Known[i])
            Memory.Pixels[i] = Memory.Grid[entry].Pixel;
    }
    if (Observer)
        Observer->GridLine({constantX, line, count, State.Points});
    Polyline3D(Surface, {State.Projection, State.Mapping}, State.Points, static_cast<std::uint16_t>(count), State.Pen,
               {Memory.Pixels, Memory.Known}, Observer);
    for (int i = 0; i < points; ++i) {
        const std::int32_t entry = Memory.Entry[i];
        if (entry != TGridMemory::None && Memory.Known[i]) {
            Memory.Grid[entry].Pixel = Memory.Pixels[i];
            Memory.Grid[entry].Mapped = true;
        }
    }
}

// What happens after each grid line: nothing, or what the caller's pace does. Other work may run
// there, a nested sweep among it, which can leave the projection or the window mapping otherwise:
// the pixels remembered under the old ones are forgotten then. The sweep is made once for each, so
// that a sweep without a pace never calls out between its lines.
struct TNoPace {
    void LineDrawn(TSweepState&, TSweepMemory&) {}
};
struct TPaced {
    TSweepPace& Pace;
    void LineDrawn(TSweepState& State, TSweepMemory& Memory)
    {
        Pace.LineDrawn();
        Memory.Grid.CheckMapping(State.Projection, State.Mapping);
    }
};

// One pass: every grid line of constant x (each along y), or of constant y (each along x). Point i of
// line `line` of constant y is point `line` of line i of constant x: the grid memory knows both by
// the line of constant x and the index along it. A line never holds more than the buffer's
// MaxPoint + 1 points.
template <class TPace>
void SweepPass(TSweepState& State, TSweepMemory& Memory, const TSurface& Surface, bool ConstantX, TPace& Pace,
               TSweepObserver* Observer)
{
    const TPassRoles& outer = ConstantX ? AlongX : AlongY;
    const TPassRoles& inner = ConstantX ? AlongY : AlongX;
    State.*outer.Variable = State.Panel.*outer.From;
    std::int32_t line = 0;
    do {
        State.*inner.Variable = State.Panel.*inner.From;
        int i = 0;
        do {
            Sample(State, Memory, i, ConstantX ? line : i, ConstantX ? i : line);
            Advance(State, inner);
            ++i;
        } while (GoesOn(State, inner) && i <= MaxPoint);
        DrawLine(State, Memory, Surface, i, ConstantX, line, Observer);
        Advance(State, outer);
        Pace.LineDrawn(State, Memory);
        line = NextLine(line);
    } while (GoesOn(State, outer));
}

template <class TPace>
void Sweep(TSweepState& State, TSweepMemory& Memory, const TSurface& Surface, double Alfa, double Beta, TPace& Pace,
           TSweepObserver* Observer)
{
    ClearSurface(Surface, PaperColour);
    State.Mapping.SetWindow(State.Panel.X1, State.Panel.X2, State.Panel.Y1, State.Panel.Y2, Surface.Width,
                            Surface.Height);
    State.Projection.SetProjection(Alfa, Beta);
    State.Pen = PenColour;
    State.StepX = ToDouble((Extended(State.Panel.BoundX2) - State.Panel.BoundX1) * StepFactor);
    State.StepY = ToDouble((Extended(State.Panel.BoundY2) - State.Panel.BoundY1) * StepFactor);
    Memory.Grid.Reset(State.Projection, State.Mapping);

    SweepPass(State, Memory, Surface, true, Pace, Observer);
    SweepPass(State, Memory, Surface, false, Pace, Observer);
}

} // namespace

void SweepSurface(TSweepState& State, TSweepMemory& Memory, const TSurface& Surface, double Alfa, double Beta,
                  TSweepObserver* Observer)
{
    TNoPace pace;
    Sweep(State, Memory, Surface, Alfa, Beta, pace, Observer);
}

void SweepSurface(TSweepState& State, TSweepMemory& Memory, const TSurface& Surface, double Alfa, double Beta,
                  TSweepPace& Pace, TSweepObserver* Observer)
{
    TPaced pace{Pace};
    Sweep(State, Memory, Surface, Alfa, Beta, pace, Observer);
}
