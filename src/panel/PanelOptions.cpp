/*
 * One table pairs option names with member pointers to the panel's edits, and the functions read,
 * find and type texts by walking it or by entries taken from it. Texts are reached through the
 * global Control_Panel, which must exist by then; finding an option needs only the table.
 */
#include "panel/PanelOptions.h"

#include "platform/Application.h"

namespace {

const PanelOption Options[] = {
    {"alfa", &TControl_Panel::EditAlfa},
    {"beta", &TControl_Panel::EditBeta},
    {"x1", &TControl_Panel::EditX1},
    {"x2", &TControl_Panel::EditX2},
    {"y1", &TControl_Panel::EditY1},
    {"y2", &TControl_Panel::EditY2},
    {"bound-x1", &TControl_Panel::EditBoundX1},
    {"bound-x2", &TControl_Panel::EditBoundX2},
    {"bound-y1", &TControl_Panel::EditBoundY1},
    {"bound-y2", &TControl_Panel::EditBoundY2},
};

} // namespace

std::span<const PanelOption> PanelOptions() { return Options; }

TPanelTexts PanelTexts()
{
    TPanelTexts texts;
    for (const PanelOption& option : Options)
        texts.emplace_back(option.Name, (Control_Panel->*(option.Field))->Text());
    return texts;
}

// The match is exact, case included, and the pointer returned leads into the static table, so it
// stays valid.
const PanelOption* FindPanelOption(std::string_view Name)
{
    for (const PanelOption& option : Options)
        if (Name == option.Name)
            return &option;
    return nullptr;
}

void TypeIntoPanel(const std::vector<std::pair<const PanelOption*, std::string>>& Texts)
{
    bool y2Given = false;
    for (const auto& [option, text] : Texts) {
        (Control_Panel->*(option->Field))->SetText(text);
        y2Given |= option->Field == &TControl_Panel::EditY2;
    }
    if (y2Given)
        return;
    // Moving the handler out leaves OnException unspecified, so an empty one takes its place
    // before the dispatch and swallows what is reported there.
    auto shown = std::move(Application->OnException);
    Application->OnException = [](const std::string&) {};
    Application->Dispatch([](TObject* sender) { Control_Panel->SetY2(sender); }, Control_Panel->EditY1);
    Application->OnException = std::move(shown);
}
