#include "logbox.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVector>
#include <algorithm>

LogBox::LogBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
}

void LogBox::setSource(const QString* text) {
    m_source = text;
    update();
}

QString LogBox::text() const {
    return m_source ? *m_source : QString();
}

void LogBox::sourceChanged() {
    update();
}

void LogBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!m_source || m_source->isEmpty())
        return;

    const QRect area = contentsRect().adjusted(3, 2, -3, -2);
    const QFontMetrics metrics(font());
    const int lineHeight = std::max(1, metrics.lineSpacing());
    const int visibleLines = std::max(1, area.height() / lineHeight + 1);
    const int charsPerLine = std::max(1, area.width() / std::max(1, metrics.averageCharWidth()));

    // Only the tail that can be on screen is laid out: twice what fits, cut at a
    // blank so that no byte's text is split at the start.
    const qsizetype budget = qsizetype(charsPerLine) * visibleLines * 2 + 16;
    qsizetype start = std::max<qsizetype>(0, m_source->size() - budget);
    if (start > 0) {
        const qsizetype blank = m_source->indexOf(QLatin1Char(' '), start);
        start = blank < 0 ? start : blank + 1;
    }
    const QString tail = m_source->mid(start);

    QTextLayout layout(tail, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QVector<QTextLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        lines.append(line);
    }
    layout.endLayout();

    // The newest bytes stay in view: when the text is longer than the box, its
    // last lines are shown.
    const int shown = std::min<int>(int(lines.size()), std::max(1, area.height() / lineHeight));
    const int first = int(lines.size()) - shown;
    QPainter painter(this);
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::Text));
    for (int i = first; i < int(lines.size()); ++i) {
        const QPointF at(area.left(), area.top() + (i - first) * lineHeight);
        lines[i].draw(&painter, at - QPointF(0, lines[i].y()));
    }
}

void LogBox::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // A click: the left button released over the box.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
