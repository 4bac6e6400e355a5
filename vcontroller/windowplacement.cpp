/*
 * Places two windows on one display. PlaceSideBySide is pure arithmetic on outer window sizes and
 * returns the first layout that fits; PlaceWindowsSideBySide measures the real windows, asks it
 * for the places and applies them. ControllerRecall watches for the recall key across the
 * application and runs the same placement after showing the controller's window again.
 */
#include "windowplacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int Gap = 8;

// The nearest start of a run of `length` inside [low, low + room).
int Inside(int at, int length, int low, int room) {
    // max comes last, so a run longer than the room starts at low: length 150 in a room of 100
    // from 0 gives min -50, then 0.
    return std::max(low, std::min(at, low + room - length));
}

} // namespace

WindowPlaces PlaceSideBySide(const QRect& available, const QRect& panelFrame,
                             const QSize& controllerFrame, const QSize& controllerSmallest) {
    const QSize panel = panelFrame.size();
    const int across = panel.width() + Gap + controllerFrame.width();
    const int height = std::max(panel.height(), controllerFrame.height());
    if (across <= available.width() && height <= available.height()) {
        // On a 1920 by 1080 display at 0,0, a panel of 800 by 600 and a controller of 500 by 700
        // need 1308 across. The pair starts at x 306, y 190, and the controller at x 1114.
        const int left = available.left() + (available.width() - across) / 2;
        const int top = available.top() + (available.height() - height) / 2;
        return {{left, top}, {left + panel.width() + Gap, top}, controllerFrame, false};
    }
    const int down = panel.height() + Gap + controllerFrame.height();
    const int width = std::max(panel.width(), controllerFrame.width());
    if (down <= available.height() && width <= available.width()) {
        const int left = available.left() + (available.width() - width) / 2;
        const int top = available.top() + (available.height() - down) / 2;
        return {{left, top}, {left, top + panel.height() + Gap}, controllerFrame, false};
    }
    // The panel at the top left, as much of it on view as the display holds.
    const QPoint panelAt(
        Inside(available.left(), panel.width(), available.left(), available.width()),
        Inside(available.top(), panel.height(), available.top(), available.height()));
    // QRect::right() is the last pixel inside, hence the + 1. With a 600 wide panel at the left of
    // a 1024 wide display, 1024 - 608 leaves 416.
    const int besideWidth = available.right() + 1 - (panelAt.x() + panel.width() + Gap);
    const int belowHeight = available.bottom() + 1 - (panelAt.y() + panel.height() + Gap);
    if (besideWidth >= controllerSmallest.width() &&
        available.height() >= controllerSmallest.height()) {
        const QSize size(std::min(besideWidth, controllerFrame.width()),
                         std::min(available.height(), controllerFrame.height()));
        return {panelAt, {panelAt.x() + panel.width() + Gap, available.top()}, size, false};
    }
    if (belowHeight >= controllerSmallest.height() &&
        available.width() >= controllerSmallest.width()) {
        const QSize size(std::min(available.width(), controllerFrame.width()),
                         std::min(belowHeight, controllerFrame.height()));
        return {panelAt, {available.left(), panelAt.y() + panel.height() + Gap}, size, false};
    }
    // Here the smallest useful size no longer counts; the window is only capped to the display.
    const QSize size(std::min(available.width(), controllerFrame.width()),
                     std::min(available.height(), controllerFrame.height()));
    return {panelAt, {available.right() + 1 - size.width(), available.top()}, size, true};
}

void PlaceWindowsSideBySide(QWidget* panel, QWidget* controller) {
    QScreen* screen = panel->screen() ? panel->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // frameGeometry() includes the window's borders and title bar, size() does not. The difference
    // is added to the smallest size, since PlaceSideBySide works with outer sizes, and taken off
    // again before resize(), which expects the inner size.
    const QSize controllerExtra = controller->frameGeometry().size() - controller->size();
    const WindowPlaces places = PlaceSideBySide(
        screen->availableGeometry(), panel->frameGeometry(), controller->frameGeometry().size(),
        controller->minimumSizeHint().expandedTo(QSize(360, 420)) + controllerExtra);
    panel->move(places.panel);
    if (places.controllerFrame != controller->frameGeometry().size())
        controller->resize(places.controllerFrame - controllerExtra);
    controller->move(places.controller);
    if (places.overlap)
        controller->raise();
}

ControllerRecall::ControllerRecall(QWidget* controller, std::function<QWidget*()> panel)
    : QObject(controller), m_controller(controller), m_panel(std::move(panel)) {
    // A filter on the application object sees key presses whichever window has the focus.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ControllerRecall::eventFilter(QObject* watched, QEvent* event) {
    // Key events pass through the native window object before they reach a widget; that first pass
    // is let through here.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != RecallKey || key->modifiers() != Qt::NoModifier || !m_controller)
        return false;
    // Shown before it is placed, which also undoes a minimised or maximised state. With no panel
    // on view it is shown and raised without being moved.
    m_controller->showNormal();
    if (QWidget* panel = m_panel ? m_panel() : nullptr)
        PlaceWindowsSideBySide(panel, m_controller);
    m_controller->raise();
    m_controller->activateWindow();
    // The key press is consumed, so the focused widget does not get it.
    return true;
}
