// A Start in the program gives every golden picture bit for bit, and the default one shows what
// the drawing must show where it can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "GoldenPanels.h"
#include "StartSupport.h"

TEST_F(ProgramTest, StartGivesEveryGoldenPicture)
{
    for (const GoldenPanel& golden : GoldenPanels()) {
        SCOPED_TRACE(golden.file);
        Application->DestroyForms();
        Application->CreateForm(Control_Panel);
        TypeOptions(golden.options);
        ShownErrors shown;
        Control_Panel->Start_Button->Click();
        EXPECT_EQ(shown.messages,
                  golden.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{golden.message});
        EXPECT_TRUE(PictureRgb() == GoldenRgb(golden.file)) << "the picture differs from the golden one";
    }
}

// Three points of the default mesh worked out from the axis images (to six decimals) of the
// angles 20 and 30 and the window -3.5..3.5 by -2.5..2.17 on 750 x 500 pixels: the grid corners
// (-2.5, -2.5) and (2.4, 2.4), where f is almost 0, and the peak (0, 0, 1). Each lies well away
// from the middle between two pixels, so the six decimals decide it.
TEST(DefaultGoldenPicture, ShowsTheMeshWhereTheProjectionPutsIt)
{
    const std::string rgb = GoldenRgb("default.png");
    const auto red = [&](double x, double y, double z) {
        const double u = -0.342020 * x + 0.939693 * y;
        const double v = -0.469846 * x - 0.171010 * y + 0.866025 * z;
        const double column = 375 + 750 / 7.0 * u;
        const double row = 2.17 * 500 / 4.67 - 500 / 4.67 * v;
        EXPECT_GT(std::abs(column - std::floor(column) - 0.5), 0.05);
        EXPECT_GT(std::abs(row - std::floor(row) - 0.5), 0.05);
        const std::size_t at = 3 * (static_cast<std::size_t>(std::lround(row)) * 750 + std::lround(column));
        return rgb.substr(at, 3) == std::string("\xff\x00\x00", 3);
    };
    EXPECT_TRUE(red(-2.5, -2.5, 0));
    EXPECT_TRUE(red(2.4, 2.4, 0));
    EXPECT_TRUE(red(0, 0, 1));
    // The far corners of the mesh: (-2.5, 2) on the right, (2.4, -2.5) on the left; a mirrored or
    // upside-down picture, or one with the angles swapped, has them elsewhere.
    EXPECT_TRUE(red(-2.5, 2.0, 0));
    EXPECT_TRUE(red(2.4, -2.5, 0));
}
