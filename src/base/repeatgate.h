#pragma once
// Reporting for a handler that meets the same failure again and again, such as
// a download step that the timer retries on every tick while its field is bad:
// the operator is told once, and again only when the failure changes or after
// the gate has been cleared (a frame went out, the chain was started anew).

#include "failure.h"

#include <QString>

class RepeatGate {
public:
    // True when `failure` differs from the one reported last; remembers it.
    bool admits(const Failure& failure) {
        if (m_held && failure.message() == m_last)
            return false;
        m_last = failure.message();
        m_held = true;
        return true;
    }
    void clear() {
        m_last.clear();
        m_held = false;
    }

private:
    QString m_last;
    bool m_held = false;
};
