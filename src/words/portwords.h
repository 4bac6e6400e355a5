#pragma once
// The serial ports as the operator reads them in a tooltip or a failure.

#include "failure.h"

#include <QList>
#include <QString>

namespace PortWords {

// "1: /dev/ttyUSB0, FT232R USB UART, FTDI, 序列号 A10K3J, USB 延迟定时器 16 ms"
// (the parts the system does not know are left out).
QString DescribePort(const SeenPort& port);
// One line per port, in the order given; "（未找到串口）" when there is none.
QString DescribeChoices(const QList<SeenPort>& ports);

} // namespace PortWords
