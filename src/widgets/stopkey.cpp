#include "stopkey.h"

#include "clock.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <utility>

StopKey::StopKey(QWidget* window, std::function<void(Where)> stop, Clock& clock)
    : QObject(window), m_window(window), m_stop(std::move(stop)), m_clock(&clock) {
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
    event->accept(); // no shortcut of the window takes Esc from the stop
    if (type == QEvent::KeyPress)
        pressed(receiver);
    return true;
}

void StopKey::pressed(QWidget* receiver) {
    const qint64 now = m_clock->nowMs();
    if (m_lastStop && now - *m_lastStop < RepeatGapMs)
        return;
    m_lastStop = now;
    closePopup(receiver);
    // A dialog of the window (not the window itself, not a popup) closes as
    // every dialog does on Esc, once the stop has been called.
    QPointer<QDialog> dialog =
        receiver->window() != m_window ? qobject_cast<QDialog*>(receiver->window()) : nullptr;
    m_stop(dialog ? Where::Dialog : Where::Window);
    if (dialog)
        dialog->reject();
}

// An open list or menu of the window closes first: while it is open, the
// operator's next click would only close it instead of reaching the window.
void StopKey::closePopup(QWidget* receiver) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup || !inWindow(popup))
        return;
    QComboBox* combo = nullptr;
    for (QWidget* w = receiver; w && !combo; w = w->parentWidget())
        combo = qobject_cast<QComboBox*>(w);
    if (combo)
        combo->hidePopup();
    else
        popup->close();
}
