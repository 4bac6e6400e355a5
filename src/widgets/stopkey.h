#pragma once
// The stop key: Esc anywhere in one window calls a given function (the window's
// "stop all motors"). Installed on the application, it sees Esc before the
// widget that has the focus does, wherever that is in the window: a field, the
// receive log, the open list of a combo box (a popup window of its own), or a
// report box whose parent is the window. Esc in another top-level window of the
// program is left alone.
//
// The focused widget never sees the key. An open combo list or menu of the
// window is closed before the stop is called, so that the operator's next click
// reaches the window and not the list. In a dialog of the window (its report
// box) Esc also does what it does in every dialog: the dialog closes, after the
// stop has been called.
//
// A held key repeats, and a loaded system may deliver the repeats as new
// presses: the function is called at most once per RepeatGapMs of the clock,
// however the presses come; the presses in between are swallowed.
//
// The function is called from inside event delivery: it must not throw (run it
// through the screen's failure guard).

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class Clock;

class StopKey : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 RepeatGapMs = 100;

    // Where the key was pressed: in the window (or one of its popups), or in
    // one of its dialogs, which closes.
    enum class Where { Window, Dialog };

    // Watches `window` for Esc and calls `stop` for it; installs itself on the
    // application and removes itself when destroyed. A child of the window, it
    // goes with it. The gap between stops is measured on `clock`.
    StopKey(QWidget* window, std::function<void(Where)> stop, Clock& clock);
    ~StopKey() override;

    void setClock(Clock& clock) { m_clock = &clock; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(const QWidget* widget) const;
    void pressed(QWidget* receiver);
    void closePopup(QWidget* receiver);

    QPointer<QWidget> m_window;
    std::function<void(Where)> m_stop;
    Clock* m_clock;
    std::optional<qint64> m_lastStop;
};
