// The window mapping: coefficients, rounding halves to even, mirrored windows, the faults and the
// state they leave, and the ends of the 32-bit range.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "FaultMessage.h"
#include "TestSupport.h"

namespace {

const char* const ZeroDivide = "Floating point division by zero";
const char* const Overflow = "Floating point overflow";
const char* const InvalidOp = "Invalid floating point operation";

// Coefficients are given to six decimals.
constexpr double SixDecimals = 0.5e-6;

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

TEST_F(ViewTest, WindowsMapOntoTheSurface)
{
    for (const TWindowCase& w : WindowCases) {
        SCOPED_TRACE(w.Name);
        Draw3D->SetWindow(w.X1, w.X2, w.Y1, w.Y2);
        EXPECT_NEAR(Draw3D->ScaleX, w.ScaleX, SixDecimals);
        EXPECT_NEAR(Draw3D->ScaleY, w.ScaleY, SixDecimals);
        EXPECT_NEAR(Draw3D->OffsetX, w.OffsetX, SixDecimals);
        EXPECT_NEAR(Draw3D->OffsetY, w.OffsetY, SixDecimals);
        for (const auto& [u, column] : w.Columns)
            EXPECT_EQ(Draw3D->MapX(u), column) << "u = " << u;
        for (const auto& [v, row] : w.Rows)
            EXPECT_EQ(Draw3D->MapY(v), row) << "v = " << v;
    }
}

// The surface's size is the image control's, even where the bitmap is larger.
TEST_F(ViewTest, WindowTakesTheSizeOfTheImageControl)
{
    Draw3D->Image->SetWidth(375);
    Draw3D->Image->SetHeight(125);
    Draw3D->SetWindow(0, 750, 0, 500);
    EXPECT_EQ(Draw3D->ScaleX, 0.5);
    EXPECT_EQ(Draw3D->ScaleY, 0.25);
    EXPECT_EQ(Draw3D->OffsetY, 125);
}

// A fault leaves the coefficients completed before it and no others.
TEST_F(ViewTest, WindowFaultsKeepTheCoefficientsBeforeThem)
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
        Draw3D->SetWindow(0, 750, 0, 500);
        EXPECT_EQ(FaultMessage([&] { Draw3D->SetWindow(f.X1, f.X2, f.Y1, f.Y2); }), f.Message);
        if (f.ScaleXNew) {
            EXPECT_NEAR(Draw3D->ScaleX, 107.142857, SixDecimals);
        } else {
            EXPECT_EQ(Draw3D->ScaleX, 1);
        }
        EXPECT_EQ(Draw3D->ScaleY, 1);
        EXPECT_EQ(Draw3D->OffsetX, 0);
        EXPECT_EQ(Draw3D->OffsetY, 500);
    }
    EXPECT_EQ(FaultMessage([] { Draw3D->SetWindow(0, 4.2e-306, 0, 1); }), "");
    EXPECT_GT(Draw3D->ScaleX, 1.7e308);
}

// With one unit a pixel the column is u rounded, the row 500 - v rounded: a rounded value must
// lie within the 32-bit range.
TEST_F(ViewTest, MappingStopsAtTheEndsOfThe32BitRange)
{
    Draw3D->SetWindow(0, 750, 0, 500);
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
            [&] { result = e.Column ? Draw3D->MapX(e.Value) : Draw3D->MapY(e.Value); });
        EXPECT_EQ(message, e.Message);
        if (message.empty()) {
            EXPECT_EQ(result, e.Expected);
        }
    }
}

// Product and sum are kept in extended precision and rounded once: 3 + (0.5 - 2^-61) gives 3,
// where a product rounded to double first would give the tie 3.5 and so 4.
TEST_F(ViewTest, MappingRoundsOnlyOnce)
{
    const double Scale = 1 + std::ldexp(1.0, -30);
    const double Half = 0.5 - std::ldexp(1.0, -31); // Scale * Half = 0.5 - 2^-61
    Draw3D->ScaleX = Scale;
    Draw3D->OffsetX = 3;
    Draw3D->ScaleY = Scale;
    Draw3D->OffsetY = 3;
    EXPECT_EQ(Draw3D->MapX(Half), 3);
    EXPECT_EQ(Draw3D->MapY(-Half), 3);
}

} // namespace
