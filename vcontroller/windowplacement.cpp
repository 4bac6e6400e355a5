#include "windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int Gap = 8;
}

WindowPlaces PlaceSideBySide(const QRect& available, const QRect& panelFrame,
                             const QSize& controllerFrame) {
    const int across = panelFrame.width() + Gap + controllerFrame.width();
    if (across <= available.width()) {
        const int left = available.left() + (available.width() - across) / 2;
        const int height = std::max(panelFrame.height(), controllerFrame.height());
        const int top = available.top() + std::max(0, (available.height() - height) / 2);
        return {{left, top}, {left + panelFrame.width() + Gap, top}};
    }
    const int below = panelFrame.bottom() + 1 + Gap;
    if (below + controllerFrame.height() <= available.bottom() + 1)
        return {panelFrame.topLeft(), {panelFrame.left(), below}};
    const int right = std::max(available.left(), available.right() + 1 - controllerFrame.width());
    return {{available.left(), panelFrame.top()}, {right, available.top()}};
}

void PlaceWindowsSideBySide(QWidget* panel, QWidget* controller) {
    QScreen* screen = panel->screen() ? panel->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const WindowPlaces places = PlaceSideBySide(screen->availableGeometry(), panel->frameGeometry(),
                                                controller->frameGeometry().size());
    panel->move(places.panel);
    controller->move(places.controller);
}
