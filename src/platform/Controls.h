// Forms' controls: buttons, edits, static texts, panels and image controls. Each wraps one widget
// of the toolkit; the program's own code sees only the properties and events below.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Graphics.h"

class QWidget;
class TWinControl;

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler; the sender is the control that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TAlign { alNone, alClient };

struct TFontDescription {
    const char* Name = nullptr;
    int PixelHeight = 0;
};

class TControl : public TObject {
public:
    ~TControl() override;

    const std::string& Name() const { return FName; }
    TWinControl* Parent() const { return FParent; }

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

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    std::string Text() const;
    void SetText(const std::string& text);

    // Whether the control takes part in the keyboard tab order.
    virtual bool TabStop() const { return false; }
    int TabOrder() const { return FTabOrder; }

    QWidget* Handle() const { return FHandle; }

protected:
    TControl(TWinControl* parent, std::string name, QWidget* handle);
    friend class TForm;
    friend class TWinControl;

    void SetTabOrderValue(int order) { FTabOrder = order; }

    std::string FName;
    TWinControl* FParent = nullptr;
    QWidget* FHandle = nullptr;
    std::int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    bool FVisible = true;
    int FTabOrder = -1;
};

// A control that holds other controls and lays out its aligned children inside its border.
class TWinControl : public TControl {
public:
    const std::vector<TControl*>& Controls() const { return FControls; }
    // Re-aligns the children that have an alignment to the current client rectangle.
    void Realign();
    // Width of the border inside which aligned children are placed.
    virtual int BorderWidth() const { return 0; }

protected:
    using TControl::TControl;
    friend class TControl;
    std::vector<TControl*> FControls;
};

class TButton : public TControl {
public:
    TButton(TWinControl* parent, std::string name);
    bool TabStop() const override { return true; }
    TNotifyEvent OnClick;
    void Click();
};

class TEdit : public TControl {
public:
    TEdit(TWinControl* parent, std::string name);
    bool TabStop() const override { return true; }
    // Raised when the keyboard focus leaves the edit for another control of its form.
    TNotifyEvent OnExit;
};

class TStaticText : public TControl {
public:
    TStaticText(TWinControl* parent, std::string name);
    // Moves the letters closer, or makes the face smaller, until the text fits its stored width.
    void FitText();
};

// A panel with a raised one-pixel bevel.
class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, std::string name);
    int BorderWidth() const override { return 1; }
};

// Shows the bitmap of its picture at its natural size from its top-left corner.
class TImage : public TControl {
public:
    TImage(TWinControl* parent, std::string name);
    TPicture* Picture() { return &FPicture; }
    const TPicture* Picture() const { return &FPicture; }
    // Paints the control at once, before returning.
    void Repaint();

private:
    TPicture FPicture;
};
