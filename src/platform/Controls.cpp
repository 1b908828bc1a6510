#include "platform/Controls.h"

#include <algorithm>

#include "platform/Platform.h"

void TControl::RunHandler(const TNotifyEvent& handler, TObject* sender) const
{
    const TControl* form = this;
    while (form->FParent)
        form = form->FParent;
    if (form->FRunner)
        form->FRunner->Dispatch(handler, sender);
    else if (handler)
        handler(sender);
}

TControl::TControl(TWinControl* parent, std::string name, TControlKind kind)
    : FName(std::move(name)), FKind(kind), FParent(parent)
{
    if (parent)
        parent->FControls.push_back(this);
    Platform::CreatePeer(*this);
}

TControl::~TControl() { Platform::DestroyPeer(*this); }

// A form's window is placed by the platform, which reports where it went (TForm::Placed).
void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    Resizing(width, height);
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Platform::SetBounds(*this);
    Resized();
}

void TControl::Resizing(std::int32_t, std::int32_t) {}
void TControl::Resized() {}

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
    Platform::SetVisible(*this);
}

void TControl::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    Platform::SetEnabled(*this);
}

void TControl::SetText(const std::string& text)
{
    FText = text;
    Platform::ShowText(*this);
}

void TControl::SetFont(const TFontDescription& font) { Platform::SetFont(*this, font); }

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

void TButton::Click() { RunHandler(OnClick, this); }

TEdit::TEdit(TWinControl* parent, std::string name) : TControl(parent, std::move(name), TControlKind::Edit) {}

void TEdit::Exited() { RunHandler(OnExit, this); }

TStaticText::TStaticText(TWinControl* parent, std::string name)
    : TControl(parent, std::move(name), TControlKind::StaticText)
{}

TPanel::TPanel(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name), TControlKind::Panel) {}

TImage::TImage(TWinControl* parent, std::string name) : TControl(parent, std::move(name), TControlKind::Image) {}

void TImage::Repaint() { Platform::RepaintImage(*this); }

void TImage::MouseDown(std::int32_t x, std::int32_t y)
{
    if (OnMouseDown)
        RunHandler([this, x, y](TObject* sender) { OnMouseDown(sender, x, y); }, this);
}

void TImage::AddCommand(TImageCommand command)
{
    FCommands.push_back(std::move(command));
    Platform::ShowCommands(*this);
}

void TImage::RemoveCommand(const std::string& caption)
{
    const auto command = std::find_if(FCommands.begin(), FCommands.end(),
                                      [&](const TImageCommand& c) { return c.Caption == caption; });
    if (command == FCommands.end())
        return;
    FCommands.erase(command);
    Platform::ShowCommands(*this);
}

// A command may take itself away while it runs: it runs from a copy.
void TImage::RunCommand(std::size_t index)
{
    if (index >= FCommands.size())
        return;
    const TNotifyEvent handler = FCommands[index].OnRun;
    RunHandler(handler, this);
}

TTimer::TTimer(const TControl& Owner) : FOwner(Owner) { Platform::CreateTimer(*this); }

TTimer::~TTimer() { Platform::DestroyTimer(*this); }

void TTimer::SetInterval(std::uint32_t milliseconds)
{
    FInterval = milliseconds == 0 ? 1 : milliseconds;
    Platform::SetTimer(*this);
}

void TTimer::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    Platform::SetTimer(*this);
}

void TTimer::Fire()
{
    if (FEnabled)
        FOwner.RunHandler(OnTimer, this);
}
