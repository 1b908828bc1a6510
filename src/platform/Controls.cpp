/*
 * Keeps the state of controls, images and timers and passes each change on to the platform, which
 * mirrors it on screen. Setters store the new value first and then call the platform with the
 * object itself, so the platform reads the finished state from it. Events travel the other way:
 * the platform calls a method such as Click or Fire, and RunHandler takes the handler up to the
 * runner of the topmost control. Size changes run down the tree, as a container's SetBounds lays
 * out its aligned children again.
 */
#include "platform/Controls.h"

#include <algorithm>
#include <cstring>

#include "platform/Platform.h"

// Climbs to the control without a parent, normally the form, because the application sets the
// runner there. Without a runner the handler is called directly and its errors reach the caller;
// an empty handler does nothing either way.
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
    // This runs before the derived constructor's body and members, so the platform can rely on the
    // base state alone: kind, name, parent and the default values.
    Platform::CreatePeer(*this);
}

TControl::~TControl() { Platform::DestroyPeer(*this); }

// A form's window is placed by the platform, which reports where it went (TForm::Placed).
void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    // Must come before the new size is stored: a form works out its client area from the
    // difference between the old FWidth and FHeight and the new ones.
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
    // Setting the alignment lays out all aligned children of the parent, not just this one.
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
    // In a panel of 640 by 480 with its border of 1, an aligned child gets position 1, 1 and size
    // 638 by 478. SetBounds on a child that is itself a container repeats this one level down.
    const int border = BorderWidth();
    for (TControl* child : FControls)
        if (child->Align() == TAlign::alClient && child->Visible())
            child->SetBounds(border, border, ClientAreaWidth() - 2 * border, ClientAreaHeight() - 2 * border);
}

TButton::TButton(TWinControl* parent, std::string name) : TControl(parent, std::move(name), TControlKind::Button) {}

void TButton::Click() { RunHandler(OnClick, this); }

TEdit::TEdit(TWinControl* parent, std::string name) : TControl(parent, std::move(name), TControlKind::Edit) {}

void TEdit::Exited() { RunHandler(OnExit, this); }

void TEdit::EnterKeyPressed() { RunHandler(OnEnterKey, this); }

TStaticText::TStaticText(TWinControl* parent, std::string name)
    : TControl(parent, std::move(name), TControlKind::StaticText)
{}

TPanel::TPanel(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name), TControlKind::Panel) {}

TImage::TImage(TWinControl* parent, std::string name) : TControl(parent, std::move(name), TControlKind::Image) {}

TImage::~TImage() = default;

namespace {

// Marks the pixels' rows of the bitmap as written, so that the next repaint takes them again.
void MarkChanged(TBitmap& bitmap, const std::vector<TOverlayPixel>& pixels)
{
    // Pixels off the picture are skipped, since they have no row to mark. The pointer from
    // ScanLine is not needed; the call is made for its marking of the column.
    for (const TOverlayPixel& pixel : pixels)
        if (pixel.At.X >= 0 && pixel.At.Y >= 0 && pixel.At.X < bitmap.Width() && pixel.At.Y < bitmap.Height())
            bitmap.ScanLine(pixel.At.Y, pixel.At.X, pixel.At.X);
}

} // namespace

void TImage::SetOverlay(std::vector<TOverlayPixel> pixels)
{
    // Without a bitmap there is nothing to mark and the overlay is just stored. Marking the old
    // pixels has to happen before FOverlay is replaced, or their colours would stay in the shown
    // copy.
    TBitmap* bitmap = FPicture.BitmapIfAny();
    if (bitmap) {
        // The pixels that the old overlay covered are the picture's again, and the new ones change.
        MarkChanged(*bitmap, FOverlay);
        MarkChanged(*bitmap, pixels);
    }
    FOverlay = std::move(pixels);
}

// Writes the overlay's pixels that lie in rows firstRow to lastRow, both included. Where two
// pixels share a place, the later one in the list wins.
void TImage::StampOverlay(TBitmap& shown, std::int32_t firstRow, std::int32_t lastRow) const
{
    for (const TOverlayPixel& pixel : FOverlay) {
        const TPoint p = pixel.At;
        if (p.X < 0 || p.X >= shown.Width() || p.Y < firstRow || p.Y > lastRow || p.Y >= shown.Height())
            continue;
        std::uint8_t* row = shown.ScanLine(p.Y, p.X, p.X);
        // A pixel takes three bytes in the order blue, green, red: column 5 occupies bytes 15, 16
        // and 17.
        row[3 * p.X] = pixel.Colour.B;
        row[3 * p.X + 1] = pixel.Colour.G;
        row[3 * p.X + 2] = pixel.Colour.R;
    }
}

TBitmap* TImage::ShownBitmap()
{
    TBitmap* bitmap = FPicture.BitmapIfAny();
    // With no overlay the picture itself is returned and its changed rows are left untaken for the
    // platform. Dropping the copy also forces a complete new one when an overlay returns.
    if (!bitmap || FOverlay.empty()) {
        FShown.reset();
        return bitmap;
    }
    const bool fresh = !FShown || FShown->Width() != bitmap->Width() || FShown->Height() != bitmap->Height();
    if (fresh) {
        FShown = std::make_unique<TBitmap>();
        FShown->SetPixelFormat(TPixelFormat::pf24bit);
        FShown->SetWidth(bitmap->Width());
        FShown->SetHeight(bitmap->Height());
    }
    // The rows written into the picture since the last repaint (all of them for a new copy), then
    // the overlay over them.
    std::int32_t first = 0, last = bitmap->Height() - 1;
    // Called for a fresh copy too, so that the pending changes count as taken and are not copied
    // again next time; the range is then widened to the whole picture.
    const bool changed = bitmap->TakeChangedRows(first, last);
    if (fresh) {
        first = 0;
        last = bitmap->Height() - 1;
    }
    if (fresh || changed)
        for (std::int32_t r = first; r <= last; ++r) {
            std::int32_t from = 0, to = bitmap->Width() - 1;
            // Within the changed range a row may have no changes and is skipped; otherwise just
            // its changed columns are copied. Columns 10 to 12 mean 9 bytes from byte 30.
            if (!fresh && !bitmap->TakenColumns(r, from, to))
                continue;
            std::memcpy(FShown->ScanLine(r, from, to) + 3 * from, bitmap->ScanLine(r) + 3 * from,
                        3 * static_cast<std::size_t>(to - from + 1));
        }
    // The copying has overwritten marks in these rows, so they are stamped again, always after the
    // copy.
    if (fresh || changed)
        StampOverlay(*FShown, first, last);
    return FShown.get();
}

void TImage::Repaint() { Platform::RepaintImage(*this); }

void TImage::MouseDown(std::int32_t x, std::int32_t y)
{
    // The click handler takes a position that TNotifyEvent has no room for, so a lambda carries x
    // and y through RunHandler.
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
    // An unknown caption changes nothing; of several equal captions, the first goes.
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

// The timer keeps a reference to its owner and uses it in Fire, so the control must outlive the
// timer.
TTimer::TTimer(const TControl& Owner) : FOwner(Owner) { Platform::CreateTimer(*this); }

TTimer::~TTimer() { Platform::DestroyTimer(*this); }

void TTimer::SetInterval(std::uint32_t milliseconds)
{
    // An interval of 0 is raised to 1 millisecond.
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
    // A tick that arrives after the timer was disabled is dropped here.
    if (FEnabled)
        FOwner.RunHandler(OnTimer, this);
}
