// Forms' controls: buttons, edits, static texts, panels and image controls. A control keeps its
// whole state here (text, bounds, enabled state, visibility, tab order); each platform gives it a
// counterpart on screen, or none, and keeps that counterpart in step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "raster/Bitmap.h"

class TWinControl;
// The platform's counterpart of a control or form: a widget, a page element, or nothing.
struct TControlPeer;
// The platform's counterpart of a timer.
struct TTimerPeer;

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler; the sender is the control that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Runs the event handlers of a form's controls: the application, for each form it made, runs them
// through its error display (TApplication::Dispatch: an error that leaves a handler goes there);
// a control of a form that no application made calls its handlers as they are.
class THandlerRunner {
public:
    virtual void Dispatch(const TNotifyEvent& Handler, TObject* Sender) = 0;

protected:
    ~THandlerRunner() = default;
};

enum class TAlign { alNone, alClient };

enum class TControlKind { Form, Button, Edit, StaticText, Panel, Image };

// The keys that a form hears before its controls (TForm::OnKeyDown); Larger and Smaller are
// Ctrl with plus and minus (the text's size), on the desktops.
enum class TKey { Left, Right, PageUp, PageDown, Home, End, Larger, Smaller };

struct TFontDescription {
    const char* Name = nullptr;
    int PixelHeight = 0;
};

class TControl : public TObject {
public:
    ~TControl() override;

    TControlKind Kind() const { return FKind; }
    const std::string& Name() const { return FName; }
    TWinControl* Parent() const { return FParent; }

    // A control's place in its parent's client area and its outer size; for a form, the window's
    // outer place on the screen and its outer size, frame included, as the platform reports them.
    std::int32_t Left() const { return FLeft; }
    std::int32_t Top() const { return FTop; }
    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    void SetLeft(std::int32_t v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(std::int32_t v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(std::int32_t v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(std::int32_t v) { SetBounds(FLeft, FTop, FWidth, v); }
    void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);

    // Whether the control is shown; a form's window also stops being shown when the user closes it.
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

    // The caption of a button or static text, the content of an edit as it stands.
    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    void SetFont(const TFontDescription& font);

    // Whether the control takes part in the keyboard tab order.
    bool TabStop() const { return FKind == TControlKind::Button || FKind == TControlKind::Edit; }
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int order) { FTabOrder = order; }

    TControlPeer* Peer() const { return FPeer; }
    // Set by the platform alone, when it makes or takes away the counterpart.
    void SetPeer(TControlPeer* peer) { FPeer = peer; }

    // The platform reports a text that the user typed into the counterpart; the state follows
    // without acting on the counterpart again.
    void TextChangedByUser(const std::string& text) { FText = text; }

    // Runs one of the control's handlers through the runner of its form, or as it is.
    void RunHandler(const TNotifyEvent& handler, TObject* sender) const;
    // Set on a form by the application that made it.
    void SetRunner(THandlerRunner* runner) { FRunner = runner; }

protected:
    TControl(TWinControl* parent, std::string name, TControlKind kind);
    friend class TForm;

    // The outer size is about to change to width by height (a form's client area follows it).
    virtual void Resizing(std::int32_t width, std::int32_t height);
    // The bounds changed (a container lays out its aligned children again).
    virtual void Resized();

    std::string FName;
    TControlKind FKind;
    TWinControl* FParent = nullptr;
    std::int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FText;
    int FTabOrder = -1;
    TControlPeer* FPeer = nullptr;
    THandlerRunner* FRunner = nullptr;
};

// A control that holds other controls and lays out its aligned children inside its border.
class TWinControl : public TControl {
public:
    const std::vector<TControl*>& Controls() const { return FControls; }
    // Re-aligns the children that have an alignment to the current client rectangle.
    void Realign();
    // Width of the border inside which aligned children are placed.
    int BorderWidth() const { return FKind == TControlKind::Panel ? 1 : 0; }
    // The area inside which children are placed: a panel's whole size, a form's client area.
    virtual std::int32_t ClientAreaWidth() const { return FWidth; }
    virtual std::int32_t ClientAreaHeight() const { return FHeight; }

protected:
    using TControl::TControl;
    friend class TControl;
    void Resized() override { Realign(); }
    std::vector<TControl*> FControls;
};

class TButton : public TControl {
public:
    TButton(TWinControl* parent, std::string name);
    TNotifyEvent OnClick;
    void Click();
};

class TEdit : public TControl {
public:
    TEdit(TWinControl* parent, std::string name);
    // Raised when the keyboard focus leaves the edit for another control of its form.
    TNotifyEvent OnExit;
    // The platform reports that the focus left the edit so: runs OnExit.
    void Exited();
    // Raised when Enter is pressed in the edit.
    TNotifyEvent OnEnterKey;
    // The platform reports that Enter was pressed in the edit: runs OnEnterKey.
    void EnterKeyPressed();
};

class TStaticText : public TControl {
public:
    TStaticText(TWinControl* parent, std::string name);
};

// A panel with a raised one-pixel bevel.
class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, std::string name);
};

// What an image control shows: a bitmap, created empty on first access.
class TPicture {
public:
    TBitmap* Bitmap()
    {
        if (!FBitmap)
            FBitmap = std::make_unique<TBitmap>();
        return FBitmap.get();
    }
    const TBitmap* BitmapIfAny() const { return FBitmap.get(); }
    TBitmap* BitmapIfAny() { return FBitmap.get(); }

private:
    std::unique_ptr<TBitmap> FBitmap;
};

// A command of an image control, beside the platform's own (a desktop's "Save Picture As…"): in
// its context menu with Ctrl and its key (a capital letter, or 0 for none), or a button beside the
// picture on the page.
struct TImageCommand {
    std::string Caption;
    char Key = 0;
    TNotifyEvent OnRun;
};

// A pixel of what an image shows over its picture.
struct TOverlayPixel {
    TPoint At;
    TColour Colour;
};

// Shows the bitmap of its picture at its natural size from its top-left corner, with the pixels of
// its overlay over it: marks that are shown but never drawn into the picture (what a save or copy
// of the picture takes is its bitmap alone).
class TImage : public TControl {
public:
    TImage(TWinControl* parent, std::string name);
    ~TImage() override;
    TPicture* Picture() { return &FPicture; }
    const TPicture* Picture() const { return &FPicture; }

    // The overlay's pixels, shown from the next repaint on (none: the picture alone). Pixels off
    // the picture are not shown.
    void SetOverlay(std::vector<TOverlayPixel> pixels);
    const std::vector<TOverlayPixel>& Overlay() const { return FOverlay; }
    // What the platform shows: the picture's bitmap, or while there is an overlay a copy of it
    // with the overlay over it, brought up to date with what was written into the picture since
    // the last repaint. Its changed rows are what the platform takes. Nothing while the picture
    // has no bitmap.
    TBitmap* ShownBitmap();
    // Paints the control at once, before returning.
    void Repaint();

    // A click with the primary button on the picture, at column X and row Y of the control.
    std::function<void(TObject* Sender, std::int32_t X, std::int32_t Y)> OnMouseDown;
    // The platform reports such a click: runs OnMouseDown through the error display.
    void MouseDown(std::int32_t x, std::int32_t y);

    // The picture as vector graphics, an SVG file's text, where the program can give one (the
    // view's: the mesh of its drawing); empty where it cannot. A desktop saves it as a third kind.
    std::function<std::string()> VectorPicture;

    const std::vector<TImageCommand>& Commands() const { return FCommands; }
    void AddCommand(TImageCommand command);
    // Takes the command of that caption away, if there is one.
    void RemoveCommand(const std::string& caption);
    // The platform reports that the user chose command `index`: runs it through the error display.
    void RunCommand(std::size_t index);

private:
    void StampOverlay(TBitmap& shown, std::int32_t firstRow, std::int32_t lastRow) const;

    TPicture FPicture;
    std::vector<TImageCommand> FCommands;
    std::vector<TOverlayPixel> FOverlay;
    std::unique_ptr<TBitmap> FShown; // the picture with the overlay over it, while there is one
};

// Fires OnTimer every Interval milliseconds while it is enabled, from the event loop (also the
// nested one of a running handler); it starts disabled.
class TTimer : public TObject {
public:
    // A timer of the control's form, whose handlers run as the form's controls' do.
    explicit TTimer(const TControl& Owner);
    ~TTimer() override;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    std::uint32_t Interval() const { return FInterval; }
    void SetInterval(std::uint32_t milliseconds);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    TNotifyEvent OnTimer;
    // The platform reports that the interval has passed: runs OnTimer through the error display.
    void Fire();

    TTimerPeer* Peer() const { return FPeer; }
    void SetPeer(TTimerPeer* peer) { FPeer = peer; }

private:
    std::uint32_t FInterval = 1000;
    bool FEnabled = false;
    TTimerPeer* FPeer = nullptr;
    const TControl& FOwner;
};
