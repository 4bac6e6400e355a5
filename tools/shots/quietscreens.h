#pragma once
// What the screenshot tools run a screen on: a line that opens any port and
// never answers, and a host that switches nowhere, so no hardware is needed.

#include "screenhost.h"
#include "serialline.h"

#include <QByteArray>
#include <QString>

class QuietLine : public SerialLine {
public:
    void open(const QString&, const LineSettings&) override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void write(const QByteArray&) override {}
    QByteArray readAll() override { return {}; }

private:
    bool m_open = false;
};

class StayingHost : public ScreenHost {
public:
    StayingHost() : ScreenHost(m_ports) {}
    void switchTo(ScreenId, QWidget*) override {}

private:
    PortMap m_ports;
};
