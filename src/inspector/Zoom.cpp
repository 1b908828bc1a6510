/*
 * Paints a magnified view of the picture in layers, each over the one before: picture cells, grid,
 * the segment's and the DDA's marks, candidate outlines, the current pixel's outline and last the
 * exact line. ZoomCentre picks the picture pixel that goes in the middle cell, and from it
 * DrawZoom derives the left and top that map picture coordinates to cells. All drawing ends in
 * Put, which clips, so the layers may run over the bitmap's edge. Changing the order of the layers
 * changes which marks stay visible.
 */
#include "inspector/Zoom.h"

#include <algorithm>
#include <cstdlib>

#include "inspector/DdaBeside.h"
#include "view/PixelLine.h"

namespace {

constexpr TColour GridColour = {214, 214, 214};
constexpr TColour OffPicture = {190, 190, 190};
constexpr TColour Pending = {255, 196, 196};
constexpr TColour SegmentMark = {128, 0, 0};
constexpr TColour DdaAgrees = {128, 0, 160};
constexpr TColour DdaDiffers = {255, 140, 0};
constexpr TColour CurrentOutline = {0, 0, 0};
constexpr TColour KeptOutline = {0, 64, 255};
constexpr TColour MovedOutline = {0, 150, 0};
constexpr TColour IdealLine = {0, 0, 140};

void Put(TBitmap& zoom, std::int32_t x, std::int32_t y, TColour colour)
{
    // Callers rely on this clipping: outlines reach one pixel past their cell and the exact line
    // can run far outside the zoom.
    if (x < 0 || y < 0 || x >= zoom.Width() || y >= zoom.Height())
        return;
    std::uint8_t* row = zoom.ScanLine(y);
    // A scan line holds three bytes a pixel in the order blue, green, red.
    row[3 * x] = colour.B;
    row[3 * x + 1] = colour.G;
    row[3 * x + 2] = colour.R;
}

void FillRect(TBitmap& zoom, std::int32_t x0, std::int32_t y0, std::int32_t size, TColour colour)
{
    for (std::int32_t y = y0; y < y0 + size; ++y)
        for (std::int32_t x = x0; x < x0 + size; ++x)
            Put(zoom, x, y, colour);
}

// A square frame `width` pixels thick, `inset` pixels inside the cell.
void Outline(TBitmap& zoom, std::int32_t x0, std::int32_t y0, std::int32_t size, int inset, int width, TColour colour)
{
    for (int i = inset; i < inset + width; ++i) {
        // Each pass draws one ring, a pixel further in. With size 17 and inset 3, s is 11 and the
        // ring covers offsets 3 to 13, leaving 3 pixels free on both sides.
        const std::int32_t a = x0 + i, b = y0 + i, s = size - 2 * i;
        for (std::int32_t t = 0; t < s; ++t) {
            Put(zoom, a + t, b, colour);
            Put(zoom, a + t, b + s - 1, colour);
            Put(zoom, a, b + t, colour);
            Put(zoom, a + s - 1, b + t, colour);
        }
    }
}

} // namespace

TPoint ZoomCentre(const TDrawingRecord& Record, std::int64_t k, int Segment)
{
    // Steps count from 1, so k = 0, before the first write, falls through to the segment's first
    // end.
    if (k >= 1 && k <= Record.Steps())
        return Record.Write(k).Pixel.Pixel;
    if (Segment >= 0 && Segment < static_cast<int>(Record.Segments().size()))
        return Record.Segments()[static_cast<std::size_t>(Segment)].Line.From;
    return {Record.Width() / 2, Record.Height() / 2};
}

void DrawZoom(TBitmap& Zoom, const TZoomScene& Scene)
{
    const TDrawingRecord& record = Scene.Record;
    const std::int64_t k = Scene.Step;
    const int scale = Scene.Scale;
    const std::int32_t columns = Zoom.Width() / scale, rows = Zoom.Height() / scale;
    const TPoint centre = ZoomCentre(record, k, Scene.Segment);
    // With 20 columns and a centre at X 50, left is 40 and the centre lands in cell 10. Near the
    // picture's edge left and top go negative, and those cells get the OffPicture colour.
    const std::int32_t left = centre.X - columns / 2, top = centre.Y - rows / 2;
    // The cell of a picture pixel, or false where it lies outside the zoom.
    const auto cell = [&](TPoint p, std::int32_t& x, std::int32_t& y) {
        // x and y are set even when the result is false, so use them only after a true result.
        x = (p.X - left) * scale;
        y = (p.Y - top) * scale;
        return p.X >= left && p.X < left + columns && p.Y >= top && p.Y < top + rows;
    };

    // The picture's pixels, and the grid between them.
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < columns; ++c) {
            const std::int32_t pc = left + c, pr = top + r;
            TColour colour = OffPicture;
            if (pc >= 0 && pr >= 0 && pc < Scene.Picture.Width() && pr < Scene.Picture.Height()) {
                const std::uint8_t* row = Scene.Picture.ScanLine(pr);
                colour = {row[3 * pc + 2], row[3 * pc + 1], row[3 * pc]};
            }
            FillRect(Zoom, c * scale, r * scale, scale, colour);
        }
    // Grid lines take the first row and column of each cell. At scale 4 they would cover a quarter
    // of its width, so they are left out there.
    if (scale >= 8)
        for (std::int32_t i = 0; i <= std::max(columns, rows); ++i)
            for (std::int32_t t = 0; t < std::max(Zoom.Width(), Zoom.Height()); ++t) {
                Put(Zoom, i * scale, t, GridColour);
                Put(Zoom, t, i * scale, GridColour);
            }

    // The segment's pixels: those still to come filled pink, every one marked in its middle; the
    // DDA's pixel beside each marked in its corner. With Predict on, only those written so far.
    const auto& segments = record.Segments();
    const bool haveSegment = Scene.Segment >= 0 && Scene.Segment < static_cast<int>(segments.size());
    if (haveSegment) {
        const TRecordedSegment& s = segments[static_cast<std::size_t>(Scene.Segment)];
        const TDdaBeside dda = DdaBeside(record, s);
        const int mark = scale >= 16 ? 4 : scale >= 8 ? 2 : 1;
        // The insets keep the marks apart: at scale 16 the candidate outline is at offset 3, the
        // DDA's mark at 4 and 5, and the middle mark at 6 to 9.
        const int ddaInset = scale >= 32 ? 5 : scale >= 16 ? 4 : scale >= 8 ? 1 : 0;
        const int ddaMark = scale >= 32 ? 4 : scale >= 16 ? 2 : 1;
        for (std::int32_t w = 0; w < s.Writes; ++w) {
            const std::int64_t step = s.FirstStep + w + 1;
            // Steps rise with w, so the first one beyond k ends the loop, and the DDA's marks stop
            // with it.
            if (Scene.HideComing && step > k)
                break;
            const TPoint pixel = record.Write(step).Pixel.Pixel;
            std::int32_t x = 0, y = 0;
            if (cell(pixel, x, y)) {
                // Starting one pixel in leaves the cell's grid line uncovered.
                if (step > k)
                    FillRect(Zoom, x + 1, y + 1, scale - 1, Pending);
                FillRect(Zoom, x + (scale - mark + 1) / 2, y + (scale - mark + 1) / 2, mark, SegmentMark);
            }
            if (w < static_cast<std::int32_t>(dda.Pixels.size())) {
                const TPoint beside = dda.Pixels[static_cast<std::size_t>(w)];
                // Tested apart from the line's own pixel, because where the two differ one may be
                // inside the zoom and the other outside.
                if (cell(beside, x, y))
                    FillRect(Zoom, x + ddaInset, y + ddaInset, ddaMark, beside == pixel ? DdaAgrees : DdaDiffers);
            }
        }
    }

    // A decision's candidates: those of the open question, else the current pixel's; then the
    // current pixel.
    const std::int64_t decision = Scene.Asking ? k + 1 : k;
    const int inset = scale >= 8 ? 3 : 1;
    std::int32_t x = 0, y = 0;
    if (decision >= 1 && decision <= record.Steps() && record.Write(decision).Pixel.Decided) {
        const TPixelEvent& pixel = record.Write(decision).Pixel;
        // A size of scale + 1 takes in the next cell's grid line, so the frame is even on all four
        // sides.
        if (cell(pixel.Kept, x, y))
            Outline(Zoom, x, y, scale + 1, inset, 1, KeptOutline);
        if (cell(pixel.Moved, x, y))
            Outline(Zoom, x, y, scale + 1, inset, 1, MovedOutline);
    }
    // Drawn at inset 0, this frame lies outside a candidate's frame on the same cell, so both can
    // be seen.
    if (k >= 1 && k <= record.Steps() && cell(record.Write(k).Pixel.Pixel, x, y))
        Outline(Zoom, x, y, scale + 1, 0, scale >= 8 ? 2 : 1, CurrentOutline);

    // The exact segment between its ends' pixel centres, where both ends lie near the zoom (a
    // segment left out with an end far off the picture is not drawn).
    if (haveSegment) {
        const TRecordedSegment& s = segments[static_cast<std::size_t>(Scene.Segment)];
        // Bounds the length of the line to be stepped through: a zoom 640 pixels wide allows ends
        // up to 40960 zoom pixels away. The sums are in 64 bits because a far end times the scale
        // may not fit in 32; the narrowed point is used only if this test passes.
        const std::int64_t reach = 64 * static_cast<std::int64_t>(std::max(Zoom.Width(), Zoom.Height()));
        const auto near = [&](TPoint p, TPoint& at) {
            const std::int64_t px = (std::int64_t(p.X) - left) * scale + scale / 2;
            const std::int64_t py = (std::int64_t(p.Y) - top) * scale + scale / 2;
            at = {static_cast<std::int32_t>(px), static_cast<std::int32_t>(py)};
            return std::llabs(px) <= reach && std::llabs(py) <= reach;
        };
        TPoint a, b;
        if (near(s.Line.From, a) && near(s.Line.To, b)) {
            for (const TPoint& p : LinePixels(a, b))
                Put(Zoom, p.X, p.Y, IdealLine);
        }
    }
}
