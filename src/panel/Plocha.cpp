// The surface sweep behind "Start": reads the panel, prepares the view, and draws the mesh of the
// function, first every grid line of constant x, then every grid line of constant y. After each
// line the picture is repainted and waiting input is processed, so the mesh grows on screen and
// the panel stays usable; a second Start may run a whole sweep nested at that point, sharing
// the view state.
#include <algorithm>
#include <limits>
#include <memory>

#include "numbers/Fxy.h"
#include "panel/ControlPanel.h"
#include "panel/GridMemory.h"
#include "panel/ReadParameters.h"
#include "platform/Application.h"
#include "view/View3D.h"

namespace {

// 0.02 rounded to extended: each step is a fiftieth of its range.
const Extended StepFactor = Extended::Exact(0xA3D70A3D70A3D70A, -69);

// One sweep's memory of its grid, and the entry, pixel and flag of each point of the line being
// drawn. Kept off the stack, since sweeps nest.
struct TSweep {
    TGridMemory Grid;
    std::int32_t Entry[MaxPoint + 1];
    TPoint Pixels[MaxPoint + 1];
    bool Known[MaxPoint + 1];
};

// Points[i] at the current sample position, point YIndex of grid line XLine: x and y as they are,
// z = f of their 6-byte roundings, or as found there before.
void Sample(TSweep& Sweep, int i, std::int32_t XLine, std::int32_t YIndex)
{
    TPoint3D& point = Draw3D->Points[i];
    point.x = Draw3D->CurX;
    point.y = Draw3D->CurY;
    std::int32_t& entry = Sweep.Entry[i];
    entry = Sweep.Grid.Find(XLine, YIndex, point.x, point.y);
    if (entry != TGridMemory::None) {
        point.z = Sweep.Grid[entry].z;
        return;
    }
    point.z = ToDouble(FromReal48(Fxy(ToReal48(Draw3D->CurX), ToReal48(Draw3D->CurY))));
    entry = Sweep.Grid.Add(XLine, YIndex, point.x, point.y, point.z);
}

// Whether a loop goes on after advancing its variable. A step of exactly 0 would never pass
// the limit: such a loop ends after its first sample, as if the next value had passed it.
bool GoesOn(double variable, double limit, double step) { return variable <= limit && step != 0; }

// Line numbers stop counting where they could overflow; the memory holds far fewer lines.
std::int32_t NextLine(std::int32_t line) { return line < std::numeric_limits<std::int32_t>::max() ? line + 1 : line; }

void AdvanceX() { Draw3D->CurX = ToDouble(Extended(Draw3D->CurX) + Draw3D->StepX); }
void AdvanceY() { Draw3D->CurY = ToDouble(Extended(Draw3D->CurY) + Draw3D->StepY); }

// Draws the line's count points, with the pixels already found for them, and remembers the ones
// found now.
void FinishLine(TSweep& Sweep, int count)
{
    const int points = std::min(count, MaxPoint + 1);
    for (int i = 0; i < points; ++i) {
        const std::int32_t entry = Sweep.Entry[i];
        Sweep.Known[i] = entry != TGridMemory::None && Sweep.Grid[entry].Mapped;
        if (Sweep.Known[i])
            Sweep.Pixels[i] = Sweep.Grid[entry].Pixel;
    }
    Draw3D->Polyline3D(Draw3D->Points, static_cast<std::uint16_t>(count), Draw3D->PenR, Draw3D->PenG, Draw3D->PenB,
                       Sweep.Pixels, Sweep.Known);
    for (int i = 0; i < points; ++i) {
        const std::int32_t entry = Sweep.Entry[i];
        if (entry != TGridMemory::None && Sweep.Known[i]) {
            Sweep.Grid[entry].Pixel = Sweep.Pixels[i];
            Sweep.Grid[entry].Mapped = true;
        }
    }
}

// How many sweeps may run at once, each nested in the one before. A user who clicks "Start"
// during a drawing nests a sweep or two (each nested sweep draws its whole mesh before the one it
// interrupted goes on); an auto-clicker could nest one per repaint until the stack overflows.
// A nested level takes a few kilobytes of stack, so this bound keeps every level far inside it;
// a click on "Start" that finds this many sweeps running is ignored.
constexpr int MaxRunningSweeps = 64;
int RunningSweeps = 0;

// Counts a sweep as running for as long as its handler runs, also when an error ends it.
struct RunningSweep {
    RunningSweep() { ++RunningSweeps; }
    ~RunningSweep() { --RunningSweeps; }
    RunningSweep(const RunningSweep&) = delete;
    RunningSweep& operator=(const RunningSweep&) = delete;
};

// Other work may run here, a nested sweep among it, which can leave the view mapping otherwise.
void ShowProgress(TSweep& Sweep)
{
    Draw3D->Image->Repaint();
    Application->ProcessMessages();
    Sweep.Grid.CheckMapping(*Draw3D);
}

} // namespace

void TControl_Panel::Plocha(TObject*)
{
    if (RunningSweeps >= MaxRunningSweeps)
        return;
    const RunningSweep running;

    Real48 Alfa, Beta;
    ReadParameters(Alfa, Beta);

    Draw3D->SetVisible(true);
    Draw3D->ClearImage(255, 255, 255);
    Draw3D->SetWindow(Draw3D->X1, Draw3D->X2, Draw3D->Y1, Draw3D->Y2);
    Draw3D->SetProjection(ToDouble(FromReal48(Alfa)), ToDouble(FromReal48(Beta)));
    Draw3D->PenR = 255;
    Draw3D->PenG = 0;
    Draw3D->PenB = 0;
    Draw3D->StepX = ToDouble((Extended(BoundX2) - BoundX1) * StepFactor);
    Draw3D->StepY = ToDouble((Extended(BoundY2) - BoundY1) * StepFactor);
    // The outermost sweep keeps its memory for the next Start; a nested one has its own.
    static const auto Outermost = std::make_unique<TSweep>();
    const auto Nested = RunningSweeps > 1 ? std::make_unique<TSweep>() : nullptr;
    TSweep* const Sweep = Nested ? Nested.get() : Outermost.get();
    Sweep->Grid.Reset(*Draw3D);

    // Lines of constant x, along y. A line never holds more than the buffer's MaxPoint + 1 points.
    Draw3D->CurX = BoundX1;
    std::int32_t line = 0;
    do {
        Draw3D->CurY = BoundY1;
        int i = 0;
        do {
            Sample(*Sweep, i, line, i);
            AdvanceY();
            ++i;
        } while (GoesOn(Draw3D->CurY, BoundY2, Draw3D->StepY) && i <= MaxPoint);
        FinishLine(*Sweep, i);
        AdvanceX();
        ShowProgress(*Sweep);
        line = NextLine(line);
    } while (GoesOn(Draw3D->CurX, BoundX2, Draw3D->StepX));

    // Lines of constant y, along x: point i of line `line` is point `line` of the i-th line of
    // constant x.
    Draw3D->CurY = BoundY1;
    line = 0;
    do {
        Draw3D->CurX = BoundX1;
        int i = 0;
        do {
            Sample(*Sweep, i, i, line);
            AdvanceX();
            ++i;
        } while (GoesOn(Draw3D->CurX, BoundX2, Draw3D->StepX) && i <= MaxPoint);
        FinishLine(*Sweep, i);
        AdvanceY();
        ShowProgress(*Sweep);
        line = NextLine(line);
    } while (GoesOn(Draw3D->CurY, BoundY2, Draw3D->StepY));
}
