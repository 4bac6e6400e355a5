/*
 * Draws a status lamp as a filled disc; a new colour is stored and a repaint requested, which then
 * reads it.
 */
#include "lamp.h"

#include "look.h"

#include <QPainter>
#include <algorithm>

Lamp::Lamp(QWidget* parent) : QWidget(parent), m_back(Palette::White()) {}

void Lamp::setBackColour(const QColor& colour) {
    if (colour == m_back)
        return;
    m_back = colour;
    update();
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side rules: a 30 by 20 widget gets a 19-pixel circle at its left edge, not
    // centred.
    const int side = std::min(width(), height());
    // Half a pixel in, so the one-pixel border lies inside the widget.
    const QRectF circle(0.5, 0.5, side - 1.0, side - 1.0);
    painter.setPen(QPen(Palette::LampBorder(), 1.0));
    painter.setBrush(m_back);
    painter.drawEllipse(circle);
}
