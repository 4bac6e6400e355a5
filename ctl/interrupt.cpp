#include "interrupt.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

std::atomic<bool> EndNow{false};

// Only what a signal handler may call: write() and _exit().
[[noreturn]] void EndWithNothingSent(int signal) {
    static const char interrupted[] = "stepper-ctl：收到 SIGINT，已停止，未发送任何帧。\n";
    static const char terminated[] = "stepper-ctl：收到 SIGTERM，已停止，未发送任何帧。\n";
    const char* text = signal == SIGTERM ? terminated : interrupted;
    const std::size_t size = signal == SIGTERM ? sizeof terminated - 1 : sizeof interrupted - 1;
#ifdef Q_OS_UNIX
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text, size);
    ::_exit(128 + signal);
#else
    std::fwrite(text, 1, size, stderr);
    std::_Exit(128 + signal);
#endif
}

void Handler(int signal) {
    if (EndNow.load())
        EndWithNothingSent(signal);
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

EndAtOnce::EndAtOnce() {
    EndNow = true;
    if (const int signal = Signal.load())
        EndWithNothingSent(signal);
}

EndAtOnce::~EndAtOnce() {
    EndNow = false;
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
