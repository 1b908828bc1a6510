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
class ControlLink {
public:
    virtual ~ControlLink() = default;
    TControl* Owner = nullptr;
};

class FormWindow : public QWidget, public ControlLink {
    Q_OBJECT
public:
    FormWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class ButtonWidget : public QPushButton, public ControlLink {
    Q_OBJECT
public:
    explicit ButtonWidget(QWidget* parent);
};

class EditWidget : public QLineEdit, public ControlLink {
    Q_OBJECT
public:
    explicit EditWidget(QWidget* parent);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

class LabelWidget : public QLabel, public ControlLink {
    Q_OBJECT
public:
    explicit LabelWidget(QWidget* parent);
};

class PanelWidget : public QWidget, public ControlLink {
    Q_OBJECT
public:
    explicit PanelWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows an image control's bitmap, and has the picture's own commands: "Save Picture As…" and
// "Copy Picture", in its context menu and on their keys (Ctrl+S, Ctrl+C) while its window is active.
class ImageWidget : public QWidget, public ControlLink {
    Q_OBJECT
public:
    explicit ImageWidget(QWidget* parent);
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
    std::unique_ptr<WindowPainter> FPainter;
    WId FPainterFor = 0;
    std::vector<QAction*> FCommandActions;
};
