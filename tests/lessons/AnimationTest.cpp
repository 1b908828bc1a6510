// The animated GIF: one palette of white and red, each frame after the first only the rectangle
// that changed, left in place, looping; and the turn that "Save Animation..." makes, frame by
// frame the picture of a Start with the frame's angle typed.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>

#include "GifFrames.h"
#include "GiflibReference.h"
#include "StartSupport.h"
#include "drawing/PictureSize.h"
#include "files/Gif.h"
#include "lessons/Turn.h"
#include "panel/PanelFields.h"
#include "panel/TurnProgress.h"

namespace {

void Fill(TBitmap& bitmap, std::int32_t width, std::int32_t height)
{
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    for (std::int32_t r = 0; r < height; ++r)
        std::memset(bitmap.ScanLine(r), 255, 3 * static_cast<std::size_t>(width));
}

void Put(TBitmap& bitmap, std::int32_t x, std::int32_t y, std::uint8_t b, std::uint8_t g, std::uint8_t r)
{
    std::uint8_t* pixel = bitmap.ScanLine(y) + 3 * x;
    pixel[0] = b;
    pixel[1] = g;
    pixel[2] = r;
}

std::string Rgb(const TBitmap& bitmap)
{
    std::string rgb;
    for (std::int32_t r = 0; r < bitmap.Height(); ++r)
        for (std::int32_t c = 0; c < bitmap.Width(); ++c) {
            const std::uint8_t* pixel = bitmap.ScanLine(r) + 3 * c;
            rgb += {static_cast<char>(pixel[2]), static_cast<char>(pixel[1]), static_cast<char>(pixel[0])};
        }
    return rgb;
}

class TurnTest : public ProgramTest {};

} // namespace

TEST(GifAnimation, FramesAreTheRectanglesThatChanged)
{
    TBitmap picture;
    Fill(picture, 40, 30);
    TGifAnimation animation(40, 30, 7);
    animation.AddFrame(picture); // white
    const std::string white = Rgb(picture);
    Put(picture, 5, 3, 0, 0, 255);
    Put(picture, 12, 20, 0, 0, 255);
    animation.AddFrame(picture); // two red pixels
    const std::string twoRed = Rgb(picture);
    animation.AddFrame(picture); // nothing changed
    Put(picture, 5, 3, 255, 255, 255);
    animation.AddFrame(picture); // one of them white again
    const std::string oneRed = Rgb(picture);
    EXPECT_EQ(animation.Frames(), 4);

    const TDecodedGif gif = DecodeGif(animation.Finish());
    EXPECT_EQ(gif.Width, 40);
    EXPECT_EQ(gif.Height, 30);
    EXPECT_TRUE(gif.Loops);
    EXPECT_EQ(gif.Palette, (std::vector<std::uint8_t>{255, 255, 255, 255, 0, 0}));
    ASSERT_EQ(gif.Frames.size(), 4u);
    const struct {
        int Left, Top, Width, Height;
        const std::string& Rgb;
    } expected[] = {{0, 0, 40, 30, white}, {5, 3, 8, 18, twoRed}, {0, 0, 1, 1, twoRed}, {5, 3, 1, 1, oneRed}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TGifFrame& frame = gif.Frames[i];
        EXPECT_EQ(frame.Left, expected[i].Left);
        EXPECT_EQ(frame.Top, expected[i].Top);
        EXPECT_EQ(frame.Width, expected[i].Width);
        EXPECT_EQ(frame.Height, expected[i].Height);
        EXPECT_EQ(frame.Delay, 7);
        EXPECT_EQ(frame.Disposal, 1); // left in place
        EXPECT_TRUE(frame.Rgb == expected[i].Rgb);
    }
}

// The codes of pictures of every kind decode to the pictures, and are the bytes that giflib's own
// encoder writes: noise of every density (from a few codes a frame to tables filled and cleared
// many times, with codes of every width), lines, and widths on either side of the encoder's
// 64-pixel words.
TEST(GifAnimation, EveryFrameDecodesToItsPicture)
{
    std::mt19937 random(20261218);
    for (const std::int32_t width : {1, 2, 63, 64, 65, 129, 750}) {
        const std::int32_t height = width == 750 ? 500 : 37;
        TBitmap picture;
        Fill(picture, width, height);
        TGifAnimation animation(width, height, 10);
        std::vector<std::string> drawn;
        std::vector<std::vector<std::uint8_t>> indices;
        for (const unsigned percent : {0u, 1u, 10u, 50u, 90u, 100u, 3u}) {
            for (std::int32_t y = 0; y < height; ++y)
                for (std::int32_t x = 0; x < width; ++x) {
                    const bool red = random() % 100 < percent || (percent == 3 && (x == y || y == height / 2));
                    Put(picture, x, y, red ? 0 : 255, red ? 0 : 255, 255);
                }
            animation.AddFrame(picture);
            drawn.push_back(Rgb(picture));
            indices.emplace_back();
            for (std::size_t i = 1; i < drawn.back().size(); i += 3)
                indices.back().push_back(drawn.back()[i] == 0);
        }
        EXPECT_TRUE(animation.Finish() == GiflibAnimation(indices, width, height, 10)) << width;
        const TDecodedGif gif = DecodeGif(animation.Finish());
        ASSERT_EQ(gif.Frames.size(), drawn.size()) << width;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_TRUE(gif.Frames[i].Rgb == drawn[i]) << width << " wide, frame " << i;
    }
}

TEST(GifAnimation, RefusesWhatItCannotHold)
{
    // A colour near white or red, or another one, among eight pixels or after the last eight.
    const struct {
        std::int32_t x;
        std::uint8_t b, g, r;
    } others[] = {{1, 0, 255, 0}, {1, 255, 255, 254}, {3, 0, 0, 254}, {9, 0, 255, 0}, {9, 1, 0, 255}};
    for (const auto& other : others) {
        TBitmap picture;
        Fill(picture, 10, 10);
        Put(picture, 2, 2, 0, 0, 255);
        Put(picture, other.x, 1, other.b, other.g, other.r);
        EXPECT_THROW(GifIndices(picture), std::invalid_argument) << other.x;
    }
    TBitmap picture;
    Fill(picture, 10, 10);
    TGifAnimation animation(10, 10, 10);
    Put(picture, 1, 1, 0, 255, 0); // green
    EXPECT_THROW(animation.AddFrame(picture), std::invalid_argument);
    TBitmap other;
    Fill(other, 11, 10);
    EXPECT_THROW(animation.AddFrame(other), std::invalid_argument);
    EXPECT_THROW(TGifAnimation(0, 10, 10), std::invalid_argument);
}

TEST_F(TurnTest, EachFrameIsTheStartOfItsAngle)
{
    TypeOptions({{"alfa", "30"}, {"beta", "40"}, {"bound-x2", "2"}});
    Application->CreateForm(Program->TurnProgress);
    const auto bytes = Program->TurnProgress->MakeTurn(TextsOf(*Control_Panel), PictureWidth, PictureHeight);
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(Program->TurnProgress->Visible());
    const TDecodedGif gif = DecodeGif(*bytes);
    ASSERT_EQ(gif.Frames.size(), 72u);
    EXPECT_TRUE(gif.Loops);
    const std::vector<std::string> angles = TurnTexts("30");
    for (std::size_t i = 0; i < angles.size(); i += 7) {
        SCOPED_TRACE(angles[i]);
        TypeOptions({{"alfa", angles[i]}});
        Control_Panel->Start_Button->Click();
        EXPECT_TRUE(gif.Frames[i].Rgb == PictureRgb());
        EXPECT_EQ(gif.Frames[i].Delay, TurnDelay);
    }
}

// "20 " draws at 20 on Start: the turn starts there, not at 0 (which divides by zero).
TEST_F(TurnTest, ATrailingBlankTurnsFromTheAngleDrawn)
{
    TypeOptions({{"alfa", "20 "}, {"bound-x2", "2"}});
    Control_Panel->Start_Button->Click();
    const std::string drawn = PictureRgb();
    Application->CreateForm(Program->TurnProgress);
    const auto bytes = Program->TurnProgress->MakeTurn(TextsOf(*Control_Panel), PictureWidth, PictureHeight);
    ASSERT_TRUE(bytes);
    const TDecodedGif gif = DecodeGif(*bytes);
    ASSERT_EQ(gif.Frames.size(), 72u);
    EXPECT_TRUE(gif.Frames[0].Rgb == drawn);
}

TEST_F(TurnTest, AFaultNamesItsFrame)
{
    TypeOptions({{"alfa", "-5"}}); // the second frame, at 0 degrees, divides by zero
    Application->CreateForm(Program->TurnProgress);
    try {
        Program->TurnProgress->MakeTurn(TextsOf(*Control_Panel), PictureWidth, PictureHeight);
        FAIL() << "no fault";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Frame 2, horizontal angle 0: Floating point division by zero.");
    }
    EXPECT_FALSE(Program->TurnProgress->Running());
    EXPECT_FALSE(Program->TurnProgress->Visible());
}
