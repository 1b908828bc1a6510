#include "platforms/qt/Widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <cstring>
#include <limits>

#include "platform/Application.h"
#include "platforms/qt/QtPlatform.h"
#include "raster/ChangedPixels.h"

TFormWindow::TFormWindow() : QWidget(nullptr) { setAttribute(Qt::WA_QuitOnClose, false); }

// The form decides what a close does: the main window's asks the application to end, any other
// window is hidden.
void TFormWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (auto* form = static_cast<TForm*>(Owner))
        form->Close();
}

// The application decides what minimising a window does to the others.
void TFormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && QtPlatform().Application && Owner)
        QtPlatform().Application->WindowMinimized(*static_cast<TForm*>(Owner), isMinimized());
}

void TFormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (Owner)
        ReportPlace(*static_cast<TForm*>(Owner));
}

void TFormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (Owner)
        ReportPlace(*static_cast<TForm*>(Owner));
}

TButtonWidget::TButtonWidget(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (auto* button = static_cast<TButton*>(Owner))
            button->Click();
    });
}

// A field holds a text of any length.
TEditWidget::TEditWidget(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (Owner)
            static_cast<TEdit*>(Owner)->EnterKeyPressed();
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (Owner)
            Owner->TextChangedByUser(TextOf(text));
    });
}

// The focus leaves the edit for another control of the same window by the keyboard, a click or
// the program; switching to another window or to a popup does not leave it.
void TEditWidget::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: break;
    default: return;
    }
    if (auto* edit = static_cast<TEdit*>(Owner))
        edit->Exited();
}

TLabelWidget::TLabelWidget(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

TPanelWidget::TPanelWidget(QWidget* parent) : QWidget(parent) {}

// A raised bevel one pixel wide: the light colour along the top and the left, the dark one along
// the bottom and the right.
void TPanelWidget::paintEvent(QPaintEvent*)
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

TImageWidget::TImageWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // A command runs as any handler of the program does: an error that leaves it goes to the error
    // display.
    const auto command = [this](const QString& text, QKeyCombination key, void (*run)(TImage&, QWidget*)) {
        auto* action = new QAction(text, this);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, [this, run] {
            if (auto* image = static_cast<TImage*>(Owner))
                QtPlatform().Application->Dispatch([this, image, run](TObject*) { run(*image, window()); }, image);
        });
        addAction(action);
    };
    command(QStringLiteral("&Save Picture As\u2026"), Qt::CTRL | Qt::Key_S,
            [](TImage& image, QWidget* window) { SaveMenuPicture(image, window); });
    command(QStringLiteral("&Copy Picture"), Qt::CTRL | Qt::Key_C, [](TImage& image, QWidget*) { CopyPicture(image); });
}

// The image control's own commands after the platform's, each running through the error display.
void TImageWidget::ShowCommands()
{
    for (QAction* action : FCommandActions)
        delete action;
    FCommandActions.clear();
    auto* image = static_cast<TImage*>(Owner);
    if (!image || image->Commands().empty())
        return;
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    FCommandActions.push_back(separator);
    for (std::size_t i = 0; i < image->Commands().size(); ++i) {
        const TImageCommand& command = image->Commands()[i];
        auto* action = new QAction(QStringOf(command.Caption), this);
        if (command.Key)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(command.Key)));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, [this, i] {
            if (auto* owner = static_cast<TImage*>(Owner))
                owner->RunCommand(i);
        });
        addAction(action);
        FCommandActions.push_back(action);
    }
}

// A click with the primary button on the picture.
void TImageWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        if (auto* image = static_cast<TImage*>(Owner))
            image->MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void TImageWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addActions(actions());
    menu.exec(event->globalPos());
}

void TImageWidget::RepaintChanged()
{
    // Where the bitmap covers the whole control, nothing beneath needs painting first.
    auto* image = static_cast<TImage*>(Owner);
    const TBitmap* bitmap = image ? image->Picture()->BitmapIfAny() : nullptr;
    setAttribute(Qt::WA_OpaquePaintEvent, bitmap && bitmap->Width() >= width() && bitmap->Height() >= height());
    const QRegion changed = Sync();
    // On X the changed pixels go straight to the window.
    const QWindow* handle = window()->windowHandle();
    if (handle && handle->winId() != FPainterFor) {
        FPainterFor = handle->winId();
        FPainter = TWindowPainter::For(this);
    }
    if (FPainter && FPainter->Showing()) {
        FPainter->Put(FDisplay, changed);
        return;
    }
    // Otherwise the control is painted at once, every time; where nothing changed, one pixel is
    // enough.
    repaint(changed.isEmpty() ? QRegion(0, 0, 1, 1) : changed);
}

QRegion TImageWidget::Sync()
{
    auto* image = static_cast<TImage*>(Owner);
    TBitmap* bitmap = image ? image->ShownBitmap() : nullptr;
    if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0) {
        FDisplay = QImage();
        return {};
    }
    const int width = bitmap->Width(), height = bitmap->Height();
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);
    std::int32_t first = 0, last = height - 1;
    const bool whole = FDisplay.size() != QSize(width, height);
    if (whole) {
        FDisplay = QImage(width, height, QImage::Format_RGB32);
        FShown.assign(rowBytes * height, 0);
    } else if (!bitmap->TakeChangedRows(first, last)) {
        return {};
    }
    const TBitmap& pixels = *bitmap;
    TChangedBands changedBands;
    for (std::int32_t r = first; r <= last; ++r) {
        std::int32_t c0 = 0, c1 = 0;
        if (!TakeChangedColumns(pixels, r, &FShown[rowBytes * r], whole, c0, c1))
            continue;
        const std::uint8_t* in = pixels.ScanLine(r);
        auto* out = reinterpret_cast<QRgb*>(FDisplay.scanLine(r));
        for (int c = c0; c <= c1; ++c)
            out[c] = qRgb(in[3 * c + 2], in[3 * c + 1], in[3 * c]);
        changedBands.AddRow(r, c0, c1);
    }
    std::vector<QRect> bands;
    for (const TChangedBands::TBand& band : changedBands.Take())
        bands.emplace_back(band.Left, band.Top, band.Right - band.Left + 1, band.Bottom - band.Top + 1);
    // The bands lie one below the other without overlapping: a region as it stands.
    QRegion changed;
    changed.setRects(bands.data(), static_cast<int>(bands.size()));
    return changed;
}

// The bitmap at its natural size from the top-left corner, only where the widget is dirty. Rows
// written since the last paint are taken into the display copy first; what changed outside this
// paint's area is painted next.
void TImageWidget::paintEvent(QPaintEvent* event)
{
    const QRegion changed = Sync();
    if (FDisplay.isNull())
        return;
    if (!event->region().contains(changed.boundingRect()))
        update(changed - event->region());
    const QRect dirty = event->rect() & FDisplay.rect();
    if (dirty.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(dirty.topLeft(), FDisplay, dirty);
}
