// The cost of one ReceiveLog::appendHex as the log grows. A reply of ten bytes is
// appended over and over; at each log size 1000 appends are timed one by one and
// their mean and worst time shown. The mean should not grow with the log, also
// past the size limit, where now and then an append drops the oldest quarter.
//
// Run: bench_receivelog

#include "receive.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray reply = QByteArray::fromHex("ffaa00010a0000000001");
    const int last = int(reply.size()) - 1;
    constexpr int Samples = 1000;
    constexpr qsizetype K = 1024;
    // Characters appended before each measurement; the last rows lie past the limit.
    const qsizetype marks[] = {K, 100 * K, K * K, 4 * K * K - 40 * K, 8 * K * K, 64 * K * K};

    ReceiveLog log;
    qsizetype appended = 0;
    std::printf("%-18s %-14s %14s %14s\n", "chars appended", "log holds", "mean ns/append",
                "worst ns");
    for (const qsizetype mark : marks) {
        while (appended < mark) {
            log.appendHex(reply, last);
            appended += 2 * reply.size() + 2;
        }
        const qsizetype holds = log.text().size();
        qint64 total = 0;
        qint64 worst = 0;
        QElapsedTimer timer;
        for (int i = 0; i < Samples; ++i) {
            timer.start();
            log.appendHex(reply, last);
            const qint64 ns = timer.nsecsElapsed();
            total += ns;
            worst = std::max(worst, ns);
        }
        appended += Samples * (2 * reply.size() + 2);
        std::printf("%-18lld %-14lld %14.1f %14lld\n", static_cast<long long>(mark),
                    static_cast<long long>(holds), double(total) / Samples,
                    static_cast<long long>(worst));
    }
    return 0;
}
