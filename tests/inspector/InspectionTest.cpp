// The inspector's model, driven without a window: a position is a function of the record and the
// step however it is reached; the moves land where they say (a segment's and a grid line's first
// pixel); typed steps and speeds are clamped and said so; Play saturates; Predict hides what is to
// come and starts its score again on other moves and on a new drawing; the writes of a pixel; the
// trace of the texts drawn; the line of one's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TestSupport.h"
#include "files/Trace.h"
#include "inspector/Cards.h"
#include "inspector/Inspection.h"
#include "inspector/Zoom.h"

namespace {

std::string Bytes(const TBitmap& picture)
{
    std::string bytes;
    for (std::int32_t r = 0; r < picture.Height(); ++r)
        bytes.append(reinterpret_cast<const char*>(picture.ScanLine(r)), 3 * static_cast<std::size_t>(picture.Width()));
    return bytes;
}

// Everything the inspection shows at a position.
struct TShown {
    std::int64_t step;
    int segment;
    std::string picture;
    std::vector<std::string> segmentCard, pixelCard, table;
    std::string zoom, status;
    friend bool operator==(const TShown&, const TShown&) = default;
};

TShown Shown(const TInspection& in)
{
    TBitmap zoom;
    zoom.SetPixelFormat(TPixelFormat::pf24bit);
    zoom.SetWidth(192);
    zoom.SetHeight(192);
    in.DrawZoom(zoom);
    return {in.Step(),           in.Segment(),     Bytes(in.Picture()), in.SegmentCardLines(),
            in.PixelCardLines(), in.TableLines(8), Bytes(zoom),         in.StatusText()};
}

// The picture after k writes worked out from the record alone: white, then the first k writes red.
std::string FirstWrites(const TDrawingRecord& record, std::int64_t k)
{
    std::string bgr(static_cast<std::size_t>(record.Width()) * record.Height() * 3, '\xff');
    for (std::int64_t i = 1; i <= k; ++i) {
        const TPoint p = record.Write(i).Pixel.Pixel;
        const std::size_t at = 3 * (static_cast<std::size_t>(p.Y) * record.Width() + static_cast<std::size_t>(p.X));
        bgr[at] = bgr[at + 1] = '\0';
    }
    return bgr;
}

class InspectionTest : public ::testing::Test {
protected:
    void SetUp() override { in.InspectDrawing(TPanelTexts::Stored(), PictureWidth, PictureHeight); }
    const TDrawingRecord& Record() const { return in.Record(); }
    const TRecordedSegment& SegmentAt(int s) const { return Record().Segments()[static_cast<std::size_t>(s)]; }
    TInspection in;
};

} // namespace

TEST_F(InspectionTest, SteppingAgreesWithJumpingStraightThere)
{
    in.GoTo(0);
    std::vector<TShown> stepped;
    for (int i = 0; i < 240; ++i) {
        in.NextPixel();
        stepped.push_back(Shown(in));
    }
    for (int i = 0; i < 240; i += 7) {
        in.GoTo(stepped[static_cast<std::size_t>(i)].step);
        ASSERT_EQ(Shown(in), stepped[static_cast<std::size_t>(i)]) << "step " << i + 1;
    }
    in.GoTo(240);
    for (int i = 239; i >= 200; --i) {
        in.PreviousPixel();
        ASSERT_EQ(Shown(in), stepped[static_cast<std::size_t>(i - 1)]);
    }
}

TEST_F(InspectionTest, ThePictureAfterKStepsIsTheFirstKWrites)
{
    const std::int64_t last = Record().Steps();
    ASSERT_EQ(last, 47148);
    EXPECT_EQ(in.Step(), last);
    EXPECT_EQ(in.Segment(), static_cast<int>(Record().Segments().size()) - 1);
    for (const std::int64_t k : {std::int64_t(0), std::int64_t(1), std::int64_t(11), std::int64_t(12),
                                 std::int64_t(4999), last / 2, last - 1, last}) {
        in.GoTo(k);
        EXPECT_TRUE(Bytes(in.Picture()) == FirstWrites(Record(), k)) << "step " << k;
    }
    EXPECT_EQ(in.StatusText(), "The drawing is complete: 47148 pixel writes.");
}

// "Segment >" and "Line >" land on the first write of the next segment or grid line, and the moves
// back on the first write of the one before; a grid line of a single point is passed.
TEST_F(InspectionTest, SegmentAndLineMovesLandOnTheFirstPixel)
{
    const auto firstWrite = [&](int s) { return SegmentAt(s).FirstStep + 1; };
    in.GoTo(5); // segment 0, pixel 5 of 11
    ASSERT_EQ(in.Segment(), 0);
    in.NextSegment();
    EXPECT_EQ(in.Segment(), 1);
    EXPECT_EQ(in.Step(), firstWrite(1));
    EXPECT_EQ(in.Step(), 12) << "segment 0 writes steps 1 to 11";
    EXPECT_EQ(Record().Write(in.Step()).Pixel.Index, 0);
    in.NextSegment();
    in.PreviousSegment();
    EXPECT_EQ(in.Segment(), 1);
    EXPECT_EQ(in.Step(), firstWrite(1));

    const TRecordedLine& line1 = Record().Lines()[1];
    in.NextLine();
    EXPECT_EQ(in.Segment(), line1.FirstSegment);
    EXPECT_EQ(in.Step(), firstWrite(line1.FirstSegment));
    in.NextLine();
    in.PreviousLine();
    EXPECT_EQ(in.Segment(), line1.FirstSegment);
    EXPECT_EQ(in.Step(), firstWrite(line1.FirstSegment));
    in.PreviousLine();
    EXPECT_EQ(in.Segment(), 0);
    EXPECT_EQ(in.Step(), 1);
    in.PreviousLine();
    EXPECT_EQ(in.Step(), 0);
    EXPECT_EQ(in.Segment(), -1);
    in.NextSegment();
    EXPECT_EQ(in.Step(), 1);

    // The last segment: "Segment >" stays.
    in.Last();
    const int last = in.Segment();
    in.NextSegment();
    EXPECT_EQ(in.Segment(), last);
}

// A segment that draws nothing is landed on at its first step, with nothing of it written.
TEST(InspectionMoves, ASegmentThatDrawsNothingIsLandedOnAtItsStart)
{
    TPanelTexts texts = TPanelTexts::Stored();
    texts[TPanelField::X1] = "-5";
    texts[TPanelField::X2] = "1";
    TInspection in;
    in.InspectDrawing(texts, PictureWidth, PictureHeight, 0);
    const auto& segments = in.Record().Segments();
    const auto none = std::find_if(segments.begin(), segments.end(),
                                   [](const TRecordedSegment& s) { return s.Line.Class == TLineClass::None; });
    ASSERT_NE(none, segments.end());
    const int index = static_cast<int>(none - segments.begin());
    ASSERT_GT(index, 0);
    in.GoTo(segments[static_cast<std::size_t>(index - 1)].FirstStep + 1);
    while (in.Segment() < index - 1)
        in.NextSegment();
    in.NextSegment();
    EXPECT_EQ(in.Segment(), index);
    EXPECT_EQ(in.Step(), none->FirstStep);
    EXPECT_EQ(in.SegmentCardLines().back(),
              "Draws nothing: left out: an end lies off the picture of 750 x 500 pixels.");
    EXPECT_EQ(in.TableLines(8), std::vector<std::string>{"No steps: the segment draws nothing."});
}

// A step typed into the field or given by the page's address: a sign and digits, blanks around
// them, clamped and said so; anything else said so, without a move.
TEST_F(InspectionTest, TypedStepsAreClampedAndSaidSo)
{
    const struct {
        std::string typed;
        std::int64_t step;
        std::string status;
    } cases[] = {
        {"120", 120, ""},
        {" 7 ", 7, ""},
        {"+3", 3, ""},
        {"-5", 0, "Step -5 lies outside 0 to 47148: showing step 0."},
        {"999999", 47148, "Step 999999 lies outside 0 to 47148: showing step 47148."},
        {"99999999999999999999", 47148, "Step 99999999999999999999 lies outside 0 to 47148: showing step 47148."},
        {"abc", 3000, "\"abc\" is no step: type a whole number from 0 to 47148."},
        {"12x", 3000, "\"12x\" is no step: type a whole number from 0 to 47148."},
        {"", 3000, "\"\" is no step: type a whole number from 0 to 47148."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        in.GoTo(3000);
        in.GoToTyped(c.typed);
        EXPECT_EQ(in.Step(), c.step);
        EXPECT_EQ(in.StatusText(), c.status);
    }
    // The next move puts the notice away.
    in.NextPixel();
    EXPECT_EQ(in.StatusText(), "");
}

// The speed typed, clamped to 1 ... 100000 and said so; Play at any speed moves as far a tick as
// the fastest at most: speed times interval never overflows.
TEST_F(InspectionTest, PlaySaturatesItsSpeed)
{
    const struct {
        std::string typed;
        bool plays;
        std::int64_t speed, perTick;
        std::uint32_t interval;
        std::string status;
    } cases[] = {
        {"20", true, 20, 1, 50, ""},
        {"200", true, 200, 4, 20, ""},
        {"100000", true, 100000, 2000, 20, ""},
        {"9999999999999999999", true, 100000, 2000, 20,
         "Speed 9999999999999999999 lies outside 1 to 100000 pixels a second: playing at 100000."},
        {"922337203685477581", true, 100000, 2000, 20,
         "Speed 922337203685477581 lies outside 1 to 100000 pixels a second: playing at 100000."},
        {"461168601842738791", true, 100000, 2000, 20,
         "Speed 461168601842738791 lies outside 1 to 100000 pixels a second: playing at 100000."},
        {"0", true, 1, 1, 1000, "Speed 0 lies outside 1 to 100000 pixels a second: playing at 1."},
        {"-5", true, 1, 1, 1000, "Speed -5 lies outside 1 to 100000 pixels a second: playing at 1."},
        {"abc", false, 1, 0, 1000, "\"abc\" is no speed: type a whole number from 1 to 100000, in pixels a second."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        in.GoTo(100);
        EXPECT_EQ(in.Play(c.typed), c.plays);
        EXPECT_EQ(in.Playing(), c.plays);
        EXPECT_EQ(in.Speed(), c.speed);
        EXPECT_EQ(in.PlayInterval(), c.interval);
        EXPECT_EQ(in.StatusText(), c.status);
        in.Tick();
        EXPECT_EQ(in.Step(), 100 + c.perTick);
        EXPECT_EQ(in.StatusText(), c.status) << "the notice stays while playing";
        in.Pause();
    }
    // At the fastest, fifty ticks a second reach the end within a second.
    in.First();
    in.Play("9999999999999999999");
    int ticks = 0;
    while (in.Playing() && ticks < 1000) {
        in.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 24) << "47148 steps at 2000 a tick";
    EXPECT_EQ(in.Step(), Record().Steps());
}

TEST_F(InspectionTest, PlayBySegmentsShowsEachWhole)
{
    in.GoTo(0);
    in.SwitchPlayUnit();
    EXPECT_EQ(in.SpeedUnitText(), "segments a second");
    ASSERT_TRUE(in.Play("200"));
    in.Tick();
    EXPECT_EQ(in.Segment(), 3);
    EXPECT_EQ(in.Step(), SegmentAt(3).FirstStep + SegmentAt(3).Writes);
    EXPECT_FALSE(in.Play("x"));
    EXPECT_EQ(in.StatusText(), "\"x\" is no speed: type a whole number from 1 to 100000, in segments a second.");
}

// Predict asks for each decided pixel and shows nothing of what is to come; answering keeps the
// score, any other move and a new drawing start it again.
TEST_F(InspectionTest, PredictHidesTheAnswer)
{
    in.GoTo(0);
    in.SetPredicting(true);
    int asked = 0, right = 0;
    while (asked < 6) {
        const std::int64_t before = in.Step();
        const TPixelEvent next = Record().Write(before + 1).Pixel;
        in.NextPixel();
        if (!next.Decided) {
            ASSERT_FALSE(in.Asking());
            ASSERT_EQ(in.Step(), before + 1);
            continue;
        }
        ASSERT_TRUE(in.Asking());
        EXPECT_EQ(in.Step(), before) << "the pixel is not shown before the answer";
        EXPECT_EQ(in.AskedKept(), next.Kept);
        EXPECT_EQ(in.AskedMoved(), next.Moved);
        EXPECT_EQ(in.PixelCardLines(), QuestionCard(Record(), before));
        // Nothing of the segment after the current pixel: the table stops at it.
        const std::vector<std::string> table = in.TableLines(50);
        ASSERT_GE(table.size(), 2u);
        EXPECT_EQ(table.back()[0], '>') << table.back();
        const bool pick = asked % 2 == 0 ? next.MovedTaken : !next.MovedTaken;
        in.Choose(pick);
        ++asked;
        right += pick == next.MovedTaken;
        EXPECT_EQ(in.Step(), before + 1);
        EXPECT_EQ(in.StatusText(),
                  std::string(pick == next.MovedTaken ? "Right: " : "Not that one: ") + PixelText(next.Pixel) +
                      ", as " + DecisionReason(next) + ".");
        EXPECT_FALSE(in.Asking());
    }
    EXPECT_EQ(in.Score(), right);
    EXPECT_EQ(in.Asked(), 6);
    EXPECT_EQ(in.ScoreText(), "Score: 3 of 6");

    // Moving on other than by answering: feedback and score start again.
    in.NextPixel();
    ASSERT_TRUE(in.Asking());
    in.PreviousPixel();
    EXPECT_FALSE(in.Asking());
    EXPECT_EQ(in.ScoreText(), "Score: 0 of 0");
    EXPECT_EQ(in.StatusText(), "");
    in.NextPixel();
    in.Choose(true);
    EXPECT_EQ(in.Asked(), 1);
    in.InspectDrawing(TPanelTexts::Stored(), PictureWidth, PictureHeight, 0);
    EXPECT_EQ(in.ScoreText(), "Score: 0 of 0") << "a new drawing";
    EXPECT_TRUE(in.Predicting());
}

// The zoom while Predict is on shows no pixel of the segment beyond the current one; while a
// question is open, its candidates are outlined and not the current pixel's.
TEST_F(InspectionTest, PredictsZoomShowsNothingToCome)
{
    TBitmap shown, hidden;
    for (TBitmap* zoom : {&shown, &hidden}) {
        zoom->SetPixelFormat(TPixelFormat::pf24bit);
        zoom->SetWidth(192);
        zoom->SetHeight(192);
    }
    in.GoTo(4); // pixel 4 of segment 0's 11
    in.DrawZoom(shown);
    in.SetPredicting(true);
    in.GoTo(4);
    in.DrawZoom(hidden);
    EXPECT_NE(Bytes(shown), Bytes(hidden));
    const TDrawingRecord& record = Record();
    const auto colour = [](const TBitmap& zoom, int x, int y) {
        const std::uint8_t* row = zoom.ScanLine(y);
        return TColour{row[3 * x + 2], row[3 * x + 1], row[3 * x]};
    };
    // The cells of pixels 5 to 11 (216 + 3 ... 225, rows 62 and 63) are as the picture has them:
    // white, with no pink and no mark.
    for (std::int64_t k = 5; k <= 11; ++k) {
        const TPoint p = record.Write(k).Pixel.Pixel;
        const int x = (p.X - 218 + 6) * 16, y = (p.Y - 62 + 6) * 16;
        if (x < 0 || x >= 192)
            continue;
        EXPECT_EQ(colour(hidden, x + 2, y + 12), (TColour{255, 255, 255})) << k;
        EXPECT_EQ(colour(hidden, x + 7, y + 7), (TColour{255, 255, 255})) << k;
        EXPECT_EQ(colour(shown, x + 2, y + 12), (TColour{255, 196, 196})) << k;
    }
}

TEST_F(InspectionTest, APickedPixelListsItsWrites)
{
    in.PickPixel({49, 304});
    EXPECT_EQ(in.PickedTitle(), "Pixel (49, 304): written 4 times");
    EXPECT_EQ(in.PickedLines(4),
              (std::vector<std::string>{"overdrawn 3 times", "step 26490: segment 2353, line 48 of x",
                                        "step 26491: segment 2354, line 48 of x", "and 2 more"}));
    EXPECT_EQ(in.PickedLines(3).back(), "and 3 more");
    EXPECT_EQ(in.PickedLines(5).size(), 5u) << "room for all four";
    EXPECT_EQ(in.PickedLines(5).back(), "step 28154: segment 2548, line 1 of y");
    const std::vector<std::int64_t> writes = Record().WritesOf({49, 304});
    ASSERT_EQ(writes.size(), 4u);
    for (const std::int64_t step : writes) {
        in.GoToNextWrite();
        EXPECT_EQ(in.Step(), step);
    }
    in.GoToNextWrite();
    EXPECT_EQ(in.Step(), writes.front()) << "the list goes round";
    in.PickPixel({0, 0});
    EXPECT_EQ(in.PickedTitle(), "Pixel (0, 0): written 0 times");
    EXPECT_FALSE(in.HasPickedWrites());
}

// The trace is of the texts the record was drawn from, whatever the panel holds since.
TEST_F(InspectionTest, TheTraceIsOfTheTextsDrawn)
{
    const std::string trace = in.Trace();
    EXPECT_EQ(trace, DrawingTrace(TPanelTexts::Stored(), TDrawingRecord::OfTexts(TPanelTexts::Stored())));
    EXPECT_EQ(trace.substr(0, trace.find(',', trace.find("\"alfa\""))),
              "{\"format\":\"orthoplot-trace\",\"version\":1,\"panel\":{\"alfa\":\"20\"");
    EXPECT_NE(trace.find("{\"end\":\"ok\",\"segments\":4900,\"steps\":47148}\n"), std::string::npos);
}

TEST(InspectionFault, AFaultEndsTheStepsWithItsMessage)
{
    TInspection in;
    TPanelTexts texts = TPanelTexts::Stored();
    texts[TPanelField::BoundX2] = "6.5e8";
    in.InspectDrawing(texts, PictureWidth, PictureHeight);
    EXPECT_EQ(in.Record().Fault(), "Invalid floating point operation.");
    EXPECT_GT(in.Step(), 0);
    EXPECT_EQ(in.StatusText(), "The drawing ends here, with the fault: Invalid floating point operation.");
    texts = TPanelTexts::Stored();
    texts[TPanelField::Alfa] = "1e39";
    in.InspectDrawing(texts, PictureWidth, PictureHeight);
    EXPECT_FALSE(in.Record().Read());
    EXPECT_EQ(in.Step(), 0);
    EXPECT_EQ(in.StatusText(), "The drawing ends here, with the fault: Floating point overflow.");
    EXPECT_EQ(Bytes(in.Picture()), std::string(PictureWidth * PictureHeight * 3, '\xff'));
}

// The lab: every example draws a line of its class with the same pixel line as the drawing, on a
// picture of its own; the drawing and its position wait until it is shown again.
TEST_F(InspectionTest, TheLabDrawsALineOfEachClassOnAPictureOfItsOwn)
{
    in.GoTo(1234);
    const std::string drawing = Bytes(in.Picture());
    const auto examples = LabExamples();
    ASSERT_EQ(examples.size(), 10u);
    for (std::size_t i = 0; i < examples.size(); ++i) {
        const TLabExample& example = examples[i];
        SCOPED_TRACE(example.Name);
        in.DrawLine(example.From, example.To);
        EXPECT_EQ(in.Mode(), TInspectionMode::Lab);
        const TLineClass expected = i < 9 ? static_cast<TLineClass>(i + 1) : TLineClass::VerticalUp;
        ASSERT_EQ(in.Record().Segments().size(), 1u);
        EXPECT_EQ(in.Record().Segments()[0].Line.Class, expected);
        EXPECT_EQ(in.Step(), 0);
        EXPECT_EQ(in.Segment(), 0) << "the line is in focus from step 0";
        EXPECT_EQ(in.SegmentCardLines(), SegmentCard(in.Record(), 0));
        const std::vector<TPoint> pixels = LinePixels(example.From, example.To);
        ASSERT_EQ(in.Record().Steps(), static_cast<std::int64_t>(pixels.size()));
        for (std::int64_t k = 0; k <= in.Record().Steps(); ++k) {
            in.GoTo(k);
            ASSERT_TRUE(Bytes(in.Picture()) == FirstWrites(in.Record(), k)) << k;
        }
        EXPECT_EQ(in.StatusText(), "The line is complete: " + std::to_string(pixels.size()) + " pixel writes.");
        EXPECT_EQ(in.Trace(), LineTrace(in.Record()));
        EXPECT_TRUE(Bytes(in.DrawingPicture()) == drawing) << "the drawing's picture is left as it is";
    }
    in.ShowDrawing();
    EXPECT_EQ(in.Mode(), TInspectionMode::Drawing);
    EXPECT_EQ(in.Step(), 1234);
    EXPECT_TRUE(Bytes(in.Picture()) == drawing);
}

TEST_F(InspectionTest, TypedEndsDrawALineOrSayWhy)
{
    in.DrawTypedLine({"10", " 20", "14 ", "+22"});
    EXPECT_EQ(in.Mode(), TInspectionMode::Lab);
    EXPECT_EQ(in.Record().Segments()[0].Line.From, (TPoint{10, 20}));
    EXPECT_EQ(in.Record().Segments()[0].Line.To, (TPoint{14, 22}));
    in.Last();
    EXPECT_EQ(in.Step(), 5);
    const struct {
        std::array<std::string, 4> texts;
        std::string status;
    } refused[] = {
        {{"1", "2", "x", "4"}, "C2 \"x\" is no column or row: type a whole number from -2147483648 to 2147483647."},
        {{"", "2", "3", "4"}, "C1 \"\" is no column or row: type a whole number from -2147483648 to 2147483647."},
        {{"1", "2147483648", "3", "4"},
         "R1 \"2147483648\" is no column or row: type a whole number from -2147483648 to 2147483647."},
    };
    for (const auto& c : refused) {
        in.DrawTypedLine(c.texts);
        EXPECT_EQ(in.StatusText(), c.status);
        EXPECT_EQ(in.Record().Segments()[0].Line.From, (TPoint{10, 20})) << "the line stays";
        EXPECT_EQ(in.Step(), 5);
    }
    in.DrawTypedLine({"-2147483648", "0", "10", "10"});
    EXPECT_EQ(in.Record().Steps(), 0);
    EXPECT_EQ(in.StatusText(),
              "Nothing is drawn: the end P (-2147483648, 0) lies off the picture (columns 0 to 749, "
              "rows 0 to 499), and a line is drawn only with both ends on it.");
    EXPECT_EQ(Bytes(in.Picture()), std::string(PictureWidth * PictureHeight * 3, '\xff'));
    EXPECT_EQ(in.TableLines(8), std::vector<std::string>{"No steps: the segment draws nothing."});
}

// The table of the current segment's steps: its header, the rows around the current step, the
// current row marked; as text, the whole of it.
TEST_F(InspectionTest, TheTableOfTheSegmentsSteps)
{
    in.DrawLine({370, 245}, {378, 248});
    in.GoTo(5);
    EXPECT_EQ(in.TableTitle(),
              "The line, class 6, decision variable d: from P (370, 245) to Q (378, 248), drawn from P");
    EXPECT_EQ(
        in.TableLines(3),
        (std::vector<std::string>{"        k column   row  before  test         added  after  taken  DDA",
                                  "        4    373   246      -6  -6 <= 0         +6      0  kept   (373, 246)",
                                  ">       5    374   246       0  0 <= 0          +6      6  kept   (374, 247) *",
                                  "        6    375   247       6  6 > 0          -10     -4  moved  (375, 247)"}));
    EXPECT_EQ(in.TableLines(3)[1], in.TableLines(20)[4]);
    in.Last();
    EXPECT_EQ(in.TableLines(2).back()[0], '>');
    EXPECT_EQ(in.TableText(),
              "The line, class 6, decision variable d: from P (370, 245) to Q (378, 248), drawn from P\n"
              "        k column   row  before  test         added  after  taken  DDA\n"
              "        1    370   245       -  first            -      -  -      (370, 245)\n"
              "        2    371   245      -2  -2 <= 0         +6      4  kept   (371, 245)\n"
              "        3    372   246       4  4 > 0          -10     -6  moved  (372, 246)\n"
              "        4    373   246      -6  -6 <= 0         +6      0  kept   (373, 246)\n"
              "        5    374   246       0  0 <= 0          +6      6  kept   (374, 247) *\n"
              "        6    375   247       6  6 > 0          -10     -4  moved  (375, 247)\n"
              "        7    376   247      -4  -4 <= 0         +6      2  kept   (376, 247)\n"
              "        8    377   248       2  2 > 0          -10     -8  moved  (377, 248)\n"
              "        9    378   248      -8  -8 <= 0         +6     -2  kept   (378, 248)\n"
              "The simple DDA from P differs from the midpoint line at 1 of 9 pixels (marked *).\n");
}
