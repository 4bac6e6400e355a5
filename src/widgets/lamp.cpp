/*
 * One stored colour decides the lit state, the spoken text and the painted circle; setBackColour
 * changes it, repaints and reports on/off changes.
 */
#include "lamp.h"

#include "accessible.h"
#include "look.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>

Lamp::Lamp(QWidget* parent) : QWidget(parent), m_back(Palette::White()) {
    InstallPanelAccessibility();
}

bool Lamp::isLit() const {
    return m_back != Palette::White();
}

QString Lamp::stateText() const {
    return isLit() ? QStringLiteral("ON") : QStringLiteral("OF");
}

void Lamp::setBackColour(const QColor& colour) {
    if (colour == m_back)
        return;
    // Taken before m_back changes, since isLit() reads it.
    const bool wasLit = isLit();
    m_back = colour;
    update();
    // From one non-white colour to another the lamp is repainted but nothing is announced.
    if (isLit() == wasLit)
        return;
    QAccessible::State changed;
    // Marks which state changed, not its new value, so it is set for going out too.
    changed.checked = true;
    QAccessibleStateChangeEvent stateChange(this, changed);
    TellAssistiveTechnology(stateChange);
    QAccessibleValueChangeEvent valueChange(this, stateText());
    TellAssistiveTechnology(valueChange);
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    // Half a pixel in, so the one-pixel border lies inside the widget.
    const QRectF circle(0.5, 0.5, side - 1.0, side - 1.0);
    painter.setPen(QPen(Palette::LampBorder(), 1.0));
    painter.setBrush(m_back);
    painter.drawEllipse(circle);
}
