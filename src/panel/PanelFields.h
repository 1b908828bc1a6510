// The panel's fields as the drawing names them: each field's edit, the ten texts as they stand,
// and the typing of texts into the fields before a Start (the page's address).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "drawing/PanelTexts.h"
#include "panel/ControlPanel.h"

// The edit of the field.
TEdit* EditOf(const TControl_Panel& Panel, TPanelField Field);

// The panel's ten texts as they stand.
TPanelTexts TextsOf(const TControl_Panel& Panel);

// Types each text into its field, as it stands. Unless the upper y bound is among them, the panel
// then derives it from the other three as leaving EditY1 does; a fault there leaves EditY2 as it
// was and is not shown (the Start meets the same field's fault and reports it).
void TypeIntoPanel(TControl_Panel& Panel, const std::vector<std::pair<TPanelField, std::string>>& Texts);
