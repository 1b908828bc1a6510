// Keeping the picture window's proportions: the upper bound of v that gives the window the
// proportions of the view's client area, Y2 = Y1 + h (X2 - X1) / w, and its text for the panel's
// disabled field.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/PanelTexts.h"
#include "drawing/PanelValues.h"

// Writes the window's X1, X2 and Y1, as the texts give them (without the 6-byte rounding of a
// Start), then Y2, into Window in place, and returns Y2's text with two decimals. A fault (the
// client width 0, an overflow) ends it at its step with the values before it new and no text.
std::string DeriveY2(const TPanelTexts& Texts, std::int32_t ClientWidth, std::int32_t ClientHeight,
                     TPanelValues& Window);
