// The receive step behind each serial adapter the virtual controller plays,
// over the real serial port on a pseudo-terminal:
//
//  1. latency: for each adapter model, status queries answered one at a time;
//     per reply the time from its last byte on the line, and from the moment
//     the adapter handed it on, to the receive event; median and worst, and
//     how many replies reached the event in more than one read;
//  2. chains: each download chain on the console, behind each model and behind
//     replies cut in two with a pause; the chain's time from the click to its
//     end over its number of timer periods, and the frames it sent;
//  3. bad input: random bytes at the line's full rate for some seconds (CPU of
//     the panel's thread, bytes logged), and a flood far faster than any line
//     from a writer of our own (memory before, at the peak and after).
//
// Run: bench_adapters [replies per model] [flood seconds] [part]
//      (default 500, 5 and all; part: latency, chains, floods or all)

#include "benchsupport.h"
#include "consolescreen.h"
#include "controllerengine.h"
#include "portmap.h"
#include "receive.h"
#include "screenhost.h"
#include "serialline.h"
#include "seriallink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Bench::Mb;
using Bench::NoSwitches;
using Bench::StatusKb;
using Clock = std::chrono::steady_clock;

const QByteArray InputQuery = QByteArray::fromHex("ffaa00a500000000004e");

qint64 NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

double ThreadCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Spread {
    double median = 0;
    double worst = 0;
};

Spread SpreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

// Records the engine's reply times in the main thread.
class ReplyTimes : public QObject {
public:
    explicit ReplyTimes(ControllerEngine& engine) {
        connect(&engine, &ControllerEngine::replyHandedOn, this,
                [this](qint64 onLine, qint64 handedOn) {
                    lineNs.push_back(onLine);
                    handedNs.push_back(handedOn);
                });
    }
    std::vector<qint64> lineNs;
    std::vector<qint64> handedNs;
};

bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void Latency(ControllerEngine& engine, int replies) {
    std::printf("1. From a reply's last byte to its receive event, %d replies per model\n",
                replies);
    std::printf("%-8s %22s %22s %12s\n", "adapter", "from line: median/worst",
                "handed on: med/worst", "split reads");
    QRandomGenerator random(20261222);
    for (const AdapterModel& model : AdapterModel::All()) {
        engine.setAdapter(model);
        ReplyTimes times(engine);
        SerialLink comm(Bench::Ports(), MakeSerialPortLine());
        ConfigurePort(comm);
        comm.setCommPort(1);
        comm.setPortOpen(true);
        std::vector<qint64> eventNs;
        int splitReads = 0;
        QObject::connect(&comm, &SerialLink::received, &comm, [&](const QByteArray& bytes) {
            const qint64 now = NowNs();
            if (bytes.size() != 10)
                ++splitReads;
            eventNs.push_back(now);
        });
        for (int i = 0; i < replies; ++i) {
            // A random moment, so replies meet every phase of a latency timer.
            QTest::qWait(int(random.bounded(17)));
            const std::size_t before = eventNs.size();
            comm.output(InputQuery);
            if (!WaitFor([&] { return eventNs.size() > before; }, 2000)) {
                std::printf("%-8s no reply to query %d\n", qPrintable(model.name()), i);
                break;
            }
        }
        WaitFor([&] { return times.lineNs.size() >= eventNs.size(); }, 2000);
        comm.setPortOpen(false);
        std::vector<double> fromLine;
        std::vector<double> fromHanded;
        const std::size_t n = std::min(eventNs.size(), times.lineNs.size());
        for (std::size_t i = 0; i < n; ++i) {
            fromLine.push_back(double(eventNs[i] - times.lineNs[i]) / 1e6);
            fromHanded.push_back(double(eventNs[i] - times.handedNs[i]) / 1e6);
        }
        const Spread line = SpreadOf(fromLine);
        const Spread handed = SpreadOf(fromHanded);
        std::printf("%-8s %10.2f / %6.2f ms %10.2f / %6.2f ms %12d\n", qPrintable(model.name()),
                    line.median, line.worst, handed.median, handed.worst, splitReads);
    }
    engine.setAdapter(AdapterModel::Direct());
}

// A console loaded with its port n opened, as the operator opens it.
std::unique_ptr<ConsoleScreen> OpenConsole(NoSwitches& host, int port) {
    auto console = std::make_unique<ConsoleScreen>(host, MakeSerialPortLine());
    console->load();
    console->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QString::number(port));
    console->handle([&] { console->portButtonClicked(); });
    if (!console->link.portOpen())
        std::printf("   the console could not open port %d\n", port);
    return console;
}

struct ChainCase {
    const char* name;
    AdapterModel adapter;
    int splitAt;
    int gapMs;
};

void Chains(ControllerEngine& engine, int runs) {
    std::printf("\n2. Chain time over its timer periods (worst of %d runs; frames sent)\n", runs);
    NoSwitches host;
    const std::unique_ptr<ConsoleScreen> opened = OpenConsole(host, 1);
    ConsoleScreen& console = *opened;
    if (!console.link.portOpen())
        return;
    struct Chain {
        const char* name;
        ColourButton* button;
        int frames;
    };
    const Chain chains[] = {
        {"step config", console.findChild<ColourButton*>(QStringLiteral("Command16")), 12},
        {"dir/distance", console.findChild<ColourButton*>(QStringLiteral("Command8")), 12},
        {"speed", console.findChild<ColourButton*>(QStringLiteral("Command15")), 6}};
    std::vector<ChainCase> cases;
    for (const AdapterModel& model : AdapterModel::All())
        cases.push_back({nullptr, model, 0, 0});
    cases.push_back({"direct 7+3 24ms", AdapterModel::Direct(), 7, 24});
    cases.push_back({"direct 9+1 24ms", AdapterModel::Direct(), 9, 24});
    cases.push_back({"direct 4+6 16ms", AdapterModel::Direct(), 4, 16});
    cases.push_back({"usb16 8+2 24ms", AdapterModel::Usb(16), 8, 24});
    std::printf("%-18s", "line");
    for (const Chain& chain : chains)
        std::printf(" %22s", chain.name);
    std::printf("\n");
    int frames = 0;
    QObject::connect(&engine, &ControllerEngine::frameReceived, &console,
                     [&frames](const QByteArray&) { ++frames; });
    for (const ChainCase& c : cases) {
        engine.setAdapter(c.adapter);
        ControllerFaults faults;
        faults.splitAt = c.splitAt;
        faults.splitGapMs = c.gapMs;
        engine.setFaults(faults);
        std::printf("%-18s", c.name ? c.name : qPrintable(c.adapter.name()));
        for (const Chain& chain : chains) {
            double worst = 0;
            int worstFrames = 0;
            for (int run = 0; run < runs; ++run) {
                QTest::qWait(100);
                frames = 0;
                QElapsedTimer clock;
                clock.start();
                chain.button->click();
                // The step configuration sets the period; the others run on
                // the timer as it is.
                const int periodMs = console.CaseTimer.interval();
                const bool done = WaitFor([&] { return console.ConsoleStep == 0; }, 5000);
                const double ms = double(clock.nsecsElapsed()) / 1e6;
                if (!done)
                    std::printf(" stalled");
                const double ratio = ms / double(chain.frames * periodMs);
                if (ratio > worst) {
                    worst = ratio;
                    worstFrames = frames;
                }
            }
            std::printf(" %12.3f (%2d frames)", worst, worstFrames);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    engine.setFaults({});
    engine.setAdapter(AdapterModel::Direct());
    console.link.setPortOpen(false);
}

// Bytes logged by a console, counted from its log's growth (each byte is one or
// two hex digits and a blank).
struct LogCounter {
    qint64 bytes = 0;
    qsizetype seen = 0;
    void attach(ConsoleScreen& console) {
        QObject::connect(&console.receiveLog, &ReceiveLog::changed, &console, [this, &console] {
            const QString& text = console.receiveLog.text();
            // When the log drops its oldest part, the append that made it do so
            // is not counted.
            if (text.size() >= seen)
                bytes += QStringView(text).mid(seen).count(QLatin1Char(' '));
            seen = text.size();
        });
    }
};

void LineRateFlood(ControllerEngine& engine, int seconds) {
    std::printf("\n3a. Random bytes at the line's full rate for %d s, console logging\n", seconds);
    NoSwitches host;
    const std::unique_ptr<ConsoleScreen> opened = OpenConsole(host, 1);
    ConsoleScreen& console = *opened;
    LogCounter counter;
    counter.attach(console);
    int events = 0;
    QObject::connect(&console.link, &SerialLink::received, &console, [&events] { ++events; });
    QTest::qWait(200);
    const long rssBefore = StatusKb("VmRSS");
    const double cpuBefore = ThreadCpuMs();
    QElapsedTimer clock;
    clock.start();
    engine.sendGarbage(seconds * 1000);
    QTest::qWait(seconds * 1000 + 300);
    const double wallMs = double(clock.elapsed());
    const double cpuMs = ThreadCpuMs() - cpuBefore;
    std::printf("   panel thread CPU %.2f %% of a core; %lld bytes logged (line rate gives ~%d); "
                "%d receive events; RSS %.1f -> %.1f MB\n",
                100.0 * cpuMs / wallMs, static_cast<long long>(counter.bytes), seconds * 960,
                events, Mb(rssBefore), Mb(StatusKb("VmRSS")));
    console.link.setPortOpen(false);
}

void FastFlood(int seconds) {
    std::printf("\n3b. A flood far faster than any line for %d s (a writer on a pseudo-terminal)\n",
                seconds);
    termios raw{};
    ::cfmakeraw(&raw);
    int master = -1;
    int slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, &raw, nullptr) != 0) {
        std::printf("   no pseudo-terminal\n");
        return;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    Bench::Ports().bind(2, QString::fromLocal8Bit(name));
    NoSwitches host;
    std::unique_ptr<ConsoleScreen> console = OpenConsole(host, 2);
    LogCounter counter;
    counter.attach(*console);
    QTest::qWait(200);
    const long rssBefore = StatusKb("VmRSS");

    std::atomic<bool> stop{false};
    std::atomic<qint64> written{0};
    std::thread writer([&] {
        QByteArray chunk(4096, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (char& c : chunk)
            c = char(random.bounded(256));
        while (!stop) {
            const ssize_t n = ::write(master, chunk.constData(), size_t(chunk.size()));
            if (n > 0) {
                written += n;
                continue;
            }
            pollfd out{master, POLLOUT, 0};
            ::poll(&out, 1, 10); // full: wait for the panel to read
        }
    });
    long peakDuring = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        QTest::qWait(100);
        peakDuring = std::max(peakDuring, StatusKb("VmRSS"));
    }
    stop = true;
    writer.join();
    // What is still on the way is taken in and logged.
    QTest::qWait(1000);
    const long rssAfter = StatusKb("VmRSS");
    const qint64 logged = counter.bytes;
    console->link.setPortOpen(false);
    console.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const long rssClosed = StatusKb("VmRSS");
    malloc_trim(0);
    const long rssTrimmed = StatusKb("VmRSS");
    std::printf("   %.1f MB written (%.0f times the line's rate), %.1f MB logged\n",
                double(written) / 1e6, double(written) / (960.0 * seconds), double(logged) / 1e6);
    std::printf("   RSS before %.1f MB, highest during %.1f MB, after %.1f MB, "
                "screen closed %.1f MB, after malloc_trim %.1f MB\n",
                Mb(rssBefore), Mb(peakDuring), Mb(rssAfter), Mb(rssClosed), Mb(rssTrimmed));
    ::close(master);
    ::close(slave);
    Bench::Ports().unbind(2);
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int replies = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const int floodSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QApplication app(appArgc, argv);
    ControllerEngine engine;
    if (!engine.start()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(engine.errorString()));
        return 1;
    }
    Bench::Ports().bind(1, engine.slavePath());
    const QByteArray part = argc > 3 ? QByteArray(argv[3]) : QByteArray("all");
    const auto wanted = [&part](const char* name) { return part == "all" || part == name; };
    if (wanted("latency"))
        Latency(engine, replies);
    if (wanted("chains"))
        Chains(engine, 3);
    if (wanted("floods")) {
        LineRateFlood(engine, floodSeconds);
        FastFlood(floodSeconds);
    }
    engine.stop();
    return 0;
}
