#pragma once
// Where the panel's window and the controller's window go on one display: side
// by side, the pair centred, when both fit across; otherwise the panel keeps its
// place and the controller's window goes below it; when there is no room below
// either, the panel moves to the left edge and the controller's window to the
// right edge of the display.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

struct WindowPlaces {
    QPoint panel;      // outer top-left corner of the panel's window
    QPoint controller; // outer top-left corner of the controller's window
};

WindowPlaces PlaceSideBySide(const QRect& available, const QRect& panelFrame,
                             const QSize& controllerFrame);

// Moves the two windows to the places above, on the panel's display.
void PlaceWindowsSideBySide(QWidget* panel, QWidget* controller);
