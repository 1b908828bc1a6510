// The panel's fields by name, as orthoplot-render's options and the page's address give their texts
// ("alfa", "x1", "bound-y2"...), and the typing of such texts into the panel before a Start.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "panel/ControlPanel.h"

struct PanelOption {
    const char* Name; // as an option without its "--", or a parameter of the page's address
    TEdit* TControl_Panel::*Field;
};

// Every option, in the panel's order: the angles, the window, the function limits.
std::span<const PanelOption> PanelOptions();

// Texts by their options' names, in the panel's order: {"alfa", "20"}, {"beta", "30"}...
using TPanelTexts = std::vector<std::pair<std::string, std::string>>;

// The panel's ten texts as they stand.
TPanelTexts PanelTexts();

// The option of the given name, or nullptr.
const PanelOption* FindPanelOption(std::string_view Name);

// Types each text into its field of the panel, as it stands. Unless the upper y bound is among
// them, the panel then derives it from the other three as leaving EditY1 does; a fault there
// leaves EditY2 as it was and is not shown (the Start meets the same field's fault and reports
// it).
void TypeIntoPanel(const std::vector<std::pair<const PanelOption*, std::string>>& Texts);
