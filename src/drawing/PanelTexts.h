// The panel's ten texts as values: the fields by name (as orthoplot-render's options and the page's
// address give them: "alfa", "x1", "bound-y2"...), the texts the panel is stored with, and the ten
// texts of one panel.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The panel's fields, in the panel's order: the angles, the window, the function limits.
enum class TPanelField { Alfa, Beta, X1, X2, Y1, Y2, BoundX1, BoundX2, BoundY1, BoundY2 };
inline constexpr std::size_t PanelFieldCount = 10;

inline constexpr std::array<TPanelField, PanelFieldCount> PanelFields = {
    TPanelField::Alfa, TPanelField::Beta,    TPanelField::X1,      TPanelField::X2,      TPanelField::Y1,
    TPanelField::Y2,   TPanelField::BoundX1, TPanelField::BoundX2, TPanelField::BoundY1, TPanelField::BoundY2,
};

namespace panel_texts {
struct TFieldRow {
    const char* Name;   // as an option without its "--", or a parameter of the page's address
    const char* Stored; // the text the field holds when the panel is made
};
// In the order of TPanelField.
inline constexpr TFieldRow Fields[PanelFieldCount] = {
    {"alfa", "20"}, {"beta", "30"},       {"x1", "-3.5"},      {"x2", "3.5"},        {"y1", "-2.5"},
    {"y2", "2.17"}, {"bound-x1", "-2.5"}, {"bound-x2", "2.5"}, {"bound-y1", "-2.5"}, {"bound-y2", "2.5"},
};
} // namespace panel_texts

// A field's name, as an option without its "--" or a parameter of the page's address.
constexpr const char* NameOf(TPanelField Field) { return panel_texts::Fields[static_cast<std::size_t>(Field)].Name; }
// The text a field holds when the panel is made.
constexpr const char* StoredText(TPanelField Field)
{
    return panel_texts::Fields[static_cast<std::size_t>(Field)].Stored;
}
// The field of that name, if there is one.
std::optional<TPanelField> FieldNamed(std::string_view Name);

// One panel's ten texts, as typed: what a Start reads.
struct TPanelTexts {
    std::array<std::string, PanelFieldCount> Texts;

    std::string& operator[](TPanelField Field) { return Texts[static_cast<std::size_t>(Field)]; }
    const std::string& operator[](TPanelField Field) const { return Texts[static_cast<std::size_t>(Field)]; }

    // The texts of the panel as it is made.
    static TPanelTexts Stored();
};
