// The panel's drawing, step by step: every grid line, every segment and every pixel write of a
// Start, as the drawing's observer sees them, and the picture after any number of writes. A
// position in the drawing is the step k, the number of pixel writes done so far, 0 to Steps().
// A record of one pixel line alone (a line of one's own, its two pixel ends given) has the same
// shape: one grid line of no sample points, one segment, its writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/PanelTexts.h"
#include "drawing/PanelValues.h"
#include "drawing/PictureSize.h"
#include "drawing/SurfaceSweep.h"
#include "view/DrawingObserver.h"
#include "view/PixelLine.h"

// A grid line of the drawing: Line of the lines of constant x (ConstantX) or of constant y, its
// sample points, and its segments (FirstSegment on, one fewer than the points).
struct TRecordedLine {
    bool ConstantX = true;
    std::int32_t Line = 0;
    std::vector<TPoint3D> Points;
    int FirstSegment = 0;
    int Segments = 0;
};

// A segment, point Point to Point + 1 of its grid line: its ends as the drawing worked them out,
// its pixel line, and its writes (FirstStep is the step before its first write; Writes of them).
struct TRecordedSegment {
    int GridLine = 0; // index into TDrawingRecord::Lines
    int Point = 0;
    TSegmentEvent Ends;
    TLineEvent Line;
    std::int64_t FirstStep = 0;
    std::int32_t Writes = 0;
};

// A pixel write: the pixel and the decision that placed it, and its segment.
struct TRecordedWrite {
    TPixelEvent Pixel;
    int Segment = 0;
};

// A record is read by one thread at a time: its writes, which most readers (the vector graphics
// among them) never ask for, are heard again from a second drawing when first asked for.
class TDrawingRecord {
public:
    // A record of nothing, on a surface of no size.
    TDrawingRecord() = default;
    // The whole drawing for the panel's values, on a surface of the picture's size, as a Start
    // draws it. A fault ends it where the Start would end: Fault holds the message as the error
    // display shows it, and the last step is the last write before the fault.
    static TDrawingRecord Of(const TPanelValues& Values, std::int32_t Width = PictureWidth,
                             std::int32_t Height = PictureHeight);
    // The drawing of the panel's texts, read as a Start reads them; a text that cannot be read
    // ends it before anything is drawn, with that fault.
    static TDrawingRecord OfTexts(const TPanelTexts& Texts, std::int32_t Width = PictureWidth,
                                  std::int32_t Height = PictureHeight);
    // The drawing of texts that could not be read: nothing drawn, the reading's fault.
    static TDrawingRecord Unread(const std::string& Fault, std::int32_t Width = PictureWidth,
                                 std::int32_t Height = PictureHeight);
    // The pixel line from From to To alone, on a surface of the picture's size, drawn by the same
    // pixel line as every segment of the drawing: one segment (its ends PixelP and PixelQ), its
    // writes. A line with an end off the surface draws nothing, and LeftOut says why.
    static TDrawingRecord OfLine(TPoint From, TPoint To, std::int32_t Width = PictureWidth,
                                 std::int32_t Height = PictureHeight);
    // Whether the panel's fields could be read (else nothing was drawn, not even the white picture).
    bool Read() const { return FRead; }
    // Whether this is the record of one pixel line (OfLine) rather than of the panel's drawing.
    bool OneLine() const { return FOneLine; }
    // Why the one line draws nothing; empty when it draws, and for the panel's drawing.
    const std::string& LeftOut() const { return FLeftOut; }

    const TPanelValues& Values() const { return FValues; }
    // The window mapping and the projection as the drawing left them (zero where it ended before
    // setting them).
    const TWindowMapping& Mapping() const { return FMapping; }
    const TProjection& Projection() const { return FProjection; }
    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    const std::vector<TRecordedLine>& Lines() const { return FLines; }
    const std::vector<TRecordedSegment>& Segments() const { return FSegments; }
    const std::vector<TRecordedWrite>& Writes() const
    {
        KeepWrites();
        return FWrites;
    }
    const std::string& Fault() const { return FFault; }

    // The number of pixel writes of the whole drawing: the last step.
    std::int64_t Steps() const { return FSteps; }
    // Write k (1 to Steps()): the pixel written as the k-th.
    const TRecordedWrite& Write(std::int64_t k) const
    {
        KeepWrites();
        return FWrites[static_cast<std::size_t>(k - 1)];
    }
    // The steps whose write was the pixel (column, row), in order.
    std::vector<std::int64_t> WritesOf(TPoint Pixel) const;

private:
    TDrawingRecord(std::int32_t Width, std::int32_t Height) : FWidth(Width), FHeight(Height) {}
    void KeepWrites() const;

    TPanelValues FValues;
    TWindowMapping FMapping;
    TProjection FProjection;
    std::int32_t FWidth = 0, FHeight = 0;
    std::vector<TRecordedLine> FLines;
    std::vector<TRecordedSegment> FSegments;
    std::int64_t FSteps = 0;
    mutable std::vector<TRecordedWrite> FWrites;
    mutable bool FWritesKept = false;
    std::string FFault;
    std::string FLeftOut;
    bool FRead = true;
    bool FOneLine = false;
};

// Why a pixel line from P to Q draws nothing on a surface of Width by Height pixels: the ends that
// lie off it, and the surface's columns and rows; empty when both ends lie on it.
std::string OffSurfaceReason(TPoint P, TPoint Q, std::int32_t Width, std::int32_t Height);

// Draws the panel's whole drawing into the surface, as a Start draws it after reading the panel,
// with nothing shown between lines. The fault's message as the error display shows it, when the
// drawing ended in one; else empty.
std::string DrawWhole(const TPanelValues& Values, const TSurface& Surface);
// The same with a sweep memory of the caller's, kept from one drawing to the next: a drawing over
// the grid of the drawing before (the same limits at other angles, as the frames of a turn) takes
// the function's values from it.
std::string DrawWhole(const TPanelValues& Values, const TSurface& Surface, TSweepMemory& Memory);

// Draws the panel's drawing into the surface up to step k: the picture exactly as the drawing
// leaves it after its first k writes (the whole drawing, up to its fault, for k at or past the
// last step). Worked out afresh from the panel's values, as a Start would, and stopped there.
void DrawUpTo(const TPanelValues& Values, std::int64_t k, const TSurface& Surface);

// The one pixel line from From to To on a white surface, as OfLine records it, up to step k (the
// whole line for k at or past its last pixel), or whole.
void DrawLineUpTo(TPoint From, TPoint To, std::int64_t k, const TSurface& Surface);
void DrawLine(TPoint From, TPoint To, const TSurface& Surface);
