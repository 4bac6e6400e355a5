#pragma once
// The port the console chose, as the screens hand it on.

#include <QString>
#include <cstdint>

namespace Handover {

// The port number last chosen on the console, and the flag a secondary screen
// sets after opening it so that the console reopens it on its next load. Device
// is what the number named when the console's port button resolved it: every
// later screen opens that device, even if plugging in an adapter meanwhile has
// given the number to another one. Empty: resolve the number at the opening.
struct PortHandoverData {
    std::int16_t PortNumber = 0;
    std::int16_t ReopenFlag = 0;
    QString Device;
};
extern PortHandoverData PortHandover;

} // namespace Handover
