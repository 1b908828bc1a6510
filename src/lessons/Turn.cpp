#include "lessons/Turn.h"

#include <stdexcept>

#include "drawing/DrawingRecord.h"
#include "lessons/AngleRange.h"

std::vector<std::string> TurnTexts(const std::string& Alfa)
{
    std::vector<std::string> texts;
    const std::string start = DecimalSum(Alfa, "0", 0) ? Alfa : "0";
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
