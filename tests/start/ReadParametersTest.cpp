// Reading the panel at a Start: every field through the 6-byte real into its destination.
#include <gtest/gtest.h>

#include "StartSupport.h"
#include "drawing/PanelValues.h"
#include "panel/PanelFields.h"

namespace {

// Types the text into EditBoundX1 alone and reads the whole panel into a fresh TPanelValues. The
// fields read before it keep their texts, and those must not overflow, or the reading would stop
// short of BoundX1.
double Stored(const char* text)
{
    Control_Panel->EditBoundX1->SetText(text);
    TPanelValues values;
    ReadParameters(TextsOf(*Control_Panel), values);
    return values.BoundX1;
}

} // namespace

// All ten numbers differ, so a text that lands in the wrong destination fails a check.
TEST_F(ProgramTest, ReadParametersFillsEveryDestinationInOrder)
{
    SetFields({{Control_Panel->EditX1, "-1.25"},
               {Control_Panel->EditX2, "0.1"},
               {Control_Panel->EditY1, "3"},
               {Control_Panel->EditY2, "2.17"},
               {Control_Panel->EditBoundX1, "-4"},
               {Control_Panel->EditBoundX2, "5."},
               {Control_Panel->EditBoundY1, ".5"},
               {Control_Panel->EditBoundY2, "1e2"},
               {Control_Panel->EditAlfa, "-2.5"},
               {Control_Panel->EditBeta, "20"}});
    TPanelValues values;
    ReadParameters(TextsOf(*Control_Panel), values);
    EXPECT_EQ(values.X1, -1.25);
    // The 6-byte real keeps 40 significant bits, so near 0.1 its steps are 2^-43, about 1.1e-13;
    // the nearest one lies 2.3e-14 above 0.1, and widening to double keeps that error.
    EXPECT_EQ(values.X2, 0.10000000000002274);
    EXPECT_EQ(values.Y1, 3.0);
    EXPECT_EQ(values.Y2, 2.1699999999982538);
    EXPECT_EQ(values.BoundX1, -4.0);
    EXPECT_EQ(values.BoundX2, 5.0);
    EXPECT_EQ(values.BoundY1, 0.5);
    EXPECT_EQ(values.BoundY2, 100.0);
    // The angles stay 6-byte reals: exponent byte 0x82 means 2^1, and 0xA0 holds the sign bit and
    // a fraction of 0.25, so -1.25 * 2 = -2.5.
    EXPECT_EQ(values.Alfa, (Real48{{0x82, 0, 0, 0, 0, 0xA0}}));
    EXPECT_EQ(values.Beta, (Real48{{0x85, 0, 0, 0, 0, 0x20}}));
}

TEST_F(ProgramTest, ReadParametersTakesWhatEachTextGives)
{
    // A character that cannot continue the number ends the reading with the digits so far, but
    // neither the decimal point nor the sign is applied: "-2.5x" gives 25 and "-2,5" gives 2. A
    // trailing space counts as such a character, a leading one does not.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"-2.5", -2.5},
        {"  -2.5", -2.5},
        {"+7", 7},
        {"1E2", 100},
        {"1e+2", 100},
        {".5", 0.5},
        {"5.", 5},
        {".", 0},
        {"e5", 0},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 2.5", 0},
        {"2.5 ", 25},
        {"-2.5x", 25},
        {"12.5x", 125},
        {"2,5", 2},
        {"-2,5", 2},
        {"1.2.3", 12},
        {"1e", 1},
        {"0.1", 0.10000000000002274},
        {"1.5e-1", 0.15000000000009095},
        {"2.17", 2.1699999999982538},
        {"1.7e38", 1.7000000000000157e38},
        {"1e-40", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stored(c.text), c.value) << '"' << c.text << '"';
    // Nothing but the destinations keeps state: the same text gives the same value again.
    EXPECT_EQ(Stored("0.1"), Stored("0.1"));
}

TEST_F(ProgramTest, OverflowStopsTheReadingAndTheStartBeforeAnythingIsCleared)
{
    ShownErrors shown;
    // This Start succeeds and leaves the values, picture and projection that the failing one is
    // compared with.
    Control_Panel->Start_Button->Click();
    ASSERT_TRUE(shown.messages.empty());
    const std::uint64_t picture = PictureChecksum();
    const TPoint2D axisX = Control_Panel->Sweep.Projection.AxisX;

    // 1.8e38 exceeds the 6-byte real's largest value, about 1.7e38. The angles change too, so a
    // recomputed projection would show.
    SetFields({{Control_Panel->EditX1, "-1"},
               {Control_Panel->EditX2, "1"},
               {Control_Panel->EditY1, "-1"},
               {Control_Panel->EditY2, "1"},
               {Control_Panel->EditBoundX1, "-1"},
               {Control_Panel->EditBoundX2, "1.8e38"},
               {Control_Panel->EditBoundY1, "-1"},
               {Control_Panel->EditBoundY2, "1"},
               {Control_Panel->EditAlfa, "45"},
               {Control_Panel->EditBeta, "45"}});
    Control_Panel->Start_Button->Click();
    EXPECT_EQ(shown.messages, std::vector<std::string>{"Floating point overflow."});
    const TPanelValues& values = Control_Panel->Sweep.Panel;
    EXPECT_EQ(values.X1, -1.0);
    EXPECT_EQ(values.X2, 1.0);
    EXPECT_EQ(values.Y1, -1.0);
    EXPECT_EQ(values.Y2, 1.0);
    EXPECT_EQ(values.BoundX1, -1.0);
    // From the overflowing field on, the first Start's values remain; the five before it are
    // already replaced, with no rollback.
    EXPECT_EQ(values.BoundX2, 2.5);
    EXPECT_EQ(values.BoundY1, -2.5);
    EXPECT_EQ(values.BoundY2, 2.5);
    EXPECT_EQ(PictureChecksum(), picture);
    EXPECT_EQ(Control_Panel->Sweep.Projection.AxisX.u, axisX.u);
}
