#pragma once
// The port the console chose, as the switcher hands it from screen to screen.

#include <QString>
#include <cstdint>

// The number the operator chose on the console and the device it named when the
// console's port button resolved it: every later screen opens that device, even
// if plugging in an adapter meanwhile has given the number to another one (empty
// device: resolve the number at the opening). `reopen` is set by a secondary
// screen that opened the port, so that the console reopens it on its return.
// `serialNumber` is the USB serial number the system gave the device when the
// console opened it (empty: none), by which a lost adapter is known again; the
// console's return takes it from here rather than listing the ports again.
struct PortChoice {
    std::int16_t number = 0;
    QString device;
    bool reopen = false;
    QString serialNumber;

    // False until the console has chosen a port.
    bool chosen() const { return number > 0 || !device.isEmpty(); }
};
