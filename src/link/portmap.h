#pragma once
// How the port number an operator types names a device.
//
// Windows: n is COMn. Linux and other systems: n is the n-th entry, counting from
// 1, of the system's serial ports sorted by device path. A program that sets up
// its own line (the virtual controller's launcher, tests) binds a number to a
// device path; a binding takes precedence over the system's list.

#include <QList>
#include <QPair>
#include <QString>

namespace PortMap {

// The device for port n, or an empty string when n names no port.
QString DeviceFor(int n);

// The numbers and devices the operator can choose from now, in number order.
QList<QPair<int, QString>> Choices();

// One line per choice, "1 = /dev/ttyS0", for tooltips and failure messages;
// "（未找到串口）" when there is none.
QString DescribeChoices();

void Bind(int n, const QString& device);
void Unbind(int n);

} // namespace PortMap
