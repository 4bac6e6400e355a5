#pragma once
// Watching for a lost serial adapter to come back. After the line was lost, the
// watch asks the system for its serial ports once a second and says, once, when
// the lost device is there again and under which port number. It matches by the
// USB serial number where the lost device had one (an adapter plugged into
// another socket gets another path and often another number), else by the same
// device path. It only watches: nothing is opened or sent.
//
// A device counts as back only after one look at the system has found it gone:
// the system may still list a device for a moment after it was pulled out, and
// that must not read as its return.

#include "portmap.h"

#include <QObject>
#include <QTimer>
#include <functional>

class AdapterWatch : public QObject {
    Q_OBJECT
public:
    // How the ports of a list are numbered (PortMap::Number).
    using Numbering = std::function<QList<QPair<int, PortMap::PortInfo>>(QList<PortMap::PortInfo>)>;

    // The time between two looks at the system's ports.
    static constexpr int PollIntervalMs = 1000;

    // `lister` returns the system's ports as they are now; `numbering` numbers them.
    AdapterWatch(PortMap::PortLister lister, Numbering numbering, QObject* parent = nullptr);

    // Starts watching for `lost` (its device path and, if the system gave one,
    // its USB serial number). The first look is one interval later. Starting
    // again watches for the new device instead.
    void start(const PortMap::PortInfo& lost);
    // Ends the watch; no look at the system's ports after this.
    void stop();
    bool watching() const { return m_timer.isActive(); }
    int pollInterval() const { return m_timer.interval(); }

    // One look at the system's ports (the timer calls it).
    void poll();

signals:
    // The lost device is back as port `number` at `device`. Emitted once; the
    // watch has stopped when it is emitted.
    void returned(int number, const QString& device);

private:
    bool isLost(const PortMap::PortInfo& port) const;

    PortMap::PortLister m_lister;
    Numbering m_numbering;
    PortMap::PortInfo m_lost;
    bool m_seenGone = false;
    QTimer m_timer{this};
};
