/*
 * One switch, EditOf, ties each field name to its edit, and both the reading and the typing of
 * texts go through it, so a new field needs its case there.
 */
#include "panel/PanelFields.h"

#include <exception>

TEdit* EditOf(const TControl_Panel& Panel, TPanelField Field)
{
    using F = TPanelField;
    switch (Field) {
    case F::Alfa: return Panel.EditAlfa;
    case F::Beta: return Panel.EditBeta;
    case F::X1: return Panel.EditX1;
    case F::X2: return Panel.EditX2;
    case F::Y1: return Panel.EditY1;
    case F::Y2: return Panel.EditY2;
    case F::BoundX1: return Panel.EditBoundX1;
    case F::BoundX2: return Panel.EditBoundX2;
    case F::BoundY1: return Panel.EditBoundY1;
    case F::BoundY2: return Panel.EditBoundY2;
    }
    // Reached only by a value outside the cases above; the callers here use the result without a
    // check.
    return nullptr;
}

TPanelTexts TextsOf(const TControl_Panel& Panel)
{
    TPanelTexts texts;
    for (const TPanelField field : PanelFields)
        texts[field] = EditOf(Panel, field)->Text();
    return texts;
}

void TypeIntoPanel(TControl_Panel& Panel, const std::vector<std::pair<TPanelField, std::string>>& Texts)
{
    bool y2Given = false;
    for (const auto& [field, text] : Texts) {
        EditOf(Panel, field)->SetText(text);
        y2Given |= field == TPanelField::Y2;
    }
    // Decided after the loop, so the place of Y2 in the list does not matter; an empty list still
    // derives it.
    if (y2Given)
        return;
    try {
        Panel.SetY2(Panel.EditY1);
    } catch (const std::exception&) {
        // EditY2 keeps its text; the Start that reads it meets the same fault.
    }
}
