// A Start in the program gives every golden picture bit for bit, and the default one shows what
// the drawing must show where it can be worked out by hand; so does a window far from the origin,
// drawn again from the reference lines.
#include <gtest/gtest.h>

#include <cmath>

#include "GoldenPanels.h"
#include "StartSupport.h"
#include "numbers/Float80.h"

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

// A window a few units wide far from the origin: each offset comes from its scale as stored, and
// there a scale's last bits, times a bound near 10^12, move the offset by whole units in its
// last place. The picture is the reference lines' with the coefficients worked out here: a scale
// is the surface's size over the window's extent, in extended and stored; an offset is the
// stored scale times the bound (-X1 for columns, Y2 for rows), in extended and stored.
TEST_F(ProgramTest, WindowFarFromTheOriginMapsWithTheStoredScales)
{
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> options;
    } cases[] = {
        {"u about 8 * 10^11",
         {{"x1", "799997917660"},
          {"x2", "799997917667"},
          {"y1", "-145587714754.4716"},
          {"bound-y1", "851340002000"},
          {"bound-y2", "851340002008"}}},
        // Here the column offset comes out the same from either scale; only the row offset
        // depends on the stored one.
        {"v about -1.5 * 10^11",
         {{"x1", "799997917661"},
          {"x2", "799997917668"},
          {"y1", "-145587714754.75"},
          {"y2", "-145587714750"},
          {"bound-y1", "851340002000"},
          {"bound-y2", "851340002008"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Application->DestroyForms();
        Application->CreateForm(Control_Panel);
        TypeOptions(c.options);
        Control_Panel->Start_Button->Click();
        const std::string swept = PictureRgb();
        EXPECT_GT(NonWhitePixels().size(), 1000u) << "the mesh lies in the window";

        const auto stored = [](Float80 x) { return f80::ToDouble(x); };
        const auto exact = [](double d) { return f80::FromDouble(d); };
        const TPanelValues& panel = Control_Panel->Sweep.Panel;
        TWindowMapping& mapping = Control_Panel->Sweep.Mapping;
        mapping.ScaleX = stored(f80::FromInt64(750) / (exact(panel.X2) - exact(panel.X1)));
        mapping.ScaleY = stored(f80::FromInt64(500) / (exact(panel.Y2) - exact(panel.Y1)));
        mapping.OffsetX = stored(-exact(panel.X1) * exact(mapping.ScaleX));
        mapping.OffsetY = stored(exact(panel.Y2) * exact(mapping.ScaleY));
        std::vector<GridLine> lines = ReferencePass(true, panel.BoundX1, panel.BoundX2, panel.BoundY1, panel.BoundY2);
        const std::vector<GridLine> second = ReferencePass(false, panel.BoundX1, panel.BoundX2, panel.BoundY1,
                                                           panel.BoundY2);
        lines.insert(lines.end(), second.begin(), second.end());
        DrawLines(lines);
        EXPECT_TRUE(PictureRgb() == swept) << "the picture differs from the reference lines'";
    }
}
