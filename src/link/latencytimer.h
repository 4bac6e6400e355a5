#pragma once
// The latency timer of a USB serial adapter: how long the adapter holds received
// bytes before it hands them to the PC (16 ms by default on the common chips).
// Only Linux shows it, in sysfs; elsewhere there is none to read.

#include <QString>
#include <optional>

// The timer of the adapter behind `device` ("/dev/ttyUSB0") in milliseconds, or
// nothing when the device has none (not a USB adapter, not Linux, unreadable).
// `sysfsDevices` is the folder that holds one folder per USB serial device.
std::optional<int>
UsbLatencyTimerMs(const QString& device,
                  const QString& sysfsDevices = QStringLiteral("/sys/bus/usb-serial/devices"));
