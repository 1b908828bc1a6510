// The toolkit widgets behind the platform's forms and controls. Private to the platform layer.
#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Forms.h"
#include "platforms/qt/WindowPainter.h"

// Links a widget back to the control that it shows; cut when the control goes away.
class TControlLink {
public:
    virtual ~TControlLink() = default;
    TControl* Owner = nullptr;
};

class TFormWindow : public QWidget, public TControlLink {
    Q_OBJECT
public:
    TFormWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class TButtonWidget : public QPushButton, public TControlLink {
    Q_OBJECT
public:
    explicit TButtonWidget(QWidget* parent);
};

class TEditWidget : public QLineEdit, public TControlLink {
    Q_OBJECT
public:
    explicit TEditWidget(QWidget* parent);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

class TLabelWidget : public QLabel, public TControlLink {
    Q_OBJECT
public:
    explicit TLabelWidget(QWidget* parent);
};

class TPanelWidget : public QWidget, public TControlLink {
    Q_OBJECT
public:
    explicit TPanelWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows an image control's bitmap, and has the picture's own commands: "Save Picture As…" and
// "Copy Picture", in its context menu and on their keys (Ctrl+S, Ctrl+C) while its window is active.
class TImageWidget : public QWidget, public TControlLink {
    Q_OBJECT
public:
    explicit TImageWidget(QWidget* parent);
    // Paints the control at once with the bitmap as it stands: the pixels that changed since the
    // last paint.
    void RepaintChanged();
    // Takes the image control's commands (TImage::Commands) into its menu and keys.
    void ShowCommands();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Brings the display copy up to date with the rows of the bitmap written since; gives the
    // area of the pixels that changed.
    QRegion Sync();

    // The bitmap as the window system takes it without conversion, and the bitmap's rows as they
    // were when last taken into it: kept in step with the bitmap.
    QImage FDisplay;
    std::vector<std::uint8_t> FShown;
    // Puts the changed pixels straight into the X window, where that works; for the window
    // FPainterFor (0 before the first try).
    std::unique_ptr<TWindowPainter> FPainter;
    WId FPainterFor = 0;
    std::vector<QAction*> FCommandActions;
};
