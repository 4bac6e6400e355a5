#pragma once
// The keyboard focus as the operator gives it: the window made active first.

#include <QApplication>
#include <QTest>
#include <QWidget>

// Gives `widget` the focus in its window, which becomes the active one; false
// when the window does not become active or the widget does not take the focus.
inline bool Focus(QWidget* widget) {
    widget->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(widget->window()))
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == widget;
}
