#pragma once
// A pseudo-terminal standing in for the controller's end of a serial line. The
// test talks through the master; the code under test opens slavePath() as its
// serial device. The line is raw (no echo, no newline translation) from the start.

#include <QByteArray>
#include <QString>

class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // False when the pseudo-terminal could not be made; errorText() then says why.
    bool isOpen() const { return m_master >= 0; }
    const QString& errorText() const { return m_error; }
    const QString& slavePath() const { return m_slavePath; }
    int masterFd() const { return m_master; }

    // Writes all bytes to the master; false on failure.
    bool write(const QByteArray& bytes);

    // Collects what the far end has sent until at least `count` bytes are held or
    // `timeoutMs` has passed, processing events meanwhile (the serial port writes
    // from the event loop). Returns true when `count` bytes are held.
    bool waitForBytes(qsizetype count, int timeoutMs = 5000);
    // Returns and removes everything collected so far (reads what is pending).
    QByteArray takeReceived();

    // The far end goes away: the slave side sees a hang-up.
    void closeMaster();

private:
    bool setUp();
    void readPending();

    int m_master = -1;
    int m_slave = -1; // held open so that the master never reads EIO between users
    QString m_slavePath;
    QString m_error;
    QByteArray m_received;
};
