#include "interrupt.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Interrupt {

namespace {

std::atomic<int> Signal{0};
// The handler writes a byte here, so that an event loop waiting for the line
// wakes at once (a flag alone is not seen until the loop's next event).
int WakeWrite = -1;
QSocketNotifier* Wake = nullptr;

// The last words of the EndAtOnce that lives, for SIGINT and SIGTERM; none
// while none lives.
std::atomic<const LastWords*> EndInterrupted{nullptr};
std::atomic<const LastWords*> EndTerminated{nullptr};

void WriteAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
#ifdef Q_OS_UNIX
        const ssize_t n = ::write(fd, at, left);
#else
        const auto n = std::fwrite(at, 1, left, fd == 1 ? stdout : stderr);
#endif
        if (n <= 0)
            return;
        at += n;
        left -= std::size_t(n);
    }
}

// Only what a signal handler may call: write() and _exit(). The words were
// made before the handler could need them.
[[noreturn]] void EndWith(const LastWords& words, int signal) {
    WriteAll(2, words.err);
    WriteAll(1, words.out);
#ifdef Q_OS_UNIX
    ::_exit(128 + signal);
#else
    std::_Exit(128 + signal);
#endif
}

const LastWords* EndingWords(int signal) {
    return signal == SIGTERM ? EndTerminated.load() : EndInterrupted.load();
}

void Handler(int signal) {
    if (const LastWords* words = EndingWords(signal))
        EndWith(*words, signal);
    int none = 0;
    Signal.compare_exchange_strong(none, signal);
#ifdef Q_OS_UNIX
    if (WakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(WakeWrite, &byte, 1);
    }
#endif
}

} // namespace

void Install() {
#ifdef Q_OS_UNIX
    int fds[2];
    if (::pipe(fds) == 0) {
        for (const int fd : fds) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        WakeWrite = fds[1];
        Wake = new QSocketNotifier(fds[0], QSocketNotifier::Read);
        QObject::connect(Wake, &QSocketNotifier::activated, Wake, [fd = fds[0]] {
            char chunk[64];
            while (::read(fd, chunk, sizeof chunk) > 0) {
            }
        });
    }
    struct sigaction action {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    // A parent may have left SIGPIPE ignored; a closed pipe ends the program.
    std::signal(SIGPIPE, SIG_DFL);
#else
    std::signal(SIGINT, Handler);
    std::signal(SIGTERM, Handler);
#endif
}

int Requested() {
    return Signal.load();
}

void QuitOnRequest(QEventLoop& loop) {
    if (Wake)
        QObject::connect(Wake, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
}

EndAtOnce::EndAtOnce(LastWords interrupted, LastWords terminated)
    : m_interrupted(std::move(interrupted)), m_terminated(std::move(terminated)) {
    EndInterrupted = &m_interrupted;
    EndTerminated = &m_terminated;
    if (const int signal = Signal.load())
        EndWith(*EndingWords(signal), signal);
}

EndAtOnce::~EndAtOnce() {
    EndInterrupted = nullptr;
    EndTerminated = nullptr;
}

const char* NameOf(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "signal";
    }
}

} // namespace Interrupt
