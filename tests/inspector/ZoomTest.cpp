// The zoom's colours and marks at known cells, as a student reads them: the pixels written (red),
// the segment's pixels still to come (pink, with a dark red mark), the current pixel outlined in
// black, the kept candidate in blue and the moved one in green, the simple DDA's pixels marked in
// purple where they agree and orange where they differ, the exact line in dark blue; with Predict
// on, nothing of what is to come, and an open question's candidates.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "inspector/Inspection.h"
#include "inspector/Zoom.h"

namespace {

// The lab's line of class 6 at step 4, at 16 times: the zoom's 12 by 12 cells centred on the
// current pixel (373, 246), so that the cell of pixel (c, r) has its corner at
// ((c - 367) * 16, (r - 240) * 16). The points looked at lie off the exact line, which runs from
// (56, 88) to (184, 136).
class ZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zoom.SetPixelFormat(TPixelFormat::pf24bit);
        zoom.SetWidth(192);
        zoom.SetHeight(192);
        in.DrawLine({370, 245}, {378, 248});
        in.GoTo(4);
        ASSERT_EQ(in.ZoomScale(), 16);
        ASSERT_EQ(in.Record().Write(4).Pixel.Pixel, (TPoint{373, 246}));
    }
    // The colour at (dx, dy) inside the cell of pixel (c, r).
    TColour At(std::int32_t c, std::int32_t r, int dx, int dy)
    {
        const std::uint8_t* row = zoom.ScanLine((r - 240) * 16 + dy);
        const std::int32_t x = (c - 367) * 16 + dx;
        return {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
    }
    TInspection in;
    TBitmap zoom;
};

constexpr TColour White = {255, 255, 255}, Red = {255, 0, 0}, Pink = {255, 196, 196}, Mark = {128, 0, 0},
                  Black = {0, 0, 0}, Blue = {0, 64, 255}, Green = {0, 150, 0}, Purple = {128, 0, 160},
                  Orange = {255, 140, 0}, Grid = {214, 214, 214}, DarkBlue = {0, 0, 140};

} // namespace

TEST_F(ZoomTest, ColoursAndMarksAtKnownCells)
{
    in.DrawZoom(zoom);
    const struct {
        std::int32_t c, r;
        int dx, dy;
        TColour colour;
        const char* what;
    } cells[] = {
        {373, 246, 11, 2, Red, "the current pixel, written"},
        {373, 246, 0, 5, Black, "the current pixel's outline"},
        {373, 246, 1, 5, Black, "two pixels thick"},
        {373, 246, 7, 7, Mark, "the segment's mark"},
        {373, 246, 4, 4, Purple, "the DDA agrees"},
        {373, 246, 8, 3, Blue, "the kept candidate's outline"},
        {373, 247, 3, 8, Green, "the moved candidate's outline"},
        {373, 247, 11, 11, White, "the moved candidate, not written"},
        {372, 246, 11, 11, Red, "a pixel written before"},
        {374, 246, 11, 11, Pink, "the next pixel, still to come"},
        {374, 246, 7, 7, Mark, "its mark"},
        {374, 247, 4, 4, Orange, "the DDA's pixel where it differs"},
        {374, 247, 11, 11, White, "not written by the line"},
        {367, 240, 11, 11, White, "the paper"},
        {367, 240, 5, 0, Grid, "the grid"},
    };
    for (const auto& cell : cells)
        EXPECT_EQ(At(cell.c, cell.r, cell.dx, cell.dy), cell.colour) << cell.what;
    // The exact line between the pixel centres of P (370, 245) and Q (378, 248).
    EXPECT_EQ(At(370, 245, 8, 8), DarkBlue);
    EXPECT_EQ(At(378, 248, 8, 8), DarkBlue);
}

TEST_F(ZoomTest, PredictShowsNothingToComeAndTheQuestionsCandidates)
{
    in.SetPredicting(true);
    in.GoTo(4);
    in.DrawZoom(zoom);
    EXPECT_EQ(At(374, 246, 11, 11), White) << "no pink for the pixel to come";
    EXPECT_EQ(At(374, 246, 7, 7), White) << "nor its mark";
    EXPECT_EQ(At(374, 247, 4, 4), White) << "nor the DDA's pixel beside it";
    EXPECT_EQ(At(373, 246, 4, 4), Purple) << "the DDA up to the current pixel";
    EXPECT_EQ(At(373, 247, 3, 8), Green) << "the current pixel's decision";
    // The question about step 5: its candidates, (374, 246) kept and (374, 247) moved, neither
    // said to be taken; the current pixel's no longer.
    in.NextPixel();
    ASSERT_TRUE(in.Asking());
    in.DrawZoom(zoom);
    EXPECT_EQ(At(374, 246, 3, 8), Blue);
    EXPECT_EQ(At(374, 247, 3, 8), Green);
    EXPECT_EQ(At(374, 246, 11, 11), White);
    EXPECT_EQ(At(374, 247, 11, 11), White);
    EXPECT_EQ(At(373, 247, 3, 8), White);
    EXPECT_EQ(At(373, 246, 0, 5), Black) << "the current pixel stays outlined";
}
