// The parallel projection: its constants, the vector routines, the axis images for the table of
// angles and for the degenerate directions, the projection of points, and the faults.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "ExtendedValues.h"
#include "FaultMessage.h"
#include "TestSupport.h"

// Degrees to radians, defined with the projection.
#include "view/Polyline.h"
#include "view/Projection.h"
#include "view/internal/Radians.h"

namespace {

using Int128 = __int128;

// arctan(1/x) times 2^120 from its series, every term truncated: off by a few hundred units at
// most, far below the 2^58 units that the 64-bit significand of pi drops.
Int128 ArctanOfInverse(int x)
{
    Int128 power = (Int128(1) << 120) / x;
    Int128 sum = 0;
    for (int k = 0; power != 0; ++k) {
        const Int128 term = power / (2 * k + 1);
        sum += k % 2 == 0 ? term : -term;
        power /= Int128(x) * x;
    }
    return sum;
}

TEST(ProjectionConstants, PiAndOneOver180AreRoundedToExtended)
{
    // pi = 16 arctan(1/5) - 4 arctan(1/239); its 64-bit significand is pi times 2^62, rounded.
    const Int128 pi120 = 16 * ArctanOfInverse(5) - 4 * ArctanOfInverse(239);
    const Int128 dropped = pi120 & ((Int128(1) << 58) - 1);
    ASSERT_GT(std::abs(static_cast<long long>(dropped - (Int128(1) << 57))), 1 << 16) << "too close to a tie to decide";
    const std::uint64_t piSignificand = static_cast<std::uint64_t>((pi120 + (Int128(1) << 57)) >> 58);
    EXPECT_EQ(Projection::Pi, Extended::Exact(piSignificand, -62));

    // 1/180 = 2^71 / 180 times 2^-71, the quotient having 64 bits; 180 never divides 2^72 evenly,
    // so there is no tie.
    const Int128 twoTo71 = Int128(1) << 71;
    const std::uint64_t inverseSignificand = static_cast<std::uint64_t>(twoTo71 / 180 +
                                                                        (2 * (twoTo71 % 180) > 180 ? 1 : 0));
    EXPECT_GE(inverseSignificand, std::uint64_t(1) << 63);
    EXPECT_EQ(Projection::OneOver180, Extended::Exact(inverseSignificand, -71));

    // And as the values are written out.
    EXPECT_EQ(FixedDecimals(Projection::Pi, 20), "3.14159265358979323851");
    EXPECT_EQ(FixedDecimals(Projection::OneOver180, 22), "0.0055555555555555555554");
}

// Sums are kept in extended precision: 10^16 + 1 is not a double, and (10^200)^2 exceeds the
// double range, yet neither disturbs the stored result. A dot product sums x, then y, then z:
// -10^20 + 10^20 + 1 gives 1 in this order only.
TEST(VectorRoutines, ComputeInExtendedPrecision)
{
    const TPoint3D d = VectorFromTo({1, 2, 3}, {4, 6, 8});
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 4);
    EXPECT_EQ(d.z, 5);
    EXPECT_EQ(Dot({1, 2, 3}, {4, 5, 6}), 32);
    EXPECT_EQ(Dot({1e16, 1, -1e16}, {1, 1, 1}), 1);
    EXPECT_EQ(Dot({-1e20, 1e20, 1}, {1, 1, 1}), 1);
    EXPECT_EQ(Norm({3, 4, 12}), 13);
    EXPECT_EQ(Norm({1e200, 0, 0}), 1e200);
}

struct TAxesCase {
    double Alfa, Beta;
    TPoint2D X, Y, Z;
};

// Six decimals; a 0 stands for a magnitude below 1e-12.
const TAxesCase AxesTable[] = {
    {20, 30, {-0.342020, -0.469846}, {0.939693, -0.171010}, {0, 0.866025}},
    {45, 30, {-0.707107, -0.353553}, {0.707107, -0.353553}, {0, 0.866025}},
    {120, 30, {-0.866025, 0.250000}, {-0.500000, -0.433013}, {0, 0.866025}},
    {200, 30, {0.342020, 0.469846}, {-0.939693, 0.171010}, {0, 0.866025}},
    {300, 30, {0.866025, -0.250000}, {0.500000, 0.433013}, {0, 0.866025}},
    {-30, 30, {-0.500000, -0.433013}, {0.866025, -0.250000}, {0, 0.866025}},
    {400, 30, {0.642788, -0.383022}, {0.766044, 0.321394}, {0, 0.866025}},
    {20, -30, {-0.342020, -0.469846}, {0.939693, -0.171010}, {0, 0.866025}},
    {20, 90, {-0.342020, -0.939693}, {0.939693, -0.342020}, {0, 0}},
    {20, 120, {-0.342020, -0.813798}, {0.939693, -0.296198}, {0, -0.500000}},
    {90, 60, {-1.000000, 0}, {0, -0.866025}, {0, 0.500000}},
    {179.9, 60, {-0.001745, 0.866024}, {-0.999998, -0.001511}, {0, 0.500000}},
    {180, 60, {0, 0.866025}, {-1.000000, 0}, {0, 0.500000}},
    {180.1, 60, {0.001745, 0.866024}, {-0.999998, 0.001511}, {0, 0.500000}},
    {270, 60, {1.000000, 0}, {0, 0.866025}, {0, 0.500000}},
};

void ExpectSixDecimals(double actual, double listed, const char* what)
{
    if (listed == 0) {
        EXPECT_LT(std::fabs(actual), 1e-12) << what;
    } else {
        EXPECT_NEAR(actual, listed, 0.5e-6) << what;
    }
}

// The projection's axis images, in a value of their own.
class ProjectionTest : public ViewTest {
protected:
    TProjection Projection;
};

TEST_F(ProjectionTest, AxisImagesForTheTableOfAngles)
{
    for (const TAxesCase& c : AxesTable) {
        SCOPED_TRACE(testing::Message() << "Alfa " << c.Alfa << ", Beta " << c.Beta);
        Projection.SetProjection(c.Alfa, c.Beta);
        ExpectSixDecimals(Projection.AxisX.u, c.X.u, "AxisX.u");
        ExpectSixDecimals(Projection.AxisX.v, c.X.v, "AxisX.v");
        ExpectSixDecimals(Projection.AxisY.u, c.Y.u, "AxisY.u");
        ExpectSixDecimals(Projection.AxisY.v, c.Y.v, "AxisY.v");
        ExpectSixDecimals(Projection.AxisZ.u, c.Z.u, "AxisZ.u");
        ExpectSixDecimals(Projection.AxisZ.v, c.Z.v, "AxisZ.v");
    }
}

// Where the horizontal angle is a multiple of 90 the construction degenerates and a cosine can
// round a unit beyond -1 (Alfa 90, Beta 30); every vertical angle still gives the true view from
// (cos a cos b, sin a cos b, sin b): x image (-sin a, -cos a sin b), y image (cos a, -sin a sin b),
// z image (0, cos b).
TEST_F(ProjectionTest, DegenerateHorizontalAnglesStillProject)
{
    // Double precision is ample for a reference checked to 1e-7.
    const double Radian = std::numbers::pi / 180;
    for (const double Alfa : {90.0, 180.0, 270.0, 360.0}) {
        for (int Beta = 1; Beta < 180; ++Beta) {
            SCOPED_TRACE(testing::Message() << "Alfa " << Alfa << ", Beta " << Beta);
            ASSERT_EQ(FaultMessage([&] { Projection.SetProjection(Alfa, Beta); }), "");
            const double a = Alfa * Radian, b = Beta * Radian;
            constexpr double Close = 1e-7;
            EXPECT_NEAR(Projection.AxisX.u, -std::sin(a), Close);
            EXPECT_NEAR(Projection.AxisX.v, -std::cos(a) * std::sin(b), Close);
            EXPECT_NEAR(Projection.AxisY.u, std::cos(a), Close);
            EXPECT_NEAR(Projection.AxisY.v, -std::sin(a) * std::sin(b), Close);
            EXPECT_EQ(Projection.AxisZ.u, 0);
            EXPECT_NEAR(Projection.AxisZ.v, std::cos(b), Close);
        }
    }
}

TEST_F(ProjectionTest, ProjectWithThePanelsDefaultAngles)
{
    struct TProjectCase {
        TPoint3D P;
        TPoint2D Image;
    };
    const TProjectCase Cases[] = {
        {{1, 0, 0}, {-0.342020, -0.469846}},
        {{0, 1, 0}, {0.939693, -0.171010}},
        {{0, 0, 1}, {0, 0.866025}},
        {{1, 2, 3}, {1.537365, 1.786210}},
    };
    Projection.SetProjection(20, 30);
    for (const TProjectCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.P.x << ", " << c.P.y << ", " << c.P.z << ")");
        const TPoint2D q = Projection.Project(c.P);
        ExpectSixDecimals(q.u, c.Image.u, "u");
        ExpectSixDecimals(q.v, c.Image.v, "v");
    }
}

// (10^16 + 1) - 10^16 is 1 only if the sum is kept in extended precision before it is stored.
TEST_F(ProjectionTest, ProjectSumsInExtendedPrecision)
{
    Projection.AxisX = {1, 1};
    Projection.AxisY = {0, 1};
    Projection.AxisZ = {0, -1};
    const TPoint2D q = Projection.Project({1e16, 1, 1e16});
    EXPECT_EQ(q.u, 1e16);
    EXPECT_EQ(q.v, 1);
}

// A direction with a zero component divides by zero before any axis image is written: the axis
// images of the last successful call stay, to the last bit.
TEST_F(ProjectionTest, ProjectionFaultsKeepThePreviousAxes)
{
    struct TFaultCase {
        double Alfa, Beta;
    };
    // 6e20 degrees is beyond 2^63 radians, where sine and cosine give 0.
    const TFaultCase Cases[] = {{0, 30}, {20, 0}, {0, 0}, {-45, 0}, {6e20, 30}, {-6e20, 30}, {20, 6e20}};
    Projection.SetProjection(20, 30);
    const TPoint2D X = Projection.AxisX, Y = Projection.AxisY, Z = Projection.AxisZ;
    for (const TFaultCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << "Alfa " << c.Alfa << ", Beta " << c.Beta);
        EXPECT_EQ(FaultMessage([&] { Projection.SetProjection(c.Alfa, c.Beta); }), "Floating point division by zero");
        EXPECT_EQ(Projection.AxisX.u, X.u);
        EXPECT_EQ(Projection.AxisX.v, X.v);
        EXPECT_EQ(Projection.AxisY.u, Y.u);
        EXPECT_EQ(Projection.AxisY.v, Y.v);
        EXPECT_EQ(Projection.AxisZ.u, Z.u);
        EXPECT_EQ(Projection.AxisZ.v, Z.v);
    }
}

// Alfa 90 with Beta 30 draws: looking along the x axis, the y axis appears as a vertical line
// through the middle column of the centred window.
TEST_F(ProjectionTest, NinetyThirtyDraws)
{
    TWindowMapping mapping;
    mapping.SetWindow(-3.5, 3.5, -2.5, 2.17, 750, 500);
    Projection.SetProjection(90, 30);
    const TPoint3D yAxis[] = {{0, -1, 0}, {0, 1, 0}};
    Polyline3D(Draw3D->Surface(), {Projection, mapping}, yAxis, 2, {255, 0, 0});
    const std::vector<TPoint> drawn = NonWhitePixels();
    EXPECT_GT(drawn.size(), 100u);
    for (const TPoint& p : drawn)
        EXPECT_EQ(p.X, 375);
}

} // namespace
