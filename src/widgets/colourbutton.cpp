#include "colourbutton.h"

#include "look.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QStyleOptionButton>

namespace {

enum class Edge { Bottom, Right, Left, Top };

// One edge of a frame `width` thick around `r`: a band along the side whose
// ends are cut at 45 degrees where it meets the neighbouring edges.
QPolygonF EdgeBand(const QRect& r, Edge edge, int width) {
    const QRectF box(r);
    const qreal w = width;
    const qreal left = box.x(), top = box.y();
    const qreal right = box.x() + box.width(), bottom = box.y() + box.height();
    switch (edge) {
    case Edge::Bottom:
        return QPolygonF(
            {{left, bottom}, {left + w, bottom - w}, {right - w, bottom - w}, {right, bottom}});
    case Edge::Right:
        return QPolygonF(
            {{right, top}, {right - w, top + w}, {right - w, bottom - w}, {right, bottom}});
    case Edge::Left:
        return QPolygonF(
            {{left, top}, {left + w, top + w}, {left + w, bottom - w}, {left, bottom}});
    case Edge::Top:
        return QPolygonF({{left, top}, {left + w, top + w}, {right - w, top + w}, {right, top}});
    }
    return {};
}

} // namespace

ColourButton::ColourButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void ColourButton::setBackColour(const QColor& colour) {
    if (colour == m_back)
        return;
    m_back = colour;
    // A back colour fills the whole button: what lies below needs no painting.
    setAttribute(Qt::WA_OpaquePaintEvent, m_back.isValid());
    update();
}

void ColourButton::paintEvent(QPaintEvent* event) {
    if (!m_back.isValid())
        return QPushButton::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool focused = option.state & QStyle::State_HasFocus;
    // The back colour under a frame: 2 px of grey, raised (lit from the top
    // left) and sunken while pressed; with the keyboard's focus 3 px of a dark
    // colour that any back colour shows, flat, sunken while pressed.
    const int width = focused ? 3 : 2;
    const QColor frame = focused ? Palette::FocusFrame() : Palette::Grey();
    const QRect whole = rect();
    const QRect inside = whole.adjusted(width, width, -width, -width);

    QPainter painter(this);
    if (focused && !pressed) {
        painter.fillRect(whole, frame);
        painter.fillRect(inside, m_back);
    } else {
        painter.fillRect(whole, m_back);
        // Lit and shaded edges meet on the diagonals of the corners, blended
        // into each other and the back colour as antialiased polygons are; the
        // straight sides lie on whole pixels.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        for (const Edge edge : {Edge::Bottom, Edge::Right, Edge::Left, Edge::Top}) {
            const bool topLeft = edge == Edge::Top || edge == Edge::Left;
            const bool lit = pressed ? !topLeft : topLeft;
            painter.setBrush(lit ? frame.lighter() : frame);
            painter.drawConvexPolygon(EdgeBand(whole, edge, width));
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    // The text reads on the back colour on every theme (ButtonTextOn); a
    // disabled button's text is the desktop's.
    if (option.state & QStyle::State_Enabled)
        painter.setPen(QPen(ButtonTextOn(m_back), 1));
    else
        painter.setPen(QPen(option.palette.brush(QPalette::ButtonText), 1));
    painter.drawText(inside, flags, text());
}

// The toolkit repaints a button at once on its press and on its release, the
// window's area under it painted and flushed to the display before the
// handlers run. A burst of presses then keeps the window busy painting, and an
// Esc behind them waits. Here the button is painted with the window's next
// update instead, which shows the same.
template <class Work> void ColourButton::paintingLater(Work&& work) {
    const QPointer<ColourButton> self(this);
    const bool enabled = updatesEnabled();
    if (enabled)
        setUpdatesEnabled(false);
    work();
    if (self && enabled)
        setUpdatesEnabled(true); // and the update
}

void ColourButton::mousePressEvent(QMouseEvent* event) {
    paintingLater([&] { QPushButton::mousePressEvent(event); });
    emit mouseDown();
}

void ColourButton::mouseReleaseEvent(QMouseEvent* event) {
    paintingLater([&] { QPushButton::mouseReleaseEvent(event); });
    emit mouseUp();
}

namespace {

bool IsSpace(const QKeyEvent* event) {
    return event->key() == Qt::Key_Space;
}

} // namespace

void ColourButton::keyPressEvent(QKeyEvent* event) {
    if (!IsSpace(event))
        return QPushButton::keyPressEvent(event);
    // While Space is held, its repeats do nothing, marked as repeats or not.
    event->accept();
    if (m_spaceHeld || event->isAutoRepeat())
        return;
    m_spaceHeld = true;
    QPushButton::keyPressEvent(event);
    emit mouseDown();
}

void ColourButton::keyReleaseEvent(QKeyEvent* event) {
    if (!IsSpace(event))
        return QPushButton::keyReleaseEvent(event);
    event->accept();
    // A repeat comes as a release and a press, both marked: the key is still held.
    if (event->isAutoRepeat() || !m_spaceHeld)
        return;
    QPushButton::keyReleaseEvent(event);
    spaceLetGo();
}

void ColourButton::focusOutEvent(QFocusEvent* event) {
    // The focus gone, the Space's release will not come here: the hold ends now.
    if (m_spaceHeld)
        spaceLetGo();
    QPushButton::focusOutEvent(event);
}

void ColourButton::spaceLetGo() {
    m_spaceHeld = false;
    emit mouseUp();
}
