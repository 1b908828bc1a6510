/*
 * Lays out one recorded segment as fixed-width text, a line for each pixel it wrote. Rows pair two
 * sources by position: the recorded event of the segment's w-th write and the w-th pixel of the
 * DDA list. The header and the rows go through the same Row, which keeps them aligned. Nothing is
 * kept between calls, so the title, header and rows can be asked for apart or joined by
 * StepTableText.
 */
#include "inspector/StepTable.h"

#include "inspector/Cards.h"
#include "inspector/DdaBeside.h"

namespace {

// Text as wide as the column or wider comes back whole, so a long value pushes the rest of its
// line right rather than losing digits.
std::string Right(const std::string& text, std::size_t width)
{
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string Left(const std::string& text, std::size_t width)
{
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

// The row's columns: step, column, row, before, test, added, after, taken, DDA.
std::string Row(const std::string& k, const std::string& column, const std::string& row, const std::string& before,
                const std::string& test, const std::string& added, const std::string& after, const std::string& taken,
                const std::string& dda)
{
    return "  " + Right(k, 7) + Right(column, 7) + Right(row, 6) + Right(before, 8) + "  " + Left(test, 12) +
        Right(added, 6) + Right(after, 7) + "  " + Left(taken, 7) + dda;
}

} // namespace

std::string StepTableTitle(const TDrawingRecord& Record, int Segment)
{
    // Segment is an index from 0 that must lie within Segments(); only the title shows it counted
    // from 1.
    const TRecordedSegment& s = Record.Segments()[static_cast<std::size_t>(Segment)];
    const std::string name = Record.OneLine()
        ? "The line"
        : "Segment " + Count(Segment + 1) + " of " + Count(static_cast<std::int64_t>(Record.Segments().size()));
    const std::string variable = *VariableOf(s.Line.Class)
        ? std::string(", decision variable ") + VariableOf(s.Line.Class)
        : std::string();
    return name + ", class " + Count(static_cast<int>(s.Line.Class)) + variable + ": from P " + PixelText(s.Line.From) +
        " to Q " + PixelText(s.Line.To) + ", drawn from " + DrawnFrom(s.Line);
}

std::string StepTableHeader() { return Row("k", "column", "row", "before", "test", "added", "after", "taken", "DDA"); }

std::vector<TStepRow> StepTableRows(const TDrawingRecord& Record, int Segment)
{
    const TRecordedSegment& s = Record.Segments()[static_cast<std::size_t>(Segment)];
    const TDdaBeside dda = DdaBeside(Record, s);
    std::vector<TStepRow> rows;
    for (std::int32_t w = 0; w < s.Writes; ++w) {
        // Steps count from 1 over the whole record: with FirstStep 10, the segment's first pixel
        // (w = 0) is step 11.
        const std::int64_t k = s.FirstStep + w + 1;
        const TPixelEvent& pixel = Record.Write(k).Pixel;
        std::string before = "-", test = pixel.Index == 0 ? "first" : "straight", added = "-", after = "-", taken = "-";
        if (pixel.Decided) {
            // Before 3 and after -5 give "-8"; before -5 and after 1 give "+6", the plus being
            // added by hand.
            const std::int64_t difference = std::int64_t(pixel.After) - pixel.Before;
            before = Count(pixel.Before);
            test = TestText(pixel);
            added = (difference >= 0 ? "+" : "") + Count(difference);
            after = Count(pixel.After);
            taken = pixel.MovedTaken ? "moved" : "kept";
        }
        std::string beside;
        // The DDA's list may be shorter than the segment's writes; rows past its end leave the
        // last column blank.
        if (w < static_cast<std::int32_t>(dda.Pixels.size())) {
            const TPoint p = dda.Pixels[static_cast<std::size_t>(w)];
            beside = PixelText(p) + (p == pixel.Pixel ? "" : " *");
        }
        rows.push_back(
            {k, Row(Count(k), Count(pixel.Pixel.X), Count(pixel.Pixel.Y), before, test, added, after, taken, beside)});
    }
    return rows;
}

std::string StepTableText(const TDrawingRecord& Record, int Segment)
{
    const TRecordedSegment& s = Record.Segments()[static_cast<std::size_t>(Segment)];
    std::string text = StepTableTitle(Record, Segment) + "\n";
    if (s.Writes == 0)
        return text + (Record.LeftOut().empty() ? "Draws nothing: an end lies off the picture." : Record.LeftOut()) +
            "\n";
    text += StepTableHeader() + "\n";
    for (const TStepRow& row : StepTableRows(Record, Segment))
        text += row.Text + "\n";
    // The total is the length of the DDA's list, not s.Writes.
    const TDdaBeside dda = DdaBeside(Record, s);
    return text + "The simple DDA from P differs from the midpoint line at " + Count(dda.Differing) + " of " +
        Pixels(static_cast<std::int64_t>(dda.Pixels.size())) + " (marked *).\n";
}
