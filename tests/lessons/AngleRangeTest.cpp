// The frame texts of a range of angles, worked out exactly in decimal, and the ranges refused.
#include <gtest/gtest.h>

#include "drawing/PanelValues.h"
#include "lessons/AngleRange.h"
#include "lessons/Turn.h"

TEST(AngleRange, FrameTexts)
{
    const struct {
        const char* Range;
        std::vector<std::string> Frames;
    } cases[] = {
        {"90:0:-30", {"90", "60", "30", "0"}},
        {"0:10:3", {"0", "3", "6", "9"}}, // the last step passes TO
        {"-1.5:1.5:0.75", {"-1.5", "-0.75", "0", "0.75", "1.5"}},
        {"5:5:1", {"5"}},
        {"5:5:-1", {"5"}},
        {"+1:2:.5", {"1", "1.5", "2"}},
        {"0.10:0.30:0.1", {"0.1", "0.2", "0.3"}}, // no binary rounding creeps in
        {"007:9:1.000", {"7", "8", "9"}},
        {"-0:1:1", {"0", "1"}},
        {"1:-1:-0.3", {"1", "0.7", "0.4", "0.1", "-0.2", "-0.5", "-0.8"}},
        {"359.99999999999999999:360.00000000000000001:0.00000000000000001",
         {"359.99999999999999999", "360", "360.00000000000000001"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> frames;
        EXPECT_EQ(AngleRangeTexts(c.Range, frames), std::nullopt) << c.Range;
        EXPECT_EQ(frames, c.Frames) << c.Range;
        // Read whole, its frames counted and each worked out when asked for.
        TAngleRange range;
        ASSERT_EQ(TAngleRange::Read(c.Range, range), std::nullopt) << c.Range;
        ASSERT_EQ(range.Frames(), c.Frames.size()) << c.Range;
        for (std::size_t i = 0; i < c.Frames.size(); ++i)
            EXPECT_EQ(range.FrameText(i), c.Frames[i]) << c.Range;
    }

    std::vector<std::string> frames;
    ASSERT_EQ(AngleRangeTexts("0:360:7.5", frames), std::nullopt);
    ASSERT_EQ(frames.size(), 49u);
    EXPECT_EQ(frames[1], "7.5");
    EXPECT_EQ(frames[2], "15");
    EXPECT_EQ(frames.back(), "360");
    ASSERT_EQ(AngleRangeTexts("1:3600:1", frames), std::nullopt);
    EXPECT_EQ(frames.size(), MaxFrames);
    // The count at its edges: a step that lands on TO, one just short of it, one just past it.
    const struct {
        const char* Range;
        std::size_t Frames;
        const char* Last;
    } counted[] = {
        {"0:3599:1", 3600, "3599"},      {"0:3599.99:1", 3600, "3599"}, {"-0.0001:0.3598:0.0001", 3600, "0.3598"},
        {"359.9:-0.05:-0.1", 3600, "0"}, {"0:1:0.3", 4, "0.9"},
    };
    for (const auto& c : counted) {
        TAngleRange range;
        ASSERT_EQ(TAngleRange::Read(c.Range, range), std::nullopt) << c.Range;
        EXPECT_EQ(range.Frames(), c.Frames) << c.Range;
        EXPECT_EQ(range.FrameText(range.Frames() - 1), c.Last) << c.Range;
    }
}

TEST(AngleRange, RefusedRangesSayWhy)
{
    const struct {
        const char* Range;
        const char* Reason;
    } cases[] = {
        {"0:360:0", "the range '0:360:0' has the step 0"},
        {"0:360:-0.0", "the range '0:360:-0.0' has the step 0"},
        {"0:10:-1", "the range '0:10:-1' steps away from 10"},
        {"10:0:2.5", "the range '10:0:2.5' steps away from 0"},
        {"0:3600:1", "the range '0:3600:1' gives more than 3,600 frames"},
        {"359.9:-0.1:-0.1", "the range '359.9:-0.1:-0.1' gives more than 3,600 frames"},
        {"5:10", "the range '5:10' does not have the three parts FROM:TO:STEP"},
        {"5:10:1:2", "the range '5:10:1:2' does not have the three parts FROM:TO:STEP"},
        {"1e1:20:5", "'1e1' in the range '1e1:20:5' is not a decimal number"},
        {":1:1", "'' in the range ':1:1' is not a decimal number"},
        {"1:2:", "'' in the range '1:2:' is not a decimal number"},
        {"1.2.3:4:1", "'1.2.3' in the range '1.2.3:4:1' is not a decimal number"},
        {"0:1:.", "'.' in the range '0:1:.' is not a decimal number"},
        {"0:1: 1", "' 1' in the range '0:1: 1' is not a decimal number"},
        {"0:12345678901234567890123456789012345678901:1",
         "'12345678901234567890123456789012345678901' in the range "
         "'0:12345678901234567890123456789012345678901:1' is not a decimal number of at most 40 characters"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> frames{"left over"};
        EXPECT_EQ(AngleRangeTexts(c.Range, frames), std::optional<std::string>(c.Reason)) << c.Range;
        EXPECT_TRUE(frames.empty()) << c.Range;
    }
}

TEST(AngleRange, ARangeHasExactlyTwoColons)
{
    EXPECT_TRUE(IsAngleRange("0:360:5"));
    EXPECT_TRUE(IsAngleRange("a:b:c"));
    EXPECT_FALSE(IsAngleRange("20"));
    EXPECT_FALSE(IsAngleRange("0:360"));
    EXPECT_FALSE(IsAngleRange("0:360:5:1"));
}

// A text that is not a decimal number turns from the angle that a Start reads from it: the
// digits read so far as a whole number, or the number of a text with an exponent (its 6-byte
// value's digits, as many as a decimal text of a range may have).
TEST(AngleRange, TheTurnStartsFromTheAngleTheDrawingUses)
{
    const struct {
        const char* typed;
        const char* first;
        const char* second;
    } cases[] = {
        {"20 ", "20", "25"},
        {" 20", "20", "25"},
        {"20abc", "20", "25"},
        {"2.5 ", "25", "30"},
        {"2e1", "20", "25"},
        {"-1e0", "-1", "4"},
        {"", "0", "5"},
        {"abc", "0", "5"},
        {"1e-1", "0.10000000000002273736754432320594787597", "5.10000000000002273736754432320594787597"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::vector<std::string> turn = TurnTexts(c.typed);
        ASSERT_EQ(turn.size(), 72u);
        EXPECT_EQ(turn[0], c.first);
        EXPECT_EQ(turn[1], c.second);
        // The first frame's angle is the one a Start reads from the text.
        EXPECT_EQ(ReadFieldText(turn[0]), ReadFieldText(c.typed));
    }
    EXPECT_THROW(TurnTexts("1e39"), std::exception);
}

TEST(AngleRange, TheTurnGoesOnFromThePanelsAngle)
{
    const std::vector<std::string> turn = TurnTexts("20");
    ASSERT_EQ(turn.size(), 72u);
    EXPECT_EQ(turn[0], "20");
    EXPECT_EQ(turn[1], "25");
    EXPECT_EQ(turn.back(), "375");
    EXPECT_EQ(TurnTexts("-2.5")[1], "2.5");
    EXPECT_EQ(DecimalSum("-7.5", "2.5", 3), "0");
    EXPECT_EQ(DecimalSum("x", "5", 1), std::nullopt);
}
