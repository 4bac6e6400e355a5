#include "logbox.h"

#include "accessible.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {

// One wheel notch, in eighths of a degree.
constexpr int WheelNotch = 120;

void LayOut(QTextLayout& layout, const QString& text, const QFont& font, int width) {
    layout.setText(text);
    // Hexadecimal digits and blanks need no shaping: each glyph is drawn where its
    // advance puts it, which spares the shaper most of the cost of a busy line.
    QFont plain = font;
    plain.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    layout.setFont(plain);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
}

} // namespace

LogBox::LogBox(QWidget* parent) : QFrame(parent) {
    InstallPanelAccessibility();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_frame.setSingleShot(true);
    m_frame.setInterval(FrameIntervalMs);
    connect(&m_frame, &QTimer::timeout, this, &LogBox::frameEnded);
}

void LogBox::setSource(const QString* text) {
    m_source = text;
    m_indexedWidth = -1;
    m_top = -1;
    indexLines();
    update();
}

QString LogBox::text() const {
    return m_source ? *m_source : QString();
}

void LogBox::sourceChanged() {
    // A text replaced by a shorter one (the log cleared) is indexed afresh now:
    // once more bytes follow, the index could not tell it from a longer text.
    if (m_source && m_source->size() < m_indexed)
        indexLines();
    if (m_frame.isActive()) {
        m_changedInFrame = true; // shown when the frame ends
        return;
    }
    showChanges();
}

void LogBox::frameEnded() {
    if (!m_changedInFrame)
        return; // quiet: the next change is shown at once
    m_changedInFrame = false;
    showChanges();
}

void LogBox::showChanges() {
    // Indexed here, not only when painted: a box that is not painted (its window
    // minimised) keeps up with the text all the same.
    indexLines();
    update(textArea());
    m_frame.start();
}

bool LogBox::isFollowing() const {
    indexLines();
    return m_top < 0;
}

void LogBox::sourceTrimmed(qsizetype count) {
    if (count <= 0 || m_indexedWidth < 0)
        return;
    // Lines that lay wholly in the dropped part go; the line the cut went through
    // keeps what is left of it as its start.
    qsizetype gone = 0;
    while (gone + 1 < m_starts.size() && m_starts[gone + 1] <= count)
        ++gone;
    m_starts.remove(0, gone);
    for (qsizetype& start : m_starts)
        start = std::max<qsizetype>(0, start - count);
    m_indexed = std::max<qsizetype>(0, m_indexed - count);
    dropShapedLines();
    if (m_top >= 0)
        m_top = std::max(0, m_top - int(gone));
}

void LogBox::indexLines() const {
    const int width = textArea().width();
    const qsizetype size = m_source ? m_source->size() : 0;
    if (width != m_indexedWidth || size < m_indexed) {
        m_starts = {0};
        m_indexed = 0;
        m_indexedWidth = width;
        m_top = -1;
        dropShapedLines();
    }
    if (size == m_indexed)
        return;
    // The last line may take more text now; the lines before it stay as they are.
    const qsizetype from = m_starts.last();
    auto layout = std::make_shared<QTextLayout>();
    LayOut(*layout, m_source->mid(from), font(), width);
    m_starts.removeLast();
    m_tailLine = int(m_starts.size());
    for (int i = 0; i < layout->lineCount(); ++i)
        m_starts.append(from + layout->lineAt(i).textStart());
    if (m_starts.isEmpty())
        m_starts.append(from);
    m_indexed = size;
    m_tail = std::move(layout);
}

void LogBox::dropShapedLines() const {
    m_tail.reset();
    m_drawn.clear();
}

LogBox::ShapedLine LogBox::shapedLine(int line) const {
    const qsizetype start = m_starts[line];
    const qsizetype end = lineEnd(line);
    if (m_tail && line >= m_tailLine && line - m_tailLine < m_tail->lineCount())
        return {start, end, m_tail, line - m_tailLine};
    for (const ShapedLine& drawn : m_drawn) {
        if (drawn.start == start && drawn.end == end)
            return drawn;
    }
    auto layout = std::make_shared<QTextLayout>();
    LayOut(*layout, m_source->mid(start, end - start), font(), m_indexedWidth);
    return {start, end, std::move(layout), 0};
}

void LogBox::copyAll() const {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text());
}

QRect LogBox::textArea() const {
    return contentsRect().adjusted(3, 2, -3, -2);
}

int LogBox::linesThatFit() const {
    const int lineHeight = std::max(1, QFontMetrics(font()).lineSpacing());
    return std::max(1, textArea().height() / lineHeight);
}

int LogBox::lineCount() const {
    return m_indexed > 0 ? int(m_starts.size()) : 0;
}

int LogBox::firstLineOnView() const {
    if (m_top >= 0)
        return m_top;
    return std::max(0, lineCount() - linesThatFit());
}

qsizetype LogBox::lineEnd(int line) const {
    return line + 1 < m_starts.size() ? m_starts[line + 1] : m_indexed;
}

qsizetype LogBox::firstShown() const {
    indexLines();
    return lineCount() > 0 ? m_starts[firstLineOnView()] : 0;
}

QStringList LogBox::shownLines() const {
    indexLines();
    QStringList shown;
    const int first = firstLineOnView();
    const int last = std::min(lineCount(), first + linesThatFit());
    for (int i = first; i < last; ++i)
        shown << m_source->mid(m_starts[i], lineEnd(i) - m_starts[i]);
    return shown;
}

void LogBox::scrollLines(int lines) {
    indexLines();
    const int fit = linesThatFit();
    const int bottomTop = std::max(0, lineCount() - fit); // first line when following
    if (lines > 0) {
        if (bottomTop == 0)
            return; // the whole log is on view
        m_top = std::max(0, firstLineOnView() - lines);
    } else if (lines < 0 && m_top >= 0) {
        m_top += -lines;
        if (m_top >= bottomTop)
            m_top = -1; // the newest bytes are on view: follow them again
    }
    update(textArea());
}

void LogBox::paintEvent(QPaintEvent* event) {
    const QRect area = textArea();
    // The frame and the focus mark lie outside the text area: a change of the
    // text leaves them as they are.
    const bool textOnly = area.contains(event->rect());
    if (!textOnly)
        QFrame::paintEvent(event);
    QPainter painter(this);
    if (!textOnly && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = contentsRect().adjusted(1, 1, -1, -1);
        focus.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    indexLines();
    if (lineCount() == 0) {
        m_drawn.clear();
        return;
    }
    const int first = firstLineOnView();
    const int last = std::min(lineCount(), first + linesThatFit() + 1);
    const int lineHeight = std::max(1, QFontMetrics(font()).lineSpacing());
    QVector<ShapedLine> drawn;
    drawn.reserve(last - first);
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::Text));
    for (int i = first; i < last; ++i) {
        drawn.append(shapedLine(i));
        const QTextLine line = drawn.last().layout->lineAt(drawn.last().lineInLayout);
        line.draw(&painter, QPointF(area.left(), area.top() + (i - first) * lineHeight - line.y()));
    }
    m_drawn = std::move(drawn);
}

void LogBox::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // A click: the left button released over the box.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LogBox::wheelEvent(QWheelEvent* event) {
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / WheelNotch;
    m_wheelRest -= notches * WheelNotch;
    scrollLines(notches * LinesPerWheelStep);
    event->accept();
}

void LogBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copyAll();
    } else if (event->key() == Qt::Key_PageUp) {
        scrollLines(linesThatFit());
    } else if (event->key() == Qt::Key_PageDown) {
        scrollLines(-linesThatFit());
    } else {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void LogBox::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("logMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("复制全部"), this, &LogBox::copyAll);
    // Clearing is what a click on the log does.
    menu->addAction(tr("清除"), this, &LogBox::clicked);
    menu->popup(event->globalPos());
    event->accept();
}

void LogBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    indexLines();
}

void LogBox::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_indexedWidth = -1;
        indexLines();
    }
}
