// The drawing's record holds what an observer that hears everything hears of a Start drawn into a
// picture: every segment's line and the number of its writes, and every write (heard again when
// first asked for), up to the fault where there is one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/DrawingRecord.h"
#include "drawing/PanelValues.h"
#include "drawing/SurfaceSweep.h"
#include "numbers/Extended.h"

namespace {

struct THeard : TSweepObserver {
    std::vector<TLineEvent> Lines;
    std::vector<TPixelEvent> Pixels;
    // Runs parallel to Pixels: entry i is the index in Lines of the segment that wrote Pixels[i].
    std::vector<int> SegmentOfPixel;
    void Line(const TLineEvent& Event) override { Lines.push_back(Event); }
    void Pixel(const TPixelEvent& Event) override
    {
        Pixels.push_back(Event);
        // The line heard last is the one being drawn, so its index is the count less one: after
        // three lines a pixel belongs to segment 2. This needs each Line to arrive before its own
        // pixels.
        SegmentOfPixel.push_back(static_cast<int>(Lines.size()) - 1);
    }
};

// Compares every field that WalkLine fills in, the decision variable before and after the step
// included, so two walks that reach the same pixel by different decisions do not pass as equal.
bool Same(const TPixelEvent& a, const TPixelEvent& b)
{
    return a.Pixel == b.Pixel && a.Index == b.Index && a.Class == b.Class && a.Decided == b.Decided &&
        a.Before == b.Before && a.After == b.After && a.Kept == b.Kept && a.Moved == b.Moved &&
        a.MovedTaken == b.MovedTaken;
}

} // namespace

TEST(DrawingRecord, HoldsWhatAnObserverOfTheStartHears)
{
    InitFloatEnvironment();
    const struct {
        TPanelField field;
        const char* text;
    } panels[] = {{TPanelField::Alfa, "20"}, {TPanelField::X1, "-1"}, {TPanelField::BoundX2, "6.5e8"}};
    for (const auto& panel : panels) {
        TPanelTexts texts = TPanelTexts::Stored();
        texts[panel.field] = panel.text;
        TPanelValues values;
        ReadParameters(texts, values);

        TBitmap picture;
        picture.SetPixelFormat(TPixelFormat::pf24bit);
        picture.SetWidth(PictureWidth);
        picture.SetHeight(PictureHeight);
        auto state = std::make_unique<TSweepState>();
        auto memory = std::make_unique<TSweepMemory>();
        state->Panel = values;
        THeard heard;
        // A fault leaves the sweep as an exception. It is swallowed here because what was heard up
        // to that point is the expectation: the record must end at the same write.
        try {
            SweepSurface(*state, *memory, {&picture, PictureWidth, PictureHeight}, AngleOf(values.Alfa),
                         AngleOf(values.Beta), &heard);
        } catch (const std::exception&) {
        }

        const TDrawingRecord record = TDrawingRecord::Of(values);
        SCOPED_TRACE(panel.text);
        // The loops below index both sides by these counts, so a mismatch has to end the test
        // here.
        ASSERT_EQ(record.Segments().size(), heard.Lines.size());
        ASSERT_EQ(record.Steps(), static_cast<std::int64_t>(heard.Pixels.size()));
        // Counts the writes of the segments before the current one. With segments of 10 and 5
        // writes, FirstStep must be 0 and then 10, and the sum ends at 15.
        std::int64_t step = 0;
        for (std::size_t s = 0; s < heard.Lines.size(); ++s) {
            const TRecordedSegment& segment = record.Segments()[s];
            EXPECT_EQ(segment.Line.Class, heard.Lines[s].Class);
            EXPECT_EQ(segment.Line.From, heard.Lines[s].From);
            EXPECT_EQ(segment.Line.To, heard.Lines[s].To);
            EXPECT_EQ(segment.FirstStep, step);
            step += segment.Writes;
        }
        EXPECT_EQ(step, record.Steps());
        // Steps count from 1 while the heard pixels count from 0, hence k - 1.
        for (std::int64_t k = 1; k <= record.Steps(); ++k) {
            const TRecordedWrite& write = record.Write(k);
            ASSERT_TRUE(Same(write.Pixel, heard.Pixels[static_cast<std::size_t>(k - 1)])) << "write " << k;
            ASSERT_EQ(write.Segment, heard.SegmentOfPixel[static_cast<std::size_t>(k - 1)]) << "write " << k;
        }
    }
}

// Drawings that keep one sweep memory, each over the grid of the one before or over another, draw
// what drawings of their own draw.
TEST(DrawWhole, AKeptMemoryDrawsWhatAFreshOneDraws)
{
    InitFloatEnvironment();
    const struct {
        TPanelField field;
        const char* text;
    } changes[] = {{TPanelField::Alfa, "25"},    {TPanelField::Alfa, "120"},   {TPanelField::BoundX2, "2"},
                   {TPanelField::Beta, "60"},    {TPanelField::BoundY1, "-3"}, {TPanelField::BoundX2, "6.5e8"},
                   {TPanelField::BoundX2, "2.5"}};
    const auto bytes = [](const TBitmap& picture) {
        std::string rgb;
        // Takes three bytes per pixel and leaves out anything a row may hold beyond its last
        // pixel.
        for (std::int32_t r = 0; r < picture.Height(); ++r)
            rgb.append(reinterpret_cast<const char*>(picture.ScanLine(r)), 3 * picture.Width());
        return rgb;
    };
    TSweepMemory kept;
    // Declared outside the loop, so the changes add up: the last drawing still has alfa 120, beta
    // 60 and the lower bound -3. The order of the table therefore decides which grid the kept
    // memory holds before each drawing.
    TPanelTexts texts = TPanelTexts::Stored();
    for (const auto& change : changes) {
        texts[change.field] = change.text;
        TPanelValues values;
        ReadParameters(texts, values);
        TBitmap fresh, reusing;
        for (TBitmap* picture : {&fresh, &reusing}) {
            picture->SetPixelFormat(TPixelFormat::pf24bit);
            picture->SetWidth(PictureWidth);
            picture->SetHeight(PictureHeight);
        }
        const std::string fault = DrawWhole(values, {&fresh, PictureWidth, PictureHeight});
        EXPECT_EQ(DrawWhole(values, {&reusing, PictureWidth, PictureHeight}, kept), fault) << change.text;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both pictures' bytes on a
        // failure.
        EXPECT_TRUE(bytes(fresh) == bytes(reusing)) << change.text;
    }
}
