#pragma once
// The test program's one port map: its tests bind their devices and set their
// port lists on it, and hand it to every host, switcher and link they make.

#include "portmap.h"

inline PortMap& ProgramPorts() {
    static PortMap ports;
    return ports;
}
