#include "colourbutton.h"

#include "look.h"
#include "report.h"

#include <QMouseEvent>

ColourButton::ColourButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void ColourButton::setBackColour(const QColor& colour) {
    // A style sheet costs a re-polish: a colour the button already shows is not
    // set again (chains set IdleColour twice, at motor 5 and at motor 6).
    if (colour == m_back && !styleSheet().isEmpty())
        return;
    m_back = colour;
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px outset %2; }"
                                 "QPushButton:pressed { border-style: inset; }"
                                 // The keyboard's focus: a dark frame that any back colour shows.
                                 "QPushButton:focus { border: 3px solid %3; }"
                                 "QPushButton:focus:pressed { border: 3px inset %3; }")
                      .arg(colour.name(), Palette::Grey().name(), Palette::FocusFrame().name()));
}

void ColourButton::mousePressEvent(QMouseEvent* event) {
    QPushButton::mousePressEvent(event);
    emit mouseDown();
}

void ColourButton::mouseReleaseEvent(QMouseEvent* event) {
    QPushButton::mouseReleaseEvent(event);
    emit mouseUp();
}
