// A range of angle texts, FROM:TO:STEP, each part a decimal number: the texts of its frames,
// FROM + i * STEP worked out exactly in decimal and written as the shortest decimal text
// ("0:360:7.5" gives "0", "7.5", "15", ... "360"). TO is among them when a step lands on it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The most frames a range may give.
inline constexpr std::size_t MaxFrames = 3600;

// Whether the text is a range: exactly two colons. Any other text is a field's text as it stands.
bool IsAngleRange(std::string_view Text);

// A range read and checked whole: the number of its frames, and each frame's text worked out when
// it is asked for, so that a range holds no more than its three parts whatever its frames.
class TAngleRange {
public:
    // The range of the text into Range; or why it gives no frames, in words that name the text
    // (a text without exactly two colons is no range: "the range '5:10' does not have ...").
    static std::optional<std::string> Read(std::string_view Text, TAngleRange& Range);

    std::size_t Frames() const { return FFrames; }
    // The text of frame i, 0 to Frames() - 1: FROM + i * STEP as the shortest decimal text.
    std::string FrameText(std::size_t Frame) const;

private:
    // FROM and STEP as signs and whole numbers of units of 10^-FScale, most significant digit
    // first and without leading zeros ("" is zero).
    bool FFromNegative = false, FStepNegative = false;
    std::string FFrom, FStep;
    std::size_t FScale = 0;
    std::size_t FFrames = 0;
};

// The frame texts of the range into Frames; or why there are none, in words that name the text
// ("the range '0:360:0' has the step 0").
std::optional<std::string> AngleRangeTexts(std::string_view Range, std::vector<std::string>& Frames);

// Text + Step * Count, worked out exactly, as the shortest decimal text; nothing when the two are
// not decimal numbers (as a range's parts are).
std::optional<std::string> DecimalSum(std::string_view Text, std::string_view Step, int Count);
