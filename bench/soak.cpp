// A bounded soak: the console on the real serial path against the virtual
// controller on a pseudo-terminal, paced at 9600 baud, for a given time. The
// three download chains run one after another; a chain is started again when
// it ends, or when it has not moved for more than 2 s. Between chains the
// controller streams random bytes for 200 to 500 ms, and now and then a short
// burst follows a reply in the middle of a chain, so the line carries garbage
// and replies at its full rate.
//
// Measured and printed: resident memory at start, every 10 s and at the end
// (and the peak), the slowest receive event and the slowest timer tick of the
// console (every event the application delivers is timed), the length of the
// receive log and the time of one paint of its box at the end, the frames the
// controller received, the chains completed and the chains restarted.
//
// Fails (exit 1) when no chain completed, when memory at the end exceeds
// memory after the first 10 s by more than 64 MB, when the controller saw a
// frame with a bad checksum or bytes outside a frame from the panel, or when
// the port was lost. A crash ends it too, with its own status.
//
// Run: soak [seconds]   (default 150)

#include "benchsupport.h"
#include "consolescreen.h"
#include "controllerengine.h"
#include "look.h"
#include "paneltext.h"
#include "portmap.h"
#include "screenhost.h"
#include "serialline.h"
#include "seriallink.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Bench::Mb;
using Bench::NoSwitches;
using Bench::StatusKb;
using SteadyTime = std::chrono::steady_clock;

struct Slowest {
    qint64 count = 0;
    double totalMs = 0;
    double maxMs = 0;
    void add(double ms) {
        ++count;
        totalMs += ms;
        maxMs = std::max(maxMs, ms);
    }
    double meanMs() const { return count ? totalMs / double(count) : 0.0; }
};

// Times every event the application delivers at the outermost level. An event
// during which the console's receive event ran counts as a receive event; a
// timer event of the console's CaseTimer as a tick.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        onCommRan = false;
        const auto start = SteadyTime::now();
        const bool result = QApplication::notify(receiver, event);
        const double ms =
            std::chrono::duration<double, std::milli>(SteadyTime::now() - start).count();
        --m_depth;
        if (event->type() == QEvent::Timer && receiver == caseTimer)
            ticks.add(ms);
        else if (onCommRan)
            receives.add(ms);
        if (ms > anyMaxMs) {
            anyMaxMs = ms;
            anyMaxWhat = QStringLiteral("%1 to %2")
                             .arg(int(event->type()))
                             .arg(QString::fromLatin1(receiver->metaObject()->className()));
        }
        return result;
    }

    const QObject* caseTimer = nullptr;
    bool onCommRan = false;
    Slowest ticks;
    Slowest receives;
    double anyMaxMs = 0;
    QString anyMaxWhat;
    double startupMaxMs = 0;
    QString startupMaxWhat;

private:
    int m_depth = 0;
};

// Counts what the controller received; lives in the main thread, so the
// engine's signals arrive queued.
class LineCounter : public QObject {
public:
    qint64 frames = 0;
    qint64 badFrames = 0;
    qint64 junkBytes = 0;
    qint64 replies = 0;

    void frame(const QByteArray& bytes) {
        ++frames;
        unsigned sum = 0;
        for (int i = 0; i < 9 && i < bytes.size(); ++i)
            sum += std::uint8_t(bytes[i]);
        if (bytes.size() != 10 || std::uint8_t(bytes[9]) != std::uint8_t(sum % 256))
            ++badFrames;
    }
};

// Runs the chains one after another and restarts a stalled one.
class ChainDriver : public QObject {
public:
    ChainDriver(ConsoleScreen& console, ControllerEngine& engine)
        : m_console(console), m_engine(engine) {
        connect(&m_watch, &QTimer::timeout, this, &ChainDriver::look);
        m_watch.start(20);
        // A reply that moved a chain on is sometimes followed by a short burst.
        connect(&m_console.link, &SerialLink::received, this, &ChainDriver::afterReceive);
    }

    void startNext() {
        ColourButton* buttons[] = {m_console.findChild<ColourButton*>(QStringLiteral("Command16")),
                                   m_console.findChild<ColourButton*>(QStringLiteral("Command8")),
                                   m_console.findChild<ColourButton*>(QStringLiteral("Command15"))};
        buttons[m_chain]->click();
        m_running = true;
        m_lastStep = m_console.ConsoleStep;
        m_lastMove = SteadyTime::now();
    }

    void stop() { m_watch.stop(); }

    qint64 completed = 0;
    qint64 restarted = 0;
    qint64 bursts = 0;
    qint64 burstMs = 0;

private:
    void look() {
        const auto now = SteadyTime::now();
        if (!m_running) {
            if (now >= m_nextStart)
                startNext();
            return;
        }
        if (m_console.ConsoleStep == 0) {
            // Done: a burst of garbage, then the next chain.
            ++completed;
            m_running = false;
            m_chain = (m_chain + 1) % 3;
            const int ms = 200 + int(m_random.bounded(301));
            burst(ms);
            m_nextStart = now + std::chrono::milliseconds(ms + 50);
            return;
        }
        if (m_console.ConsoleStep != m_lastStep) {
            m_lastStep = m_console.ConsoleStep;
            m_lastMove = now;
        } else if (now - m_lastMove > std::chrono::seconds(2)) {
            ++restarted;
            startNext();
        }
    }

    void afterReceive() {
        if (m_running && m_random.bounded(12) == 0)
            burst(3 + int(m_random.bounded(18)));
    }

    void burst(int ms) {
        ++bursts;
        burstMs += ms;
        m_engine.sendGarbage(ms);
    }

    ConsoleScreen& m_console;
    ControllerEngine& m_engine;
    QTimer m_watch;
    QRandomGenerator m_random{20240611};
    int m_chain = 0;
    bool m_running = false;
    std::int16_t m_lastStep = 0;
    SteadyTime::time_point m_lastMove = SteadyTime::now();
    SteadyTime::time_point m_nextStart = SteadyTime::now();
};

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 150;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    TimedApplication app(appArgc, argv);
    const long rssStartKb = StatusKb("VmRSS");

    ControllerEngine engine;
    if (!engine.start()) {
        std::fprintf(stderr, "soak: no pseudo-terminal: %s\n", qPrintable(engine.errorString()));
        return 1;
    }
    engine.setPaced(true);
    Bench::Ports().bind(1, engine.slavePath());

    LineCounter counter;
    QObject::connect(&engine, &ControllerEngine::frameReceived, &counter, &LineCounter::frame);
    QObject::connect(&engine, &ControllerEngine::junkReceived, &counter,
                     [&counter](const QByteArray& bytes) { counter.junkBytes += bytes.size(); });
    QObject::connect(&engine, &ControllerEngine::replySent, &counter,
                     [&counter](const QByteArray&) { ++counter.replies; });

    NoSwitches host;
    ConsoleScreen console(host, MakeSerialPortLine());
    console.load();
    console.show();
    app.caseTimer = &console.CaseTimer;
    qint64 bytesReceived = 0;
    int linesLost = 0;
    // Connected after the console's own handler, so it runs after it.
    QObject::connect(&console.link, &SerialLink::received, &app, [&app] { app.onCommRan = true; });
    QObject::connect(&console.link, &SerialLink::failed, &app, [&linesLost](const Failure& why) {
        ++linesLost;
        std::fprintf(stderr, "soak: %s\n", qPrintable(PanelText(why)));
    });
    // Bytes logged: each is one or two hex digits and a blank. When the log drops
    // its oldest part (rarely) the append that caused it is not counted.
    qsizetype logSeen = 0;
    QObject::connect(&console.receiveLog, &ReceiveLog::changed, &app, [&] {
        const QString& text = console.receiveLog.text();
        if (text.size() >= logSeen)
            bytesReceived += QStringView(text).mid(logSeen).count(QLatin1Char(' '));
        logSeen = text.size();
    });

    console.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("1"));
    console.handle([&] { console.portButtonClicked(); });
    if (!console.link.portOpen()) {
        std::fprintf(stderr, "soak: the console could not open %s\n",
                     qPrintable(engine.slavePath()));
        return 1;
    }

    ChainDriver driver(console, engine);
    const auto started = SteadyTime::now();
    long rssAfter10Kb = -1;
    std::printf("%6s %10s %10s %10s %10s %12s\n", "time s", "RSS MB", "frames", "chains",
                "restarts", "log chars");
    QTimer sampler;
    int tick = 0;
    QObject::connect(&sampler, &QTimer::timeout, &app, [&] {
        ++tick;
        const long rss = StatusKb("VmRSS");
        if (tick == 1) {
            rssAfter10Kb = rss;
            // From here on the slowest event is one of the steady run, not of
            // the start (the first paint of the window).
            app.startupMaxMs = app.anyMaxMs;
            app.startupMaxWhat = app.anyMaxWhat;
            app.anyMaxMs = 0;
        }
        std::printf("%6d %10.1f %10lld %10lld %10lld %12lld\n", tick * 10, Mb(rss),
                    static_cast<long long>(counter.frames),
                    static_cast<long long>(driver.completed),
                    static_cast<long long>(driver.restarted),
                    static_cast<long long>(console.receiveLog.text().size()));
        std::fflush(stdout);
    });
    sampler.start(10000);
    QTimer::singleShot(seconds * 1000, &app, [&] {
        driver.stop();
        sampler.stop();
        app.quit();
    });
    app.exec();
    const double elapsedS = std::chrono::duration<double>(SteadyTime::now() - started).count();

    // One paint of the receive log's box, as long as it has grown.
    QElapsedTimer paint;
    paint.start();
    const QPixmap shot = console.findChild<LogBox*>(QStringLiteral("Text12"))->grab();
    const double paintMs = double(paint.nsecsElapsed()) / 1e6;
    const long rssEndKb = StatusKb("VmRSS");
    const long peakKb = StatusKb("VmHWM");
    if (rssAfter10Kb < 0)
        rssAfter10Kb = rssStartKb;
    const double growthMb = Mb(rssEndKb - rssAfter10Kb);
    engine.stop();

    std::printf("\n%-44s %s\n", "soak", "result");
    std::printf("%-44s %.1f s\n", "run time", elapsedS);
    std::printf("%-44s %.1f MB / %.1f MB / %.1f MB\n", "RSS at start / after 10 s / at end",
                Mb(rssStartKb), Mb(rssAfter10Kb), Mb(rssEndKb));
    std::printf("%-44s %+.1f MB (limit +64 MB)\n", "RSS growth after the first 10 s", growthMb);
    std::printf("%-44s %.1f MB\n", "peak RSS (VmHWM)", Mb(peakKb));
    std::printf("%-44s %lld (%lld replies sent)\n", "frames received by the controller",
                static_cast<long long>(counter.frames), static_cast<long long>(counter.replies));
    std::printf("%-44s %lld bad, %lld junk bytes\n", "frames from the panel not well formed",
                static_cast<long long>(counter.badFrames),
                static_cast<long long>(counter.junkBytes));
    std::printf("%-44s %lld completed, %lld restarted after a stall\n", "chains",
                static_cast<long long>(driver.completed), static_cast<long long>(driver.restarted));
    std::printf("%-44s %lld bursts, %.1f s in all\n", "garbage on the line",
                static_cast<long long>(driver.bursts), double(driver.burstMs) / 1000.0);
    std::printf("%-44s %lld (%.0f bytes/s, %.0f%% of 9600 baud)\n", "bytes in the receive log",
                static_cast<long long>(bytesReceived), double(bytesReceived) / elapsedS,
                100.0 * double(bytesReceived) / elapsedS / 960.0);
    std::printf("%-44s %lld: mean %.3f ms, slowest %.3f ms\n", "receive events (received)",
                static_cast<long long>(app.receives.count), app.receives.meanMs(),
                app.receives.maxMs);
    std::printf("%-44s %lld: mean %.3f ms, slowest %.3f ms\n", "CaseTimer ticks",
                static_cast<long long>(app.ticks.count), app.ticks.meanMs(), app.ticks.maxMs);
    std::printf("%-44s %.3f ms (event %s)\n", "slowest event, first 10 s", app.startupMaxMs,
                qPrintable(app.startupMaxWhat));
    std::printf("%-44s %.3f ms (event %s)\n", "slowest event after that", app.anyMaxMs,
                qPrintable(app.anyMaxWhat));
    std::printf("%-44s %lld chars, one paint %.3f ms (%dx%d)\n", "receive log at the end",
                static_cast<long long>(console.receiveLog.text().size()), paintMs, shot.width(),
                shot.height());
    std::printf("%-44s %d\n", "lines lost", linesLost);

    bool ok = true;
    const auto fail = [&ok](const char* why) {
        std::printf("FAIL: %s\n", why);
        ok = false;
    };
    if (driver.completed == 0)
        fail("no chain completed");
    if (growthMb > 64.0)
        fail("memory grew by more than 64 MB after the first 10 s");
    if (counter.badFrames > 0 || counter.junkBytes > 0)
        fail("the controller received bytes that are not well-formed frames");
    if (linesLost > 0)
        fail("the port was lost");
    std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
    return ok ? 0 : 1;
}
