// Leaving EditX1, EditX2 or EditY1 derives the window's upper bound from the view's proportions.
// (How the focus leaves a field is the desktop's part; see gui/SetY2FocusTest.cpp.)
#include <gtest/gtest.h>

#include "StartSupport.h"

namespace {

class SetY2Test : public ProgramTest {
protected:
    // Types the texts into the three fields and leaves the last one.
    std::string Leave(const char* x1, const char* x2, const char* y1)
    {
        SetFields({{Control_Panel->EditX1, x1}, {Control_Panel->EditX2, x2}, {Control_Panel->EditY1, y1}});
        Application->Dispatch(Control_Panel->EditY1->OnExit, Control_Panel->EditY1);
        return Control_Panel->EditY2->Text();
    }
};

} // namespace

TEST_F(SetY2Test, UpperBoundFollowsTheClientArea)
{
    const struct {
        const char *x1, *x2, *y1, *shown;
    } cases[] = {
        {"-3.5", "3.5", "-2.5", "2.17"},
        {"-1", "1", "0", "1.33"},
        {"0", "3", "-2", "0.00"},
        {"0", "0.003", "-0.005", "-0.00"},
        {"1", "1", "-2.5", "-2.50"},
        // The double of 0.145 lies just under 10^-17 below it: to 17 decimals 0.14499999999999999.
        {"0", "0", "0.145", "0.14"},
        // The product times h first, then divided by w: 8.755 lies just above the half this way,
        // and just below it (8.75) were the proportion h / w taken first.
        {"-66.20", "3.73", "-37.865", "8.76"},
        {"3.5", "-3.5", "-2.5", "-7.17"},
        {"-3.5", "3.5 ", "-2.5", "23.17"},
        {"-3,5", "3.5", "-2.5", "-2.17"},
        // An infinite bound (from a decimal exponent of 5120 or more) combined with finite ones is no
        // fault: the bound comes out infinite. Any error shown fails the test.
        {"-3.5", "1e5120", "-2.5", "+Inf"},
        {"1e5120", "3.5", "-2.5", "-Inf"},
        {"-3.5", "3.5", "-1e5120", "-Inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Leave(c.x1, c.x2, c.y1), c.shown) << c.x1 << " " << c.x2 << " " << c.y1;
    Leave("0", "0.003", "-0.005");
    EXPECT_DOUBLE_EQ(Control_Panel->Sweep.Panel.Y2, -0.003);
    EXPECT_EQ(Control_Panel->Sweep.Panel.X2, 0.003); // straight into the double, without the 6-byte rounding
}

TEST_F(SetY2Test, ProportionsOfAResizedView)
{
    Draw3D->SetClientWidth(1000);
    EXPECT_EQ(Leave("-3.5", "3.5", "-2.5"), "1.00");
    Draw3D->SetClientWidth(750);
    Draw3D->SetClientHeight(0);
    ASSERT_EQ(Draw3D->ClientHeight(), 0);
    EXPECT_EQ(Leave("-3.5", "3.5", "-2.5"), "-2.50");
}

TEST_F(SetY2Test, FaultsLeaveTheShownBoundAsItWas)
{
    ShownErrors shown;
    EXPECT_EQ(Leave("-3.5", "1e400", "-2.5"), "2.17");
    EXPECT_EQ(Leave("1e6000", "1e6000", "-2.5"), "2.17");  // infinity minus infinity
    EXPECT_EQ(Leave("-1e308", "1.7e308", "-2.5"), "2.17"); // the bound beyond the double range
    EXPECT_EQ(shown.messages,
              (std::vector<std::string>{"Floating point overflow.", "Invalid floating point operation.",
                                        "Floating point overflow."}));
}
