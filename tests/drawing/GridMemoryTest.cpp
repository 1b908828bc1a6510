// The sweep's memory of its grid: which entry answers for which point, and when pixels are
// forgotten.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "drawing/GridMemory.h"

namespace {

class GridMemoryTest : public ::testing::Test {
protected:
    TGridMemory Memory;
    TProjection Projection;
    TWindowMapping Mapping;
    void SetUp() override
    {
        Mapping.SetWindow(-3.5, 3.5, -2.5, 2.17, 750, 500);
        Projection.SetProjection(30, 30);
        Memory.Reset(Projection, Mapping);
    }
};

} // namespace

// Lines are added one after the other and each line's points in order; an entry answers only for
// the very x and y it was added with.
TEST_F(GridMemoryTest, EntriesAnswerForTheirPointOnly)
{
    ASSERT_EQ(Memory.Add(0, 0, 1.0, 2.0, 0.5), 0);
    ASSERT_EQ(Memory.Add(0, 1, 1.0, 2.5, 0.25), 1);
    ASSERT_EQ(Memory.Add(1, 0, 1.5, 2.0, 0.125), 2);
    const struct {
        std::int32_t line, index;
        double x, y;
        std::int32_t entry;
    } cases[] = {
        {0, 0, 1.0, 2.0, 0},
        {0, 1, 1.0, 2.5, 1},
        {1, 0, 1.5, 2.0, 2},
        {0, 2, 1.0, 3.0, TGridMemory::None},                // past the end of its line
        {1, 1, 1.5, 2.5, TGridMemory::None},                // the last line has one point so far
        {2, 0, 2.0, 2.0, TGridMemory::None},                // no such line
        {0, 1, 1.0, 2.5000000000000004, TGridMemory::None}, // y one unit in the last place away
        {-1, 0, 1.0, 2.0, TGridMemory::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Memory.Find(c.line, c.index, c.x, c.y), c.entry) << c.line << "," << c.index;
    EXPECT_EQ(Memory[1].z, 0.25);

    // Zero and negative zero are different points to it: their projections may differ in sign.
    ASSERT_EQ(Memory.Add(1, 1, 0.0, 0.0, 1.0), 3);
    EXPECT_EQ(Memory.Find(1, 1, -0.0, 0.0), TGridMemory::None);
    EXPECT_EQ(Memory.Find(1, 1, 0.0, 0.0), 3);
}

TEST_F(GridMemoryTest, PointsOutOfOrderAreNotTaken)
{
    EXPECT_EQ(Memory.Add(1, 0, 1.0, 2.0, 0.5), TGridMemory::None); // line 0 first
    EXPECT_EQ(Memory.Add(0, 1, 1.0, 2.0, 0.5), TGridMemory::None); // point 0 first
    ASSERT_EQ(Memory.Add(0, 0, 1.0, 2.0, 0.5), 0);
    EXPECT_EQ(Memory.Add(0, 0, 1.0, 2.0, 0.5), TGridMemory::None); // taken already
    ASSERT_EQ(Memory.Add(1, 0, 1.0, 2.0, 0.5), 1);
    EXPECT_EQ(Memory.Add(0, 1, 1.0, 2.0, 0.5), TGridMemory::None); // its line is closed
}

TEST_F(GridMemoryTest, HoldsAtMostItsCapacity)
{
    std::int32_t line = 0, index = 0;
    for (std::size_t i = 0; i < TGridMemory::Capacity; ++i) {
        ASSERT_NE(Memory.Add(line, index, line, index, 0), TGridMemory::None) << i;
        if (++index == 500)
            index = 0, ++line;
    }
    EXPECT_EQ(Memory.Add(line, index, line, index, 0), TGridMemory::None);
    Memory.Reset(Projection, Mapping);
    EXPECT_EQ(Memory.Find(0, 0, 0, 0), TGridMemory::None);
    EXPECT_EQ(Memory.Add(0, 0, 0, 0, 0), 0);
}

// Pixels belong to the mapping they were found with: any other projection or window forgets
// them all, z stays.
TEST_F(GridMemoryTest, AnotherMappingForgetsThePixels)
{
    const std::int32_t entry = Memory.Add(0, 0, 1.0, 2.0, 0.5);
    Memory[entry].Pixel = {10, 20};
    Memory[entry].Mapped = true;

    Mapping.SetWindow(-3.5, 3.5, -2.5, 2.17, 750, 500);
    Projection.SetProjection(30, 30);
    Memory.CheckMapping(Projection, Mapping);
    EXPECT_TRUE(Memory[entry].Mapped) << "the same mapping set again";

    // Each of the ten coefficients on its own, and a whole new projection or window.
    using TChange = void (*)(TProjection&, TWindowMapping&);
    const struct {
        const char* what;
        TChange change;
    } changes[] = {
        {"ScaleX", [](TProjection&, TWindowMapping& m) { m.ScaleX *= 2; }},
        {"ScaleY", [](TProjection&, TWindowMapping& m) { m.ScaleY *= 2; }},
        {"OffsetX", [](TProjection&, TWindowMapping& m) { m.OffsetX += 1; }},
        {"OffsetY", [](TProjection&, TWindowMapping& m) { m.OffsetY += 1; }},
        {"AxisX.u", [](TProjection& p, TWindowMapping&) { p.AxisX.u += 1; }},
        {"AxisX.v", [](TProjection& p, TWindowMapping&) { p.AxisX.v += 1; }},
        {"AxisY.u", [](TProjection& p, TWindowMapping&) { p.AxisY.u += 1; }},
        {"AxisY.v", [](TProjection& p, TWindowMapping&) { p.AxisY.v += 1; }},
        {"AxisZ.u, 0 to -0", [](TProjection& p, TWindowMapping&) { p.AxisZ.u = -0.0; }},
        {"AxisZ.v", [](TProjection& p, TWindowMapping&) { p.AxisZ.v += 1; }},
        {"another projection", [](TProjection& p, TWindowMapping&) { p.SetProjection(30, 31); }},
        {"another window", [](TProjection&, TWindowMapping& m) { m.SetWindow(-3.5, 3.5, -2.5, 2.5, 750, 500); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        Mapping.SetWindow(-3.5, 3.5, -2.5, 2.17, 750, 500);
        Projection.SetProjection(30, 30);
        Memory.CheckMapping(Projection, Mapping);
        Memory[entry].Mapped = true;
        c.change(Projection, Mapping);
        Memory.CheckMapping(Projection, Mapping);
        EXPECT_FALSE(Memory[entry].Mapped);
        EXPECT_EQ(Memory[entry].z, 0.5);
    }
}

// The grid before the last reset answers for its points, bit for bit, and only until the next.
TEST_F(GridMemoryTest, TheGridBeforeAnswersUntilTheNextReset)
{
    Memory.Add(0, 0, 1.0, 2.0, 0.5);
    Memory.Add(0, 1, 1.0, 2.5, 0.25);
    Memory.Reset(Projection, Mapping);
    EXPECT_EQ(Memory.Find(0, 0, 1.0, 2.0), TGridMemory::None);
    ASSERT_NE(Memory.Former(0, 1, 1.0, 2.5), nullptr);
    EXPECT_EQ(Memory.Former(0, 1, 1.0, 2.5)->z, 0.25);
    EXPECT_EQ(Memory.Former(0, 1, 1.0, std::nextafter(2.5, 3.0)), nullptr);
    EXPECT_EQ(Memory.Former(0, 2, 1.0, 2.5), nullptr);
    Memory.Reset(Projection, Mapping);
    EXPECT_EQ(Memory.Former(0, 1, 1.0, 2.5), nullptr);
}
