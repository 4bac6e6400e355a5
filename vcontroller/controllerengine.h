#pragma once
// The controller at the far end of a serial line: it plays the controller on the
// master side of a pseudo-terminal, in a thread of its own, so its timing does
// not depend on any program's event loop. The panel opens slavePath() as its
// serial port. Every frame the panel writes is checked and handed to the
// ControllerModel; its reply goes back at the line's rate (paced) or at once.
//
// For tests of the panel the engine can misbehave on purpose (see
// ControllerFaults), stream random bytes, hang up and come back on a fresh
// pseudo-terminal. Its replies can reach the panel through a serial adapter of
// its choice (see AdapterModel), in the pieces such an adapter makes.
//
// All public functions may be called from any thread. The signals are emitted
// from the engine's thread: connect them with a receiver object (queued into
// the receiver's thread), not to a bare lambda.

#include "adaptermodel.h"
#include "controllermodel.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

struct ControllerFaults {
    bool noReply = false;    // frames are taken in but never answered
    bool wrongMotor = false; // the reply names another addressee at byte 3
    int splitAt = 0;         // >0: the reply leaves as splitAt bytes, a gap, the rest
    int splitGapMs = 0;
    bool junkLead = false; // one junk byte goes ahead of the reply
    quint8 junkByte = 0x05;
    bool doubleReply = false; // the reply leaves twice, back to back
    bool holdReplies = false; // replies are kept back until releaseReplies()
};

class ControllerEngine : public QObject {
    Q_OBJECT
public:
    // One start bit, eight data bits and one stop bit at 9600 baud.
    static constexpr double LineByteMs = 10.0 / 9.6;
    // How often moving motors are brought up to date.
    static constexpr int MotionTickMs = 20;

    explicit ControllerEngine(QObject* parent = nullptr);
    ~ControllerEngine() override;

    // Opens a pseudo-terminal and starts the engine's thread; false (see
    // errorString()) when the system gives no pseudo-terminal.
    bool start();
    void stop();
    QString errorString() const;

    // The device the panel opens, e.g. "/dev/pts/3".
    QString slavePath() const;
    bool isConnected() const;

    // Closes the master side: the panel's port sees the line go away.
    void hangUp();
    // Hangs up if needed and opens a fresh pseudo-terminal; returns its slave
    // path (empty, with errorString() set, on failure).
    QString reopen();

    // Paced (the default): replies leave one byte per LineByteMs, each byte
    // complete on the line LineByteMs after the one before.
    void setPaced(bool paced);
    bool isPaced() const;

    // The adapter between the line and the panel's port (direct by default).
    void setAdapter(const AdapterModel& model);
    AdapterModel adapter() const;

    void setFaults(const ControllerFaults& faults);
    // The replies kept back by holdReplies leave now, late, in order.
    void releaseReplies();
    ControllerFaults faults() const;

    // Random bytes at the line's full rate for durationMs; replies due meanwhile
    // wait until the stream ends.
    void sendGarbage(int durationMs);

    // A copy of the controller's state as it is now.
    ControllerModel snapshot() const;
    void setInput(int n, bool active);

signals:
    // A complete frame, with a good or a wrong checksum.
    void frameReceived(const QByteArray& frame);
    // Bytes that belong to no frame.
    void junkReceived(const QByteArray& bytes);
    // The bytes queued in answer to one frame, faults applied.
    void replySent(const QByteArray& bytes);
    void modelChanged(const ControllerModel& model);
    void lineChanged(const QString& slavePath, bool connected);
    // A reply's last byte went to the panel's side of the pseudo-terminal:
    // when it was complete on the line and when the adapter handed it on
    // (steady clock, ns since its epoch). For measurements.
    void replyHandedOn(qint64 lastByteOnLineNs, qint64 handedOnNs);
    // Emitted from the caller's thread of setAdapter.
    void adapterChanged(const AdapterModel& model);

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};
