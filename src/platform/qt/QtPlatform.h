// The desktop platform over Qt 6 Widgets: what its own code and the desktop's tests reach.
#pragma once

#include <QFont>
#include <QSize>
#include <QWidget>

#include "platform/Forms.h"

// A control's counterpart on the desktop: its widget, and the font its stored description asks
// for (before a static text is fitted into its width); for a form, the outer size that its stored
// description asks for, which the window gets once its frame is known.
struct TControlPeer {
    QWidget* Widget = nullptr;
    QFont Font;
    bool HasFont = false;
    QSize StoredOuter;
};

// The widget that shows a control or form.
QWidget* WidgetOf(const TControl* control);

// Tells the form where its window is now, frame and client area.
void ReportPlace(TForm& form);
