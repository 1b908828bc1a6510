// What the desktop's tests do as a user: a right click as the window system gives it, and acting
// on what a command opens and waits in (a file dialog, a message box, a context menu), which a
// timer of the loop that the window runs finds and hands to the test. Header-only: for the test
// programs on the desktop's platform.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

// Calls `act` once each time a window of type T becomes the active popup or modal window while
// this object lives. `act` is expected to close it (or to open the next one).
template <class T>
class WhenShown {
public:
    explicit WhenShown(std::function<void(T*)> act) : FAct(std::move(act))
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            // A window shown again after it was hidden (a dialog run once more) counts anew.
            if (FLast && !FLast->isVisible())
                FLast = nullptr;
            T* window = qobject_cast<T*>(QApplication::activePopupWidget());
            if (!window)
                window = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!window || window == FLast.data() || !window->isVisible())
                return;
            FLast = window;
            ++shown;
            FAct(window);
        });
        FTimer.start();
    }
    int shown = 0;

private:
    std::function<void(T*)> FAct;
    QPointer<T> FLast;
    QTimer FTimer;
};

// Makes the window the active one, as a click on it does; its keys then reach it. (A dialog that
// closes leaves no window active on the offscreen platform.)
inline void Activate(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// A right click at a point of the widget, given to its window as the window system gives it: the
// toolkit makes the context menu's event of it.
inline void RightClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, {}, widget->mapTo(widget->window(), at));
}

// Clicks the menu's entry of that text.
inline void ClickEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
    menu->close();
}

// Puts the name in place of the one that a file dialog proposes, as typing it would (without the
// completer's list), and presses Enter.
inline void TypeFileName(QFileDialog* dialog, const QString& name)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog->focusWidget());
    if (!edit) {
        ADD_FAILURE() << "the dialog does not start in its name field";
        dialog->reject();
        return;
    }
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}
