// Puts changed rectangles of the view's picture straight into the X window that shows it. The
// toolkit's own way (paint into its backing store, then copy the whole store's region to the
// window) costs several times more per repaint than one X image request per rectangle, and the
// view repaints after every grid line.
#pragma once

#include <memory>

#include <QImage>
#include <QPoint>
#include <QRegion>

class QWidget;

class TWindowPainter {
public:
    // A painter for the widget's top-level window, or none where the platform is not X, the
    // window's visual does not take the image's 32-bit pixels as they are, or the toolkit's
    // store is not a plain image.
    static std::unique_ptr<TWindowPainter> For(QWidget* widget);
    virtual ~TWindowPainter() = default;

    // Whether the widget is on the screen now, where a put is seen.
    virtual bool Showing() const = 0;
    // Puts the region of the image (in the widget's coordinates) at the widget's place in its
    // window, clipped to what of the widget is visible, and sends it to the X server. The
    // toolkit's backing store gets the same pixels, so that what it later shows again (a window
    // uncovered) is the picture as it stands.
    virtual void Put(const QImage& image, const QRegion& region) = 0;
};
