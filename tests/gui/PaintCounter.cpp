/*
 * Counts the paint events of the view's image by filtering them, then calls the hook with the new
 * count.
 */
#include "PaintCounter.h"

#include "panel/View3D.h"
#include "platforms/qt/QtPlatform.h"

PaintCounter::PaintCounter() { WidgetOf(Draw3D->Image)->installEventFilter(this); }
PaintCounter::~PaintCounter()
{
    // A null Draw3D leaves no widget to detach from.
    if (Draw3D)
        WidgetOf(Draw3D->Image)->removeEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        const bool handled = QObject::eventFilter(watched, event);
        ++count;
        if (afterPaint)
            afterPaint(count);
        return handled;
    }
    return false;
}
