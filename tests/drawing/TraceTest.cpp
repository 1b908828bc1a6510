// The trace's bytes for small cases: a line of one's own whole, and the drawing's header, a
// segment record and the end record, each field from the values it names.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "drawing/DrawingRecord.h"
#include "files/Trace.h"
#include "numbers/DecimalText.h"

namespace {

// A newline closes a line and is dropped, so "a\nb\n" gives two lines and no empty third; empty
// text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

} // namespace

// The expected text is written out in full, so a change in the order of fields, the spacing or the
// number format fails here too.
TEST(Trace, OfALineOfOnesOwn)
{
    // The decision value starts at 2 * 3 - 8 = -2. A step that keeps the row adds 6, one that
    // changes it adds 6 - 16 = -10. A value of 0 keeps the row, so at column 374, where the exact
    // line lies at 246.5, the pixel line stays on 246 while the DDA rounds to 247. The first pixel
    // needs no decision and has null.
    EXPECT_EQ(LineTrace(TDrawingRecord::OfLine({370, 245}, {378, 248})),
              "{\"format\":\"orthoplot-trace\",\"version\":1,\"width\":750,\"height\":500,\"line\":[370,245,378,248]}\n"
              "{\"segment\":0,\"from\":[370,245],\"to\":[378,248],\"class\":6,\"dx\":8,\"dy\":3,\"pixels\":[[370,245],"
              "[371,245],[372,246],[373,246],[374,246],[375,247],[376,247],[377,248],[378,248]],\"d\":[null,[-2,4],"
              "[4,-6],[-6,0],[0,6],[6,-4],[-4,2],[2,-8],[-8,-2]],\"dda\":[[370,245],[371,245],[372,246],[373,246],"
              "[374,247],[375,247],[376,247],[377,248],[378,248]]}\n"
              "{\"end\":\"ok\",\"segments\":1,\"steps\":9}\n");
    // Drawn from its right end: "from" and "to" as given, the pixels from the left end, the DDA
    // from the first end as given.
    EXPECT_EQ(LineTrace(TDrawingRecord::OfLine({3, 1}, {0, 0})),
              "{\"format\":\"orthoplot-trace\",\"version\":1,\"width\":750,\"height\":500,\"line\":[3,1,0,0]}\n"
              "{\"segment\":0,\"from\":[3,1],\"to\":[0,0],\"class\":6,\"dx\":3,\"dy\":1,\"pixels\":[[0,0],[1,0],[2,1],"
              "[3,1]],\"d\":[null,[-1,1],[1,-3],[-3,-1]],\"dda\":[[3,1],[2,1],[1,0],[0,0]]}\n"
              "{\"end\":\"ok\",\"segments\":1,\"steps\":4}\n");
    // With an end off the picture the segment is still recorded, but with class, dx and dy at 0,
    // empty lists and a reason. The trace still ends with "ok", counting one segment and no steps.
    EXPECT_EQ(LineTrace(TDrawingRecord::OfLine({-4, 2}, {7, 7})),
              "{\"format\":\"orthoplot-trace\",\"version\":1,\"width\":750,\"height\":500,\"line\":[-4,2,7,7]}\n"
              "{\"segment\":0,\"from\":[-4,2],\"to\":[7,7],\"class\":0,\"dx\":0,\"dy\":0,\"pixels\":[],\"d\":[],"
              "\"dda\":[],\"reason\":\"Nothing is drawn: the end P (-4, 2) lies off the picture (columns 0 to 749, "
              "rows 0 to 499), and a line is drawn only with both ends on it.\"}\n"
              "{\"end\":\"ok\",\"segments\":1,\"steps\":0}\n");
    // The trace kind's encoder writes a record of one line as its own trace.
    const TDrawingRecord line = TDrawingRecord::OfLine({1, 1}, {1, 1});
    // LineTrace takes no panel texts, so equality also shows that the texts passed here leave no
    // mark on the trace of a single line.
    EXPECT_EQ(DrawingTrace(TPanelTexts::Stored(), line), LineTrace(line));
}

TEST(Trace, OfTheDrawing)
{
    // The texts are altered before the record is built from them, and the same texts go to
    // DrawingTrace. The e acute is the single byte E9 here and must come out as the two bytes C3
    // A9.
    TPanelTexts texts = TPanelTexts::Stored();
    texts[TPanelField::Alfa] = "20\x7f";   // read as 20; DEL is escaped in JSON
    texts[TPanelField::Beta] = "30\"\xe9"; // a quote, and e acute in UTF-8
    const TDrawingRecord record = TDrawingRecord::OfTexts(texts);
    const std::vector<std::string> lines = Lines(DrawingTrace(texts, record));
    // One line for the header, one for each segment and one for the end. An ASSERT, because the
    // lines are indexed below.
    ASSERT_EQ(lines.size(), record.Segments().size() + 2);
    const TWindowMapping& m = record.Mapping();
    const TProjection& p = record.Projection();
    // Doubles are expected as quoted exact decimals, while pixel positions and counts stand as
    // plain JSON numbers.
    const auto exact = [](double v) { return "\"" + ExactDecimal(v) + "\""; };
    const auto plane = [&](TPoint2D q) { return "[" + exact(q.u) + "," + exact(q.v) + "]"; };
    EXPECT_EQ(
        lines.front(),
        "{\"format\":\"orthoplot-trace\",\"version\":1,\"panel\":{\"alfa\":\"20\\u007f\",\"beta\":\"30\\\"\xc3\xa9\","
        "\"x1\":\"-3.5\",\"x2\":\"3.5\",\"y1\":\"-2.5\",\"y2\":\"2.17\",\"bound-x1\":\"-2.5\",\"bound-x2\":\"2.5\","
        "\"bound-y1\":\"-2.5\",\"bound-y2\":\"2.5\"},\"width\":750,\"height\":500,\"mapping\":{\"scale_x\":" +
            exact(m.ScaleX) + ",\"scale_y\":" + exact(m.ScaleY) + ",\"offset_x\":" + exact(m.OffsetX) +
            ",\"offset_y\":" + exact(m.OffsetY) + "},\"projection\":{\"axis_x\":" + plane(p.AxisX) +
            ",\"axis_y\":" + plane(p.AxisY) + ",\"axis_z\":" + plane(p.AxisZ) + "}}");
    // Were the two offsets equal, a header with them exchanged would pass the comparison above.
    EXPECT_NE(m.OffsetX, m.OffsetY);
    // The first segment: both ends worked out, decisions as the pixel line made them.
    const TRecordedSegment& s = record.Segments()[0];
    const auto point = [&](const TPoint3D& q) { return "[" + exact(q.x) + "," + exact(q.y) + "," + exact(q.z) + "]"; };
    std::string pixels, decisions;
    // The segment's writes follow the step numbered FirstStep, hence the + 1: with w = 0 the step
    // read is FirstStep + 1.
    for (std::int32_t w = 0; w < s.Writes; ++w) {
        const TPixelEvent& pixel = record.Write(s.FirstStep + w + 1).Pixel;
        pixels += (w ? ",[" : "[") + std::to_string(pixel.Pixel.X) + "," + std::to_string(pixel.Pixel.Y) + "]";
        decisions += std::string(w ? "," : "") +
            (pixel.Decided ? "[" + std::to_string(pixel.Before) + "," + std::to_string(pixel.After) + "]" : "null");
    }
    // Here dx = 10 and dy = 2, so the value starts at 4 - 10 = -6; keeping the row adds 4 and
    // changing it adds 4 - 20 = -16. The row changes at the two steps that start from 2, which
    // takes it from 61 to 63. Ten decisions and the null make eleven pixels.
    EXPECT_EQ(decisions, "null,[-6,-2],[-2,2],[2,-14],[-14,-10],[-10,-6],[-6,-2],[-2,2],[2,-14],[-14,-10],[-10,-6]");
    // The ends, class and differences are fixed numbers; the points and the pixel list come from
    // the record, so for those this checks how they are written, not how they were computed.
    EXPECT_EQ(lines[1],
              "{\"segment\":0,\"sweep\":\"x\",\"line\":0,\"point\":0,\"p\":" + point(s.Ends.P) + ",\"q\":" +
                  point(s.Ends.Q) + ",\"p_uv\":" + plane(s.Ends.PlaneP) + ",\"q_uv\":" + plane(s.Ends.PlaneQ) +
                  ",\"from\":[215,61],\"to\":[225,63],\"from_memory\":[false,false],\"class\":6,\"dx\":10,"
                  "\"dy\":2,\"pixels\":[" +
                  pixels + "],\"d\":[" + decisions + "]}");
    // The totals are the record's own, over all segments, not those of the first segment alone.
    EXPECT_EQ(lines.back(),
              "{\"end\":\"ok\",\"segments\":" + std::to_string(record.Segments().size()) +
                  ",\"steps\":" + std::to_string(record.Steps()) + "}");
}
