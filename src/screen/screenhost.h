#pragma once
// What a screen needs from the program around it: the switch to another screen,
// the port choice it keeps from screen to screen and the program's port map.

#include "portchoice.h"
#include "portmap.h"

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

    // The port choice as the screens left it: a screen reads it at its load, and
    // says what it did with the port (the console chose one, a secondary screen
    // opened it, the console took it back) by handing it back.
    const PortChoice& portChoice() const { return m_portChoice; }
    void keepPortChoice(const PortChoice& choice) { m_portChoice = choice; }

private:
    PortMap& m_ports;
    PortChoice m_portChoice;
};
