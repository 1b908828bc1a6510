// Forms and controls on the page: a form is a window-like box (a title bar with its caption and
// a close button, a border, the client area), each control an element at its stored bounds in its
// parent's client area. The page's script makes and changes the elements; this side keeps them in
// step with the controls' state.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Platform.h"
#include "platforms/web/WebPlatform.h"

namespace {

void SendText(int id, const std::string& text) { orthoplot_text(id, text.data(), static_cast<int>(text.size())); }

// The image controls of a form and of its panels, whatever the depth.
void ExposeImages(const TWinControl& parent)
{
    for (TControl* child : parent.Controls()) {
        if (child->Kind() == TControlKind::Image && child->Peer())
            child->Peer()->Exposed = true;
        else if (auto* container = dynamic_cast<TWinControl*>(child))
            ExposeImages(*container);
    }
}

// The stored place is the outer corner, the client area lies inside the frame.
void PlaceForm(TForm& form)
{
    form.Placed(form.Left(), form.Top(), form.ClientWidth() + 2 * FrameBorder,
                form.ClientHeight() + FrameCaption + 2 * FrameBorder, form.ClientWidth(), form.ClientHeight());
    orthoplot_form_place(form.Peer()->Id, form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight(), -1);
}

} // namespace

namespace Platform {

void CreatePeer(TControl& control)
{
    auto* peer = new TControlPeer;
    peer->Id = WebPlatform().Controls.Add(control);
    control.SetPeer(peer);
    const TWinControl* parent = control.Parent();
    orthoplot_create(peer->Id, static_cast<int>(control.Kind()), parent && parent->Peer() ? parent->Peer()->Id : 0,
                     control.Name().c_str());
}

void DestroyPeer(TControl& control)
{
    TControlPeer* peer = control.Peer();
    if (!peer)
        return;
    WebPlatform().Controls.Remove(peer->Id);
    orthoplot_destroy(peer->Id);
    delete peer;
    control.SetPeer(nullptr);
}

// The client area is the stored outer size less the frame.
void DescribeForm(TForm& form, const TFormDescription& description)
{
    form.Placed(description.Left, description.Top, description.Width, description.Height,
                std::max(description.Width - 2 * FrameBorder, 0),
                std::max(description.Height - FrameCaption - 2 * FrameBorder, 0));
    orthoplot_font(form.Peer()->Id, description.Font.Name, description.Font.PixelHeight);
    orthoplot_form_place(form.Peer()->Id, description.Left, description.Top, form.ClientWidth(), form.ClientHeight(),
                         description.WhiteBackground ? 1 : 0);
}

void SetBounds(TControl& control)
{
    if (control.Kind() == TControlKind::Form) {
        PlaceForm(static_cast<TForm&>(control));
        return;
    }
    orthoplot_bounds(control.Peer()->Id, control.Left(), control.Top(), std::max(control.Width(), 0),
                     std::max(control.Height(), 0));
    if (control.Kind() == TControlKind::Image)
        control.Peer()->Exposed = true;
}

// A box that is shown paints its pictures whole at the next chance.
void SetVisible(TControl& control)
{
    if (control.Kind() == TControlKind::Form && control.Visible()) {
        ExposeImages(static_cast<TForm&>(control));
        if (static_cast<TForm&>(control).OnKeyDown)
            orthoplot_take_keys(control.Peer()->Id);
    }
    if (control.Kind() == TControlKind::Form) {
        orthoplot_visible(control.Peer()->Id, control.Visible());
        return;
    }
    orthoplot_visible(control.Peer()->Id, control.Visible());
    if (control.Kind() == TControlKind::Image && control.Visible())
        control.Peer()->Exposed = true;
}

// The page lays its forms out itself.
std::optional<TScreenArea> WorkArea(const TForm&) { return std::nullopt; }

// A page's boxes are never minimised.
void KeepHidden(TForm&, bool) {}

void SetEnabled(TControl& control) { orthoplot_enabled(control.Peer()->Id, control.Enabled()); }

void ShowText(TControl& control)
{
    if (control.Kind() == TControlKind::Form)
        SendText(control.Peer()->Id, static_cast<TForm&>(control).Caption());
    else if (control.Kind() != TControlKind::Panel && control.Kind() != TControlKind::Image)
        SendText(control.Peer()->Id, control.Text());
}

void SetFont(TControl& control, const TFontDescription& font)
{
    orthoplot_font(control.Peer()->Id, font.Name, font.PixelHeight);
}

void SetTabOrder(TForm& form, const std::vector<TControl*>& stops)
{
    std::vector<int> ids;
    for (const TControl* stop : stops)
        ids.push_back(stop->Peer()->Id);
    orthoplot_tab_order(form.Peer()->Id, ids.data(), static_cast<int>(ids.size()));
}

} // namespace Platform
