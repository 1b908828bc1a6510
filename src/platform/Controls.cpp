#include "platform/Controls.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Platform.h"

TControl::TControl(TWinControl* parent, std::string name, TControlKind kind)
    : FName(std::move(name)), FKind(kind), FParent(parent)
{
    if (parent)
        parent->FControls.push_back(this);
    Platform::Create(*this);
}

TControl::~TControl() { Platform::Destroy(*this); }

// A form's window is placed by the platform, which reports where it went (TForm::Placed); its
// client area grows and shrinks with its outer size.
void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    if (FKind == TControlKind::Form) {
        auto& form = static_cast<TForm&>(*this);
        form.FClientWidth = std::max(form.FClientWidth + width - FWidth, 0);
        form.FClientHeight = std::max(form.FClientHeight + height - FHeight, 0);
    }
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Platform::Bounds(*this);
    if (auto* container = dynamic_cast<TWinControl*>(this))
        container->Realign();
}

void TControl::SetAlign(TAlign align)
{
    FAlign = align;
    if (FParent)
        FParent->Realign();
}

// A form's window is shown or hidden only when that changes; a shown window becomes active.
void TControl::SetVisible(bool visible)
{
    if (FKind == TControlKind::Form && visible == FVisible)
        return;
    FVisible = visible;
    Platform::Visible(*this);
}

void TControl::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    Platform::Enabled(*this);
}

void TControl::SetText(const std::string& text)
{
    FText = text;
    Platform::Text(*this);
}

void TControl::SetFont(const TFontDescription& font) { Platform::Font(*this, font); }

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

void TEdit::Exited()
{
    if (Application)
        Application->Dispatch(OnExit, this);
}

TStaticText::TStaticText(TWinControl* parent, std::string name)
    : TControl(parent, std::move(name), TControlKind::StaticText)
{}

TPanel::TPanel(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name), TControlKind::Panel) {}

TImage::TImage(TWinControl* parent, std::string name) : TControl(parent, std::move(name), TControlKind::Image) {}

void TImage::Repaint() { Platform::Repaint(*this); }
