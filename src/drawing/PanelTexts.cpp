/*
 * Finds fields by exact, case-sensitive comparison with their names, and fills a panel's texts
 * from the stored ones.
 */
#include "drawing/PanelTexts.h"

std::optional<TPanelField> FieldNamed(std::string_view Name)
{
    for (const TPanelField field : PanelFields)
        if (Name == NameOf(field))
            return field;
    return std::nullopt;
}

TPanelTexts TPanelTexts::Stored()
{
    TPanelTexts texts;
    for (const TPanelField field : PanelFields)
        texts[field] = StoredText(field);
    return texts;
}
