// The cost of one ReceiveLog::appendHex as the log grows. A reply of ten bytes is
// appended over and over; at each log size 1000 appends are timed one by one and
// their mean and worst time shown. The mean should not grow with the log, also
// past the size limit, where now and then an append drops the oldest quarter.
// The box that shows the log is timed too: its update after an append (it finds
// where the new lines begin; on a busy line it does so once a frame interval for
// all appends since, here after every append, the most it can cost) and one
// paint, while it follows the newest bytes and while it is scrolled back to the
// oldest ones.
//
// Run: bench_receivelog (it paints off screen; no display needed)

#include "logbox.h"
#include "receive.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray reply = QByteArray::fromHex("ffaa00010a0000000001");
    const int last = int(reply.size()) - 1;
    constexpr int Samples = 1000;
    constexpr qsizetype K = 1024;
    // Characters appended before each measurement; the last rows lie past the limit.
    const qsizetype marks[] = {K, 100 * K, K * K, 4 * K * K - 40 * K, 8 * K * K, 64 * K * K};

    ReceiveLog log;
    // The console's log box: 4515 x 2055 twips.
    LogBox box(nullptr);
    box.resize(301, 137);
    box.setSource(&log.text());
    QObject::connect(&log, &ReceiveLog::trimmed, &box, &LogBox::sourceTrimmed);
    QObject::connect(&log, &ReceiveLog::changed, &box, &LogBox::sourceChanged);
    QImage canvas(box.size(), QImage::Format_ARGB32);
    const auto paintNs = [&] {
        QElapsedTimer t;
        t.start();
        box.render(&canvas);
        return t.nsecsElapsed();
    };
    // An append and the box catching up with it.
    const auto append = [&] {
        log.appendHex(reply, last);
        box.firstShown();
    };
    qsizetype appended = 0;
    std::printf("%-18s %-14s %14s %14s %14s %14s\n", "chars appended", "log holds",
                "mean ns/append", "worst ns", "paint ns", "paint back ns");
    for (const qsizetype mark : marks) {
        while (appended < mark) {
            append();
            appended += 2 * reply.size() + 2;
        }
        const qsizetype holds = log.text().size();
        qint64 total = 0;
        qint64 worst = 0;
        QElapsedTimer timer;
        for (int i = 0; i < Samples; ++i) {
            timer.start();
            append();
            const qint64 ns = timer.nsecsElapsed();
            total += ns;
            worst = std::max(worst, ns);
        }
        appended += Samples * (2 * reply.size() + 2);
        const qint64 paint = paintNs();
        box.scrollLines(1 << 30); // back to the oldest bytes
        const qint64 paintBack = paintNs();
        box.scrollLines(-(1 << 30));
        std::printf("%-18lld %-14lld %14.1f %14lld %14lld %14lld\n", static_cast<long long>(mark),
                    static_cast<long long>(holds), double(total) / Samples,
                    static_cast<long long>(worst), static_cast<long long>(paint),
                    static_cast<long long>(paintBack));
    }
    return 0;
}
