#pragma once
// The serial communications control each screen owns. It offers the operations
// the screens are written against (CommPort, Settings, InputLen, InputMode,
// RThreshold, PortOpen, Output, Input, CommEvent, OnComm) over a SerialLine.
//
// Receive event: bytes are collected as they arrive; once at least RThreshold
// bytes are waiting and the line has been quiet for QuietMs (about 3.5 character
// times at 9600 baud), OnComm is raised with CommEvent = Receive, so a reply that
// arrives in pieces is handed over whole. A line that never falls quiet (a
// continuous stream) still gets its event MaxHoldMs after the threshold was met.

#include "serialline.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>

class MSComm : public QObject {
    Q_OBJECT
public:
    enum CommEventCode : std::int16_t { None = 0, Send = 1, Receive = 2, LineLost = 1010 };
    static constexpr int QuietMs = 4;
    static constexpr int MaxHoldMs = 40;

    explicit MSComm(std::unique_ptr<SerialLine> line, QObject* parent = nullptr);
    ~MSComm() override;

    // Set while the port is closed; throws Failure on an open port.
    void setCommPort(std::int16_t n);
    std::int16_t commPort() const { return m_commPort; }

    // "9600,N,8,1"; throws Failure on a text it cannot read. Takes effect at the
    // next opening.
    void setSettings(const QString& settings);
    QString settings() const { return m_settingsText; }

    void setInputLen(int n) { m_inputLen = n; }
    int inputLen() const { return m_inputLen; }
    void setInputMode(int mode) { m_inputMode = mode; }
    int inputMode() const { return m_inputMode; }
    void setRThreshold(int n) { m_rThreshold = n; }
    int rThreshold() const { return m_rThreshold; }

    // true opens CommPort (throws Failure: no such port, in use, not permitted,
    // already open); false closes it (closing a closed port does nothing).
    void setPortOpen(bool open);
    bool portOpen() const;

    // Writes all bytes, unchanged, in order; throws Failure on a closed port.
    void output(const QByteArray& bytes);

    // Returns and removes the waiting bytes (InputLen 0: all of them).
    QByteArray input();
    int inBufferCount() const { return int(m_waiting.size()); }

    // The reason for the latest OnComm.
    std::int16_t commEvent() const { return m_commEvent; }

    // The device path the port was opened on ("" while closed).
    QString device() const { return m_device; }

    // Raises the receive event now if the threshold is met, without waiting for
    // the line to fall quiet. The quiet timer calls it; tests driving a test
    // double call it to get deterministic events.
    void deliverReceive();

signals:
    void OnComm();
    // The line went away; the port is closed. Raised once per loss.
    void failed(const QString& message);

private:
    void lineReadyRead();
    void lineLost(const QString& reason);
    bool thresholdMet() const;
    void stopReceiveTimers();

    std::unique_ptr<SerialLine> m_line;
    QTimer m_quiet;
    QTimer m_hold;
    QByteArray m_waiting;
    LineSettings m_settings;
    QString m_settingsText = QStringLiteral("9600,N,8,1");
    QString m_device;
    // The device whose line went away under the open port, until the port is
    // opened again: a send meanwhile says so rather than that no port was opened.
    QString m_lostDevice;
    std::int16_t m_commPort = 1;
    int m_inputLen = 0;
    int m_inputMode = 0;
    int m_rThreshold = 0;
    std::int16_t m_commEvent = None;
};
