// Esc after a burst of refused presses: how late the stop-all frame leaves.
//
// Usage: bench_stopafterpresses [presses] [runs]
//
// The console is loaded on a real serial port (a pseudo-terminal bound as port
// 1) and its port opened by typing "1" key by key and pressing and releasing
// the port button. Then, for each run, `presses` (default 10000) presses and
// releases of the port button (each refused: the port is open) are queued at
// once, as the window system hands on a burst, and an Esc press and release
// right behind them. Printed per run: the time from queueing the Esc to the
// stop-all frame arriving on the pseudo-terminal's other end, and the
// report's count. Run it with QT_QPA_PLATFORM=offscreen.

#include "benchsupport.h"
#include "consolescreen.h"
#include "portmap.h"
#include "ptyconsole.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

// Bytes waiting on `fd`, read and counted; 0 when none.
qsizetype Drain(int fd) {
    qsizetype total = 0;
    char buffer[256];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        total += n;
    }
    return total;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int presses = argc > 1 ? std::max(0, atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    Bench::RawPty pty;
    if (!pty.openAsPortOne())
        return 1;

    Bench::NoSwitches host;
    ConsoleScreen console(host, nullptr);
    console.load();
    console.show();
    if (!QTest::qWaitForWindowExposed(&console))
        std::fprintf(stderr, "the console was not shown\n");
    auto* button = console.findChild<QPushButton*>(QStringLiteral("Command1"));
    if (!Bench::OpenPortOne(console)) {
        std::fprintf(stderr, "the port button did not open %s\n", qPrintable(pty.name));
        return 1;
    }
    auto* field = console.findChild<QLineEdit*>(QStringLiteral("Text2"));
    field->setFocus();

    std::vector<double> delays;
    for (int run = 0; run < runs; ++run) {
        QTest::qWait(300); // apart from the last run's stop
        Drain(pty.master);
        for (int i = 0; i < presses; ++i) {
            Bench::PostMouse(button, QEvent::MouseButtonPress);
            Bench::PostMouse(button, QEvent::MouseButtonRelease);
        }
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : field;
        QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
        QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
        QElapsedTimer sinceEsc;
        sinceEsc.start();
        qsizetype got = 0;
        while (got < 10 && sinceEsc.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            got += Drain(pty.master);
        }
        const double ms = double(sinceEsc.nsecsElapsed()) / 1e6;
        delays.push_back(ms);
        std::printf("run %d: %d refused presses, then Esc: stop-all on the line after %.1f ms "
                    "(%lld bytes); %d reports so far\n",
                    run + 1, presses, ms, static_cast<long long>(got),
                    console.reporter.reportCount());
    }
    std::sort(delays.begin(), delays.end());
    std::printf("median %.1f ms [%.1f-%.1f] over %d runs\n", delays[delays.size() / 2],
                delays.front(), delays.back(), runs);
    console.link.setPortOpen(false);
    return 0;
}
