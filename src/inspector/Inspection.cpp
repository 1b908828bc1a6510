/*
 * Keeps a position (a step and a segment in focus) in one of two records, the drawing's or a line
 * of one's own, and turns it into a picture, cards, a table and a status text. FMode picks the
 * record, position and picture together, so it is set before anything reads or moves them. Moves
 * end in MoveTo, which clamps the step, stores the position, closes an open question and has Renew
 * draw the picture again from its first write. MoveTo leaves the notice and the verdict alone, so
 * a method that clears them does so first and sets its own text afterwards.
 */
#include "inspector/Inspection.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "files/FileKinds.h"
#include "inspector/Cards.h"
#include "inspector/StepTable.h"
#include "inspector/Zoom.h"
#include "numbers/WholeNumber.h"

namespace {

// Near the picture's middle, each small enough to be whole in the zoom at 16 times; the line of
// class 6 meets a half on its fourth step, where the simple DDA rounds up and the midpoint line
// keeps its row.
const TLabExample Examples[] = {
    {"Class 1", {370, 245}, {370, 253}}, {"Class 2", {370, 253}, {370, 245}}, {"Class 3", {370, 245}, {376, 251}},
    {"Class 4", {370, 251}, {376, 245}}, {"Class 5", {370, 245}, {373, 253}}, {"Class 6", {370, 245}, {378, 248}},
    {"Class 7", {370, 253}, {373, 245}}, {"Class 8", {370, 248}, {377, 245}}, {"Class 9", {370, 245}, {378, 245}},
    {"Point", {370, 245}, {370, 245}},
};

// The text without the blanks around it.
std::string Trimmed(const std::string& text)
{
    // Only the space character counts as a blank here; a tab stays in the text.
    const auto first = text.find_first_not_of(' ');
    // A text of blanks alone ends here, since substr would throw when given npos as its start.
    if (first == std::string::npos)
        return {};
    // The length counts both ends: "  12 " has its first digit at 2 and its last at 3, which gives
    // 2 characters.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void SizePicture(TBitmap& picture, std::int32_t width, std::int32_t height)
{
    picture.SetPixelFormat(TPixelFormat::pf24bit);
    picture.SetWidth(width);
    picture.SetHeight(height);
}

} // namespace

std::span<const TLabExample> LabExamples() { return Examples; }

// The drawing's picture stays empty until InspectDrawing gives it a size, while the lab's has one
// fixed size for all its lines.
TInspection::TInspection()
{
    SizePicture(FDrawingPicture, 0, 0);
    SizePicture(FLabPicture, PictureWidth, PictureHeight);
}

void TInspection::InspectDrawing(const TPanelTexts& Texts, std::int32_t Width, std::int32_t Height, std::int64_t k)
{
    // The texts are kept beside the record made from them, because Trace writes the two together;
    // they must be replaced together.
    FTexts = Texts;
    FDrawing = TDrawingRecord::OfTexts(Texts, Width, Height);
    SizePicture(FDrawingPicture, Width, Height);
    FMode = TInspectionMode::Drawing;
    // A pick belongs to the record it was looked up in: its step numbers would point at other
    // writes, or past the end, in a new one.
    FPicked = {-1, -1};
    FPickedWrites.clear();
    FPlaying = false;
    MovedByHand();
    const std::int64_t last = FDrawing.Steps();
    const std::int64_t step = k < 0 || k > last ? last : k;
    // At the last step the focus goes to the last segment and not to that of the last write,
    // because segments that draw nothing may follow it. Elsewhere, and in a drawing without
    // segments, SegmentOf decides.
    MoveTo(step,
           step == last && !FDrawing.Segments().empty() ? static_cast<int>(FDrawing.Segments().size()) - 1
                                                        : SegmentOf(step));
}

void TInspection::DrawLine(TPoint From, TPoint To)
{
    // Only the lab's record is replaced. FDrawing, FDrawingAt and the drawing's picture keep their
    // state, which is what lets ShowDrawing return to the same place.
    FLab = TDrawingRecord::OfLine(From, To, PictureWidth, PictureHeight);
    FMode = TInspectionMode::Lab;
    FPicked = {-1, -1};
    FPickedWrites.clear();
    FPlaying = false;
    MovedByHand();
    MoveTo(0, 0);
}

void TInspection::DrawTypedLine(const std::array<std::string, 4>& Texts)
{
    static const char* const Names[] = {"C1", "R1", "C2", "R2"};
    std::int32_t values[4] = {};
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        // The number is checked as a wider type against the 32-bit limits before the cast below,
        // which would otherwise change an outlying value silently.
        const auto value = WholeNumberOf(Trimmed(Texts[i]), true);
        if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
            *value > std::numeric_limits<std::int32_t>::max()) {
            // Leaving at the first bad text, before DrawLine is reached, keeps the current record,
            // mode and position as they were.
            FNotice = std::string(Names[i]) + " \"" + Texts[i] +
                "\" is no column or row: type a whole number from -2147483648 to 2147483647.";
            return;
        }
        values[i] = static_cast<std::int32_t>(*value);
    }
    DrawLine({values[0], values[1]}, {values[2], values[3]});
}

void TInspection::ShowDrawing()
{
    // Asked for while the drawing is already shown, this keeps the pick, the score and a running
    // Play.
    if (FMode == TInspectionMode::Drawing)
        return;
    FMode = TInspectionMode::Drawing;
    FPicked = {-1, -1};
    FPickedWrites.clear();
    FPlaying = false;
    MovedByHand();
    MoveTo(FDrawingAt.Step, FDrawingAt.Segment);
}

int TInspection::SegmentOf(std::int64_t k) const
{
    // Writes are counted from 1: step k is the state after write k, so step 0 has no write to ask
    // for its segment. In a drawing it yields -1, no segment in focus.
    if (k >= 1 && k <= Record().Steps())
        return Record().Write(k).Segment;
    // A line of one's own is in focus from its step 0 on.
    return Record().OneLine() ? 0 : -1;
}

// Call this before setting a notice or a verdict of one's own, as it wipes both. NextPixel, Choose
// and Tick do without it, so that the score lasts from one question to the next and a notice from
// Play outlives its ticks.
void TInspection::MovedByHand()
{
    FNotice.clear();
    FVerdict.clear();
    FScore = FAsked = 0;
}

void TInspection::MoveTo(std::int64_t k, int segment)
{
    // The step is clamped but the segment is stored as given, so the caller must pass a valid
    // index or -1.
    At() = {std::clamp<std::int64_t>(k, 0, Record().Steps()), segment};
    FAsking = false;
    Renew();
}

// Draws from the record up to step k instead of adding to what is there, so going backwards needs
// no undoing.
void TInspection::Renew()
{
    const std::int64_t k = Step();
    if (FMode == TInspectionMode::Lab) {
        // front() relies on the lab's record holding its one segment. That holds because DrawLine
        // alone switches to the lab, after making the record.
        const TLineEvent& line = FLab.Segments().front().Line;
        DrawLineUpTo(line.From, line.To, k, {&FLabPicture, FLabPicture.Width(), FLabPicture.Height()});
        return;
    }
    const TSurface picture = {&FDrawingPicture, FDrawingPicture.Width(), FDrawingPicture.Height()};
    // A drawing whose texts could not be read has no values to draw from, so its picture becomes
    // blank paper.
    if (FDrawing.Read())
        DrawUpTo(FDrawing.Values(), k, picture);
    else
        ClearSurface(picture, PaperColour);
}

void TInspection::GoTo(std::int64_t k)
{
    MovedByHand();
    // Clamped here as well as in MoveTo, because SegmentOf must see the step that will really be
    // shown.
    const std::int64_t step = std::clamp<std::int64_t>(k, 0, Record().Steps());
    MoveTo(step, SegmentOf(step));
}

void TInspection::First() { GoTo(0); }

// Differs from GoTo with the last step by its focus: the last segment, even one that draws
// nothing. Without segments the index comes out as -1.
void TInspection::Last()
{
    MovedByHand();
    MoveTo(Record().Steps(), static_cast<int>(Record().Segments().size()) - 1);
}

void TInspection::NextPixel()
{
    if (Step() >= Record().Steps())
        return;
    // Only the texts go, not the score: stepping over undecided pixels between two questions must
    // not start the count again.
    FNotice.clear();
    FVerdict.clear();
    // The question leaves the step where it is, and Choose makes the move once it is answered.
    // Asking again before that changes nothing. Play is let through, or it would stop at each
    // decided pixel.
    if (FPredicting && Record().Write(Step() + 1).Pixel.Decided && !FPlaying) {
        FAsking = true;
        return;
    }
    MoveTo(Step() + 1, SegmentOf(Step() + 1));
}

// At step 0 this asks for -1, which GoTo clamps back to 0.
void TInspection::PreviousPixel() { GoTo(Step() - 1); }

void TInspection::MoveToSegmentStart(int segment)
{
    const TRecordedSegment& s = Record().Segments()[static_cast<std::size_t>(segment)];
    // FirstStep is the number of writes done before the segment, so its first pixel is write
    // FirstStep + 1: with 40 writes before it, step 41. A segment without writes is shown at step
    // 40, and its index is passed on explicitly because SegmentOf(40) would name an earlier one.
    MoveTo(s.Writes > 0 ? s.FirstStep + 1 : s.FirstStep, segment);
}

void TInspection::NextSegment()
{
    MovedByHand();
    // With nothing in focus (-1) this gives segment 0, the first. On the last segment the position
    // stays, though the notice and the score are still cleared.
    const int next = Segment() + 1;
    if (next < static_cast<int>(Record().Segments().size()))
        MoveToSegmentStart(next);
}

void TInspection::PreviousSegment()
{
    MovedByHand();
    // Before the first segment lies step 0, where a drawing has nothing in focus and a line of
    // one's own keeps its segment 0.
    if (Segment() < 1) {
        MoveTo(0, SegmentOf(0));
        return;
    }
    MoveToSegmentStart(Segment() - 1);
}

// A grid line's first pixel: its first segment's. Lines of a single point have no segment.
bool TInspection::MoveToLine(int line)
{
    const TRecordedLine& l = Record().Lines()[static_cast<std::size_t>(line)];
    // False tells the caller that nothing moved, so that NextLine and PreviousLine go on to the
    // nearest grid line that has a segment.
    if (l.Segments == 0)
        return false;
    MoveToSegmentStart(l.FirstSegment);
    return true;
}

void TInspection::NextLine()
{
    MovedByHand();
    const int current = Segment() < 0 ? -1 : Record().Segments()[static_cast<std::size_t>(Segment())].GridLine;
    for (int l = current + 1; l < static_cast<int>(Record().Lines().size()); ++l)
        if (MoveToLine(l))
            return;
}

void TInspection::PreviousLine()
{
    MovedByHand();
    if (Segment() < 0)
        return;
    for (int l = Record().Segments()[static_cast<std::size_t>(Segment())].GridLine - 1; l >= 0; --l)
        if (MoveToLine(l))
            return;
    // No earlier grid line has a segment, so the move ends at the start of the drawing.
    MoveTo(0, SegmentOf(0));
}

void TInspection::GoToTyped(const std::string& Text)
{
    const std::string typed = Trimmed(Text);
    const std::int64_t last = Record().Steps();
    const auto k = WholeNumberOf(typed, true);
    if (!k) {
        FNotice = "\"" + Text + "\" is no step: type a whole number from 0 to " + Count(last) + ".";
        return;
    }
    const std::int64_t clamped = std::clamp<std::int64_t>(*k, 0, last);
    // GoTo clears the notice, so the one about clamping has to come after it. With 120 steps, a
    // typed 500 shows step 120 and says so.
    GoTo(clamped);
    if (clamped != *k)
        FNotice = "Step " + typed + " lies outside 0 to " + Count(last) + ": showing step " + Count(clamped) + ".";
}

bool TInspection::Play(const std::string& SpeedText)
{
    const std::string typed = Trimmed(SpeedText);
    const auto speed = WholeNumberOf(typed, true);
    if (!speed) {
        FNotice = "\"" + SpeedText + "\" is no speed: type a whole number from " + Count(SlowestSpeed) + " to " +
            Count(FastestSpeed) + ", in " + SpeedUnitText() + ".";
        return false;
    }
    MovedByHand();
    // The lower limit of 1 also keeps PlayInterval from dividing by zero.
    FSpeed = std::clamp(*speed, SlowestSpeed, FastestSpeed);
    if (FSpeed != *speed)
        FNotice = "Speed " + typed + " lies outside " + Count(SlowestSpeed) + " to " + Count(FastestSpeed) + " " +
            SpeedUnitText() + ": playing at " + Count(FSpeed) + ".";
    // In segments, the last step alone is not the end: segments that draw nothing may still follow
    // the last write, and Play visits them too. From the real end it starts over at step 0.
    const bool atEnd = Step() >= Record().Steps() &&
        (FUnit == TPlayUnit::Pixels || Segment() + 1 >= static_cast<int>(Record().Segments().size()));
    if (atEnd)
        MoveTo(0, SegmentOf(0));
    FPlaying = true;
    return true;
}

void TInspection::Pause() { FPlaying = false; }

// Up to 50 moves a second, each as far as the speed asks: the speed is at most 100000, the
// interval at most a second, so their product stays small.
std::uint32_t TInspection::PlayInterval() const
{
    return static_cast<std::uint32_t>(std::max<std::int64_t>(20, 1000 / FSpeed));
}

void TInspection::Tick()
{
    if (!FPlaying)
        return;
    // At speed 20 the interval is 50 ms and a tick moves by 1; at 100000 it is 20 ms and a tick
    // moves by 2000. At 30 the interval is cut to 33 ms and 990 / 1000 gives 0, so without the
    // minimum of 1 Play would stand still.
    const std::int64_t moves = std::max<std::int64_t>(1, FSpeed * PlayInterval() / 1000);
    const std::int64_t last = Record().Steps();
    const int segments = static_cast<int>(Record().Segments().size());
    if (FUnit == TPlayUnit::Segments) {
        // A segment at a time, each shown whole.
        int segment = Segment();
        for (std::int64_t i = 0; i < moves && segment + 1 < segments; ++i)
            ++segment;
        // The index is still -1 when the record has no segments; then nothing moves and the test
        // at the end stops Play.
        if (segment >= 0) {
            const TRecordedSegment& s = Record().Segments()[static_cast<std::size_t>(segment)];
            // FirstStep + Writes is the step of the segment's last write, so it appears complete.
            MoveTo(s.FirstStep + s.Writes, segment);
        }
    } else {
        const std::int64_t step = std::min(Step() + moves, last);
        MoveTo(step, SegmentOf(step));
    }
    if (Step() >= last && (FUnit == TPlayUnit::Pixels || Segment() + 1 >= segments))
        Pause();
}

// May be called during Play: the next Tick reads the unit afresh, and the speed's number stays the
// same.
void TInspection::SwitchPlayUnit() { FUnit = FUnit == TPlayUnit::Pixels ? TPlayUnit::Segments : TPlayUnit::Pixels; }

std::string TInspection::SpeedUnitText() const
{
    return FUnit == TPlayUnit::Pixels ? "pixels a second" : "segments a second";
}

void TInspection::SetPredicting(bool Predicting)
{
    FPredicting = Predicting;
    // No MoveTo follows here to close an open question, so it is closed directly.
    FAsking = false;
    MovedByHand();
    if (Predicting)
        FVerdict = "Predict: Pixel > asks for each decided pixel before it is shown.";
}

// Both candidates are read from the write after the current step, so these need a step before the
// last, as there is while a question is open.
TPoint TInspection::AskedKept() const { return Record().Write(Step() + 1).Pixel.Kept; }
TPoint TInspection::AskedMoved() const { return Record().Write(Step() + 1).Pixel.Moved; }

void TInspection::Choose(bool Moved)
{
    if (!FAsking || Step() >= Record().Steps())
        return;
    // Taken before MoveTo, after which Step() + 1 would mean the following write.
    const TPixelEvent pixel = Record().Write(Step() + 1).Pixel;
    // The answer is right when it agrees with the record either way: choosing "moved" where it
    // moved, or "kept" where it stayed.
    const bool right = Moved == pixel.MovedTaken;
    ++FAsked;
    FScore += right ? 1 : 0;
    // The pixel is shown whether the answer was right or not, and MoveTo closes the question.
    MoveTo(Step() + 1, SegmentOf(Step() + 1));
    FVerdict = std::string(right ? "Right: " : "Not that one: ") + PixelText(pixel.Pixel) + ", as " +
        DecisionReason(pixel) + ".";
}

std::string TInspection::ScoreText() const
{
    return FPredicting ? "Score: " + Count(FScore) + " of " + Count(FAsked) : "";
}

void TInspection::PickPixel(TPoint Pixel)
{
    // A click outside the picture keeps the earlier pick.
    if (Pixel.X < 0 || Pixel.Y < 0 || Pixel.X >= Record().Width() || Pixel.Y >= Record().Height())
        return;
    FPicked = Pixel;
    FPickedWrites = Record().WritesOf(Pixel);
    FNextWrite = 0;
}

void TInspection::GoToNextWrite()
{
    if (FPickedWrites.empty())
        return;
    // GoTo leaves the pick alone, so repeated calls walk through its writes and start over: with
    // three writes, the indices 0, 1, 2, 0.
    GoTo(FPickedWrites[FNextWrite % FPickedWrites.size()]);
    FNextWrite = (FNextWrite + 1) % FPickedWrites.size();
}

std::string TInspection::PickedTitle() const
{
    // A negative column stands for no pick, since PickPixel accepts none.
    if (FPicked.X < 0)
        return "Click a pixel of the picture";
    const std::size_t writes = FPickedWrites.size();
    return "Pixel " + PixelText(FPicked) + ": written " + Count(static_cast<std::int64_t>(writes)) +
        (writes == 1 ? " time" : " times");
}

std::vector<std::string> TInspection::PickedLines(std::size_t Room) const
{
    std::vector<std::string> lines;
    const std::size_t writes = FPickedWrites.size();
    if (FPicked.X < 0 || Room == 0)
        return lines;
    if (writes > 1)
        lines.push_back("overdrawn " + Count(static_cast<std::int64_t>(writes - 1)) +
                        (writes == 2 ? " time" : " times"));
    for (std::size_t i = 0; i < writes && lines.size() < Room; ++i) {
        // The last free line goes to the remainder if more than one write is left. With 5 writes
        // and Room 4: "overdrawn 4 times", two steps, "and 3 more". A single remaining write is
        // listed itself.
        if (lines.size() + 1 == Room && i + 1 < writes) {
            lines.push_back("and " + Count(static_cast<std::int64_t>(writes - i)) + " more");
            break;
        }
        const std::int64_t step = FPickedWrites[i];
        const TRecordedWrite& write = Record().Write(step);
        if (Record().OneLine()) {
            lines.push_back("step " + Count(step) + ": pixel " + Count(write.Pixel.Index + 1) + " of the line");
            continue;
        }
        const TRecordedSegment& s = Record().Segments()[static_cast<std::size_t>(write.Segment)];
        const TRecordedLine& line = Record().Lines()[static_cast<std::size_t>(s.GridLine)];
        lines.push_back("step " + Count(step) + ": segment " + Count(write.Segment + 1) + ", line " + Count(line.Line) +
                        " of " + (line.ConstantX ? "x" : "y"));
    }
    return lines;
}

std::vector<std::string> TInspection::SegmentCardLines() const { return SegmentCard(Record(), Segment()); }

std::vector<std::string> TInspection::PixelCardLines() const
{
    // While a question is open, the pixel card would show the pixel before it; the question's card
    // takes its place.
    if (FAsking && Step() < Record().Steps())
        return QuestionCard(Record(), Step());
    return PixelCard(Record(), Step());
}

std::string TInspection::TableTitle() const
{
    if (Segment() < 0 || Segment() >= static_cast<int>(Record().Segments().size()))
        return "The table of a segment's steps: no segment yet";
    return StepTableTitle(Record(), Segment());
}

std::vector<std::string> TInspection::TableLines(std::size_t Rows) const
{
    if (Segment() < 0 || Segment() >= static_cast<int>(Record().Segments().size()))
        return {};
    std::vector<TStepRow> rows = StepTableRows(Record(), Segment());
    if (rows.empty())
        return {"No steps: the segment draws nothing."};
    // With Predict on, only the rows written so far.
    if (FPredicting)
        rows.erase(std::find_if(rows.begin(), rows.end(), [&](const TStepRow& row) { return row.Step > Step(); }),
                   rows.end());
    // Looks for the first row at or after the current step; if there is none, the last row serves,
    // or -1 when the list is empty, which the clamp below turns into 0.
    const auto current = std::find_if(rows.begin(), rows.end(),
                                      [&](const TStepRow& row) { return row.Step >= Step(); });
    const std::ptrdiff_t at = current == rows.end() ? static_cast<std::ptrdiff_t>(rows.size()) - 1
                                                    : std::distance(rows.begin(), current);
    const std::ptrdiff_t shown = static_cast<std::ptrdiff_t>(Rows);
    // Puts the current row in the middle where it can. With 20 rows and 7 shown, index 10 starts
    // the window at 7; index 19 would start it at 16, but it is held at 13 so that the window
    // stays full.
    const std::ptrdiff_t first = std::clamp<std::ptrdiff_t>(
        at - shown / 2, 0, std::max<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(rows.size()) - shown));
    std::vector<std::string> lines = {StepTableHeader()};
    for (std::ptrdiff_t i = first; i < first + shown && i < static_cast<std::ptrdiff_t>(rows.size()); ++i) {
        std::string text = rows[static_cast<std::size_t>(i)].Text;
        // The mark overwrites the row's first character, so the columns stay aligned. At a step
        // that is no row's, none is marked.
        if (rows[static_cast<std::size_t>(i)].Step == Step())
            text[0] = '>';
        lines.push_back(text);
    }
    return lines;
}

std::string TInspection::StepCountText() const { return "of " + Count(Record().Steps()); }

// The first text that applies wins: a notice, then Predict's verdict, then, at the last step only,
// how the record ended. A fault comes before a remark on what was left out, and either replaces
// the message of completion.
std::string TInspection::StatusText() const
{
    if (!FNotice.empty())
        return FNotice;
    if (!FVerdict.empty())
        return FVerdict;
    const std::int64_t last = Record().Steps();
    if (Step() < last)
        return "";
    if (!Record().Fault().empty())
        return "The drawing ends here, with the fault: " + Record().Fault();
    if (!Record().LeftOut().empty())
        return Record().LeftOut();
    return std::string(Record().OneLine() ? "The line is complete: " : "The drawing is complete: ") + Count(last) +
        " pixel writes.";
}

// FZoom must stay a valid index into ZoomScales, as ZoomScale reads the array unchecked; at either
// end a further zoom has no effect.
void TInspection::ZoomIn() { FZoom = std::min(FZoom + 1, static_cast<int>(std::size(ZoomScales)) - 1); }

void TInspection::ZoomOut() { FZoom = std::max(FZoom - 1, 0); }

int TInspection::ZoomScale() const { return ZoomScales[FZoom]; }

// The leading :: calls the free function of the same name; without it the name would mean this
// method. Predict's state goes along so that the zoom can hide the pixels to come.
void TInspection::DrawZoom(TBitmap& Zoom) const
{
    ::DrawZoom(Zoom,
               {.Picture = Picture(),
                .Record = Record(),
                .Step = Step(),
                .Segment = Segment(),
                .Scale = ZoomScale(),
                .HideComing = FPredicting,
                .Asking = FAsking && Step() < Record().Steps()});
}

std::string TInspection::Trace() const { return TraceKind().EncodeTrace(FTexts, Record()); }

std::string TInspection::TableText() const
{
    // Unlike TableLines, this does not cut the rows at the current step while Predict is on.
    if (Segment() < 0 || Segment() >= static_cast<int>(Record().Segments().size()))
        return {};
    return StepTableText(Record(), Segment());
}
