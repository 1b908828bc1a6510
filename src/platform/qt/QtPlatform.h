// The desktop platform over Qt 6 Widgets: what its own code and the desktop's tests reach.
#pragma once

#include <QFont>
#include <QWidget>

#include "Controls.h"

// A control's counterpart on the desktop: its widget, and the font its stored description asks
// for (before a static text is fitted into its width).
struct TControlPeer {
    QWidget* Widget = nullptr;
    QFont Font;
    bool HasFont = false;
};

// The widget that shows a control or form.
QWidget* WidgetOf(const TControl* control);
