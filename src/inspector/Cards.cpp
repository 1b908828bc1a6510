#include "inspector/Cards.h"

#include <exception>

#include "numbers/DecimalText.h"
#include "numbers/Real48.h"

namespace {

std::string Count(std::int64_t n) { return std::to_string(n); }

// The 6-byte rounding of a coordinate, as the function is given it: its value and its bytes, in
// the order they are stored.
std::string Real48Line(const char* name, double value)
{
    static const char Hex[] = "0123456789ABCDEF";
    Real48 rounded;
    try {
        rounded = ToReal48(value);
    } catch (const std::exception& error) {
        return std::string("    6-byte ") + name + ": " + error.what();
    }
    std::string bytes;
    for (const std::uint8_t b : rounded.Bytes)
        bytes += std::string(bytes.empty() ? "" : " ") + Hex[b >> 4] + Hex[b & 15];
    return std::string("    6-byte ") + name + " " + CardNumber(ToDouble(FromReal48(rounded))) + " = " + bytes;
}

std::vector<std::string> EndLines(const char* name, const TPoint3D& point, const TProjection& projection)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(name) + ": x " + CardNumber(point.x) + "  y " + CardNumber(point.y));
    lines.push_back(Real48Line("x", point.x));
    lines.push_back(Real48Line("y", point.y));
    lines.push_back("    z = f(6-byte x, y) = " + CardNumber(point.z));
    try {
        const TPoint2D plane = projection.Project(point);
        lines.push_back("    projected: u " + CardNumber(plane.u) + "  v " + CardNumber(plane.v));
    } catch (const std::exception& error) {
        lines.push_back(std::string("    projected: ") + error.what());
    }
    return lines;
}

const char* EndSource(bool fromMemory) { return fromMemory ? "from the grid memory" : "computed"; }

// The decision variable's name: class 7 keeps e, the negated d of class 5.
const char* VariableOf(TLineClass Class) { return Class == TLineClass::SteepUp ? "e" : "d"; }

} // namespace

std::string CardNumber(double Value) { return SignificantDecimal(Value, 17); }

std::string PixelText(TPoint Pixel) { return "(" + std::to_string(Pixel.X) + ", " + std::to_string(Pixel.Y) + ")"; }

std::string KeptMeaning(TLineClass Class)
{
    switch (Class) {
    case TLineClass::SteepDown:
    case TLineClass::SteepUp: return "the column stays";
    default: return "the row stays";
    }
}

std::string MovedMeaning(TLineClass Class)
{
    switch (Class) {
    case TLineClass::SteepDown:
    case TLineClass::SteepUp: return "the column moves right";
    case TLineClass::ShallowDown: return "the row moves down";
    default: return "the row moves up";
    }
}

std::string DecisionReason(const TPixelEvent& Pixel)
{
    const std::string variable = std::string(VariableOf(Pixel.Class)) + " = " + std::to_string(Pixel.Before);
    // Classes 5, 6 and 8 move when d > 0; class 7 moves when e < 0.
    const std::string test = Pixel.Class == TLineClass::SteepUp ? (Pixel.Before >= 0 ? " >= 0" : " < 0")
                                                                : (Pixel.Before > 0 ? " > 0" : " <= 0");
    return variable + test + ": " + (Pixel.MovedTaken ? MovedMeaning(Pixel.Class) : KeptMeaning(Pixel.Class));
}

std::vector<std::string> SegmentCard(const TDrawingRecord& Record, int Segment)
{
    const auto& segments = Record.Segments();
    if (Segment < 0 || Segment >= static_cast<int>(segments.size()))
        return {segments.empty() ? "No segment: the drawing has none." : "No segment yet: the drawing has not begun."};
    const TRecordedSegment& s = segments[static_cast<std::size_t>(Segment)];
    const TRecordedLine& line = Record.Lines()[static_cast<std::size_t>(s.GridLine)];
    std::vector<std::string> lines;
    lines.push_back("Segment " + Count(Segment + 1) + " of " + Count(static_cast<std::int64_t>(segments.size())) +
                    ": lines of constant " + (line.ConstantX ? "x" : "y") + ", grid line " + Count(line.Line) +
                    ", points " + Count(s.Point) + " to " + Count(s.Point + 1));
    for (const std::string& text : EndLines("P", s.Ends.P, Record.Projection()))
        lines.push_back(text);
    for (const std::string& text : EndLines("Q", s.Ends.Q, Record.Projection()))
        lines.push_back(text);
    const TWindowMapping& m = Record.Mapping();
    lines.push_back("Window mapping: column = " + CardNumber(m.ScaleX) + " u + " + CardNumber(m.OffsetX));
    lines.push_back("                       row = " + CardNumber(m.OffsetY) + " - " + CardNumber(m.ScaleY) + " v");
    lines.push_back("Pixel ends: P " + PixelText(s.Line.From) + " " + EndSource(s.Ends.FromMemoryP) + ",  Q " +
                    PixelText(s.Line.To) + " " + EndSource(s.Ends.FromMemoryQ));
    if (s.Line.Class == TLineClass::None) {
        lines.push_back("Draws nothing: " + std::string(DescriptionOf(TLineClass::None)) + " of " +
                        Count(Record.Width()) + " x " + Count(Record.Height()) + " pixels.");
        return lines;
    }
    lines.push_back("Class " + Count(static_cast<int>(s.Line.Class)) + ": " + DescriptionOf(s.Line.Class));
    lines.push_back("From " + PixelText(s.Line.Start) + " to " + PixelText(s.Line.End) + ":  dx " + Count(s.Line.Dx) +
                    ", dy " + Count(s.Line.Dy) + ",  " + Count(s.Line.Pixels) + " pixels, steps " +
                    Count(s.FirstStep + 1) + " to " + Count(s.FirstStep + s.Writes));
    return lines;
}

std::vector<std::string> PixelCard(const TDrawingRecord& Record, std::int64_t k)
{
    if (k < 1 || k > Record.Steps())
        return {"No pixel written yet: step 0 of " + Count(Record.Steps()) + "."};
    const TRecordedWrite& write = Record.Write(k);
    const TPixelEvent& pixel = write.Pixel;
    const TRecordedSegment& s = Record.Segments()[static_cast<std::size_t>(write.Segment)];
    std::vector<std::string> lines;
    lines.push_back("Pixel " + Count(pixel.Index + 1) + " of " + Count(s.Writes) + " of segment " +
                    Count(write.Segment + 1) + ": " + PixelText(pixel.Pixel) + ", step " + Count(k) + " of " +
                    Count(Record.Steps()));
    if (pixel.Index == 0) {
        lines.push_back("The line's first pixel, " +
                        std::string(s.Line.Class == TLineClass::VerticalDown || s.Line.Class == TLineClass::VerticalUp
                                        ? "its first end as given"
                                        : "its left end") +
                        ": no decision.");
        return lines;
    }
    if (!pixel.Decided) {
        lines.push_back("Class " + Count(static_cast<int>(pixel.Class)) +
                        " steps straight on: no decision, the next pixel of " + DescriptionOf(pixel.Class) + ".");
        return lines;
    }
    const char* variable = VariableOf(pixel.Class);
    lines.push_back(std::string("Decision variable: ") + variable + " = " + Count(pixel.Before) +
                    " before this step, " + Count(pixel.After) + " after");
    lines.push_back("Candidates: " + PixelText(pixel.Kept) + " " + KeptMeaning(pixel.Class) + ",  " +
                    PixelText(pixel.Moved) + " " + MovedMeaning(pixel.Class));
    lines.push_back("Taken: " + PixelText(pixel.Pixel) + ", as " + DecisionReason(pixel));
    return lines;
}
