#include "Controls.h"

#include "Application.h"
#include "Forms.h"
#include "Peer.h"

TControl::TControl(TWinControl* parent, std::string name, TControlKind kind)
    : FName(std::move(name)), FKind(kind), FParent(parent)
{
    if (parent)
        parent->FControls.push_back(this);
    Peer::Create(*this);
}

TControl::~TControl() { Peer::Destroy(*this); }

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Peer::Bounds(*this);
    if (auto* container = dynamic_cast<TWinControl*>(this))
        container->Realign();
}

void TControl::SetAlign(TAlign align)
{
    FAlign = align;
    if (FParent)
        FParent->Realign();
}

void TControl::SetVisible(bool visible)
{
    FVisible = visible;
    Peer::Visible(*this);
}

void TControl::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    Peer::Enabled(*this);
}

void TControl::SetText(const std::string& text)
{
    FText = text;
    Peer::Text(*this);
}

void TControl::SetFont(const TFontDescription& font) { Peer::Font(*this, font); }

std::int32_t TWinControl::ClientAreaWidth() const
{
    return FKind == TControlKind::Form ? static_cast<const TForm*>(this)->ClientWidth() : FWidth;
}

std::int32_t TWinControl::ClientAreaHeight() const
{
    return FKind == TControlKind::Form ? static_cast<const TForm*>(this)->ClientHeight() : FHeight;
}

// Visible aligned children fill the client rectangle inside the border; the others keep their
// bounds.
void TWinControl::Realign()
{
    const int border = BorderWidth();
    for (TControl* child : FControls)
        if (child->Align() == TAlign::alClient && child->Visible())
            child->SetBounds(border, border, ClientAreaWidth() - 2 * border, ClientAreaHeight() - 2 * border);
}

TButton::TButton(TWinControl* parent, std::string name) : TControl(parent, std::move(name), TControlKind::Button) {}

void TButton::Click()
{
    if (Application)
        Application->Dispatch(OnClick, this);
}

TEdit::TEdit(TWinControl* parent, std::string name) : TControl(parent, std::move(name), TControlKind::Edit) {}

TStaticText::TStaticText(TWinControl* parent, std::string name)
    : TControl(parent, std::move(name), TControlKind::StaticText)
{}

TPanel::TPanel(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name), TControlKind::Panel) {}

TImage::TImage(TWinControl* parent, std::string name) : TControl(parent, std::move(name), TControlKind::Image) {}

void TImage::Repaint() { Peer::Repaint(*this); }
