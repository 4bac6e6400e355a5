#pragma once
// What a screen needs from the program around it: the switch to another screen,
// the state of the port it keeps from screen to screen and the program's port
// map.

#include "portmap.h"
#include "portstate.h"

class QWidget;

enum class ScreenId { Console, IoTest, Status };

class ScreenHost {
public:
    // `ports` is the program's port map; it outlives the host.
    explicit ScreenHost(PortMap& ports) : m_ports(ports) {}
    virtual ~ScreenHost() = default;
    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;

    // How the program numbers its ports; every screen's link uses this one.
    PortMap& ports() const { return m_ports; }
    // Called by the leaving screen after it has closed its port: shows and loads
    // the target, then unloads the leaving screen.
    virtual void switchTo(ScreenId target, QWidget* leaving) = 0;

    // The port as the screens left it: a screen reads it at its load, and
    // says what it did with the port (the console chose one, a secondary screen
    // opened it, the console took it back) by handing it back.
    const PortState& portState() const { return m_portState; }
    void keepPortState(const PortState& state) { m_portState = state; }

private:
    PortMap& m_ports;
    PortState m_portState; // the only record of the port
};
