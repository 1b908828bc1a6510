#include "platforms/qt/WindowPainter.h"

#include <bit>

#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class TX11WindowPainter final : public TWindowPainter {
public:
    TX11WindowPainter(QWidget* widget, Display* display, Window window, GC gc)
        : FWidget(widget), FDisplay(display), FWindow(window), FGc(gc)
    {}
    ~TX11WindowPainter() override { XFreeGC(FDisplay, FGc); }

    bool Showing() const override
    {
        const QWindow* handle = FWidget->window()->windowHandle();
        return FWidget->isVisible() && handle && handle->isExposed() && handle->winId() == FWindow &&
            FWidget->window()->backingStore() &&
            dynamic_cast<QImage*>(FWidget->window()->backingStore()->paintDevice()) && FWidget->devicePixelRatio() == 1;
    }

    void Put(const QImage& image, const QRegion& region) override
    {
        const QRegion shown = region & FWidget->visibleRegion() & image.rect();
        if (shown.isEmpty())
            return;
        const QPoint offset = FWidget->mapTo(FWidget->window(), QPoint(0, 0));
        // The toolkit's store first, at the widget's place in the window, as a paint of its own
        // that it is not asked to show: it takes the pixels to the window itself when it has to.
        QBackingStore* store = FWidget->window()->backingStore();
        store->beginPaint(shown.translated(offset));
        if (auto* device = dynamic_cast<QImage*>(store->paintDevice())) {
            QPainter painter(device);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& r : shown)
                painter.drawImage(r.topLeft() + offset, image, r);
        }
        store->endPaint();
        // An X image over the picture's own pixels, no copy.
        XImage* x = XCreateImage(FDisplay, DefaultVisual(FDisplay, DefaultScreen(FDisplay)), 24, ZPixmap, 0,
                                 const_cast<char*>(reinterpret_cast<const char*>(image.constBits())),
                                 static_cast<unsigned>(image.width()), static_cast<unsigned>(image.height()), 32,
                                 static_cast<int>(image.bytesPerLine()));
        if (!x)
            return;
        x->byte_order = LSBFirst;
        for (const QRect& r : shown)
            XPutImage(FDisplay, FWindow, FGc, x, r.x(), r.y(), r.x() + offset.x(), r.y() + offset.y(),
                      static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()));
        x->data = nullptr;
        XDestroyImage(x);
        XFlush(FDisplay);
    }

private:
    QWidget* FWidget;
    Display* FDisplay;
    Window FWindow;
    GC FGc;
};

} // namespace

std::unique_ptr<TWindowPainter> TWindowPainter::For(QWidget* widget)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || std::endian::native != std::endian::little)
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    const QWindow* handle = widget->window()->windowHandle();
    if (!display || !handle)
        return nullptr;
    const Window window = static_cast<Window>(handle->winId());
    // Pixels of the picture are 0xffRRGGBB words: the window's visual must be 24-bit true colour
    // with red, green and blue in those bits, as the default visual of the screen is.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.depth != 24 || !attributes.visual ||
        attributes.visual != DefaultVisual(display, DefaultScreen(display)) ||
        attributes.visual->c_class != TrueColor || attributes.visual->red_mask != 0xff0000 ||
        attributes.visual->green_mask != 0xff00 || attributes.visual->blue_mask != 0xff)
        return nullptr;
    // ...and the server must hold such pixels in 32-bit words.
    int formats = 0;
    XPixmapFormatValues* list = XListPixmapFormats(display, &formats);
    bool wordPixels = false;
    for (int i = 0; i < formats; ++i)
        wordPixels = wordPixels || (list[i].depth == 24 && list[i].bits_per_pixel == 32);
    if (list)
        XFree(list);
    if (!wordPixels)
        return nullptr;
    XGCValues values;
    values.graphics_exposures = False;
    const GC gc = XCreateGC(display, window, GCGraphicsExposures, &values);
    if (!gc)
        return nullptr;
    return std::make_unique<TX11WindowPainter>(widget, display, window, gc);
}
