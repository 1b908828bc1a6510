// The mesh as SVG: every polyline vertex is a pixel end of the drawing's segments, each segment
// that writes pixels joins its first and last pixel's centres, the segments that the picture
// leaves out are left out, and the text is the same for the same drawing.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "StartSupport.h"
#include "drawing/DrawingRecord.h"
#include "files/VectorPicture.h"
#include "panel/PanelFields.h"

namespace {

class VectorPictureTest : public ProgramTest {};

using TPolyline = std::vector<TPoint>;

// The polylines of the SVG text, their vertices back in pixels (a centre c.5 is pixel c).
std::vector<TPolyline> Polylines(const std::string& svg)
{
    std::vector<TPolyline> lines;
    const std::regex polyline("<polyline points=\"([^\"]*)\"/>");
    const std::regex vertex("(-?\\d+)\\.5,(-?\\d+)\\.5");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline); it != std::sregex_iterator(); ++it) {
        const std::string points = (*it)[1];
        TPolyline line;
        for (auto v = std::sregex_iterator(points.begin(), points.end(), vertex); v != std::sregex_iterator(); ++v)
            line.push_back({std::stoi((*v)[1]), std::stoi((*v)[2])});
        lines.push_back(line);
    }
    return lines;
}

// Checks the SVG of the record against its writes: each polyline's consecutive vertices are the
// first and last pixel written by one segment, in the drawing's order, and every segment that
// wrote pixels is there once.
void ExpectSegmentsOfTheDrawing(const TDrawingRecord& record)
{
    const std::vector<TPolyline> lines = Polylines(DrawingSvg(record, SvgTitle));
    std::vector<std::pair<TPoint, TPoint>> drawn; // the writing segments' end pixels, in order
    for (const TRecordedSegment& segment : record.Segments())
        if (segment.Writes > 0) {
            const TPoint first = record.Write(segment.FirstStep + 1).Pixel.Pixel;
            const TPoint last = record.Write(segment.FirstStep + segment.Writes).Pixel.Pixel;
            drawn.emplace_back(first, last);
        }
    std::size_t next = 0;
    for (const TPolyline& line : lines) {
        ASSERT_GE(line.size(), 2u);
        for (std::size_t v = 0; v + 1 < line.size(); ++v, ++next) {
            ASSERT_LT(next, drawn.size());
            // The pixel line may draw from either end; its two ends are the segment's.
            const std::set<std::pair<int, int>> ends = {{line[v].X, line[v].Y}, {line[v + 1].X, line[v + 1].Y}};
            const std::set<std::pair<int, int>> written = {{drawn[next].first.X, drawn[next].first.Y},
                                                           {drawn[next].second.X, drawn[next].second.Y}};
            EXPECT_EQ(ends, written) << "segment " << next;
        }
    }
    EXPECT_EQ(next, drawn.size());
}

} // namespace

TEST_F(VectorPictureTest, ItsVerticesAreThePixelEndsOfTheSegments)
{
    // The default view, and one zoomed in so far that many segments leave the picture.
    ExpectSegmentsOfTheDrawing(TDrawingRecord::OfTexts(TextsOf(*Control_Panel)));
    TypeOptions({{"x1", "-0.8"}, {"x2", "0.6"}, {"y1", "-0.5"}, {"alfa", "120"}});
    const TDrawingRecord zoomed = TDrawingRecord::OfTexts(TextsOf(*Control_Panel));
    std::size_t leftOut = 0;
    for (const TRecordedSegment& segment : zoomed.Segments())
        leftOut += segment.Line.Class == TLineClass::None;
    ASSERT_GT(leftOut, 100u);
    ExpectSegmentsOfTheDrawing(zoomed);
    // A grid line broken by a segment left out goes on as a new polyline: there are more polylines
    // than grid lines that draw.
    std::size_t drawing = 0;
    for (const TRecordedLine& line : zoomed.Lines()) {
        bool draws = false;
        for (int s = line.FirstSegment; s < line.FirstSegment + line.Segments; ++s)
            draws |= zoomed.Segments()[static_cast<std::size_t>(s)].Writes > 0;
        drawing += draws;
    }
    EXPECT_GT(Polylines(DrawingSvg(zoomed, SvgTitle)).size(), drawing);
}

TEST_F(VectorPictureTest, TheDocumentAroundTheLines)
{
    const TDrawingRecord record = TDrawingRecord::OfTexts(TextsOf(*Control_Panel));
    const std::string svg = DrawingSvg(record, "a<b & c\xe9");
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "version=\"1.1\" width=\"750\" height=\"500\" viewBox=\"0 0 750 500\">\n"
                        "<title>a&lt;b &amp; c\xc3\xa9</title>\n",
                        0),
              0u);
    EXPECT_NE(svg.find("<rect width=\"750\" height=\"500\" fill=\"#ffffff\"/>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 12), "</g>\n</svg>\n");
    EXPECT_EQ(svg, DrawingSvg(TDrawingRecord::OfTexts(TextsOf(*Control_Panel)), "a<b & c\xe9"));
    // A drawing that ends at once in a fault has no lines.
    TypeOptions({{"x1", "1"}, {"x2", "1"}});
    const TDrawingRecord fault = TDrawingRecord::OfTexts(TextsOf(*Control_Panel));
    ASSERT_FALSE(fault.Fault().empty());
    EXPECT_TRUE(Polylines(DrawingSvg(fault, SvgTitle)).empty());
}
