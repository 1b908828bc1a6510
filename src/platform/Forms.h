// Forms: top-level windows built from a stored description, one row a control.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Controls.h"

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
    const char* Caption;
    std::int32_t Left, Top;     // outer top-left corner on the screen
    std::int32_t Width, Height; // outer size, frame included
    TFontDescription Font;
    bool WhiteBackground;
    bool Visible;
    std::span<const TControlDescription> Controls;
};

class TForm : public TWinControl {
public:
    ~TForm() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);

    // The outer place and size of the window, frame included, as the platform has placed it.
    std::int32_t Left() const;
    std::int32_t Top() const;
    std::int32_t Width() const;
    std::int32_t Height() const;
    void SetLeft(std::int32_t left);
    void SetTop(std::int32_t top);

    // The client area, as large as the window is now.
    std::int32_t ClientWidth() const;
    std::int32_t ClientHeight() const;
    void SetClientWidth(std::int32_t width);
    void SetClientHeight(std::int32_t height);

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    // The close a user asks for with the window's close button.
    void Close();

    // The control of this form with the given name.
    template <class T>
    T* Find(const std::string& name) const
    {
        return dynamic_cast<T*>(FindControl(name));
    }
    TControl* FindControl(const std::string& name) const;

    TNotifyEvent OnCreate;

    // The platform reports what the user or the window system did to the window.
    void ClosedByUser() { FVisible = false; }
    void ResizedByUser(std::int32_t clientWidth, std::int32_t clientHeight);

protected:
    explicit TForm(const TFormDescription& description);

private:
    friend class TApplication;
    void Build(const TFormDescription& description);
    // After construction: the creation handler, then the stored visibility takes effect.
    void AfterConstruction();

    std::string FCaption;
    // Where the platform keeps no window: the stored place, outer size and client size.
    std::int32_t FFormLeft = 0, FFormTop = 0, FFormWidth = 0, FFormHeight = 0;
    std::int32_t FClientWidth = 0, FClientHeight = 0;
    std::vector<std::unique_ptr<TControl>> FOwned;
    bool FVisibleNoted = false;
};
