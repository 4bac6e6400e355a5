/*
 * Opens a pseudo-terminal pair in the constructor and moves bytes through its non-blocking master
 * side, with poll() doing the waiting. What is read gathers in one buffer, which waiting fills and
 * taking empties, so bytes that come between two calls are kept. A set-up that fails part-way
 * closes both descriptors, and a master of -1 then means "not open" to the other methods.
 */
#include "pty.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

Pty::Pty() {
    if (!setUp())
        closeMaster();
}

bool Pty::setUp() {
    const auto fail = [this](const char* step) {
        // Reads errno, so it has to run straight after the call that failed.
        m_error = QStringLiteral("%1: %2").arg(QLatin1String(step),
                                               QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0)
        return fail("posix_openpt");
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return fail("grantpt/unlockpt");
    const char* name = ::ptsname(m_master);
    if (!name)
        return fail("ptsname");
    // Copied because ptsname() returns a static buffer that its next call may overwrite.
    m_slavePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0)
        return fail("open slave");
    termios raw{};
    if (::tcgetattr(m_slave, &raw) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&raw);
    ::cfsetispeed(&raw, B9600);
    ::cfsetospeed(&raw, B9600);
    if (::tcsetattr(m_slave, TCSANOW, &raw) != 0)
        return fail("tcsetattr");
    return true;
}

Pty::~Pty() {
    closeMaster();
}

bool Pty::write(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    // One deadline for the whole array, looked at when a write makes no progress.
    QDeadlineTimer deadline(5000);
    while (left > 0 && m_master >= 0) {
        const ssize_t n = ::write(m_master, data, size_t(left));
        if (n > 0) {
            data += n;
            left -= n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else if (deadline.hasExpired()) {
            return false;
        } else {
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 10);
        }
    }
    return left == 0;
}

void Pty::readPending() {
    if (m_master < 0)
        return;
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n > 0)
            m_received.append(chunk, qsizetype(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return; // nothing pending (EAGAIN), or no slave is open (EIO)
    }
}

bool Pty::waitForBytes(qsizetype count, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        readPending();
        // Counts what is held already and removes nothing: after a wait for 10, a wait for the
        // next 10 needs takeReceived() first or a count of 20.
        if (m_received.size() >= count)
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd p{m_master, POLLIN, 0};
        ::poll(&p, 1, 2);
        if (p.revents & (POLLHUP | POLLERR))
            QThread::msleep(2); // readable only as "hung up": do not spin
    }
}

QByteArray Pty::takeReceived() {
    readPending();
    return std::exchange(m_received, QByteArray());
}

void Pty::closeMaster() {
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    // Resetting both lets the destructor run after an explicit call without closing a descriptor
    // twice.
    m_master = m_slave = -1;
}
