#pragma once
// The panel's end of the line in tests: the slave side of the engine's
// pseudo-terminal, opened with plain POSIX calls in raw mode.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

class PtyReader {
public:
    struct Arrival {
        char byte = 0;
        qint64 atMs = 0; // since the reader's clock was started
    };

    explicit PtyReader(const QString& path);
    ~PtyReader();
    PtyReader(const PtyReader&) = delete;
    PtyReader& operator=(const PtyReader&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    void write(const QByteArray& bytes);

    // Collects bytes until count have come or timeoutMs has passed.
    QList<Arrival> read(int count, int timeoutMs);
    // Collects bytes until none has come for quietMs (or maxMs has passed).
    QList<Arrival> readUntilQuiet(int quietMs, int maxMs);
    // True once the other side has gone away (end of file, an error or a hang-up).
    bool sawHangUp(int timeoutMs);

    void restartClock() { m_clock.restart(); }
    qint64 elapsedMs() const { return m_clock.elapsed(); }

    static QByteArray Bytes(const QList<Arrival>& arrivals);

private:
    int m_fd = -1;
    QElapsedTimer m_clock;
};
