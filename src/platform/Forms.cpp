/*
 * Builds a form from its stored description and keeps its outer size, client size and layout in
 * agreement. The constructor makes the controls hidden from view behind an invisible window;
 * AfterConstruction then runs the creation handler and shows the form if the description asks for
 * it. Size changes from the program go through SetBounds and Resizing, while those reported by the
 * platform arrive in Placed. Both end in Realign, which fits the aligned children to the client
 * area.
 */
#include "platform/Forms.h"

#include <algorithm>

#include "platform/Platform.h"

TForm::TForm(const TFormDescription& description)
    : TWinControl(nullptr, description.Name ? description.Name : "", TControlKind::Form)
{
    Build(description);
}

// The controls go first, each with its counterpart, then the window.
TForm::~TForm()
{
    // Removes the controls in reverse order of creation, so a panel's children go before the
    // panel. The raw pointers left in FControls are then cleared.
    while (!FOwned.empty())
        FOwned.pop_back();
    FControls.clear();
}

// Reads the stored description: the window's properties, then one control per row. The stored
// visibility is only noted; it takes effect after the creation handler.
void TForm::Build(const TFormDescription& description)
{
    FVisible = false;
    FVisibleNoted = description.Visible;
    FLeft = description.Left;
    FTop = description.Top;
    // Outer and client size start equal, as if there were no frame, until Placed reports the real
    // sizes.
    FWidth = FClientWidth = description.Width;
    FHeight = FClientHeight = description.Height;
    Platform::DescribeForm(*this, description);
    SetCaption(description.Caption);

    for (const TControlDescription& row : description.Controls) {
        TWinControl* parent = this;
        // Controls are made row by row, so a parent's row must come before the rows that name it.
        if (row.ParentName)
            parent = Find<TWinControl>(row.ParentName);
        std::unique_ptr<TControl> control;
        switch (row.Kind) {
        case TControlKind::Button: control = std::make_unique<TButton>(parent, row.Name); break;
        case TControlKind::Edit: control = std::make_unique<TEdit>(parent, row.Name); break;
        case TControlKind::StaticText: control = std::make_unique<TStaticText>(parent, row.Name); break;
        case TControlKind::Panel: control = std::make_unique<TPanel>(parent, row.Name); break;
        case TControlKind::Image: control = std::make_unique<TImage>(parent, row.Name); break;
        case TControlKind::Form: continue;
        }
        if (row.Font)
            control->SetFont(*row.Font);
        control->SetText(row.Text);
        control->SetBounds(row.Left, row.Top, row.Width, row.Height);
        control->SetEnabled(row.Enabled);
        control->SetVisible(row.Visible);
        control->SetTabOrder(row.TabOrder);
        // Set directly instead of through SetAlign, which would lay out the parent for each row;
        // the layout is done once at the end.
        control->FAlign = row.Align;
        FOwned.push_back(std::move(control));
    }

    // Keyboard tab stops in their stored order; the rest take no focus.
    std::vector<TControl*> stops;
    for (auto& control : FOwned)
        if (control->TabStop())
            stops.push_back(control.get());
    // Equal tab orders keep their row order: A, B, C with orders 1, 0, 1 become B, A, C.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    Platform::SetTabOrder(*this, stops);

    // Panels received their bounds before their children had an alignment, so each is laid out
    // here. The form follows and may resize aligned panels, which then lay out their children
    // again.
    for (auto& control : FOwned)
        if (auto* parent = dynamic_cast<TWinControl*>(control.get()))
            parent->Realign();
    Realign();
}

void TForm::AfterConstruction()
{
    RunHandler(OnCreate, this);
    // The creation handler may already have shown the form; then nothing is left to do.
    if (FVisibleNoted && !FVisible)
        SetVisible(true);
}

TControl* TForm::FindControl(const std::string& name) const
{
    for (const auto& control : FOwned)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

void TForm::SetCaption(const std::string& caption)
{
    FCaption = caption;
    Platform::ShowText(*this);
}

// The frame keeps its size: the outer size changes with the client area.
void TForm::SetClientWidth(std::int32_t width)
{
    // The outer width minus the client width is the frame. With 656 outside and 640 inside, a
    // request for 800 gives 816 outside, and Resizing brings the client width to 800. Negative
    // requests count as 0.
    SetBounds(FLeft, FTop, FWidth - FClientWidth + std::max(width, 0), FHeight);
}

void TForm::SetClientHeight(std::int32_t height)
{
    SetBounds(FLeft, FTop, FWidth, FHeight - FClientHeight + std::max(height, 0));
}

void TForm::Close()
{
    // The application gives the main form an action that requests the quit; a form without one is
    // just hidden and can be shown again.
    if (FCloseAction)
        FCloseAction();
    else
        SetVisible(false);
}

void TForm::KeepOnScreen()
{
    const std::optional<TScreenArea> area = Platform::WorkArea(*this);
    if (!area)
        return;
    const auto within = [](std::int32_t start, std::int32_t size, std::int32_t areaStart, std::int32_t areaSize) {
        // In an area from 0 to 1920, a window 800 wide at 1500 moves to 1120. The maximum is
        // applied last, so a window larger than the area starts at the area's edge.
        return std::max(areaStart, std::min(start, areaStart + areaSize - size));
    };
    const std::int32_t left = within(FLeft, FWidth, area->Left, area->Width);
    const std::int32_t top = within(FTop, FHeight, area->Top, area->Height);
    if (left != FLeft || top != FTop)
        SetBounds(left, top, FWidth, FHeight);
}

bool TForm::KeyDown(TKey key, bool shift)
{
    // Stays false if there is no handler or if an error that the runner catches ends it, so the
    // key then counts as not taken.
    bool taken = false;
    if (OnKeyDown)
        RunHandler([this, key, shift, &taken](TObject*) { taken = OnKeyDown(key, shift); }, this);
    return taken;
}

void TForm::Resizing(std::int32_t width, std::int32_t height)
{
    // FWidth still holds the old width here, so the client area changes by the same amount as the
    // window.
    FClientWidth = std::max(FClientWidth + width - FWidth, 0);
    FClientHeight = std::max(FClientHeight + height - FHeight, 0);
}

void TForm::Placed(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                   std::int32_t clientWidth, std::int32_t clientHeight)
{
    // The values are stored directly, without SetBounds, because the window is already there and
    // the platform need not be told again.
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    FClientWidth = clientWidth;
    FClientHeight = clientHeight;
    Realign();
}
