// Forms on the desktop: top-level windows, placed and sized by the window system.
#include "Forms.h"

#include <QGuiApplication>

#include <algorithm>

#include "QtPlatform.h"

namespace {

QWidget* Window(const TForm* form) { return form->Peer()->Widget; }

} // namespace

std::int32_t TForm::Left() const { return Window(this)->frameGeometry().x(); }
std::int32_t TForm::Top() const { return Window(this)->frameGeometry().y(); }
std::int32_t TForm::Width() const { return Window(this)->frameGeometry().width(); }
std::int32_t TForm::Height() const { return Window(this)->frameGeometry().height(); }
// A window's move() places its frame, so the other coordinate comes from the frame too and stays
// unchanged.
void TForm::SetLeft(std::int32_t left) { Window(this)->move(left, Top()); }
void TForm::SetTop(std::int32_t top) { Window(this)->move(Left(), top); }

std::int32_t TForm::ClientWidth() const { return Window(this)->width(); }
std::int32_t TForm::ClientHeight() const { return Window(this)->height(); }
void TForm::SetClientWidth(std::int32_t width) { Window(this)->resize(std::max(width, 0), Window(this)->height()); }
void TForm::SetClientHeight(std::int32_t height) { Window(this)->resize(Window(this)->width(), std::max(height, 0)); }

void TForm::SetVisible(bool visible)
{
    // Showing a form that is already visible therefore neither raises nor activates it.
    if (visible == FVisible)
        return;
    FVisible = visible;
    QWidget* window = Window(this);
    if (!visible) {
        window->hide();
        return;
    }
    // The stored outer size includes the frame, which is known only once the window is shown.
    const QSize outer = window->size();
    // Read before show(), which sets this attribute; afterwards a first showing could not be told
    // from a later one.
    const bool first = !window->testAttribute(Qt::WA_WState_ExplicitShowHide);
    window->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    window->activateWindow();
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // Until now the client area had the stored outer size. With 400 by 300 stored and a frame
    // adding 8 by 30, it shrinks to 392 by 270. A window whose size no longer equals the stored
    // one is left alone.
    if (first && !frame.isEmpty() && outer == QSize(FFormWidth, FFormHeight) && window->frameGeometry().size() != outer)
        window->resize(outer - frame);
}

// Goes through the widget's close event, as the window's own close button does.
void TForm::Close() { Window(this)->close(); }
