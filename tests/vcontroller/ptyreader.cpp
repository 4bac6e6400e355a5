/*
 * Reads and writes a terminal device through a non-blocking raw descriptor and stamps received
 * bytes with the reader's clock. Bytes fetched by one read share a stamp, so a gap on the line
 * shows as a difference between two reads. If the open fails the descriptor stays -1: reads then
 * return empty lists and writes do nothing.
 */
#include "ptyreader.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyReader::PtyReader(const QString& path) {
    m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd >= 0) {
        termios raw{};
        ::tcgetattr(m_fd, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_fd, TCSANOW, &raw);
    }
    m_clock.start();
}

PtyReader::~PtyReader() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void PtyReader::write(const QByteArray& bytes) {
    qsizetype done = 0;
    while (m_fd >= 0 && done < bytes.size()) {
        // The terminal may take part of the bytes; `done` marks where the next write goes on.
        const ssize_t n =
            ::write(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
    }
}

// May return more than `count` bytes, since one read fetches up to 512.
QList<PtyReader::Arrival> PtyReader::read(int count, int timeoutMs) {
    QList<Arrival> got;
    QElapsedTimer wait;
    wait.start();
    while (m_fd >= 0 && got.size() < count && wait.elapsed() < timeoutMs) {
        pollfd p{m_fd, POLLIN, 0};
        // A time-out or an interrupted poll goes back to the loop condition, which decides by the
        // time left.
        if (::poll(&p, 1, static_cast<int>(timeoutMs - wait.elapsed())) <= 0)
            continue;
        if (!(p.revents & POLLIN))
            break;
        char chunk[512];
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        const qint64 at = m_clock.elapsed();
        for (ssize_t i = 0; i < n; ++i)
            got.append({chunk[i], at});
    }
    return got;
}

// The quiet time starts again with each piece received, while maxMs is looked at between waits.
QList<PtyReader::Arrival> PtyReader::readUntilQuiet(int quietMs, int maxMs) {
    QList<Arrival> got;
    QElapsedTimer wait;
    wait.start();
    while (m_fd >= 0 && wait.elapsed() < maxMs) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, quietMs) <= 0 || !(p.revents & POLLIN))
            break;
        char chunk[512];
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        const qint64 at = m_clock.elapsed();
        for (ssize_t i = 0; i < n; ++i)
            got.append({chunk[i], at});
    }
    return got;
}

bool PtyReader::sawHangUp(int timeoutMs) {
    pollfd p{m_fd, POLLIN, 0};
    if (m_fd < 0 || ::poll(&p, 1, timeoutMs) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR))
        return true;
    // A waiting byte means the line is alive; this probe consumes it.
    char byte = 0;
    const ssize_t n = ::read(m_fd, &byte, 1);
    return n == 0 || (n < 0 && errno == EIO);
}

QByteArray PtyReader::Bytes(const QList<Arrival>& arrivals) {
    QByteArray out;
    for (const Arrival& a : arrivals)
        out.append(a.byte);
    return out;
}
