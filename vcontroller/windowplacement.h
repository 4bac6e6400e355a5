#pragma once
// Where the panel's window and the controller's window go on one display, so
// that neither is cut off by the display's edges nor hidden behind the other:
// - side by side, the pair centred, when both fit across;
// - else the controller's window below the panel, when both fit down;
// - else the panel at the top left and the controller's window in the room left
//   beside or below it, made smaller down to its smallest useful size;
// - else (a display too small for both) the controller's window at the right
//   edge over the panel's right part, raised above it, so it is not hidden.
// The panel is moved inside the display wherever it fits there.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

struct WindowPlaces {
    QPoint panel;          // outer top-left corner of the panel's window
    QPoint controller;     // outer top-left corner of the controller's window
    QSize controllerFrame; // outer size of the controller's window
    bool overlap = false;  // no room for both: the controller's window goes on top
};

WindowPlaces PlaceSideBySide(const QRect& available, const QRect& panelFrame,
                             const QSize& controllerFrame,
                             const QSize& controllerSmallest = QSize(360, 420));

// Moves (and if need be resizes) the two windows as above, on the panel's display.
void PlaceWindowsSideBySide(QWidget* panel, QWidget* controller);

// The key that shows the controller's window again once it was closed.
constexpr int RecallKey = Qt::Key_F12;

// Shows the controller's window again, where PlaceWindowsSideBySide puts it,
// when RecallKey is pressed in any window of the program. Closing the
// controller's window only hides it; the line to the panel stays.
class ControllerRecall : public QObject {
public:
    // `panel` gives the panel's window on view now (screens come and go).
    ControllerRecall(QWidget* controller, std::function<QWidget*()> panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_controller;
    std::function<QWidget*()> m_panel;
};
