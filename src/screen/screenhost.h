#pragma once
// What a screen needs from the program around it: the switch to another screen
// and the port choice it keeps from screen to screen.

#include "portchoice.h"

class QWidget;

enum class ScreenId { Console, IoTest, Status };

class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    // Called by the leaving screen after it has closed its port: shows and loads
    // the target, then unloads the leaving screen.
    virtual void switchTo(ScreenId target, QWidget* leaving) = 0;

    // The port choice as the screens left it: a screen reads it at its load, and
    // says what it did with the port (the console chose one, a secondary screen
    // opened it, the console took it back) by handing it back.
    const PortChoice& portChoice() const { return m_portChoice; }
    void keepPortChoice(const PortChoice& choice) { m_portChoice = choice; }

private:
    PortChoice m_portChoice;
};
