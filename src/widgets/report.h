#pragma once
// Showing failures to the operator: never blocking, never a flood.

#include "failure.h"
#include "repeatgate.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <utility>

class QMessageBox;
class QWidget;

// A field's key (its identity in its screen's field table: what a failure names)
// on its box, so that a report finds the boxes of the field it names.
void MarkField(QWidget* box, const QString& key);

// Where a report of size `box` goes so that it covers neither the window nor,
// above all, `keepClear` (the fields it names and the field the operator works
// in), inside `available` (the desktop without its panels): beside the window on
// the right, else on the left, else below its bottom edge, else above it; on a
// desktop too small for any of them, the place of these, the desktop's bottom
// edge and its corners that covers the least of `keepClear`, then of the window.
// All rectangles are outer frames, in desktop coordinates.
QPoint ReportPlace(const QRect& available, const QRect& window, const QSize& box,
                   const QList<QRect>& keepClear);

// One non-modal message box per window, placed by ReportPlace beside it. A failure while the box is
// still shown replaces its text (and counts repeats of the same text) instead of opening a second
// box, so a failure that repeats every timer tick shows one box. A repeat of the text on view costs
// almost nothing: its count is updated in place, the box is neither rebuilt nor placed again, and
// it is repainted at most once per display refresh, however fast the repeats come.
class FailureReporter {
public:
    explicit FailureReporter(QWidget* window);
    ~FailureReporter();
    FailureReporter(const FailureReporter&) = delete;
    FailureReporter& operator=(const FailureReporter&) = delete;

    void report(const Failure& failure);
    // Takes back a report whose cause is gone: the box closes if it still shows
    // `message` (the failure's words, with or without its repeat count); another
    // report stays.
    void withdraw(const QString& message);
    // Called when the operator closes the box.
    void setOnClosed(std::function<void()> closed) { m_onClosed = std::move(closed); }

    // For tests: what the operator sees (by the next display refresh), and how
    // many reports came in.
    QString shownText() const;
    bool isShown() const;
    int reportCount() const { return m_count; }

private:
    void place(const QString& field);
    QString text() const;
    void showCount();

    QWidget* m_window;
    QPointer<QMessageBox> m_box;
    QString m_lastMessage;
    QString m_lastField;
    int m_repeats = 0;
    // Brings a changed repeat count onto the box, once per refresh.
    QTimer m_countRefresh;
    int m_count = 0;
    std::function<void()> m_onClosed;
};

// The top of every event handler (the screens reach it through Screen::handle):
// runs the handler's work and reports a failure once. Nothing else in a handler
// catches.
template <class Work> void Guarded(FailureReporter& reporter, Work&& work) {
    try {
        work();
    } catch (const Failure& failure) {
        reporter.report(failure);
    }
}

// Guarded for such a handler: runs its work and reports a failure unless the
// gate has let the same failure through already.
template <class Work> void GuardedOnce(FailureReporter& reporter, RepeatGate& gate, Work&& work) {
    try {
        work();
    } catch (const Failure& failure) {
        if (gate.admits(failure))
            reporter.report(failure);
    }
}
