/*
 * Composes the text lines that explain a segment, a written pixel or the coming choice of pixel in
 * a recorded line drawing. SegmentCard, PixelCard and QuestionCard read the record and take their
 * wording from one table indexed by line class. The table holds formulas as strings, while
 * StartValue, Increment and TestMoves hold the same rules as arithmetic, so a change to one side
 * needs the same change on the other. Long sentences pass through Wrapped, and a failed conversion
 * or projection becomes text in its line, leaving the rest of the card intact.
 */
#include "inspector/Cards.h"

#include <exception>

#include "inspector/DdaBeside.h"
#include "numbers/DecimalText.h"
#include "numbers/Real48.h"

namespace {

// What a class does and how its decision variable is worked out, for a reader. The formulas are
// those of the pixel line's walk, written out.
struct TClassText {
    // Opens the description of a class. For TLineClass::None it is the whole description, so the
    // other strings of that entry can stay empty.
    const char* Shape;
    const char* Major;     // the coordinate that moves at every step
    const char* MajorMove; // how it moves
    const char* Minor;
    const char* MinorMove;     // what the minor coordinate does: always, or when it moves
    bool Decided = false;      // whether the decision variable decides it
    const char* Variable = ""; // "d", or "e" (class 7's, the negated d of class 5)
    const char* MoveTest = ""; // the test under which the minor coordinate moves
    const char* KeepTest = ""; // and under which it stays
    // WithNumbers searches the formulas for the letters dx and dy, so they must be spelled exactly
    // so.
    const char* Start = "";    // the variable's start, from dx and dy
    // Added to the variable after a step on which the minor coordinate moves; KeptIncrement is
    // added when it stays.
    const char* MovedIncrement = "";
    const char* KeptIncrement = "";
};

// clang-format off
const TClassText ClassTexts[] = {
    {"left out: an end lies off the picture", "", "", "", ""},
    {"vertical, downwards", "row", "moves down", "column", "stays"},
    {"vertical, upwards, or a single point", "row", "moves up", "column", "stays"},
    {"diagonal, downwards to the right", "column", "moves right", "row", "moves down"},
    {"diagonal, upwards to the right", "column", "moves right", "row", "moves up"},
    {"steep, downwards", "row", "moves down", "column", "moves right", true, "d", "> 0", "<= 0",
     "2*dx - dy", "2*(dx - dy)", "2*dx"},
    {"shallow, downwards", "column", "moves right", "row", "moves down", true, "d", "> 0", "<= 0",
     "2*dy - dx", "2*(dy - dx)", "2*dy"},
    {"steep, upwards", "row", "moves up", "column", "moves right", true, "e", "< 0", ">= 0",
     "-dy - 2*dx", "2*(-dy - dx)", "-2*dx"},
    {"shallow, upwards", "column", "moves right", "row", "moves up", true, "d", "> 0", "<= 0",
     "-2*dy - dx", "2*(-dy - dx)", "-2*dy"},
    {"horizontal, to the right", "column", "moves right", "row", "stays"},
};
// clang-format on

const TClassText& TextOf(TLineClass Class) { return ClassTexts[static_cast<int>(Class)]; }

// The values of the formulas above, for the line's dx and dy.
std::int64_t StartValue(TLineClass c, std::int64_t dx, std::int64_t dy)
{
    // For SteepDown with dx 2 and dy 5 the start is 2 * 2 - 5 = -1. Classes without a decision
    // variable give 0, which LineLines does not print because it looks at Decided first.
    switch (c) {
    case TLineClass::SteepDown: return 2 * dx - dy;
    case TLineClass::ShallowDown: return 2 * dy - dx;
    // dy is negative for an upward line. With dx 2 and dy -5 this is 5 - 4 = 1, where the mirrored
    // downward line starts at -1. The sign is turned round, which is why this class moves on < 0
    // and stays on >= 0.
    case TLineClass::SteepUp: return -dy - 2 * dx;
    case TLineClass::ShallowUp: return -2 * dy - dx;
    default: return 0;
    }
}

std::int64_t Increment(TLineClass c, bool moved, std::int64_t dx, std::int64_t dy)
{
    // SteepDown with dx 2 and dy 5 adds 4 when the column stays and -6 when it moves. From -1 the
    // variable runs 3, -3, 1, -5, -1: two moves in five steps, which is dx columns over dy rows.
    switch (c) {
    case TLineClass::SteepDown: return moved ? 2 * (dx - dy) : 2 * dx;
    case TLineClass::ShallowDown: return moved ? 2 * (dy - dx) : 2 * dy;
    // With dx 2 and dy -5 a move adds 6 and a stay adds -4. From 1 the variable runs -3, 3, -1, 5,
    // 1, so the column moves on the second and fourth steps.
    case TLineClass::SteepUp: return moved ? 2 * (-dy - dx) : -2 * dx;
    case TLineClass::ShallowUp: return moved ? 2 * (-dy - dx) : -2 * dy;
    default: return 0;
    }
}

// The formula with the numbers put in for dx and dy, a negative one in parentheses.
std::string WithNumbers(const std::string& formula, std::int64_t dx, std::int64_t dy)
{
    // The parentheses keep a negative number readable after a sign: "-dy - 2*dx" with dx 2 and dy
    // -5 becomes "-(-5) - 2*2".
    const auto number = [](std::int64_t n) { return n < 0 ? "(" + Count(n) + ")" : Count(n); };
    std::string text;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        // compare shortens its range at the end of the string, so looking at two characters from
        // the last one is valid. The extra ++i skips the x or y already replaced.
        if (formula.compare(i, 2, "dx") == 0 || formula.compare(i, 2, "dy") == 0) {
            text += number(formula[i + 1] == 'x' ? dx : dy);
            ++i;
        } else {
            text += formula[i];
        }
    }
    return text;
}

// Whether the decision variable's test says the minor coordinate moves.
bool TestMoves(TLineClass c, std::int32_t value) { return c == TLineClass::SteepUp ? value < 0 : value > 0; }

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

// The 6-byte rounding of a coordinate, as the function is given it: its value and its bytes, in
// the order they are stored.
std::string Real48Line(const char* name, double value)
{
    static const char Hex[] = "0123456789ABCDEF";
    // ToReal48 may throw for a value it cannot convert. The message then takes the place of the
    // number and bytes, and the card goes on.
    Real48 rounded;
    try {
        rounded = ToReal48(value);
    } catch (const std::exception& error) {
        return std::string("    6-byte ") + name + ": " + error.what();
    }
    // Each byte becomes two hex digits, high half first, with a blank between bytes: 0x8A is
    // written "8A".
    std::string bytes;
    for (const std::uint8_t b : rounded.Bytes)
        bytes += std::string(bytes.empty() ? "" : " ") + Hex[b >> 4] + Hex[b & 15];
    // The value shown is converted back from the six bytes, so the reader sees what the rounding
    // left and not the coordinate that went in.
    return std::string("    6-byte ") + name + " " + CardNumber(ToDouble(FromReal48(rounded))) + " = " + bytes;
}

std::vector<std::string> EndLines(const char* name, const TPoint3D& point, const TProjection& projection)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(name) + ": x " + CardNumber(point.x) + "  y " + CardNumber(point.y));
    lines.push_back(Real48Line("x", point.x));
    lines.push_back(Real48Line("y", point.y));
    lines.push_back("    z = f(6-byte x, y) = " + CardNumber(point.z));
    // A point that cannot be projected loses only this line's numbers; the lines already gathered
    // are still returned.
    try {
        const TPoint2D plane = projection.Project(point);
        lines.push_back("    projected: u " + CardNumber(plane.u) + "  v " + CardNumber(plane.v));
    } catch (const std::exception& error) {
        lines.push_back(std::string("    projected: ") + error.what());
    }
    return lines;
}

// Where an end's pixel came from, and what the window mapping rounded to it.
std::vector<std::string> PixelEndLines(const char* name, TPoint pixel, bool projected, bool fromMemory,
                                       const TPoint3D& point, const TDrawingRecord& record)
{
    // projected is tested first and so wins if both flags are set. With neither set, the pixel is
    // described as the previous segment's result.
    const char* source = projected ? "worked out"
        : fromMemory               ? "from the grid memory"
                                   : "as the segment before worked it out";
    std::string mapped;
    try {
        // The pixel printed is the recorded one, while the column and row are worked out again
        // here without rounding, so that the reader can compare the two.
        const TPoint2D plane = record.Projection().Project(point);
        mapped = ": column " + UnroundedText(record.Mapping().ColumnOf(plane.u)) + ", row " +
            UnroundedText(record.Mapping().RowOf(plane.v));
    } catch (const std::exception& error) {
        mapped = ": " + std::string(error.what());
    }
    return Wrapped(std::string(name) + "'s pixel " + PixelText(pixel) + " " + source + mapped);
}

// The class, the ends as the trace names them and the drawing's start, the decision variable and
// the simple DDA: what a segment of the drawing and a line of one's own both tell.
std::vector<std::string> LineLines(const TDrawingRecord& record, const TRecordedSegment& s)
{
    // Serves both kinds of card. SegmentCard returns before coming here when a line was left out.
    const TLineEvent& line = s.Line;
    const TClassText& text = TextOf(line.Class);
    std::vector<std::string> lines = Wrapped("Class " + Count(static_cast<int>(line.Class)) + ": " +
                                             DescriptionOf(line.Class));
    // FirstStep counts the steps before this segment, while steps are shown from 1. With FirstStep
    // 10 and 6 writes the text says steps 11 to 16.
    lines.push_back("From P " + PixelText(line.From) + " to Q " + PixelText(line.To) + ", drawn from " +
                    DrawnFrom(line) + ": dx " + Count(line.Dx) + ", dy " + Count(line.Dy) + ", " + Pixels(line.Pixels) +
                    ", steps " + Count(s.FirstStep + 1) + " to " + Count(s.FirstStep + s.Writes));
    if (text.Decided) {
        const std::string v = text.Variable;
        lines.push_back("Decision variable: " + v + "0 = " + text.Start + " = " +
                        WithNumbers(text.Start, line.Dx, line.Dy) + " = " +
                        Count(StartValue(line.Class, line.Dx, line.Dy)));
        // Gives one case as formula, formula with numbers, and result. A SteepDown move with dx 2
        // and dy 5 reads "2*(dx - dy) = 2*(2 - 5) = -6". The last number comes from Increment and
        // not from the string.
        const auto increment = [&](bool moved) {
            const char* formula = moved ? text.MovedIncrement : text.KeptIncrement;
            return "    when " + v + " " + (moved ? text.MoveTest : text.KeepTest) + " the " + text.Minor + " " +
                (moved ? text.MinorMove : "stays") + " and " + v + " += " + formula + " = " +
                WithNumbers(formula, line.Dx, line.Dy) + " = " + Count(Increment(line.Class, moved, line.Dx, line.Dy));
        };
        lines.push_back(increment(true));
        lines.push_back(increment(false));
    } else {
        lines.push_back("No decision variable: every step moves as the class says.");
    }
    const TDdaBeside dda = DdaBeside(record, s);
    Append(lines,
           Wrapped("Simple DDA from P: " + Count(dda.Increments.Steps) +
                   " steps, x_inc = " + CardNumber(dda.Increments.X) + ", y_inc = " + CardNumber(dda.Increments.Y) +
                   "; it differs from the midpoint line at " + Count(dda.Differing) + " of " +
                   Pixels(static_cast<std::int64_t>(dda.Pixels.size()))));
    return lines;
}

// "d = -1", the decision variable before a decided pixel's step.
std::string BeforeText(const TPixelEvent& pixel)
{
    // Needs a pixel of a class with a decision variable; for other classes the name is empty and
    // the text would begin at the equals sign.
    return std::string(VariableOf(pixel.Class)) + " = " + Count(pixel.Before);
}

} // namespace

// Points into the static table, so the caller may keep the pointer. It is an empty string for a
// class without a decision variable.
const char* VariableOf(TLineClass Class) { return TextOf(Class).Variable; }

// Picks whichever test the value fulfils: -1 gives "-1 <= 0" for SteepDown, but "-1 < 0" for
// SteepUp.
std::string TestText(const TPixelEvent& Pixel)
{
    const TClassText& text = TextOf(Pixel.Class);
    return Count(Pixel.Before) + " " + (TestMoves(Pixel.Class, Pixel.Before) ? text.MoveTest : text.KeepTest);
}

// Start is where drawing began and From is P. When both ends coincide the answer is P.
const char* DrawnFrom(const TLineEvent& Line) { return Line.Start == Line.From ? "P" : "Q"; }

std::string Count(std::int64_t n) { return std::to_string(n); }

std::string UnroundedText(Extended Value)
{
    const std::string text = SignificantDecimal(Value, 17);
    const auto point = text.find('.');
    // Seventeen digits can turn a value just beside a half into one that ends in .5 and looks like
    // a tie. Since the segment card says halves go to even, such a value is shown with its exact
    // digits; a true half keeps the short text.
    const bool half = point != std::string::npos && text.compare(point, std::string::npos, ".5") == 0;
    return half && ExactDecimal(Value) != text ? ExactDecimal(Value) : text;
}

std::string Pixels(std::int64_t n) { return Count(n) + (n == 1 ? " pixel" : " pixels"); }

// Seventeen significant digits are enough to tell any two different doubles apart.
std::string CardNumber(double Value) { return SignificantDecimal(Value, 17); }

std::string PixelText(TPoint Pixel) { return "(" + std::to_string(Pixel.X) + ", " + std::to_string(Pixel.Y) + ")"; }

// Lines are cut after the last comma, colon, semicolon or full stop that leaves them short
// enough, so that no formula is cut in two; else at the last blank.
std::vector<std::string> Wrapped(const std::string& Text, std::size_t Width)
{
    std::vector<std::string> lines;
    std::string rest = Text;
    while (rest.size() > Width) {
        std::size_t cut = std::string::npos;
        // The search runs backwards from Width, so the longest fitting piece wins, and a blank
        // exactly at Width still leaves a line of Width characters. Stopping above 8 avoids a very
        // short piece behind the four-blank indent. rest is longer than Width here, so the first
        // index is valid.
        for (std::size_t i = Width; i > 8; --i)
            if (rest[i] == ' ' && std::string(",:;.").find(rest[i - 1]) != std::string::npos) {
                cut = i;
                break;
            }
        if (cut == std::string::npos)
            cut = rest.rfind(' ', Width);
        // Without a usable blank the remainder goes out uncut, even if it is longer than Width. A
        // cut inside the indent must be refused: at index 3 it would remove four characters and
        // put four blanks back, and the loop would never end.
        if (cut == std::string::npos || cut <= 4)
            break;
        lines.push_back(rest.substr(0, cut));
        // The blank at the cut is dropped. As cut is at least 5, six or more characters go and
        // four come back, so rest shrinks on each round.
        rest = "    " + rest.substr(cut + 1);
    }
    lines.push_back(rest);
    return lines;
}

std::string DescriptionOf(TLineClass Class)
{
    const TClassText& t = TextOf(Class);
    if (Class == TLineClass::None)
        return t.Shape;
    // A decided class names both tests; for the others the minor coordinate's movement holds
    // without condition. SteepDown yields "moves right when d > 0, stays when d <= 0".
    const std::string minor = t.Decided ? std::string(t.MinorMove) + " when " + t.Variable + " " + t.MoveTest +
            ", stays when " + t.Variable + " " + t.KeepTest
                                        : t.MinorMove;
    return std::string(t.Shape) + ". At every step the " + t.Major + " " + t.MajorMove + " and the " + t.Minor + " " +
        minor + ".";
}

std::string KeptMeaning(TLineClass Class) { return std::string("the ") + TextOf(Class).Minor + " stays"; }

std::string MovedMeaning(TLineClass Class)
{
    return std::string("the ") + TextOf(Class).Minor + " " + TextOf(Class).MinorMove;
}

// The test is worked out from Before, but the outcome named after the colon follows the recorded
// MovedTaken. A result reads "d = -1 <= 0: the column stays".
std::string DecisionReason(const TPixelEvent& Pixel)
{
    return std::string(VariableOf(Pixel.Class)) + " = " + TestText(Pixel) + ": " +
        (Pixel.MovedTaken ? MovedMeaning(Pixel.Class) : KeptMeaning(Pixel.Class));
}

std::vector<std::string> SegmentCard(const TDrawingRecord& Record, int Segment)
{
    const auto& segments = Record.Segments();
    // Segment counts from 0, and a negative index stands for a drawing that has not begun.
    // Checking here keeps the lookup below within bounds.
    if (Segment < 0 || Segment >= static_cast<int>(segments.size()))
        return {segments.empty() ? "No segment: the drawing has none." : "No segment yet: the drawing has not begun."};
    const TRecordedSegment& s = segments[static_cast<std::size_t>(Segment)];
    std::vector<std::string> lines;
    // A single line has no grid line, point heights or projected ends to tell of, so it gets a
    // shorter card and returns before those are read.
    if (Record.OneLine()) {
        lines.push_back("A line of one's own on a picture of " + Count(Record.Width()) + " x " +
                        Count(Record.Height()) + " pixels: P " + PixelText(s.Line.From) + ", Q " +
                        PixelText(s.Line.To));
        // A non-empty text is the reason the line was not drawn; the card ends with it, as there
        // are no steps to explain.
        if (!Record.LeftOut().empty()) {
            Append(lines, Wrapped(Record.LeftOut()));
            return lines;
        }
        Append(lines, LineLines(Record, s));
        return lines;
    }
    const TRecordedLine& line = Record.Lines()[static_cast<std::size_t>(s.GridLine)];
    // The segment number is shifted to count from 1, while the grid line and point numbers are
    // shown as recorded.
    lines.push_back("Segment " + Count(Segment + 1) + " of " + Count(static_cast<std::int64_t>(segments.size())) +
                    ": lines of constant " + (line.ConstantX ? "x" : "y") + ", grid line " + Count(line.Line) +
                    ", points " + Count(s.Point) + " to " + Count(s.Point + 1));
    Append(lines, EndLines("P", s.Ends.P, Record.Projection()));
    Append(lines, EndLines("Q", s.Ends.Q, Record.Projection()));
    // 2 to the power 40 is about 1.1 * 10^12, hence the 12 digits.
    Append(lines,
           Wrapped("6-byte real: 40 significant bits, about 12 digits. The panel's values, x and y, and "
                   "every z pass through it, so a 6-byte x or y is x or y rounded to 40 bits."));
    const TWindowMapping& m = Record.Mapping();
    lines.push_back("Window mapping: column = " + CardNumber(m.ScaleX) + " u + " + CardNumber(m.OffsetX));
    // Rows count downwards, so v is subtracted where u is added.
    lines.push_back("                       row = " + CardNumber(m.OffsetY) + " - " + CardNumber(m.ScaleY) + " v");
    // The two flags are neighbouring bools that the compiler would let through in the wrong order:
    // projected comes first, then from memory.
    Append(lines, PixelEndLines("P", s.Line.From, s.Ends.ProjectedP, s.Ends.FromMemoryP, s.Ends.P, Record));
    Append(lines, PixelEndLines("Q", s.Line.To, s.Ends.ProjectedQ, s.Ends.FromMemoryQ, s.Ends.Q, Record));
    lines.push_back("    each rounded to the nearest whole number, halves to even");
    // Tested only after the ends and the mapping are listed, so the reader can see which pixel
    // lies off the picture. The table's text for None ends in "picture", and the size is appended
    // to that sentence.
    if (s.Line.Class == TLineClass::None) {
        lines.push_back("Draws nothing: " + DescriptionOf(TLineClass::None) + " of " + Count(Record.Width()) + " x " +
                        Count(Record.Height()) + " pixels.");
        return lines;
    }
    Append(lines, LineLines(Record, s));
    return lines;
}

std::vector<std::string> PixelCard(const TDrawingRecord& Record, std::int64_t k)
{
    // k counts from 1, with 0 meaning that nothing is written yet. The range check comes before
    // Record.Write, and any k outside 1 to Steps gets the same answer.
    if (k < 1 || k > Record.Steps())
        return {"No pixel written yet: step 0 of " + Count(Record.Steps()) + "."};
    const TRecordedWrite& write = Record.Write(k);
    const TPixelEvent& pixel = write.Pixel;
    const TRecordedSegment& s = Record.Segments()[static_cast<std::size_t>(write.Segment)];
    const TClassText& text = TextOf(pixel.Class);
    std::vector<std::string> lines;
    lines.push_back("Pixel " + Count(pixel.Index + 1) + " of " + Count(s.Writes) + " of " +
                    (Record.OneLine() ? std::string("the line") : "segment " + Count(write.Segment + 1)) + ": " +
                    PixelText(pixel.Pixel) + ", step " + Count(k) + " of " + Count(Record.Steps()));
    // Tested before Decided, because the first pixel is the starting point even in a class with a
    // decision variable. Index counts from 0 within the segment.
    if (pixel.Index == 0) {
        // The two ends of a vertical line share a column, so neither is the left one, and the text
        // names the first end instead.
        const bool vertical = s.Line.Class == TLineClass::VerticalDown || s.Line.Class == TLineClass::VerticalUp;
        lines.push_back(std::string("The line's first pixel: it is drawn from ") + DrawnFrom(s.Line) + ", " +
                        (vertical ? "its first end as given" : "its left end") + "; no decision.");
    } else if (!pixel.Decided) {
        lines.push_back("No decision: at every step of class " + Count(static_cast<int>(pixel.Class)) + " the " +
                        text.Major + " " + text.MajorMove + " and the " + text.Minor + " " + text.MinorMove + ".");
    } else {
        // The variable is tested as it stood before the step, and the same answer selects the
        // increment, so the explanation and the sum agree.
        const bool moves = TestMoves(pixel.Class, pixel.Before);
        const std::int64_t added = Increment(pixel.Class, moves, s.Line.Dx, s.Line.Dy);
        lines.push_back("Before this step " + BeforeText(pixel) + ": " + text.Variable + " " +
                        (moves ? text.MoveTest : text.KeepTest) + ", so " +
                        (moves ? MovedMeaning(pixel.Class) : KeptMeaning(pixel.Class)));
        // A negative increment is written as a subtraction. For SteepDown with dx 2 and dy 5, a
        // variable of 3 gives "d = 3 - 6 = -3"; a variable of -1 gives "d = -1 + 4 = 3". The final
        // number is the recorded After.
        lines.push_back("    and " + std::string(moves ? text.MovedIncrement : text.KeptIncrement) + " = " +
                        Count(added) + " is added: " + text.Variable + " = " + Count(pixel.Before) +
                        (added < 0 ? " - " + Count(-added) : " + " + Count(added)) + " = " + Count(pixel.After) +
                        " after this step");
        lines.push_back("Candidates: kept " + PixelText(pixel.Kept) + ", " + KeptMeaning(pixel.Class) + "; moved " +
                        PixelText(pixel.Moved) + ", " + MovedMeaning(pixel.Class));
        lines.push_back("Taken: " + PixelText(pixel.Pixel) + ", the " + (pixel.MovedTaken ? "moved" : "kept") +
                        " candidate");
    }
    const TDdaBeside dda = DdaBeside(Record, s);
    // The two lines are compared at the same index within the segment. If the simple DDA has fewer
    // pixels, the comparison is left out.
    if (pixel.Index < static_cast<std::int32_t>(dda.Pixels.size())) {
        const TPoint beside = dda.Pixels[static_cast<std::size_t>(pixel.Index)];
        lines.push_back("Simple DDA: " + PixelText(beside) +
                        (beside == pixel.Pixel ? ", the same pixel" : ", another pixel than the midpoint line's"));
    }
    return lines;
}

std::vector<std::string> QuestionCard(const TDrawingRecord& Record, std::int64_t k)
{
    // Looks one step past k, so k + 1 must be a recorded step, and its pixel one with a decision
    // variable. The card gives the variable's value and both tests but not which one holds;
    // PixelCard tells that for the step itself.
    const TPixelEvent& next = Record.Write(k + 1).Pixel;
    const TClassText& text = TextOf(next.Class);
    return {"Which pixel comes next, step " + Count(k + 1) + "?",
            "Kept " + PixelText(next.Kept) + ": " + KeptMeaning(next.Class),
            "Moved " + PixelText(next.Moved) + ": " + MovedMeaning(next.Class),
            "Before this step " + BeforeText(next) + "; " + MovedMeaning(next.Class) + " when " + text.Variable + " " +
                text.MoveTest + ", stays when " + text.Variable + " " + text.KeepTest};
}
