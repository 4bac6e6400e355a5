/*
 * Each timer tick lists the ports, numbers them and compares them with the stored lost port. A
 * look without a match sets m_seenGone, and only then can a later match stop the timer and emit
 * returned.
 */
#include "adapterwatch.h"

#include <utility>

AdapterWatch::AdapterWatch(PortMap::PortLister lister, Numbering numbering, QObject* parent)
    : QObject(parent), m_lister(std::move(lister)), m_numbering(std::move(numbering)) {
    m_timer.setInterval(PollIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &AdapterWatch::poll);
}

void AdapterWatch::start(const PortMap::PortInfo& lost) {
    m_lost = lost;
    m_lost.serialNumber = m_lost.serialNumber.trimmed();
    m_seenGone = false;
    m_timer.start();
}

void AdapterWatch::stop() {
    m_timer.stop();
}

bool AdapterWatch::isLost(const PortMap::PortInfo& port) const {
    if (!m_lost.serialNumber.isEmpty())
        return port.serialNumber.trimmed() == m_lost.serialNumber;
    return port.device == m_lost.device;
}

void AdapterWatch::poll() {
    if (!watching())
        return;
    const QList<QPair<int, PortMap::PortInfo>> ports = m_numbering(m_lister());
    for (const auto& [number, port] : ports) {
        if (!isLost(port))
            continue;
        if (!m_seenGone)
            return;
        // Stopping comes before the signal so that a slot which calls start from returned keeps
        // its new watch running.
        stop();
        emit returned(number, port.device);
        return;
    }
    m_seenGone = true;
}
