#pragma once
// The stop key: Esc anywhere in one window calls a given function (the window's
// "stop all motors"). Installed on the application, it sees Esc before the
// widget that has the focus does, wherever that is in the window: a field, the
// receive log, the open list of a combo box (a popup window of its own), or a
// report box whose parent is the window. Esc in another top-level window of the
// program is left alone.
//
// Esc in the window is the stop and nothing else: the focused widget never sees
// it, so a report box stays open (it may be the one that says the stop could not
// be sent). An open combo list or menu of the window is closed before the stop
// is called, so that the operator's next click reaches the window and not the list.
//
// A held key repeats: an auto-repeated Esc calls the function only when at least
// RepeatGapMs have passed since the last call; every faster repeat is swallowed.
// Each new press calls it.
//
// The function is called from inside event delivery: it must not throw (run it
// through the screen's failure guard).

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class StopKey : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // milliseconds, never going back

    static constexpr qint64 RepeatGapMs = 100;

    // Watches `window` for Esc and calls `stop` for it; installs itself on the
    // application and removes itself when destroyed. A child of the window, it
    // goes with it. `clock` defaults to a monotonic clock.
    StopKey(QWidget* window, std::function<void()> stop, Clock clock = {});
    ~StopKey() override;

    // The clock the gap between repeats is measured on, from now on (tests of
    // a window that made its own stop key give theirs here).
    void setClock(Clock clock) { m_clock = std::move(clock); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(const QWidget* widget) const;
    void pressed(bool autoRepeat, QWidget* receiver);

    QPointer<QWidget> m_window;
    std::function<void()> m_stop;
    Clock m_clock;
    std::optional<qint64> m_lastStop;
};
