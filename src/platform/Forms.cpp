#include "Forms.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

#include "Application.h"
#include "Widgets.h"

namespace {

QFont MakeFont(const TFontDescription& description)
{
    QFont font(QString::fromLatin1(description.Name));
    font.setPixelSize(description.PixelHeight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// A headless application never shows a window, paints or measures text.
bool Headless() { return Application && Application->Headless(); }

// The size of the window's frame around its client area, as far as it is known yet.
QSize FrameExtra(const QWidget* window)
{
    return window->frameGeometry().size() - window->geometry().size();
}

} // namespace

TForm::TForm(const TFormDescription& description) : TWinControl(nullptr, std::string(), new FormWindow())
{
    Build(description);
}

TForm::~TForm()
{
    // The window takes its child widgets with it; the controls must no longer reach them.
    for (auto& control : FOwned)
        if (auto* link = dynamic_cast<ControlLink*>(control->Handle()))
            link->Owner = nullptr;
    if (auto* link = dynamic_cast<ControlLink*>(FHandle))
        link->Owner = nullptr;
    delete FHandle;
    FHandle = nullptr;
    for (auto& control : FOwned)
        control->FHandle = nullptr;
}

// Reads the stored description: the window's properties, then one control per row. The stored
// visibility is only noted; it takes effect after the creation handler.
void TForm::Build(const TFormDescription& description)
{
    QWidget* window = FHandle;
    window->setWindowTitle(QString::fromLatin1(description.Caption));
    window->setFont(MakeFont(description.Font));
    if (description.WhiteBackground) {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, Qt::white);
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    }
    window->resize(description.Width, description.Height);
    window->move(description.Left, description.Top);
    FVisible = false;
    FVisibleNoted = description.Visible;

    for (const TControlDescription& row : description.Controls) {
        TWinControl* parent = this;
        if (row.ParentName)
            parent = Find<TWinControl>(row.ParentName);
        std::unique_ptr<TControl> control;
        switch (row.Kind) {
        case TControlKind::Button: control = std::make_unique<TButton>(parent, row.Name); break;
        case TControlKind::Edit: control = std::make_unique<TEdit>(parent, row.Name); break;
        case TControlKind::StaticText: control = std::make_unique<TStaticText>(parent, row.Name); break;
        case TControlKind::Panel: control = std::make_unique<TPanel>(parent, row.Name); break;
        case TControlKind::Image: control = std::make_unique<TImage>(parent, row.Name); break;
        }
        if (row.Font)
            control->Handle()->setFont(MakeFont(*row.Font));
        control->SetBounds(row.Left, row.Top, row.Width, row.Height);
        control->SetText(row.Text);
        control->SetEnabled(row.Enabled);
        control->SetVisible(row.Visible);
        control->SetTabOrderValue(row.TabOrder);
        // Measuring text loads the font database; a headless application shows no text.
        if (auto* text = dynamic_cast<TStaticText*>(control.get()); text && !Headless())
            text->FitText();
        control->FAlign = row.Align;
        FOwned.push_back(std::move(control));
    }

    // Keyboard tab stops in their stored order; the rest take no focus.
    std::vector<TControl*> stops;
    for (auto& control : FOwned)
        if (control->TabStop())
            stops.push_back(control.get());
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1]->Handle(), stops[i]->Handle());

    for (auto& control : FOwned)
        if (auto* parent = dynamic_cast<TWinControl*>(control.get()))
            parent->Realign();
    Realign();
}

void TForm::AfterConstruction()
{
    if (Application)
        Application->Dispatch(OnCreate, this);
    if (FVisibleNoted && !FVisible) {
        // The stored outer size includes the frame, which is known only once the window is shown.
        const QSize outer = FHandle->size();
        SetVisible(true);
        if (!Headless()) {
            const QSize frame = FrameExtra(FHandle);
            if (!frame.isEmpty() && FHandle->frameGeometry().size() != outer && FHandle->size() == outer)
                FHandle->resize(outer - frame);
        }
    }
}

TControl* TForm::FindControl(const std::string& name) const
{
    for (const auto& control : FOwned)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

std::string TForm::Caption() const { return FHandle->windowTitle().toLatin1().toStdString(); }
void TForm::SetCaption(const std::string& caption)
{
    FHandle->setWindowTitle(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

std::int32_t TForm::Left() const { return FHandle->frameGeometry().x(); }
std::int32_t TForm::Top() const { return FHandle->frameGeometry().y(); }
std::int32_t TForm::Width() const { return FHandle->frameGeometry().width(); }
std::int32_t TForm::Height() const { return FHandle->frameGeometry().height(); }
void TForm::SetLeft(std::int32_t left) { FHandle->move(left, Top()); }
void TForm::SetTop(std::int32_t top) { FHandle->move(Left(), top); }

std::int32_t TForm::ClientWidth() const { return FHandle->width(); }
std::int32_t TForm::ClientHeight() const { return FHandle->height(); }
void TForm::SetClientWidth(std::int32_t width) { FHandle->resize(std::max(width, 0), FHandle->height()); }
void TForm::SetClientHeight(std::int32_t height) { FHandle->resize(FHandle->width(), std::max(height, 0)); }

// A headless application keeps the visibility as a property only and never shows a window.
void TForm::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    if (Headless())
        return;
    if (visible) {
        FHandle->show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            FHandle->raise();
        FHandle->activateWindow();
    } else {
        FHandle->hide();
    }
}

void TForm::Close() { FHandle->close(); }
