// "Start": the sweep over the function limits, line by line, and what the picture holds after it.
#include <gtest/gtest.h>

#include <QTimer>

#include <cmath>

#include "PaintCounter.h"
#include "StartSupport.h"

namespace {

class SweepTest : public ProgramTest {
protected:
    // The picture that the reference lines give with the sweep's window and projection.
    std::uint64_t ReferencePicture(double bx1, double bx2, double by1, double by2)
    {
        const std::uint64_t swept = PictureChecksum();
        std::vector<GridLine> lines = ReferencePass(true, bx1, bx2, by1, by2);
        const std::vector<GridLine> second = ReferencePass(false, bx1, bx2, by1, by2);
        lines.insert(lines.end(), second.begin(), second.end());
        DrawLines(lines);
        const std::uint64_t reference = PictureChecksum();
        EXPECT_EQ(swept, reference);
        return reference;
    }
};

} // namespace

TEST_F(SweepTest, DefaultPanelDrawsFiftyLinesOfFiftyPointsEachWay)
{
    const auto first = ReferencePass(true, -2.5, 2.5, -2.5, 2.5);
    const auto second = ReferencePass(false, -2.5, 2.5, -2.5, 2.5);
    ASSERT_EQ(first.size(), 50u);
    ASSERT_EQ(second.size(), 50u);
    for (const auto& line : first)
        ASSERT_EQ(line.points.size(), 50u);
    EXPECT_NEAR(first.back().points[0].x, 2.400000000000002, 1e-15);
    EXPECT_NE(first.back().points[0].x, 2.4);
    EXPECT_NEAR(first[25].points[0].x, 1.08e-15, 0.01e-15);
    EXPECT_NEAR(second.back().points.back().x, 2.400000000000002, 1e-15);

    PaintCounter paints;
    Control_Panel->Start_Button->Click();
    EXPECT_EQ(paints.count, 100);
    EXPECT_EQ(Control_Panel->Sweep.Pen.R, 255);
    EXPECT_EQ(Control_Panel->Sweep.Pen.G, 0);
    EXPECT_EQ(Control_Panel->Sweep.Pen.B, 0);
    EXPECT_EQ(Control_Panel->Sweep.StepX, 0.1);
    EXPECT_EQ(Control_Panel->Sweep.StepY, 0.1);
    EXPECT_NEAR(Control_Panel->Sweep.CurX, 2.500000000000002, 1e-15);
    EXPECT_GT(Control_Panel->Sweep.CurX, 2.5);
    EXPECT_GT(Control_Panel->Sweep.CurY, 2.5);
    // The last line (constant y) filled entries 0 to 49 only.
    EXPECT_EQ(Control_Panel->Sweep.Points[49].x, second.back().points[49].x);
    EXPECT_EQ(Control_Panel->Sweep.Points[49].z, second.back().points[49].z);
    EXPECT_EQ(Control_Panel->Sweep.Points[50].x, 0.0);

    // Red mesh on white, and exactly the reference lines.
    bool onlyRedOrWhite = true;
    int red = 0;
    for (int r = 0; r < 500; ++r)
        for (int c = 0; c < 750; ++c) {
            const auto px = PixelBytes(c, r);
            const bool isWhite = px == std::vector<std::uint8_t>{255, 255, 255};
            const bool isRed = px == std::vector<std::uint8_t>{0, 0, 255};
            onlyRedOrWhite &= isWhite || isRed;
            red += isRed;
        }
    EXPECT_TRUE(onlyRedOrWhite);
    EXPECT_GT(red, 10000);
    ReferencePicture(-2.5, 2.5, -2.5, 2.5);
}

TEST_F(SweepTest, LimitsZeroToFiveGiveFiftyOnePoints)
{
    const auto lines = ReferencePass(true, 0, 5, 0, 5);
    ASSERT_EQ(lines.size(), 51u);
    ASSERT_EQ(lines[0].points.size(), 51u);
    EXPECT_NEAR(lines[0].points[50].y, 4.999999999999998, 1e-15);

    SetFields({{Control_Panel->EditBoundX1, "0"},
               {Control_Panel->EditBoundX2, "5"},
               {Control_Panel->EditBoundY1, "0"},
               {Control_Panel->EditBoundY2, "5"}});
    PaintCounter paints;
    Control_Panel->Start_Button->Click();
    EXPECT_EQ(paints.count, 102);
    EXPECT_EQ(Control_Panel->Sweep.Points[50].x, lines.back().points[50].y); // last line: constant y, along x
    EXPECT_EQ(Control_Panel->Sweep.Points[51].x, 0.0);
    ReferencePicture(0, 5, 0, 5);
}

// A position that lands exactly on the upper limit is sampled: the loop goes on while the
// position is at most the limit. The step is the range times 0.02 rounded to extended, each
// position the sum rounded to extended and then stored.
TEST_F(SweepTest, PositionsOnTheUpperLimitAreSampled)
{
    const struct {
        const char* what;
        const char *bx1, *bx2, *by1, *by2;
        int xSamples, ySamples;
        bool xEndsOnLimit, yEndsOnLimit;
    } cases[] = {
        {"steps of exactly 1 and 0.5", "0", "50", "0", "25", 51, 51, true, true},
        // A step of 0.11, which no double holds exactly, lands on 2.5 after 50 additions.
        {"-3 to 2.5 in steps of 0.11", "-3", "2.5", "-2.5", "2.5", 51, 50, true, false},
        {"y from -2.7 to 2.8 in steps of 0.11", "-2.5", "2.5", "-2.7", "2.8", 50, 51, false, true},
        // The factor's last bit decides: one unit in the last place more, and the 51st position
        // lies past the limit.
        {"a range of 713134 from -0.782062", "-0.782062", "713133", "-2.5", "2.5", 51, 50, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetFields({{Control_Panel->EditBoundX1, c.bx1},
                   {Control_Panel->EditBoundX2, c.bx2},
                   {Control_Panel->EditBoundY1, c.by1},
                   {Control_Panel->EditBoundY2, c.by2}});
        PaintCounter paints;
        Control_Panel->Start_Button->Click();
        EXPECT_EQ(paints.count, c.xSamples + c.ySamples);
        // The last line drawn lies at the last y position and holds every x position.
        const TPanelValues& limits = Control_Panel->Sweep.Panel;
        const TPoint3D& lastPoint = Control_Panel->Sweep.Points[c.xSamples - 1];
        EXPECT_EQ(lastPoint.x == limits.BoundX2, c.xEndsOnLimit) << lastPoint.x;
        EXPECT_EQ(lastPoint.y == limits.BoundY2, c.yEndsOnLimit) << lastPoint.y;

        const auto lines = ReferencePass(true, limits.BoundX1, limits.BoundX2, limits.BoundY1, limits.BoundY2);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.xSamples));
        EXPECT_EQ(lines[0].points.size(), static_cast<std::size_t>(c.ySamples));
        EXPECT_EQ(lastPoint.x, lines.back().points[0].x);
        EXPECT_EQ(lastPoint.y, lines.back().points.back().y);
        ReferencePicture(limits.BoundX1, limits.BoundX2, limits.BoundY1, limits.BoundY2);
    }
}

TEST_F(SweepTest, ReversedAndEqualLimits)
{
    const struct {
        const char *bx1, *bx2, *by1, *by2;
        int repaints;
        bool drawsSomething;
    } cases[] = {
        {"-2.5", "2.5", "2.5", "-2.5", 51, true}, // y reversed: 50 one-point lines, then the line y = 2.5
        {"2.5", "-2.5", "-2.5", "2.5", 51, true}, // x reversed: the line x = 2.5, then 50 one-point lines
        {"2.5", "-2.5", "2.5", "-2.5", 2, false}, // both reversed: nothing drawn
        {"-2.5", "2.5", "1", "1", 51, true},      // equal y: 50 one-point lines, then the line y = 1
        {"1", "1", "-2.5", "2.5", 51, true},      // equal x: the line x = 1, then 50 one-point lines
        {"1", "1", "1", "1", 2, false},           // a single point
        // A single point where the cosine's argument 2 y^2 is exactly 2^63: f is 0, and no fault.
        {"0", "0", "2147483648", "2147483648", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bx1) + " " + c.bx2 + " " + c.by1 + " " + c.by2);
        SetFields({{Control_Panel->EditBoundX1, c.bx1},
                   {Control_Panel->EditBoundX2, c.bx2},
                   {Control_Panel->EditBoundY1, c.by1},
                   {Control_Panel->EditBoundY2, c.by2}});
        Draw3D->ClearImage(0, 0, 0); // the sweep clears it first, also when it draws nothing
        PaintCounter paints;
        Control_Panel->Start_Button->Click();
        EXPECT_EQ(paints.count, c.repaints);
        EXPECT_EQ(NonWhitePixels().empty(), !c.drawsSomething);
        ReferencePicture(std::stod(c.bx1), std::stod(c.bx2), std::stod(c.by1), std::stod(c.by2));
    }
}

TEST_F(SweepTest, ZeroStepLineNeverRunsPastTheBuffer)
{
    // Equal y limits: each line of the first pass holds one point only.
    SetFields({{Control_Panel->EditBoundY1, "0.5"}, {Control_Panel->EditBoundY2, "0.5"}});
    for (TPoint3D& p : Control_Panel->Sweep.Points)
        p = {7, 7, 7};
    Control_Panel->Start_Button->Click();
    // The last line, y = 0.5 along x, used entries 0 to 49; the rest were never written.
    EXPECT_EQ(Control_Panel->Sweep.Points[0].y, 0.5);
    for (int i = 50; i <= MaxPoint; ++i)
        ASSERT_EQ(Control_Panel->Sweep.Points[i].x, 7.0) << i;
}

TEST_F(SweepTest, TheSameStartTwiceGivesTheSamePicture)
{
    Control_Panel->Start_Button->Click();
    const std::uint64_t once = PictureChecksum();
    Control_Panel->Start_Button->Click();
    EXPECT_EQ(PictureChecksum(), once);
}
