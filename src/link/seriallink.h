#pragma once
// The serial link each screen owns: the port number, the settings, the receive
// threshold, opening and closing, sending, over a SerialLine.
//
// Receiving: bytes are collected as they arrive. Once at least RThreshold bytes
// are waiting, received() hands all of them over when what waits is whole:
//  - whole frames (FF AA and eight more bytes each), alone or followed by
//    bytes that cannot start another frame: the event comes at once;
//  - a frame's head (FF, or FF AA and fewer than ten bytes), alone or after
//    whole frames: its tail is waited for until the line has been quiet for
//    PieceGapMs, then what came is handed over (after whole frames, at the
//    latest MaxHoldMs after the threshold was met, as below);
//  - anything else (noise, a leading byte before a frame) is handed over once
//    the line has been quiet for PieceGapMs, and at the latest MaxHoldMs after
//    the threshold was met, so a continuous stream is still handed over.
// More than MaxWaitingBytes waiting are handed over at once, so memory stays
// bounded however fast the line delivers.
//
// The numbers: at 9600 baud a byte takes 1.04 ms, a reply 10.4 ms. Serial
// adapters hand a reply on in pieces: a USB adapter at every expiry of its
// latency timer (16 ms by default, 32 ms and more where set so), a 16550 UART
// at its FIFO trigger (8 or 14 bytes) or after four character times (4.2 ms).
// Measured over a pseudo-terminal with those adapters played by the virtual
// controller (500 replies each): bytes waited in the adapter up to its latency
// timer (30.5 ms worst at 32 ms, 16.6 ms at 16 ms), so pieces of one reply are
// at most one timer period apart, and the panel took up to 4 ms more on a
// loaded machine. PieceGapMs = 50 is longer than a 32 ms timer plus that with a
// margin; it is only ever waited out by bytes that do not make a whole frame,
// since a completed frame is handed over at once: a whole reply reached its
// event 0.02 to 0.09 ms (median) after the adapter passed it on.
// MaxHoldMs = 100 is two such pauses: a stream that never falls quiet is
// handed over about ten times a second, about 96 bytes a time at line rate.
// MaxWaitingBytes = 4096 is about four seconds of line, and no more than a
// pseudo-terminal passes on in one read.

#include "clock.h"
#include "failure.h"
#include "frames.h"
#include "portmap.h"
#include "portstate.h"
#include "protocol.h"
#include "serialline.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class SerialLink : public QObject {
    Q_OBJECT
public:
    static constexpr int FrameLength = Protocol::FrameSize;
    static constexpr int PieceGapMs = 50;
    static constexpr int MaxHoldMs = 100;
    static constexpr int MaxWaitingBytes = 4096;

    // `ports` numbers the ports; it outlives the link.
    SerialLink(const PortMap& ports, std::unique_ptr<SerialLine> line, QObject* parent = nullptr);

    // The clock the receive step's quiet gap and hold are measured on: the
    // steady clock, or one a test moves by hand. `clock` outlives the link.
    void setClock(Clock& clock);
    ~SerialLink() override;

    // Throws Failure on an open port: its number cannot change while it is open.
    void checkPortClosed() const;
    // Set while the port is closed; throws Failure on an open port. The device
    // is looked up at each opening, unless it is given (below).
    void setCommPort(std::int16_t n);
    // The same, with the device the number was resolved to earlier: opening uses
    // that device, whatever the number names by then. An empty device is looked
    // up as above.
    void setCommPort(std::int16_t n, const QString& device);
    std::int16_t commPort() const { return m_port.number; }

    // "9600,N,8,1"; throws Failure on a text it cannot read. Takes effect at the
    // next opening.
    void setSettings(const QString& settings);
    void setSettings(const LineSettings& settings);
    // The settings as text: as given, or as the struct reads ("9600,N,8,1").
    QString settings() const { return m_settingsText; }

    // Opens the port `state` names (its number, and its device when resolved)
    // with `settings`: setCommPort and setPortOpen(true) in one, and throws as
    // they do. The state's serial number goes with the opened() state.
    void open(const PortState& state, const LineSettings& settings);

    void setRThreshold(int n) { m_rThreshold = n; }
    int rThreshold() const { return m_rThreshold; }

    // true opens CommPort (throws Failure: no such port, in use, not permitted,
    // already open); false closes it (closing a closed port does nothing).
    void setPortOpen(bool open);
    bool portOpen() const;

    // Writes all bytes, unchanged, in order; throws Failure on a closed port.
    void output(const QByteArray& bytes);
    // Writes the frame's ten bytes; throws as output does.
    void send(const CommandFrame& frame) { output(frame.bytes()); }

    // The bytes waiting to be handed over.
    int inBufferCount() const { return int(m_waiting.size()); }

    // The port as the link has it: the device the line was opened on while it
    // is open or lost.
    PortState state() const;

    // How the link's port numbers name devices.
    const PortMap& ports() const { return m_ports; }

    // The device path the port was opened on ("" while closed).
    QString device() const {
        return m_port.line == PortState::Line::Open ? m_lineDevice : QString();
    }
    // The latency timer of the USB adapter opened, read when it was opened.
    std::optional<int> latencyTimerMs() const { return m_latencyMs; }

    // Hands the waiting bytes over now if the threshold is met, without waiting for
    // the rest of a frame or for the line to fall quiet. The receive timers call
    // it; tests driving a test double call it to get deterministic events.
    void deliverReceive();

signals:
    // The bytes waiting, handed over as the rules above say; they wait no more.
    void received(const QByteArray& bytes);
    // The port opened: its number, the device it opened and its serial number,
    // line open.
    void opened(const PortState& state);
    // The line went away; the port is closed: the state, line lost. Raised once
    // per loss, before failed().
    void lost(const PortState& state);
    // The same loss as a failure: the port, the device and what the system said
    // (Failure::Fault::LineLost).
    void failed(const Failure& failure);

private:
    void lineReadyRead();
    void lineLost(const QString& reason);
    bool thresholdMet() const;
    void scheduleReceive();
    // The device the next opening uses; throws Failure when CommPort names none.
    QString deviceToOpen() const;
    void stopReceiveTimers();

    const PortMap& m_ports;
    std::unique_ptr<SerialLine> m_line;
    SteadyClock m_steadyClock;
    Alarm m_quiet{m_steadyClock};
    Alarm m_hold{m_steadyClock};
    QByteArray m_waiting;
    LineSettings m_settings;
    QString m_settingsText = QStringLiteral("9600,N,8,1");
    // The port: its number, the device it was resolved to ("" until then: looked
    // up at each opening), its serial number, and whether its line is open, or
    // was lost under the open port (until the port is opened again: a send
    // meanwhile says so rather than that no port was opened).
    PortState m_port{1, {}, false, {}, PortState::Line::Closed};
    // The device the line was opened on, while it is open or lost.
    QString m_lineDevice;
    std::optional<int> m_latencyMs;
    int m_rThreshold = 0;
};
