#include "stopkey.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <memory>
#include <utility>

namespace {
StopKey::Clock MonotonicClock() {
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}
} // namespace

StopKey::StopKey(QWidget* window, std::function<void()> stop, Clock clock)
    : QObject(window), m_window(window), m_stop(std::move(stop)),
      m_clock(clock ? std::move(clock) : MonotonicClock()) {
    qApp->installEventFilter(this);
}

StopKey::~StopKey() {
    qApp->removeEventFilter(this);
}

// True when `widget` is in the window: in it, or in a window (popup, dialog,
// report box) whose parent chain leads to it.
bool StopKey::inWindow(const QWidget* widget) const {
    for (const QWidget* top = widget ? widget->window() : nullptr; top;
         top = top->parentWidget() ? top->parentWidget()->window() : nullptr) {
        if (top == m_window)
            return true;
    }
    return false;
}

bool StopKey::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (!m_window || !inWindow(receiver))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    key->accept(); // no shortcut of the window takes Esc from the stop
    if (type == QEvent::KeyPress)
        pressed(key->isAutoRepeat(), receiver);
    return true;
}

void StopKey::pressed(bool autoRepeat, QWidget* receiver) {
    const qint64 now = m_clock();
    if (autoRepeat && m_lastStop && now - *m_lastStop < RepeatGapMs)
        return;
    m_lastStop = now;
    // An open list or menu of the window closes first: while it is open, the
    // operator's next click would only close it instead of reaching the window.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && inWindow(popup)) {
        QComboBox* combo = nullptr;
        for (QWidget* w = receiver; w && !combo; w = w->parentWidget())
            combo = qobject_cast<QComboBox*>(w);
        if (combo)
            combo->hidePopup();
        else
            popup->close();
    }
    m_stop();
}
