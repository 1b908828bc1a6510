/*
 * Parses three bounds and derives the fourth in extended precision, rounding to double only when
 * storing.
 */
#include "drawing/WindowProportions.h"

#include "numbers/Extended.h"
#include "numbers/FixedText.h"
#include "numbers/ParseReal.h"

std::string DeriveY2(const TPanelTexts& Texts, std::int32_t ClientWidth, std::int32_t ClientHeight,
                     TPanelValues& Window)
{
    Window.X1 = ToDouble(ParseReal(Texts[TPanelField::X1]).Value);
    Window.X2 = ToDouble(ParseReal(Texts[TPanelField::X2]).Value);
    Window.Y1 = ToDouble(ParseReal(Texts[TPanelField::Y1]).Value);
    const Extended h = ClientHeight;
    const Extended w = ClientWidth;
    // For X1 = -3.5, X2 = 3.5, Y1 = -2.5 and a 750 by 500 area: 7 * 500 / 750 - 2.5, about 2.1667.
    Window.Y2 = ToDouble((Extended(Window.X2) - Window.X1) * h / w + Window.Y1);
    return FixedText(Window.Y2, 4, 2);
}
