#include "Widgets.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>

#include <limits>

#include "Application.h"
#include "QtPlatform.h"

FormWindow::FormWindow() : QWidget(nullptr)
{
    setAttribute(Qt::WA_QuitOnClose, false);
}

// The main window's close asks the application to end and leaves the window as it is; any other
// window is hidden.
void FormWindow::closeEvent(QCloseEvent* event)
{
    auto* form = static_cast<TForm*>(Owner);
    if (form && Application && form == Application->MainForm()) {
        event->ignore();
        Application->Terminate();
        return;
    }
    event->accept();
    if (form)
        form->ClosedByUser();
}

// Minimising the main window minimises the whole application: the other windows vanish with it
// and come back when it is restored.
void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !Application || !Owner
        || Owner != Application->MainForm())
        return;
    auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
    if (isMinimized() && !wasMinimized) {
        for (TForm* other : Application->Forms())
            if (other != Owner && WidgetOf(other)->isVisible()) {
                WidgetOf(other)->hide();
                FHiddenWithMain.push_back(other);
            }
    } else if (!isMinimized() && wasMinimized) {
        for (TForm* other : FHiddenWithMain)
            if (other->Visible())
                WidgetOf(other)->show();
        FHiddenWithMain.clear();
    }
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (Owner)
        static_cast<TForm*>(Owner)->ResizedByUser(width(), height());
}

ButtonWidget::ButtonWidget(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (auto* button = static_cast<TButton*>(Owner))
            button->Click();
    });
}

// A field holds a text of any length.
EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (Owner)
            Owner->TextChangedByUser(text.toLatin1().toStdString());
    });
}

// The focus leaves the edit for another control of the same window by the keyboard, a click or
// the program; switching to another window or to a popup does not leave it.
void EditWidget::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    default:
        return;
    }
    if (auto* edit = static_cast<TEdit*>(Owner); edit && Application)
        Application->Dispatch(edit->OnExit, edit);
}

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

PanelWidget::PanelWidget(QWidget* parent) : QWidget(parent) {}

// A raised bevel one pixel wide: the light colour along the top and the left, the dark one along
// the bottom and the right.
void PanelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r.adjusted(1, 1, -1, -1), palette().window());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.bottomLeft() + QPoint(1, 0), r.bottomRight());
    painter.drawLine(r.topRight() + QPoint(0, 1), r.bottomRight());
}

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void ImageWidget::RepaintChanged()
{
    // Where the bitmap covers the whole control, nothing beneath needs painting first.
    auto* image = static_cast<TImage*>(Owner);
    const TBitmap* bitmap = image ? image->Picture()->BitmapIfAny() : nullptr;
    setAttribute(Qt::WA_OpaquePaintEvent, bitmap && bitmap->Width() >= width() && bitmap->Height() >= height());
    repaint();
}

// The bitmap at its natural size from the top-left corner, only where the widget is dirty.
void ImageWidget::paintEvent(QPaintEvent* event)
{
    auto* image = static_cast<TImage*>(Owner);
    if (!image)
        return;
    const TBitmap* bitmap = image->Picture()->BitmapIfAny();
    if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0 || !bitmap->ScanLine(0))
        return;
    const QImage view(bitmap->ScanLine(0), bitmap->Width(), bitmap->Height(), bitmap->BytesPerLine(),
                      QImage::Format_BGR888);
    const QRect dirty = event->rect() & view.rect();
    if (dirty.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(dirty.topLeft(), view, dirty);
}
