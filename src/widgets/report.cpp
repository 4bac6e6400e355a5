/*
 * Shows a window's failures in one reused, non-modal warning box, placed to hide as little as
 * possible of the fields that matter. report() turns a failure into text, then either raises the
 * count of the message already on view or sets the new text and places the box. place() gathers
 * frame sizes and marked fields from the live widgets and leaves the choice of position to
 * ReportPlace(), which works on plain rectangles in desktop coordinates. A single-shot timer
 * merges quick repeats into one repaint, and withdraw() acts only while the given message is still
 * the one shown.
 */
#include "report.h"

#include "paneltext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

struct ReportWords {
    Q_DECLARE_TR_FUNCTIONS(ReportWords)
};

constexpr int Gap = 8;
constexpr char FieldKeyProperty[] = "panelFieldKey";

// The nearest place for `box` at `at` that lies inside `available`.
QRect Clamp(const QRect& available, QPoint at, const QSize& box) {
    // The upper limit is applied first and the lower one last, so a box larger than the area keeps
    // its left and top edges on view. QRect::right() is left + width - 1, hence the + 1: in an
    // area from 0 to 1919, a box 400 wide starts at 1520 at most.
    at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - box.width())));
    at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - box.height())));
    return {at, box};
}

qint64 Overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    // One factor is widened first, so the product is not computed in int.
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

} // namespace

QPoint ReportPlace(const QRect& available, const QRect& window, const QSize& box,
                   const QList<QRect>& keepClear) {
    const int middleY = window.top() + (window.height() - box.height()) / 2;
    const int middleX = window.left() + (window.width() - box.width()) / 2;
    // Clamping can push a place back over the window. In an area from x 0 to 1919, with a window
    // over 500 to 1699 and a box 400 wide, the right side asks for 1708, is clamped to 1520 and
    // overlaps; the left side, at 92, is then taken.
    const QRect sides[] = {
        Clamp(available, {window.right() + 1 + Gap, middleY}, box),
        Clamp(available, {window.left() - Gap - box.width(), middleY}, box),
        Clamp(available, {middleX, window.bottom() + 1 + Gap}, box),
        Clamp(available, {middleX, window.top() - Gap - box.height()}, box),
    };
    for (const QRect& place : sides)
        if (!place.intersects(window))
            return place.topLeft();
    // No room outside the window: the bottom edge first, then the corners.
    const QRect fallbacks[] = {
        Clamp(available, {middleX, available.bottom() + 1 - box.height()}, box),
        sides[0],
        sides[1],
        Clamp(available,
              {available.right() + 1 - box.width(), available.bottom() + 1 - box.height()}, box),
        Clamp(available, {available.left(), available.bottom() + 1 - box.height()}, box),
        Clamp(available, {available.right() + 1 - box.width(), available.top()}, box),
        Clamp(available, available.topLeft(), box),
    };
    QRect best = fallbacks[0];
    qint64 bestField = std::numeric_limits<qint64>::max();
    qint64 bestWindow = std::numeric_limits<qint64>::max();
    for (const QRect& place : fallbacks) {
        qint64 field = 0;
        // A field listed twice, such as a named one that also has the focus, weighs double.
        for (const QRect& clear : keepClear)
            field += Overlap(place, clear);
        const qint64 covered = Overlap(place, window);
        // Covered field area decides and covered window area breaks a tie. On a full tie the
        // earlier place stays, so the order of the list is a preference.
        if (field < bestField || (field == bestField && covered < bestWindow)) {
            best = place;
            bestField = field;
            bestWindow = covered;
        }
    }
    return best.topLeft();
}

void MarkField(QWidget* box, const QString& key) {
    box->setProperty(FieldKeyProperty, key);
}

// A display's refresh, as the box's repaints are spaced.
constexpr int RefreshMs = 16;

FailureReporter::FailureReporter(QWidget* window) : m_window(window) {
    m_countRefresh.setSingleShot(true);
    m_countRefresh.setInterval(RefreshMs);
    QObject::connect(&m_countRefresh, &QTimer::timeout, [this] { showCount(); });
}

FailureReporter::~FailureReporter() {
    if (m_box) {
        // deleteLater() leaves the box alive until the event loop runs, and its finished handler
        // captures this object.
        m_box->disconnect();
        m_box->deleteLater();
    }
}

void FailureReporter::report(const Failure& failure) {
    ++m_count;
    const QString message = PanelText(failure);
    if (m_box && m_box->isVisible() && message == m_lastMessage) {
        // The same text again: only its count changes, on the next refresh.
        ++m_repeats;
        // A running timer is left alone: restarting it on each repeat would put the refresh off
        // for as long as repeats came faster than the interval.
        if (!m_countRefresh.isActive())
            m_countRefresh.start();
        return;
    }
    m_countRefresh.stop();
    m_repeats = 1;
    m_lastMessage = message;
    m_lastField = failure.field();
    if (!m_box) {
        m_box = new QMessageBox(QMessageBox::Warning, ReportWords::tr("操作未完成"), QString(),
                                QMessageBox::Ok, m_window);
        m_box->setModal(false);
        m_box->setWindowModality(Qt::NonModal);
        // Closing only hides the box, so the next report can reuse it.
        m_box->setAttribute(Qt::WA_DeleteOnClose, false);
        // The text can be selected and copied into a problem report.
        m_box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        QObject::connect(m_box, &QDialog::finished, m_box, [this] {
            if (m_onClosed)
                m_onClosed();
        });
    }
    m_box->setText(text());
    if (!m_box->isVisible()) {
        place(failure.field()); // from the window's frame: its own is not known yet
        m_box->show();
    }
    // Needed for a visible box too: the new text changes its size, and once shown its own frame
    // can be measured.
    place(failure.field());
}

QString FailureReporter::text() const {
    QString shown = m_lastMessage;
    if (m_repeats > 1)
        shown += ReportWords::tr("\n（同一提示已出现 %1 次）").arg(m_repeats);
    return shown;
}

// The box keeps its size and place unless the count's line has outgrown it.
void FailureReporter::showCount() {
    // The user may close the box while a refresh is still pending.
    if (!m_box || !m_box->isVisible())
        return;
    m_box->setText(text());
    if (m_box->sizeHint().width() > m_box->width())
        place(m_lastField);
}

void FailureReporter::withdraw(const QString& message) {
    if (!m_box || !m_box->isVisible() || message != m_lastMessage)
        return;
    // hide() does not emit finished, so m_onClosed is not called for a withdrawn message.
    m_box->hide();
    m_countRefresh.stop();
    m_repeats = 0;
}

void FailureReporter::place(const QString& field) {
    if (!m_window)
        return;
    QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_box->adjustSize();
    // Before the box is first shown its frame is not known: take the window's.
    const QRect frame = m_box->isVisible() ? m_box->frameGeometry() : QRect();
    const QSize frameExtra = m_box->isVisible()
                                 ? frame.size() - m_box->size()
                                 : m_window->frameGeometry().size() - m_window->size();
    // The fields the failure names (by their key: a column's key names the box
    // of every motor) and the field in use.
    QList<QRect> keepClear;
    const auto onDesktop = [](const QWidget* w) {
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    if (!field.isEmpty()) {
        for (const QWidget* w : m_window->findChildren<QWidget*>())
            if (w->isVisible() && w->property(FieldKeyProperty).toString() == field)
                keepClear.append(onDesktop(w));
    }
    // This is the window's own focus child, remembered even while another window is active.
    if (const QWidget* focus = m_window->focusWidget())
        keepClear.append(onDesktop(focus));
    const QPoint outer = ReportPlace(screen->availableGeometry(), m_window->frameGeometry(),
                                     m_box->size() + frameExtra, keepClear);
    if (m_box->pos() != outer)
        m_box->move(outer); // move() places the outer frame
}

QString FailureReporter::shownText() const {
    return m_box && m_box->isVisible() ? text() : QString();
}

bool FailureReporter::isShown() const {
    return m_box && m_box->isVisible();
}
