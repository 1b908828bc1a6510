/*
 * Recomputes a pass of grid lines point by point and draws such lines with the panel's current
 * projection and mapping. ReferencePass needs only its limits, whereas DrawLines reads Draw3D and
 * Control_Panel, so both must exist by then. ShownErrors takes over the application's error
 * handler while it lives.
 */
#include "StartSupport.h"

#include "numbers/Fxy.h"
#include "view/Polyline.h"

namespace {

// The sum rounded once, to extended, and then stored as a double: how the sweep steps its variables.
double StoredSum(double a, double b) { return f80::ToDouble(f80::FromDouble(a) + f80::FromDouble(b)); }

} // namespace

std::vector<GridLine> ReferencePass(bool constantX, double bx1, double bx2, double by1, double by2)
{
    const Float80 fiftieth = f80::FromInt64(1) / f80::FromInt64(50);
    // The difference and product stay in extended and are rounded to double once: limits -5 and 5
    // give a step of about 0.2.
    const double sx = f80::ToDouble((f80::FromDouble(bx2) - f80::FromDouble(bx1)) * fiftieth);
    const double sy = f80::ToDouble((f80::FromDouble(by2) - f80::FromDouble(by1)) * fiftieth);
    // Outer and inner variable of the pass.
    const double outerFrom = constantX ? bx1 : by1, outerTo = constantX ? bx2 : by2, outerStep = constantX ? sx : sy;
    const double innerFrom = constantX ? by1 : bx1, innerTo = constantX ? by2 : bx2, innerStep = constantX ? sy : sx;
    std::vector<GridLine> lines;
    double outer = outerFrom;
    // The test comes last, so equal or reversed limits still give one line.
    do {
        GridLine line;
        double inner = innerFrom;
        do {
            const double x = constantX ? outer : inner;
            const double y = constantX ? inner : outer;
            const double z = ToDouble(FromReal48(Fxy(ToReal48(x), ToReal48(y))));
            line.points.push_back({x, y, z});
            // Rounding errors accumulate here and decide whether a sample lands on the upper
            // limit. The size test ends a line whose step is too small to move inner, after 801
            // points.
            inner = StoredSum(inner, innerStep);
        } while (inner <= innerTo && innerStep != 0 && line.points.size() <= 800);
        lines.push_back(line);
        outer = StoredSum(outer, outerStep);
    } while (outer <= outerTo && outerStep != 0);
    return lines;
}

void DrawLines(const std::vector<GridLine>& lines)
{
    Draw3D->ClearImage(255, 255, 255);
    const TSweepState& sweep = Control_Panel->Sweep;
    for (const GridLine& line : lines)
        Polyline3D(Draw3D->Surface(), {sweep.Projection, sweep.Mapping}, line.points.data(),
                   static_cast<std::uint16_t>(line.points.size()), {255, 0, 0});
}

ShownErrors::ShownErrors()
{
    Application->OnException = [this](const std::string& message) { messages.push_back(message); };
}
// The handler captures this object, so it is replaced before messages is destroyed.
ShownErrors::~ShownErrors() { FailOnShownError(); }
