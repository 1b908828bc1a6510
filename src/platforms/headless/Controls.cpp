// Forms and controls as the object model's state alone: a form is placed where it asks to be.
#include "platforms/headless/HeadlessPlatform.h"

namespace Platform {

void CreatePeer(TControl&) {}
void DestroyPeer(TControl&) {}
void DescribeForm(TForm& form, const TFormDescription& description)
{
    form.Placed(description.Left, description.Top, description.Width, description.Height, description.Width,
                description.Height);
}
// A window has no frame: its outer size is its client area.
void SetBounds(TControl& control)
{
    if (control.Kind() != TControlKind::Form)
        return;
    auto& form = static_cast<TForm&>(control);
    form.Placed(form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight(), form.ClientWidth(),
                form.ClientHeight());
}
void SetVisible(TControl&) {}
std::optional<TScreenArea> WorkArea(const TForm&) { return std::nullopt; }
void KeepHidden(TForm&, bool) {}
void SetEnabled(TControl&) {}
void ShowText(TControl&) {}
void SetFont(TControl&, const TFontDescription&) {}
void SetTabOrder(TForm&, const std::vector<TControl*>&) {}

} // namespace Platform
