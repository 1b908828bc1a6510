#include "lessons/Turn.h"

#include <stdexcept>

#include "drawing/DrawingRecord.h"
#include "lessons/AngleRange.h"
#include "numbers/DecimalText.h"

namespace {

// The most characters of a decimal text that a range's arithmetic takes (AngleRange.h).
constexpr std::size_t LongestDecimal = 40;

// The angle the drawing uses for the text as a decimal text: the text itself where it is a decimal
// number, else the value that reading it gives ("20 " and "20abc" read as 20, "2e1" as 20), every
// digit of it, as many as a decimal text may have (enough that it reads back as the same value).
std::string StartText(const std::string& alfa)
{
    if (DecimalSum(alfa, "0", 0))
        return alfa;
    std::string read = ExactDecimal(AngleOf(ReadFieldText(alfa)));
    if (read.size() > LongestDecimal) {
        read.resize(LongestDecimal);
        if (read.back() == '.')
            read.pop_back();
    }
    return DecimalSum(read, "0", 0) ? read : "0";
}

} // namespace

std::vector<std::string> TurnTexts(const std::string& Alfa)
{
    std::vector<std::string> texts;
    const std::string start = StartText(Alfa);
    for (int i = 0; i < TurnFrames; ++i)
        texts.push_back(*DecimalSum(start, TurnStep, i));
    return texts;
}

TTurn::TTurn(const TPanelValues& Values, const std::string& Alfa, std::int32_t Width, std::int32_t Height)
    : FValues(Values), FTexts(TurnTexts(Alfa)), FAnimation(Width, Height, TurnDelay)
{
    FFrame.SetPixelFormat(TPixelFormat::pf24bit);
    FFrame.SetWidth(Width);
    FFrame.SetHeight(Height);
}

void TTurn::DrawNext()
{
    const std::string& text = FTexts[FDrawn];
    FValues.Alfa = ReadFieldText(text);
    const std::string fault = DrawWhole(FValues, {&FFrame, FFrame.Width(), FFrame.Height()}, *FMemory);
    if (!fault.empty())
        throw std::runtime_error("Frame " + std::to_string(FDrawn + 1) + ", horizontal angle " + text + ": " + fault);
    FAnimation.AddFrame(FFrame);
    ++FDrawn;
}
