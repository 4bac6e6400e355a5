/*
 * Draws a round lamp whose fill colour follows the m_lit flag.
 */
#include "lampwidget.h"

#include <QPainter>

LampWidget::LampWidget(QWidget* parent) : QWidget(parent) {
    setMinimumSize(20, 20);
}

void LampWidget::setLit(bool lit) {
    // An unchanged state returns early, so repeated updates cause no repaint.
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

QColor LampWidget::colour() const {
    return m_lit ? QColor(0xFF, 0x00, 0x00) : QColor(0xFF, 0xFF, 0xFF);
}

void LampWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two pixels are left for the outline: a 28 by 28 widget gets a circle of side 26 at offset 1.
    const int side = std::min(width(), height()) - 2;
    const QRect circle((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(colour());
    painter.drawEllipse(circle);
}
