// The window mapping: coefficients, rounding halves to even, mirrored windows, the faults and the
// state they leave, and the ends of the 32-bit range.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "FaultMessage.h"
#include "TestSupport.h"
#include "view/WindowMapping.h"

namespace {

const char* const ZeroDivide = "Floating point division by zero";
const char* const Overflow = "Floating point overflow";
const char* const InvalidOp = "Invalid floating point operation";

// Coefficients are given to six decimals.
constexpr double SixDecimals = 0.5e-6;

// A window mapping onto the view's surface, as the image control sizes it.
class WindowMappingTest : public ViewTest {
protected:
    TWindowMapping Mapping;
    void SetWindow(double X1, double X2, double Y1, double Y2)
    {
        const TSurface surface = Draw3D->Surface();
        Mapping.SetWindow(X1, X2, Y1, Y2, surface.Width, surface.Height);
    }
};

struct TWindowCase {
    const char* Name;
    double X1, X2, Y1, Y2;
    double ScaleX, ScaleY, OffsetX, OffsetY;
    std::vector<std::pair<double, std::int32_t>> Columns; // u and its column
    std::vector<std::pair<double, std::int32_t>> Rows;    // v and its row
};

const TWindowCase WindowCases[] = {
    {"one unit a pixel",
     0,
     750,
     0,
     500,
     1,
     1,
     0,
     500,
     {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {0, 0}, {750, 750}},
     {{500, 0}, {0, 500}, {0.5, 500}}},
    {"centred",
     -3.5,
     3.5,
     -2.5,
     2.17,
     107.142857,
     107.066381,
     375,
     232.334047,
     {{0, 375}, {-3.5, 0}, {3.5, 750}},
     {{0, 232}, {-2.5, 500}, {2.17, 0}}},
    {"mirrored left to right",
     3.5,
     -3.5,
     -2.5,
     2.17,
     -107.142857,
     107.066381,
     375,
     232.334047,
     {{3.5, 0}, {-3.5, 750}, {0, 375}},
     {{0, 232}, {-2.5, 500}, {2.17, 0}}},
};

TEST_F(WindowMappingTest, WindowsMapOntoTheSurface)
{
    for (const TWindowCase& w : WindowCases) {
        SCOPED_TRACE(w.Name);
        SetWindow(w.X1, w.X2, w.Y1, w.Y2);
        EXPECT_NEAR(Mapping.ScaleX, w.ScaleX, SixDecimals);
        EXPECT_NEAR(Mapping.ScaleY, w.ScaleY, SixDecimals);
        EXPECT_NEAR(Mapping.OffsetX, w.OffsetX, SixDecimals);
        EXPECT_NEAR(Mapping.OffsetY, w.OffsetY, SixDecimals);
        for (const auto& [u, column] : w.Columns)
            EXPECT_EQ(Mapping.MapX(u), column) << "u = " << u;
        for (const auto& [v, row] : w.Rows)
            EXPECT_EQ(Mapping.MapY(v), row) << "v = " << v;
    }
}

// The surface's size is the image control's, even where the bitmap is larger.
TEST_F(WindowMappingTest, WindowTakesTheSizeOfTheImageControl)
{
    Draw3D->Image->SetWidth(375);
    Draw3D->Image->SetHeight(125);
    SetWindow(0, 750, 0, 500);
    EXPECT_EQ(Mapping.ScaleX, 0.5);
    EXPECT_EQ(Mapping.ScaleY, 0.25);
    EXPECT_EQ(Mapping.OffsetY, 125);
}

// A fault leaves the coefficients completed before it and no others.
TEST_F(WindowMappingTest, WindowFaultsKeepTheCoefficientsBeforeThem)
{
    struct TFaultCase {
        const char* Name;
        double X1, X2, Y1, Y2;
        const char* Message;
        bool ScaleXNew;
    };
    // 750 / 4.1e-306 and 500 / 2.7e-306 exceed the largest double; 750 / 4.2e-306 does not.
    const TFaultCase Cases[] = {
        {"zero width", 2, 2, 0, 1, ZeroDivide, false},
        {"zero height", -3.5, 3.5, 1, 1, ZeroDivide, true},
        {"width too small", 0, 4.1e-306, 0, 1, Overflow, false},
        {"height too small", -3.5, 3.5, 0, 2.7e-306, Overflow, true},
    };
    for (const TFaultCase& f : Cases) {
        SCOPED_TRACE(f.Name);
        SetWindow(0, 750, 0, 500);
        EXPECT_EQ(FaultMessage([&] { SetWindow(f.X1, f.X2, f.Y1, f.Y2); }), f.Message);
        if (f.ScaleXNew) {
            EXPECT_NEAR(Mapping.ScaleX, 107.142857, SixDecimals);
        } else {
            EXPECT_EQ(Mapping.ScaleX, 1);
        }
        EXPECT_EQ(Mapping.ScaleY, 1);
        EXPECT_EQ(Mapping.OffsetX, 0);
        EXPECT_EQ(Mapping.OffsetY, 500);
    }
    EXPECT_EQ(FaultMessage([&] { SetWindow(0, 4.2e-306, 0, 1); }), "");
    EXPECT_GT(Mapping.ScaleX, 1.7e308);
}

// With one unit a pixel the column is u rounded, the row 500 - v rounded: a rounded value must
// lie within the 32-bit range.
TEST_F(WindowMappingTest, MappingStopsAtTheEndsOfThe32BitRange)
{
    SetWindow(0, 750, 0, 500);
    struct TEdgeCase {
        bool Column; // MapX, otherwise MapY
        double Value;
        std::int32_t Expected; // when no fault
        const char* Message;
    };
    const TEdgeCase Cases[] = {
        {true, 2147483647.4, 2147483647, ""},      {true, 2147483647.5, 0, InvalidOp},
        {true, -2147483648.5, -2147483648, ""},    {true, -2147483648.6, 0, InvalidOp},
        {true, -2147483649.5, 0, InvalidOp},       {false, -2147483147.4, 2147483647, ""},
        {false, -2147483147.5, 0, InvalidOp},      {false, 2147483648.5 + 500, -2147483648, ""},
        {false, 2147483648.6 + 500, 0, InvalidOp}, {true, 1e300, 0, InvalidOp},
    };
    for (const TEdgeCase& e : Cases) {
        SCOPED_TRACE(testing::Message() << (e.Column ? "MapX(" : "MapY(") << std::fixed << e.Value << ")");
        std::int32_t result = 0;
        const std::string message = FaultMessage(
            [&] { result = e.Column ? Mapping.MapX(e.Value) : Mapping.MapY(e.Value); });
        EXPECT_EQ(message, e.Message);
        if (message.empty()) {
            EXPECT_EQ(result, e.Expected);
        }
    }
}

// Product and sum are kept in extended precision and rounded once: 3 + (0.5 - 2^-61) gives 3,
// where a product rounded to double first would give the tie 3.5 and so 4.
TEST_F(WindowMappingTest, MappingRoundsOnlyOnce)
{
    const double Scale = 1 + std::ldexp(1.0, -30);
    const double Half = 0.5 - std::ldexp(1.0, -31); // Scale * Half = 0.5 - 2^-61
    Mapping.ScaleX = Scale;
    Mapping.OffsetX = 3;
    Mapping.ScaleY = Scale;
    Mapping.OffsetY = 3;
    EXPECT_EQ(Mapping.MapX(Half), 3);
    EXPECT_EQ(Mapping.MapY(-Half), 3);
}

} // namespace
