// The console idle with its port open, and a burst on its port button.
//
// Usage: bench_idle [idle-seconds] [presses]
//
// The console is loaded on a real serial port (a pseudo-terminal bound as port
// 1), "1" is typed into the port field key by key and the port button pressed
// and released, as an operator does it. Then:
//  1. idle: for idle-seconds (default 10) nothing happens on the line; printed
//     are the timer events the panel's objects received and the context
//     switches of all the process's threads, each a second;
//  2. burst: `presses` (default 100) presses and releases of the port button,
//     10 ms apart, are queued as the window system would deliver them, each
//     refused since the port is open; printed are the time from the last
//     release being queued to the window answering an event queued after it,
//     and how often the system's serial ports were listed (0 presses: no burst).
// The figures come from the offscreen platform; run it with
// QT_QPA_PLATFORM=offscreen.

#include "benchsupport.h"
#include "consolescreen.h"
#include "portmap.h"
#include "ptyconsole.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

// Context switches of all the process's threads so far.
long ContextSwitches() {
    long total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") ||
                line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLong();
        }
    }
    return total;
}

// Counts the timer events delivered to any object but `own` (the benchmark's
// own timer).
class TimerEventCounter : public QObject {
public:
    explicit TimerEventCounter(const QObject*& own) : m_own(own) {}
    long count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched != m_own)
            ++count;
        return false;
    }

private:
    const QObject*& m_own;
};

// Runs the event loop for `ms`, on one single-shot timer of its own.
void RunFor(int ms, const QObject*& own) {
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    own = &end;
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    end.start(ms);
    loop.exec();
    own = nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int idleSeconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const int presses = argc > 2 ? std::max(0, atoi(argv[2])) : 100;

    Bench::RawPty pty;
    if (!pty.openAsPortOne())
        return 1;
    // The system's list, as the panel reads it, counted.
    int listings = 0;
    Bench::Ports().setLister([&listings] {
        ++listings;
        QList<PortMap::PortInfo> ports;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            ports.append({info.systemLocation(), info.description(), info.manufacturer(),
                          info.serialNumber()});
        return ports;
    });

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

    const QObject* own = nullptr;
    TimerEventCounter timers(own);
    RunFor(500, own); // what the opening left settles
    app.installEventFilter(&timers);
    const long switchesBefore = ContextSwitches();
    QElapsedTimer clock;
    clock.start();
    RunFor(idleSeconds * 1000, own);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const long switches = ContextSwitches() - switchesBefore;
    app.removeEventFilter(&timers);
    std::printf("idle, port open, %d s: %.2f timer events/s, %.2f context switches/s\n",
                idleSeconds, double(timers.count) / seconds, double(switches) / seconds);

    if (presses == 0) {
        console.link.setPortOpen(false);
        return 0;
    }

    // The burst: presses and releases queued 10 ms apart by one timer.
    int queued = 0;
    QElapsedTimer sinceLast;
    QTimer feeder;
    feeder.setInterval(10);
    feeder.setTimerType(Qt::PreciseTimer);
    QEventLoop burst;
    qint64 answerNs = -1;
    QElapsedTimer burstClock;
    QObject::connect(&feeder, &QTimer::timeout, &burst, [&] {
        Bench::PostMouse(button, QEvent::MouseButtonPress);
        Bench::PostMouse(button, QEvent::MouseButtonRelease);
        if (++queued < presses)
            return;
        feeder.stop();
        sinceLast.start();
        // The window answers what comes after the burst once the burst is handled.
        QMetaObject::invokeMethod(
            &burst,
            [&] {
                answerNs = sinceLast.nsecsElapsed();
                burst.quit();
            },
            Qt::QueuedConnection);
    });
    const int reportsBefore = console.reporter.reportCount();
    const int listingsBefore = listings;
    burstClock.start();
    feeder.start();
    burst.exec();
    const double burstMs = double(burstClock.nsecsElapsed()) / 1e6;
    std::printf("%d port-button presses 10 ms apart, port open: answering %.1f ms after the "
                "last; %d refusals reported; %d listings of the system's ports; whole burst "
                "%.0f ms (%.0f ms of queueing)\n",
                presses, double(answerNs) / 1e6, console.reporter.reportCount() - reportsBefore,
                listings - listingsBefore, burstMs, 10.0 * presses);

    console.link.setPortOpen(false);
    return 0;
}
