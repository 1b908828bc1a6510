// The controls' counterparts on the desktop: one widget of the toolkit each.
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QString>

#include <QGuiApplication>

#include "platform/Application.h"
#include "platform/Platform.h"
#include "platforms/qt/QtPlatform.h"
#include "platforms/qt/Widgets.h"

namespace {

// The size is set in pixels, not points, so the screen's resolution does not change it. The style
// hint matters only where the named family is missing: the toolkit then looks for a substitute
// without serifs.
QFont MakeFont(const TFontDescription& description)
{
    QFont font(QString::fromLatin1(description.Name));
    font.setPixelSize(description.PixelHeight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Null for a control without a parent and also for one whose parent has no peer yet. A widget made
// with a null parent becomes a window of its own, so a parent's peer has to exist before those of
// its children.
QWidget* ParentWidget(const TControl& control)
{
    return control.Parent() && control.Parent()->Peer() ? control.Parent()->Peer()->Widget : nullptr;
}

// The face that stands in for a stored one may be wider. Where a static text does not fit its
// stored width, its letters move closer together, by up to a pixel and a half; where even that is
// not enough, the face gets a pixel smaller at a time.
void FitText(TControl& control)
{
    TControlPeer* peer = control.Peer();
    if (!peer->HasFont)
        return;
    const QString text = QStringOf(control.Text());
    // Each fit starts from the font that SetFont stored, not from the one the widget shows now. A
    // shorter text or a wider control thus gets its full size back, and repeated fits do not
    // shrink the letters further and further.
    QFont font = peer->Font;
    const auto fits = [&] { return QFontMetrics(font).horizontalAdvance(text) <= control.Width(); };
    // The width is measured before the first step, so a text that fits keeps its normal spacing. A
    // text of 20 letters that is 4 pixels too wide needs about two steps: 20 times 0.2 makes 4.
    for (double spacing = 0; !fits() && spacing > -1.5;) {
        spacing -= 0.1;
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    // The first smaller size also drops the spacing tried above, and from there only the size
    // changes. It ends at 6 pixels, even if the text is still too wide.
    while (!fits() && font.pixelSize() > 6) {
        font.setPixelSize(font.pixelSize() - 1);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    }
    peer->Widget->setFont(font);
}

} // namespace

QWidget* WidgetOf(const TControl* control) { return control && control->Peer() ? control->Peer()->Widget : nullptr; }

void ReportPlace(TForm& form)
{
    const QWidget* window = WidgetOf(&form);
    // The frame's rectangle gives position and outer size, the widget's own width and height the
    // client area. Until the window system has given the window a frame, both sizes are the same.
    const QRect frame = window->frameGeometry();
    form.Placed(frame.x(), frame.y(), frame.width(), frame.height(), window->width(), window->height());
}

namespace Platform {

void CreatePeer(TControl& control)
{
    QWidget* parent = ParentWidget(control);
    QWidget* widget = nullptr;
    switch (control.Kind()) {
    case TControlKind::Form: widget = new TFormWindow(); break;
    case TControlKind::Button: widget = new TButtonWidget(parent); break;
    case TControlKind::Edit: widget = new TEditWidget(parent); break;
    case TControlKind::StaticText: widget = new TLabelWidget(parent); break;
    case TControlKind::Panel: widget = new TPanelWidget(parent); break;
    case TControlKind::Image: widget = new TImageWidget(parent); break;
    }
    // The widget classes inherit from the toolkit's widget and from TControlLink side by side, so
    // only a dynamic cast gets from one to the other. The handlers test Owner and do nothing
    // before it is set.
    dynamic_cast<TControlLink*>(widget)->Owner = &control;
    auto* peer = new TControlPeer;
    peer->Widget = widget;
    control.SetPeer(peer);
}

// A control without a peer is left alone, so a second call does no harm. The toolkit deletes child
// widgets with their parent, so the peers of the controls on a form or panel must be destroyed
// before its own.
void DestroyPeer(TControl& control)
{
    TControlPeer* peer = control.Peer();
    if (!peer)
        return;
    // Cut the link first: an event that arrives while the widget is being deleted then finds no
    // control to call.
    dynamic_cast<TControlLink*>(peer->Widget)->Owner = nullptr;
    delete peer->Widget;
    delete peer;
    control.SetPeer(nullptr);
}

void DescribeForm(TForm& form, const TFormDescription& description)
{
    QWidget* window = form.Peer()->Widget;
    window->setFont(MakeFont(description.Font));
    if (description.WhiteBackground) {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, Qt::white);
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    }
    // For now the client area gets the stored outer size, as the frame is not known yet.
    // StoredOuter keeps the number for SetVisible, which takes the frame off after the first show.
    // A hidden window gets its move and resize events only when shown, hence the direct report
    // below.
    window->resize(description.Width, description.Height);
    window->move(description.Left, description.Top);
    form.Peer()->StoredOuter = QSize(description.Width, description.Height);
    ReportPlace(form);
}

// Where a window goes on the screen depends on the window system: its frame's corner with most,
// its client area's without a window manager.
void SetBounds(TControl& control)
{
    if (control.Kind() == TControlKind::Form) {
        auto& form = static_cast<TForm&>(control);
        QWidget* window = control.Peer()->Widget;
        const QSize client(std::max(form.ClientWidth(), 0), std::max(form.ClientHeight(), 0));
        if (window->size() != client)
            window->resize(client);
        // The size above is the client area's, but the position is the frame's corner, which is
        // also what the toolkit's move counts from.
        if (window->frameGeometry().topLeft() != QPoint(form.Left(), form.Top()))
            window->move(form.Left(), form.Top());
        // The form is told what the window really has, which may differ from what was asked.
        ReportPlace(form);
        return;
    }
    control.Peer()->Widget->setGeometry(control.Left(), control.Top(), std::max(control.Width(), 0),
                                        std::max(control.Height(), 0));
    if (control.Kind() == TControlKind::StaticText)
        FitText(control);
}

void SetVisible(TControl& control)
{
    QWidget* widget = control.Peer()->Widget;
    if (control.Kind() != TControlKind::Form) {
        widget->setVisible(control.Visible());
        return;
    }
    if (!control.Visible()) {
        widget->hide();
        return;
    }
    TApplication* application = QtPlatform().Application;
    if (application && application->WaitsForMainWindow(static_cast<TForm&>(control)))
        return;
    // The stored outer size includes the frame, which is known only once the window is shown.
    const QSize outer = widget->size();
    // The toolkit sets this attribute at the first explicit show or hide, so it has to be read
    // before the call to show.
    const bool first = !widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    widget->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        widget->raise();
    widget->activateWindow();
    const QSize frame = widget->frameGeometry().size() - widget->geometry().size();
    const QSize stored = control.Peer()->StoredOuter;
    // Only a window that still has its stored size is corrected, so a size set in between
    // survives. With 640 by 480 stored and a frame that adds 8 by 30, the client area becomes 632
    // by 450. A frame that adds nothing in one direction counts as empty and changes nothing.
    if (first && !frame.isEmpty() && outer == stored && widget->frameGeometry().size() != stored)
        widget->resize(stored - frame);
    ReportPlace(static_cast<TForm&>(control));
}

std::optional<TScreenArea> WorkArea(const TForm& form)
{
    // Wayland does not tell a program where its windows are, so no screen can be picked by
    // position.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::nullopt;
    // At least one pixel each way, so that a form without a size still meets the screen its corner
    // lies on.
    const QRect window(form.Left(), form.Top(), std::max(form.Width(), 1), std::max(form.Height(), 1));
    const QScreen* holder = QGuiApplication::primaryScreen();
    std::int64_t most = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(window);
        const std::int64_t area = std::int64_t{shared.width()} * shared.height();
        // The screen with the largest share of the window wins, the earlier one on a tie. A window
        // 800 wide at 1500, across two screens 1920 wide, has 420 columns on the first and 380 on
        // the second, so the first holds it. A window off every screen gets the primary one.
        if (!shared.isEmpty() && area > most) {
            most = area;
            holder = screen;
        }
    }
    if (!holder)
        return std::nullopt;
    const QRect work = holder->availableGeometry();
    return TScreenArea{work.left(), work.top(), work.width(), work.height()};
}

// Acts on the widget alone: the form's Visible is neither read nor changed.
void KeepHidden(TForm& form, bool hidden) { form.Peer()->Widget->setVisible(!hidden); }

void SetEnabled(TControl& control) { control.Peer()->Widget->setEnabled(control.Enabled()); }

void ShowText(TControl& control)
{
    QWidget* widget = control.Peer()->Widget;
    switch (control.Kind()) {
    case TControlKind::Form: widget->setWindowTitle(QStringOf(static_cast<TForm&>(control).Caption())); break;
    case TControlKind::Edit: {
        auto* edit = static_cast<QLineEdit*>(widget);
        // Setting a text moves the cursor to the end and drops the selection and the undo history,
        // so a text that is already there is not set again.
        if (edit->text() != QStringOf(control.Text()))
            edit->setText(QStringOf(control.Text()));
        break;
    }
    case TControlKind::Button: static_cast<QPushButton*>(widget)->setText(QStringOf(control.Text())); break;
    case TControlKind::StaticText:
        static_cast<QLabel*>(widget)->setText(QStringOf(control.Text()));
        FitText(control);
        break;
    case TControlKind::Panel:
    case TControlKind::Image: break;
    }
}

void SetFont(TControl& control, const TFontDescription& font)
{
    TControlPeer* peer = control.Peer();
    // The font is stored and marked before the fit, because FitText starts from the stored font
    // and returns at once without the mark.
    peer->Font = MakeFont(font);
    peer->HasFont = true;
    peer->Widget->setFont(peer->Font);
    if (control.Kind() == TControlKind::StaticText)
        FitText(control);
}

void SetTabOrder(TForm&, const std::vector<TControl*>& stops)
{
    // The toolkit links two widgets at a time, so the pairs go in order: for A, B, C first A to B,
    // then B to C. A list of none or one needs no link.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1]->Peer()->Widget, stops[i]->Peer()->Widget);
}

} // namespace Platform
