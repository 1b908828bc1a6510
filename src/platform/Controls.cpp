#include "Controls.h"

#include <QFontMetrics>
#include <QString>

#include "Application.h"
#include "Widgets.h"

namespace {

// The program's texts are strings of 8-bit characters; they pass to and from the widgets
// byte for byte.
QString ToQString(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
std::string FromQString(const QString& text) { return text.toLatin1().toStdString(); }

template <class W>
W* MakeWidget(TWinControl* parent)
{
    return new W(parent ? parent->Handle() : nullptr);
}

} // namespace

TControl::TControl(TWinControl* parent, std::string name, QWidget* handle)
    : FName(std::move(name)), FParent(parent), FHandle(handle)
{
    if (auto* link = dynamic_cast<ControlLink*>(handle))
        link->Owner = this;
    if (parent)
        parent->FControls.push_back(this);
}

TControl::~TControl()
{
    if (auto* link = dynamic_cast<ControlLink*>(FHandle))
        link->Owner = nullptr;
}

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    FHandle->setGeometry(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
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
    FHandle->setVisible(visible);
}

bool TControl::Enabled() const { return FHandle->isEnabled(); }
void TControl::SetEnabled(bool enabled) { FHandle->setEnabled(enabled); }

std::string TControl::Text() const
{
    if (auto* edit = dynamic_cast<QLineEdit*>(FHandle))
        return FromQString(edit->text());
    if (auto* button = dynamic_cast<QPushButton*>(FHandle))
        return FromQString(button->text());
    if (auto* label = dynamic_cast<QLabel*>(FHandle))
        return FromQString(label->text());
    return {};
}

void TControl::SetText(const std::string& text)
{
    if (auto* edit = dynamic_cast<QLineEdit*>(FHandle))
        edit->setText(ToQString(text));
    else if (auto* button = dynamic_cast<QPushButton*>(FHandle))
        button->setText(ToQString(text));
    else if (auto* label = dynamic_cast<QLabel*>(FHandle))
        label->setText(ToQString(text));
}

// Visible aligned children fill the client rectangle inside the border; the others keep their
// bounds.
void TWinControl::Realign()
{
    const int border = BorderWidth();
    const QRect client = FHandle->rect().adjusted(border, border, -border, -border);
    for (TControl* child : FControls)
        if (child->Align() == TAlign::alClient && child->Visible())
            child->SetBounds(client.x(), client.y(), client.width(), client.height());
}

TButton::TButton(TWinControl* parent, std::string name)
    : TControl(parent, std::move(name), MakeWidget<ButtonWidget>(parent))
{
}

void TButton::Click()
{
    if (Application)
        Application->Dispatch(OnClick, this);
}

TEdit::TEdit(TWinControl* parent, std::string name) : TControl(parent, std::move(name), MakeWidget<EditWidget>(parent)) {}

TStaticText::TStaticText(TWinControl* parent, std::string name)
    : TControl(parent, std::move(name), MakeWidget<LabelWidget>(parent))
{
}

// The face that stands in for a stored one may be wider. Where the text does not fit its stored
// width, its letters move closer together, by up to a pixel and a half; where even that is not
// enough, the face gets a pixel smaller at a time.
void TStaticText::FitText()
{
    const QString text = static_cast<QLabel*>(FHandle)->text();
    QFont font = FHandle->font();
    const auto fits = [&] { return QFontMetrics(font).horizontalAdvance(text) <= FWidth; };
    for (double spacing = 0; !fits() && spacing > -1.5;) {
        spacing -= 0.1;
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    while (!fits() && font.pixelSize() > 6) {
        font.setPixelSize(font.pixelSize() - 1);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    }
    FHandle->setFont(font);
}

TPanel::TPanel(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name), MakeWidget<PanelWidget>(parent)) {}

TImage::TImage(TWinControl* parent, std::string name) : TControl(parent, std::move(name), MakeWidget<ImageWidget>(parent))
{
    FHandle->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImage::Repaint()
{
    // Where the bitmap covers the whole control, nothing beneath needs painting first.
    const TBitmap* bitmap = FPicture.BitmapIfAny();
    FHandle->setAttribute(Qt::WA_OpaquePaintEvent,
                          bitmap && bitmap->Width() >= FWidth && bitmap->Height() >= FHeight);
    FHandle->repaint();
}
