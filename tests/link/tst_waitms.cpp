// The millisecond wait: no event processing for no delay, events processed while
// waiting, and the 32-bit clock's wrap.

#include "module1.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cstdint>

using namespace Module1;

class TestWaitMs : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void noDelayProcessesNothing_data();
    void noDelayProcessesNothing();
    void processesEventsWhileWaiting();
    void clockWrap_data();
    void clockWrap();
};

void TestWaitMs::cleanup() {
    SetClock({});
    QCoreApplication::processEvents();
}

void TestWaitMs::noDelayProcessesNothing_data() {
    QTest::addColumn<double>("delay");
    QTest::newRow("0") << 0.0;
    QTest::newRow("negative") << -5.0;
    QTest::newRow("not a number") << qQNaN();
}

void TestWaitMs::noDelayProcessesNothing() {
    QFETCH(double, delay);
    bool ran = false;
    QMetaObject::invokeMethod(
        this, [&] { ran = true; }, Qt::QueuedConnection);
    WaitMs(delay);
    QVERIFY(!ran);
    QCoreApplication::processEvents();
    QVERIFY(ran);
}

// A queued call and a timer both run inside WaitMs(100), which returns only once
// the clock it reads has moved on by 100 ms.
void TestWaitMs::processesEventsWhileWaiting() {
    QElapsedTimer real;
    real.start();
    std::uint32_t reads = 0;
    SetClock([&] {
        ++reads;
        return std::uint32_t(real.elapsed());
    });
    bool queuedRan = false;
    bool timerRan = false;
    QMetaObject::invokeMethod(
        this, [&] { queuedRan = true; }, Qt::QueuedConnection);
    QTimer::singleShot(20, this, [&] { timerRan = true; });

    const std::uint32_t start = NowMs();
    WaitMs(100);
    const std::uint32_t end = NowMs();
    QVERIFY(queuedRan);
    QVERIFY(timerRan);
    QVERIFY2(end - start >= 100, qPrintable(QString::number(end - start)));
    QVERIFY(reads >= 4); // start, at least one test before and after waiting, end
}

void TestWaitMs::clockWrap_data() {
    QTest::addColumn<std::uint32_t>("startAt");
    QTest::newRow("no wrap") << std::uint32_t(1000);
    QTest::newRow("passes 2^31") << std::uint32_t(0x7FFFFFC0);
    QTest::newRow("wraps past 2^32") << std::uint32_t(0xFFFFFFC0);
}

// The clock passes 2^31 or 2^32 some 64 ms into the wait; the wait still lasts
// 100 ms of that clock and of real time.
void TestWaitMs::clockWrap() {
    QFETCH(std::uint32_t, startAt);
    QElapsedTimer real;
    real.start();
    SetClock([&] { return std::uint32_t(startAt + std::uint32_t(real.elapsed())); });
    WaitMs(100);
    const qint64 waited = real.elapsed();
    QVERIFY2(waited >= 100, qPrintable(QString::number(waited)));
    // Generous: a wrap handled wrongly ends at once or never.
    QVERIFY2(waited < 10000, qPrintable(QString::number(waited)));
}

QTEST_GUILESS_MAIN(TestWaitMs)
#include "tst_waitms.moc"
