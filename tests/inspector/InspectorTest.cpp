// The drawing inspector: a position is a pure function of the panel and the step, whether it is
// reached by stepping or at once; the picture after k steps is the drawing's first k writes; the
// cards for every class of line and for a segment left out; typed steps, faults, Predict, the
// writes of a pixel, the keys and Play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "StartSupport.h"
#include "inspector/Cards.h"
#include "inspector/Zoom.h"
#include "panel/Inspector.h"

namespace {

// What the inspector shows at a position: the view's picture and every text of its window.
struct TShown {
    std::int64_t step;
    int segment;
    std::string picture;
    std::vector<std::string> segmentCard, pixelCard;
    std::string zoom;
    friend bool operator==(const TShown&, const TShown&) = default;
};

class InspectorTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Control_Panel->Start_Button->Click();
    }
    TShown Shown()
    {
        const TBitmap* zoom = Program->Inspector->ZoomImage->Picture()->BitmapIfAny();
        std::string zoomBytes;
        for (std::int32_t r = 0; r < zoom->Height(); ++r)
            zoomBytes.append(reinterpret_cast<const char*>(zoom->ScanLine(r)),
                             3 * static_cast<std::size_t>(zoom->Width()));
        return {Program->Inspector->Step(),
                Program->Inspector->Segment(),
                PictureRgb(),
                Program->Inspector->SegmentCardLines(),
                Program->Inspector->PixelCardLines(),
                zoomBytes};
    }
};

// The picture after k writes worked out from the record alone: white, then the first k writes red.
std::string FirstWrites(const TDrawingRecord& record, std::int64_t k)
{
    std::string rgb(750 * 500 * 3, '\xff');
    for (std::int64_t i = 1; i <= k; ++i) {
        const TPoint p = record.Write(i).Pixel.Pixel;
        const std::size_t at = 3 * (static_cast<std::size_t>(p.Y) * 750 + static_cast<std::size_t>(p.X));
        rgb[at] = '\xff';
        rgb[at + 1] = rgb[at + 2] = '\0';
    }
    return rgb;
}

} // namespace

TEST_F(InspectorTest, SteppingAgreesWithJumpingStraightThere)
{
    OpenInspector(*Program, 0);
    std::vector<TShown> stepped;
    for (int i = 0; i < 240; ++i) {
        Program->Inspector->NextPixel();
        stepped.push_back(Shown());
    }
    for (int i = 0; i < 240; i += 7) {
        Program->Inspector->GoTo(stepped[static_cast<std::size_t>(i)].step);
        ASSERT_EQ(Shown(), stepped[static_cast<std::size_t>(i)]) << "step " << i + 1;
    }
    // Back again pixel by pixel, and on by segments and grid lines.
    Program->Inspector->GoTo(240);
    for (int i = 239; i >= 200; --i) {
        Program->Inspector->PreviousPixel();
        ASSERT_EQ(Shown(), stepped[static_cast<std::size_t>(i - 1)]);
    }
    for (int i = 0; i < 30; ++i)
        Program->Inspector->NextSegment();
    for (int i = 0; i < 3; ++i)
        Program->Inspector->NextLine();
    const TShown bySegments = Shown();
    Program->Inspector->GoTo(bySegments.step);
    EXPECT_EQ(Shown(), bySegments);
    Program->Inspector->PreviousLine();
    const TRecordedSegment& end =
        Program->Inspector->Record().Segments()[static_cast<std::size_t>(Program->Inspector->Segment())];
    EXPECT_EQ(Program->Inspector->Step(), end.FirstStep + end.Writes) << "a grid line's end is its last segment's";
}

TEST_F(InspectorTest, ThePictureAfterKStepsIsTheFirstKWrites)
{
    OpenInspector(*Program);
    const TDrawingRecord& record = Program->Inspector->Record();
    const std::int64_t last = record.Steps();
    ASSERT_GT(last, 40000);
    EXPECT_EQ(Program->Inspector->Step(), last);
    EXPECT_EQ(PictureRgb(), GoldenRgb("default.png")) << "the last step is the whole drawing";
    for (const std::int64_t k : {std::int64_t(0), std::int64_t(1), std::int64_t(2), std::int64_t(11), std::int64_t(12),
                                 std::int64_t(4999), last / 2, last - 1, last}) {
        Program->Inspector->GoTo(k);
        EXPECT_TRUE(PictureRgb() == FirstWrites(record, k)) << "step " << k;
    }
    // Each segment's writes are its pixel line's pixels, in the order written.
    std::int64_t counted = 0;
    for (const TRecordedSegment& s : record.Segments()) {
        ASSERT_EQ(s.FirstStep, counted);
        counted += s.Writes;
        if (s.Line.Class == TLineClass::None)
            ASSERT_EQ(s.Writes, 0);
        else
            ASSERT_EQ(s.Writes, s.Line.Pixels);
    }
    EXPECT_EQ(counted, last);
    EXPECT_EQ(record.Fault(), "");
}

// Panels that between them draw segments of every class, and some left out.
TEST_F(InspectorTest, CardsTellEachClassAndASegmentLeftOut)
{
    const std::vector<std::vector<std::pair<std::string, std::string>>> panels = {
        {}, {{"alfa", "90"}, {"beta", "60"}}, {{"x1", "-5"}, {"x2", "1"}}};
    std::map<int, std::vector<std::string>> cardOfClass;
    for (const auto& options : panels) {
        TypeOptions(options);
        OpenInspector(*Program);
        const TDrawingRecord& record = Program->Inspector->Record();
        for (int s = 0; s < static_cast<int>(record.Segments().size()); ++s) {
            const int lineClass = static_cast<int>(record.Segments()[static_cast<std::size_t>(s)].Line.Class);
            if (!cardOfClass.count(lineClass))
                cardOfClass[lineClass] = SegmentCard(record, s);
        }
    }
    for (int c = 0; c <= 9; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(cardOfClass.count(c)) << "no segment of class " << c;
        const std::vector<std::string>& card = cardOfClass[c];
        ASSERT_GE(card.size(), 14u);
        EXPECT_EQ(card[0].rfind("Segment ", 0), 0u);
        EXPECT_NE(card[1].find("P: x "), std::string::npos);
        EXPECT_NE(card[2].find("6-byte x "), std::string::npos);
        EXPECT_NE(card[4].find("z = f(6-byte x, y) = "), std::string::npos);
        EXPECT_NE(card[5].find("projected: u "), std::string::npos);
        EXPECT_NE(card[11].find("Window mapping: column = "), std::string::npos);
        EXPECT_NE(card[13].find("Pixel ends: P ("), std::string::npos);
        const std::string& kind = card[14];
        if (c == 0) {
            EXPECT_EQ(kind, "Draws nothing: left out: an end lies off the picture of 750 x 500 pixels.");
        } else {
            EXPECT_EQ(kind, "Class " + std::to_string(c) + ": " + DescriptionOf(static_cast<TLineClass>(c)));
            ASSERT_EQ(card.size(), 16u);
            EXPECT_NE(card[15].find("pixels, steps "), std::string::npos);
        }
    }
}

// The pixel card of a decided step, of a straight one and of a line's first pixel.
TEST_F(InspectorTest, PixelCardsTellTheDecision)
{
    OpenInspector(*Program);
    const TDrawingRecord& record = Program->Inspector->Record();
    std::set<std::string> seen;
    for (std::int64_t k = 1; k <= record.Steps() && seen.size() < 3; ++k) {
        const TPixelEvent& pixel = record.Write(k).Pixel;
        const std::string kind = pixel.Index == 0 ? "first" : pixel.Decided ? "decided" : "straight";
        if (!seen.insert(kind).second)
            continue;
        const std::vector<std::string> card = PixelCard(record, k);
        EXPECT_EQ(card[0].find("Pixel " + std::to_string(pixel.Index + 1) + " of "), 0u) << card[0];
        if (kind == "decided") {
            ASSERT_EQ(card.size(), 4u);
            EXPECT_NE(card[1].find(" = " + std::to_string(pixel.Before) + " before this step, " +
                                   std::to_string(pixel.After) + " after"),
                      std::string::npos);
            EXPECT_EQ(card[2],
                      "Candidates: " + PixelText(pixel.Kept) + " " + KeptMeaning(pixel.Class) + ",  " +
                          PixelText(pixel.Moved) + " " + MovedMeaning(pixel.Class));
            EXPECT_EQ(card[3], "Taken: " + PixelText(pixel.Pixel) + ", as " + DecisionReason(pixel));
            EXPECT_TRUE(pixel.Pixel == pixel.Kept || pixel.Pixel == pixel.Moved);
        } else if (kind == "first") {
            EXPECT_NE(card[1].find("no decision"), std::string::npos);
        } else {
            EXPECT_NE(card[1].find("steps straight on"), std::string::npos);
        }
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(PixelCard(record, 0),
              std::vector<std::string>{"No pixel written yet: step 0 of " + std::to_string(record.Steps()) + "."});
}

// The reasons follow the sign of the decision variable, class by class.
TEST(DecisionReason, FollowsTheSign)
{
    const struct {
        TLineClass lineClass;
        std::int32_t before;
        bool moved;
        const char* reason;
    } cases[] = {
        {TLineClass::SteepDown, 3, true, "d = 3 > 0: the column moves right"},
        {TLineClass::SteepDown, 0, false, "d = 0 <= 0: the column stays"},
        {TLineClass::ShallowDown, -2, false, "d = -2 <= 0: the row stays"},
        {TLineClass::ShallowDown, 1, true, "d = 1 > 0: the row moves down"},
        {TLineClass::SteepUp, 0, false, "e = 0 >= 0: the column stays"},
        {TLineClass::SteepUp, -1, true, "e = -1 < 0: the column moves right"},
        {TLineClass::ShallowUp, 4, true, "d = 4 > 0: the row moves up"},
    };
    for (const auto& c : cases) {
        TPixelEvent pixel;
        pixel.Class = c.lineClass;
        pixel.Decided = true;
        pixel.Before = c.before;
        pixel.MovedTaken = c.moved;
        EXPECT_EQ(DecisionReason(pixel), c.reason);
    }
}

TEST_F(InspectorTest, TypedStepsAreClampedAndSaidSo)
{
    OpenInspector(*Program);
    const std::int64_t last = Program->Inspector->Record().Steps();
    const struct {
        std::string typed;
        std::int64_t step;
        std::string status;
    } cases[] = {
        {"120", 120, ""},
        {" 7", 7, ""},
        {"-5", 0, "Step -5 lies outside 0 to " + std::to_string(last) + ": showing step 0."},
        {"99999999999999999999", last,
         "Step 99999999999999999999 lies outside 0 to " + std::to_string(last) + ": showing step " +
             std::to_string(last) + "."},
        {"12x", last, "\"12x\" is no step: type a whole number from 0 to " + std::to_string(last) + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Program->Inspector->StepField->SetText(c.typed);
        Program->Inspector->GoToTyped();
        EXPECT_EQ(Program->Inspector->Step(), c.step);
        if (!c.status.empty()) {
            EXPECT_EQ(Program->Inspector->StatusText(), c.status);
        }
        EXPECT_EQ(Program->Inspector->StepField->Text(), std::to_string(c.step));
    }
}

// A drawing that a fault ends has its last step at the fault, and says so there.
TEST_F(InspectorTest, AFaultEndsTheStepsWithItsMessage)
{
    ShownErrors shown;
    TypeOptions({{"bound-x2", "6.5e8"}});
    Control_Panel->Start_Button->Click();
    const std::string faulted = PictureRgb();
    OpenInspector(*Program);
    const TDrawingRecord& record = Program->Inspector->Record();
    EXPECT_EQ(record.Fault(), "Invalid floating point operation.");
    EXPECT_GT(record.Steps(), 0);
    EXPECT_EQ(Program->Inspector->Step(), record.Steps());
    EXPECT_EQ(PictureRgb(), faulted);
    EXPECT_EQ(Program->Inspector->StatusText(),
              "The drawing ends here, with the fault: Invalid floating point operation.");

    // A field that cannot be read: nothing is drawn at all.
    TypeOptions({{"alfa", "1e39"}});
    OpenInspector(*Program);
    EXPECT_FALSE(Program->Inspector->Record().Read());
    EXPECT_EQ(Program->Inspector->Record().Steps(), 0);
    EXPECT_EQ(Program->Inspector->StatusText(), "The drawing ends here, with the fault: Floating point overflow.");
    EXPECT_EQ(shown.messages, std::vector<std::string>{"Invalid floating point operation."});
}

TEST_F(InspectorTest, PredictAsksForEachDecidedPixel)
{
    OpenInspector(*Program, 0);
    Program->Inspector->SetPredicting(true);
    const TDrawingRecord& record = Program->Inspector->Record();
    int asked = 0, right = 0;
    while (asked < 6) {
        const std::int64_t before = Program->Inspector->Step();
        const TPixelEvent next = record.Write(before + 1).Pixel;
        Program->Inspector->NextPixel();
        if (!next.Decided) {
            ASSERT_FALSE(Program->Inspector->Asking());
            ASSERT_EQ(Program->Inspector->Step(), before + 1);
            continue;
        }
        ASSERT_TRUE(Program->Inspector->Asking());
        EXPECT_EQ(Program->Inspector->Step(), before) << "the pixel is not shown before the answer";
        EXPECT_TRUE(Program->Inspector->KeptButton->Enabled());
        EXPECT_EQ(Program->Inspector->KeptButton->Text(), "Kept " + PixelText(next.Kept));
        EXPECT_EQ(Program->Inspector->MovedButton->Text(), "Moved " + PixelText(next.Moved));
        // Right every other time.
        const bool pick = asked % 2 == 0 ? next.MovedTaken : !next.MovedTaken;
        Program->Inspector->Choose(pick);
        ++asked;
        right += pick == next.MovedTaken;
        EXPECT_EQ(Program->Inspector->Step(), before + 1);
        EXPECT_EQ(Program->Inspector->StatusText(),
                  std::string(pick == next.MovedTaken ? "Right: " : "Not that one: ") + PixelText(next.Pixel) +
                      ", as " + DecisionReason(next) + ".");
        EXPECT_FALSE(Program->Inspector->KeptButton->Enabled());
    }
    EXPECT_EQ(Program->Inspector->Score(), right);
    EXPECT_EQ(Program->Inspector->Asked(), 6);
    EXPECT_EQ(Program->Inspector->ScoreText->Text(), "Score: 3 of 6");
}

TEST_F(InspectorTest, APixelClickedInTheViewListsItsWrites)
{
    OpenInspector(*Program);
    const TDrawingRecord& record = Program->Inspector->Record();
    // The pixel written most often.
    std::map<std::pair<int, int>, int> counts;
    for (std::int64_t k = 1; k <= record.Steps(); ++k)
        ++counts[{record.Write(k).Pixel.Pixel.X, record.Write(k).Pixel.Pixel.Y}];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const TPoint pixel = {most->first.first, most->first.second};
    ASSERT_GE(most->second, 3);
    Draw3D->Image->MouseDown(pixel.X, pixel.Y);
    EXPECT_EQ(Program->Inspector->WritesTitle->Text(),
              "Pixel " + PixelText(pixel) + ": written " + std::to_string(most->second) + " times");
    EXPECT_EQ(Program->Inspector->WritesLines[0]->Text(), "overdrawn " + std::to_string(most->second - 1) + " times");
    const std::vector<std::int64_t> writes = record.WritesOf(pixel);
    for (const std::int64_t step : writes) {
        Program->Inspector->GoToNextWrite();
        EXPECT_EQ(Program->Inspector->Step(), step);
        EXPECT_EQ(record.Write(step).Pixel.Pixel, pixel);
    }
    Program->Inspector->GoToNextWrite();
    EXPECT_EQ(Program->Inspector->Step(), writes.front()) << "the list goes round";
}

TEST_F(InspectorTest, KeysMoveAsTheButtonsDo)
{
    OpenInspector(*Program, 0);
    const struct {
        TKey key;
        bool shift;
        void (TInspector::*move)();
    } cases[] = {
        {TKey::Right, false, &TInspector::NextPixel},
        {TKey::Right, true, &TInspector::NextSegment},
        {TKey::PageDown, false, &TInspector::NextLine},
        {TKey::Left, false, &TInspector::PreviousPixel},
        {TKey::Left, true, &TInspector::PreviousSegment},
        {TKey::PageUp, false, &TInspector::PreviousLine},
        {TKey::End, false, &TInspector::Last},
        {TKey::Home, false, &TInspector::First},
    };
    for (const auto& c : cases) {
        Program->Inspector->GoTo(500);
        EXPECT_TRUE(Program->Inspector->KeyDown(c.key, c.shift));
        const TShown byKey = Shown();
        Program->Inspector->GoTo(500);
        (Program->Inspector->*c.move)();
        EXPECT_EQ(Shown(), byKey);
        EXPECT_NE(byKey.step, 500);
    }
}

TEST_F(InspectorTest, PlayStepsOnAtItsSpeedUntilTheEnd)
{
    OpenInspector(*Program, 0);
    Program->Inspector->SpeedField->SetText("200");
    Program->Inspector->Play();
    EXPECT_TRUE(Program->Inspector->Playing());
    EXPECT_EQ(Program->Inspector->PlayButton->Text(), "Pause");
    Program->Inspector->Tick();
    EXPECT_EQ(Program->Inspector->Step(), 4) << "200 pixels a second, 50 ticks a second";
    Program->Inspector->SpeedUnitButton->Click();
    const int segment = Program->Inspector->Segment();
    Program->Inspector->Tick();
    EXPECT_EQ(Program->Inspector->Segment(), segment + 4);
    Program->Inspector->GoTo(Program->Inspector->Record().Steps() - 1);
    Program->Inspector->SpeedUnitButton->Click();
    Program->Inspector->Tick();
    EXPECT_FALSE(Program->Inspector->Playing()) << "Play stops at the last step";
    EXPECT_EQ(Program->Inspector->PlayButton->Text(), "Play");
}

// Closing the inspector gives the view the whole drawing again.
TEST_F(InspectorTest, ClosingShowsTheWholeDrawing)
{
    OpenInspector(*Program, 100);
    EXPECT_NE(PictureRgb(), GoldenRgb("default.png"));
    Program->Inspector->Close();
    EXPECT_FALSE(Program->Inspector->Visible());
    EXPECT_EQ(PictureRgb(), GoldenRgb("default.png"));
}

// The zoom: the current pixel's cell in the middle, outlined; every cell the picture's colour.
TEST_F(InspectorTest, TheZoomShowsThePictureAroundThePixel)
{
    OpenInspector(*Program, 1234);
    const TBitmap& zoom = *Program->Inspector->ZoomImage->Picture()->BitmapIfAny();
    const int scale = Program->Inspector->ZoomScale();
    ASSERT_EQ(scale, 16);
    const TPoint centre = Program->Inspector->Record().Write(1234).Pixel.Pixel;
    const int cells = zoom.Width() / scale;
    const auto at = [&](int x, int y) {
        const std::uint8_t* row = zoom.ScanLine(y);
        return TColour{row[3 * x + 2], row[3 * x + 1], row[3 * x]};
    };
    // The current pixel's cell: its corner black (the outline).
    const int cx = (cells / 2) * scale, cy = (cells / 2) * scale;
    EXPECT_EQ(at(cx, cy), (TColour{0, 0, 0}));
    // Cells away from the segment show the picture's pixel (one pixel inside the grid).
    const TBitmap& picture = Program->Inspector->Picture();
    for (int r = 0; r < cells; r += 5)
        for (int c = 0; c < cells; c += 5) {
            const int px = centre.X - cells / 2 + c, py = centre.Y - cells / 2 + r;
            const std::uint8_t* row = picture.ScanLine(py);
            const TColour expected = {row[3 * px + 2], row[3 * px + 1], row[3 * px]};
            const TColour shown = at(c * scale + scale - 2, r * scale + 2);
            if (shown == TColour{255, 196, 196} || shown == TColour{0, 0, 140})
                continue; // a pixel of the segment still to come, or the exact line
            EXPECT_EQ(shown, expected) << c << ", " << r;
        }
    Program->Inspector->ZoomIn();
    EXPECT_EQ(Program->Inspector->ZoomScale(), 32);
    Program->Inspector->ZoomIn();
    EXPECT_EQ(Program->Inspector->ZoomScale(), 32);
}
