#pragma once
// The port as the screens share it: one value, kept by the screens' host.

#include <QString>
#include <cstdint>

// The number the operator chose on the console and the device it named when the
// console's port button resolved it: every later screen opens that device, even
// if plugging in an adapter meanwhile has given the number to another one (empty
// device: resolve the number at the opening). `reopen` is set by a secondary
// screen that opened the port, so that the console reopens it on its return.
// `serialNumber` is the USB serial number the system gave the device when it
// was resolved (empty: none), by which a lost adapter is known again. `line`
// says whether the line is open, closed, or was lost under an open port; the
// link signals each change (SerialLink::opened, SerialLink::lost).
struct PortState {
    enum class Line { Closed, Open, Lost };

    std::int16_t number = 0;
    QString device;
    bool reopen = false;
    QString serialNumber;
    Line line = Line::Closed;

    // False until the console has chosen a port.
    bool chosen() const { return number > 0 || !device.isEmpty(); }
};
