// Segments and polylines: how many segments a Count draws, segments with an end off the surface,
// entries past Count, faults while mapping, and the colour bytes.
#include <cmath>
#include <limits>
#include <vector>

#include "FaultMessage.h"
#include "ReferenceLine.h"
#include "TestSupport.h"
#include "view/Polyline.h"

namespace {

// With one picture-plane unit a pixel and the axis images (1, 0), (0, 1), (0, 0), the point
// (c, 500 - r, z) lands on column c, row r.
class PolylineTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        Mapping.SetWindow(0, 750, 0, 500, 750, 500);
        Projection.AxisX = {1, 0};
        Projection.AxisY = {0, 1};
        Projection.AxisZ = {0, 0};
    }
    // Draws the polyline into the view's picture.
    void Draw(const TPoint3D* Points, std::uint16_t Count, TColour Colour = {255, 0, 0})
    {
        Polyline3D(Draw3D->Surface(), {Projection, Mapping}, Points, Count, Colour);
    }
    TProjection Projection;
    TWindowMapping Mapping;
};

TPoint3D At(double c, double r) { return {c, 500 - r, 0}; }

// Reading it would make the projection fail with an invalid operation.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const TPoint3D Unreadable = {NaN, NaN, NaN};

struct TSegment {
    TPoint From, To;
};

std::vector<TPoint> PixelsOf(const std::vector<TSegment>& segments)
{
    std::vector<TPoint> pixels;
    for (const TSegment& s : segments)
        for (const TPoint& p : ReferenceLine(s.From, s.To))
            pixels.push_back(p);
    return AsSet(pixels);
}

TEST_F(PolylineTest, CountPointsDrawCountMinusOneSegments)
{
    struct TPolylineCase {
        const char* Name;
        std::vector<TPoint3D> Points;
        std::uint16_t Count;
        std::vector<TSegment> Segments;
    };
    const TPolylineCase Cases[] = {
        {"Count 0", {Unreadable, Unreadable}, 0, {}},
        {"Count 1", {Unreadable, Unreadable}, 1, {}},
        {"Count 2", {At(10, 10), At(40, 25), Unreadable}, 2, {{{10, 10}, {40, 25}}}},
        {"Count 3", {At(10, 10), At(40, 25), At(30, 60), Unreadable}, 3, {{{10, 10}, {40, 25}}, {{40, 25}, {30, 60}}}},
        {"middle point off the surface", {At(10, 10), At(750, 25), At(30, 60)}, 3, {}},
        {"first point off the surface", {At(-1, 10), At(40, 25), At(30, 60)}, 3, {{{40, 25}, {30, 60}}}},
        {"last point off the surface", {At(10, 10), At(40, 25), At(30, 500)}, 3, {{{10, 10}, {40, 25}}}},
        {"all on one pixel", {At(7, 7), {7.3, 492.8, 5}, {6.9, 493.4, -5}}, 3, {{{7, 7}, {7, 7}}}},
    };
    for (const TPolylineCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        Draw3D->ClearImage(255, 255, 255);
        Draw(c.Points.data(), c.Count);
        EXPECT_EQ(NonWhitePixels(), PixelsOf(c.Segments));
    }
}

// The buffer holds 801 points: a larger Count draws the 800 segments between them and reads no
// further.
TEST_F(PolylineTest, CountAboveTheBufferDrawsItsPointsOnly)
{
    std::vector<TPoint3D> points(1000, Unreadable);
    for (int k = 0; k < MaxPoint; ++k)
        points[k] = At(10, 10);
    points[MaxPoint] = At(60, 10);
    for (const std::uint16_t count : {801, 802, 65535}) {
        SCOPED_TRACE(testing::Message() << "Count " << count);
        Draw3D->ClearImage(255, 255, 255);
        Draw(points.data(), count);
        EXPECT_EQ(NonWhitePixels(), PixelsOf({{{10, 10}, {60, 10}}}));
    }
}

// A point beyond the 32-bit range of columns ends the polyline with the fault; the segments
// already drawn stay.
TEST_F(PolylineTest, MappingFaultKeepsTheSegmentsDrawnBefore)
{
    const TPoint3D points[] = {At(10, 10), At(40, 25), At(3e9, 25), At(30, 60)};
    EXPECT_EQ(FaultMessage([&] { Draw(points, 4); }), "Invalid floating point operation");
    EXPECT_EQ(NonWhitePixels(), PixelsOf({{{10, 10}, {40, 25}}}));
}

// The colour arrives as given, red, green, blue, and is stored blue, green, red.
TEST_F(PolylineTest, ColourBytes)
{
    struct TColourCase {
        std::uint8_t R, G, B;
    };
    const TPoint3D points[] = {At(10, 10), At(20, 10)};
    for (const TColourCase& c : {TColourCase{255, 0, 0}, TColourCase{10, 20, 30}}) {
        SCOPED_TRACE(testing::Message() << int(c.R) << ", " << int(c.G) << ", " << int(c.B));
        Draw3D->ClearImage(255, 255, 255);
        Draw(points, 2, {c.R, c.G, c.B});
        ASSERT_EQ(NonWhitePixels(), PixelsOf({{{10, 10}, {20, 10}}}));
        for (std::int32_t column = 10; column <= 20; ++column)
            EXPECT_EQ(PixelBytes(column, 10), (std::vector<std::uint8_t>{c.B, c.G, c.R}));
    }
}

} // namespace
