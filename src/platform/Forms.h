// Forms: top-level windows built from a stored description, one row a control.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/Controls.h"

// One control of a form's stored description. Positions are relative to the parent's client area
// (the form's, or the panel named by ParentName); sizes are outer sizes.
struct TControlDescription {
    const char* Name;
    TControlKind Kind;
    std::int32_t Left, Top, Width, Height;
    const char* Text = "";
    const TFontDescription* Font = nullptr; // nullptr: the form's font
    int TabOrder = -1;
    bool Enabled = true;
    bool Visible = true;
    TAlign Align = TAlign::alNone;
    const char* ParentName = nullptr; // nullptr: the form itself
};

struct TFormDescription {
    const char* Name; // the form's own, as the program refers to it
    const char* Caption;
    std::int32_t Left, Top;     // outer top-left corner on the screen
    std::int32_t Width, Height; // outer size, frame included
    TFontDescription Font;
    bool WhiteBackground;
    bool Visible;
    std::span<const TControlDescription> Controls;
};

// A top-level window with its controls. Its Left, Top, Width and Height (TControl's) are the
// window's outer place and size on the screen; setting them moves the window and sizes it.
class TForm : public TWinControl {
public:
    ~TForm() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);

    // The client area, inside the frame.
    std::int32_t ClientWidth() const { return FClientWidth; }
    std::int32_t ClientHeight() const { return FClientHeight; }
    void SetClientWidth(std::int32_t width);
    void SetClientHeight(std::int32_t height);

    // The close that a user asks for with the window's close button: the window is hidden, unless
    // it has a close action of its own (the application's main window: the quit request), which
    // runs instead and leaves the window as it is.
    void Close();
    // Moves the window as little as it takes to lie within its screen's work area (its left and
    // top edges on it when the window is larger), for a window that the program opens beside
    // others at a place that a small screen may not have.
    void KeepOnScreen();
    void SetCloseAction(std::function<void()> action) { FCloseAction = std::move(action); }

    std::int32_t ClientAreaWidth() const override { return FClientWidth; }
    std::int32_t ClientAreaHeight() const override { return FClientHeight; }

    // The control of this form with the given name.
    template <class T>
    T* Find(const std::string& name) const
    {
        return dynamic_cast<T*>(FindControl(name));
    }
    TControl* FindControl(const std::string& name) const;

    TNotifyEvent OnCreate;

    // A key pressed while the form's window is active; true when the form took it. Left, Right,
    // Home and End stay a field's own while a field has the focus.
    std::function<bool(TKey key, bool shift)> OnKeyDown;
    // The platform reports such a key before the focused control takes it: runs OnKeyDown through
    // the error display; true when the form took the key (the control then does not see it).
    bool KeyDown(TKey key, bool shift);

    // The platform reports where the window is and how large, frame and client area, after the
    // program or the user moved or resized it; aligned controls follow the client area.
    void Placed(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, std::int32_t clientWidth,
                std::int32_t clientHeight);

    // After construction (the application calls it): the creation handler, then the stored
    // visibility takes effect.
    void AfterConstruction();

protected:
    explicit TForm(const TFormDescription& description);
    // The client area grows and shrinks with the outer size.
    void Resizing(std::int32_t width, std::int32_t height) override;

private:
    void Build(const TFormDescription& description);

    std::string FCaption;
    std::int32_t FClientWidth = 0, FClientHeight = 0;
    std::vector<std::unique_ptr<TControl>> FOwned;
    bool FVisibleNoted = false;
    std::function<void()> FCloseAction;
};
