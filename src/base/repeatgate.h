#pragma once
// Reporting for a handler that meets the same failure again and again, such as
// a download step that the timer retries on every tick while its field is bad:
// the operator is told once, and again only when the failure changes or after
// the gate has been cleared (a frame went out, the chain was started anew).

#include "failure.h"

#include <optional>

class RepeatGate {
public:
    // True when `failure` differs from the one reported last; remembers it.
    bool admits(const Failure& failure) {
        if (m_last && *m_last == failure)
            return false;
        m_last = failure;
        return true;
    }
    void clear() { m_last.reset(); }

private:
    std::optional<Failure> m_last;
};
