/*
 * Runs the panel's drawing, or a single line, with observers that listen in, and keeps what they
 * hear as a record. The first run stores grid lines and segments and only counts the writes;
 * KeepWrites repeats the sweep with the same values and size when the writes are first asked for.
 * A fault ends a drawing early, but what was heard before it stays in the record, next to the
 * fault's message. The free functions at the end draw on the caller's surface instead, whole or up
 * to write k, where an exception thrown by the observer stops the drawing.
 */
#include "drawing/DrawingRecord.h"

#include <exception>
#include <memory>

#include "numbers/Exceptions.h"
#include "numbers/Extended.h"

namespace {

// Hears the drawing and keeps its grid lines and segments, with how many writes each segment's
// line makes; not each write.
class TRecorder : public TSweepObserver {
public:
    TRecorder(std::vector<TRecordedLine>& Lines, std::vector<TRecordedSegment>& Segments, std::int64_t& Steps)
        : FLines(Lines), FSegments(Segments), FSteps(Steps)
    {}

    void GridLine(const TGridLineEvent& Event) override
    {
        TRecordedLine line;
        line.ConstantX = Event.ConstantX;
        line.Line = Event.Line;
        // Copies at most MaxPoint + 1 points, however large Count is.
        const int count = Event.Count < MaxPoint + 1 ? Event.Count : MaxPoint + 1;
        line.Points.assign(Event.Points, Event.Points + count);
        // The place that the next segment will get. With the count that Segment raises, it gives
        // the line's own range in FSegments, which may be empty.
        line.FirstSegment = static_cast<int>(FSegments.size());
        FLines.push_back(std::move(line));
    }
    void Segment(const TSegmentEvent& Event) override
    {
        TRecordedSegment segment;
        // A segment belongs to the grid line heard last, so GridLine must come before the first
        // Segment: back() below needs an entry.
        segment.GridLine = static_cast<int>(FLines.size()) - 1;
        segment.Point = Event.Index;
        segment.Ends = Event;
        // The number of writes made before this segment. With 3 made so far and a line of 5
        // pixels, FirstStep is 3 and the segment owns writes 4 to 8.
        segment.FirstStep = FSteps;
        FSegments.push_back(segment);
        ++FLines.back().Segments;
    }
    void Line(const TLineEvent& Event) override
    {
        FSegments.back().Line = Event;
        FSegments.back().Writes = Event.Pixels;
        FSteps += Event.Pixels;
    }
    bool HearsPixels() const override { return false; }

private:
    std::vector<TRecordedLine>& FLines;
    std::vector<TRecordedSegment>& FSegments;
    std::int64_t& FSteps;
};

// Hears the drawing again and keeps its writes.
class TWriteRecorder : public TSweepObserver {
public:
    explicit TWriteRecorder(std::vector<TRecordedWrite>& Writes) : FWrites(Writes) {}
    void Segment(const TSegmentEvent&) override { ++FSegment; }
    void Pixel(const TPixelEvent& Event) override { FWrites.push_back({Event, FSegment}); }

private:
    std::vector<TRecordedWrite>& FWrites;
    // Starts before the first segment, so that the first Segment event makes it 0, the same place
    // that TRecorder gives that segment in its list.
    int FSegment = -1;
};

// Hears a line of one's own: its segment, and its writes as they come.
class TLineRecorder : public TSweepObserver {
public:
    TLineRecorder(std::vector<TRecordedLine>& Lines, std::vector<TRecordedSegment>& Segments, std::int64_t& Steps,
                  std::vector<TRecordedWrite>& Writes)
        : FSegments(Lines, Segments, Steps), FWrites(Writes)
    {}
    void GridLine(const TGridLineEvent& Event) override { FSegments.GridLine(Event); }
    // Both recorders must hear the segment: one adds its entry, the other moves on the number that
    // the following writes are stored with.
    void Segment(const TSegmentEvent& Event) override
    {
        FSegments.Segment(Event);
        FWrites.Segment(Event);
    }
    void Line(const TLineEvent& Event) override { FSegments.Line(Event); }
    void Pixel(const TPixelEvent& Event) override { FWrites.Pixel(Event); }

private:
    TRecorder FSegments;
    TWriteRecorder FWrites;
};

// Stops the drawing before its write number Limit + 1.
struct TStopDrawing {};
class TStopper : public TSweepObserver {
public:
    explicit TStopper(std::int64_t Limit) : FLimit(Limit) {}
    void Pixel(const TPixelEvent&) override
    {
        // Tested before counting: with a limit of 3, three calls return and the fourth throws;
        // with 0 the first one throws.
        if (FWritten == FLimit)
            throw TStopDrawing();
        ++FWritten;
    }

private:
    std::int64_t FLimit;
    std::int64_t FWritten = 0;
};

// Runs the panel's drawing on the surface as a Start runs it after reading the panel: its own
// state and grid memory, nothing shown between lines.
void Sweep(const TPanelValues& Values, const TSurface& Surface, TSweepObserver& Observer, TWindowMapping* Mapping,
           TProjection* Projection)
{
    auto state = std::make_unique<TSweepState>();
    auto memory = std::make_unique<TSweepMemory>();
    state->Panel = Values;
    const double alfa = AngleOf(Values.Alfa);
    const double beta = AngleOf(Values.Beta);
    try {
        SweepSurface(*state, *memory, Surface, alfa, beta, &Observer);
    } catch (...) {
        // A drawing cut short still hands out the mapping and projection as far as the state got.
        if (Mapping)
            *Mapping = state->Mapping;
        if (Projection)
            *Projection = state->Projection;
        // Rethrown as it came, so that callers can tell TStopDrawing from a fault of the drawing.
        throw;
    }
    if (Mapping)
        *Mapping = state->Mapping;
    if (Projection)
        *Projection = state->Projection;
}

} // namespace

TDrawingRecord TDrawingRecord::Of(const TPanelValues& Values, std::int32_t Width, std::int32_t Height)
{
    TDrawingRecord record(Width, Height);
    // Kept for KeepWrites, which sweeps again with these values.
    record.FValues = Values;
    // The usual drawing: some 5,000 segments.
    record.FSegments.reserve(8192);
    // The recorder fills the record's own lists through references, so they hold everything heard
    // up to a fault.
    TRecorder recorder(record.FLines, record.FSegments, record.FSteps);
    try {
        // Drawn on a surface without a picture: the record is what the observer hears.
        Sweep(Values, {nullptr, Width, Height}, recorder, &record.FMapping, &record.FProjection);
    } catch (const std::exception& error) {
        record.FFault = DisplayedMessage(error.what());
    }
    return record;
}

TDrawingRecord TDrawingRecord::OfTexts(const TPanelTexts& Texts, std::int32_t Width, std::int32_t Height)
{
    TPanelValues values;
    try {
        ReadParameters(Texts, values);
    } catch (const std::exception& error) {
        return Unread(DisplayedMessage(error.what()), Width, Height);
    }
    return Of(values, Width, Height);
}

TDrawingRecord TDrawingRecord::Unread(const std::string& Fault, std::int32_t Width, std::int32_t Height)
{
    TDrawingRecord record(Width, Height);
    record.FRead = false;
    record.FFault = Fault;
    // Marks the empty list of writes as final; otherwise WritesOf would start a sweep with values
    // that were never read.
    record.FWritesKept = true;
    return record;
}

TDrawingRecord TDrawingRecord::OfLine(TPoint From, TPoint To, std::int32_t Width, std::int32_t Height)
{
    TDrawingRecord record(Width, Height);
    record.FOneLine = true;
    // Its writes are kept as the line is drawn: there is no sweep to draw it again.
    record.FWritesKept = true;
    TLineRecorder recorder(record.FLines, record.FSegments, record.FSteps, record.FWrites);
    // An empty grid line, because a segment is counted on the last line in the list.
    recorder.GridLine({});
    TSegmentEvent ends;
    ends.PixelP = From;
    ends.PixelQ = To;
    recorder.Segment(ends);
    PixelLine({nullptr, Width, Height}, From, To, PenColour, &recorder);
    record.FLeftOut = OffSurfaceReason(From, To, Width, Height);
    return record;
}

std::string OffSurfaceReason(TPoint P, TPoint Q, std::int32_t Width, std::int32_t Height)
{
    // Width and Height are themselves off the picture: at a width of 640, column 639 is on it and
    // 640 is not.
    const auto on = [&](TPoint p) { return 0 <= p.X && p.X < Width && 0 <= p.Y && p.Y < Height; };
    const auto text = [](TPoint p) { return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")"; };
    std::string off;
    if (!on(P) && !on(Q))
        off = "both ends, P " + text(P) + " and Q " + text(Q) + ", lie";
    else if (!on(P))
        off = "the end P " + text(P) + " lies";
    else if (!on(Q))
        off = "the end Q " + text(Q) + " lies";
    else
        return {};
    return "Nothing is drawn: " + off + " off the picture (columns 0 to " + std::to_string(Width - 1) + ", rows 0 to " +
        std::to_string(Height - 1) + "), and a line is drawn only with both ends on it.";
}

// The same drawing as the first, up to the same fault, on a surface of the same size.
void TDrawingRecord::KeepWrites() const
{
    if (FWritesKept)
        return;
    // The first run has counted the writes, so the list gets its room at once.
    FWrites.reserve(static_cast<std::size_t>(FSteps));
    TWriteRecorder recorder(FWrites);
    try {
        Sweep(FValues, {nullptr, FWidth, FHeight}, recorder, nullptr, nullptr);
    } catch (const std::exception&) {
    }
    // Set after a fault too: the first run has already recorded its message, and another sweep
    // would end at the same place.
    FWritesKept = true;
}

std::vector<std::int64_t> TDrawingRecord::WritesOf(TPoint Pixel) const
{
    KeepWrites();
    std::vector<std::int64_t> steps;
    // Writes are numbered from 1, as DrawUpTo counts them: FWrites[0] is write 1, and drawing up
    // to a number returned here includes that write.
    for (std::size_t i = 0; i < FWrites.size(); ++i)
        if (FWrites[i].Pixel.Pixel == Pixel)
            steps.push_back(static_cast<std::int64_t>(i) + 1);
    return steps;
}

std::string DrawWhole(const TPanelValues& Values, const TSurface& Surface)
{
    auto memory = std::make_unique<TSweepMemory>();
    return DrawWhole(Values, Surface, *memory);
}

// Takes the caller's grid memory, which can serve several drawings, while the state is new for
// each call. An empty result means that the drawing ended without a fault.
std::string DrawWhole(const TPanelValues& Values, const TSurface& Surface, TSweepMemory& Memory)
{
    auto state = std::make_unique<TSweepState>();
    state->Panel = Values;
    try {
        SweepSurface(*state, Memory, Surface, AngleOf(Values.Alfa), AngleOf(Values.Beta));
    } catch (const std::exception& error) {
        return DisplayedMessage(error.what());
    }
    return {};
}

void DrawLineUpTo(TPoint From, TPoint To, std::int64_t k, const TSurface& Surface)
{
    ClearSurface(Surface, PaperColour);
    // A negative k must become 0: the stopper compares for equality while counting up from 0, so
    // it would never meet a negative limit and the whole line would be drawn.
    TStopper stopper(k < 0 ? 0 : k);
    try {
        PixelLine(Surface, From, To, PenColour, &stopper);
    } catch (const TStopDrawing&) {
    }
}

void DrawLine(TPoint From, TPoint To, const TSurface& Surface)
{
    ClearSurface(Surface, PaperColour);
    PixelLine(Surface, From, To, PenColour);
}

void DrawUpTo(const TPanelValues& Values, std::int64_t k, const TSurface& Surface)
{
    TStopper stopper(k < 0 ? 0 : k);
    // TStopDrawing does not derive from std::exception, so it needs a handler of its own. A k
    // beyond the last write throws nothing and leaves the drawing whole.
    try {
        Sweep(Values, Surface, stopper, nullptr, nullptr);
    } catch (const TStopDrawing&) {
    } catch (const std::exception&) {
        // The drawing's own fault: it ends there, as the Start does.
    }
}
