// The serial adapters the virtual controller plays: when each hands on the
// bytes of a reply that leaves the controller at 9600 baud.

#include "adaptermodel.h"

#include <QTest>
#include <chrono>

using namespace std::chrono;
using Clock = AdapterStage::Clock;

namespace {

constexpr auto ByteTime = microseconds(1042);

// Feeds ten bytes, the first complete `startUs` after the stage was made, one
// byte time apart, releasing whenever something falls due. Returns
// the pieces handed on, each as its size and its time (µs since the start).
QList<QPair<int, qint64>> Pieces(const AdapterModel& model, qint64 startUs) {
    AdapterStage stage;
    stage.setModel(model);
    const Clock::time_point zero = Clock::now(); // after the stage's own start
    QList<QPair<int, qint64>> pieces;
    const auto collect = [&](Clock::time_point t) {
        QByteArray out;
        stage.release(t, out);
        if (!out.isEmpty())
            pieces.append({int(out.size()), duration_cast<microseconds>(t - zero).count()});
    };
    Clock::time_point t = zero + microseconds(startUs);
    for (int i = 0; i < 10; ++i, t += ByteTime) {
        // As the controller's loop does: what falls due before the byte leaves first.
        for (auto due = stage.nextRelease(); due && *due <= t; due = stage.nextRelease())
            collect(*due);
        stage.take(QByteArray(1, char(i)), t);
    }
    while (const auto due = stage.nextRelease())
        collect(*due);
    return pieces;
}

QList<int> Sizes(const QList<QPair<int, qint64>>& pieces) {
    QList<int> sizes;
    for (const auto& piece : pieces)
        sizes.append(piece.first);
    return sizes;
}

} // namespace

Q_DECLARE_METATYPE(AdapterModel)

class TestAdapterModel : public QObject {
    Q_OBJECT
private slots:
    void names();
    void pieces_data();
    void pieces();
};

void TestAdapterModel::names() {
    QStringList names;
    for (const AdapterModel& model : AdapterModel::All()) {
        names << model.name();
        QCOMPARE(AdapterModel::FromName(model.name()), model);
    }
    QCOMPARE(names, QStringList({"direct", "usb1", "usb2", "usb16", "usb32", "fifo8", "fifo14"}));
    QCOMPARE(AdapterModel::FromName(QStringLiteral(" USB16 ")), AdapterModel::Usb(16));
    QVERIFY(!AdapterModel::FromName(QStringLiteral("usb7")));
    QVERIFY(!AdapterModel::FromName(QString()));
}

void TestAdapterModel::pieces_data() {
    QTest::addColumn<AdapterModel>("model");
    QTest::addColumn<qint64>("startUs");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("direct: byte by byte")
        << AdapterModel::Direct() << qint64(500) << QList<int>(10, 1);
    // The latency timer runs on its own: a reply starting 10 ms into a 16 ms
    // period is cut where the period ends.
    QTest::newRow("usb16, early in the period")
        << AdapterModel::Usb(16) << qint64(1000) << QList<int>{10};
    QTest::newRow("usb16, late in the period")
        << AdapterModel::Usb(16) << qint64(10000) << QList<int>{6, 4};
    QTest::newRow("usb32, late in the period")
        << AdapterModel::Usb(32) << qint64(28000) << QList<int>{4, 6};
    QTest::newRow("usb2: two bytes a packet")
        << AdapterModel::Usb(2) << qint64(100) << QList<int>{2, 2, 2, 2, 2};
    QTest::newRow("fifo8: the trigger, then the time-out")
        << AdapterModel::Fifo(8) << qint64(0) << QList<int>{8, 2};
    QTest::newRow("fifo14: the time-out") << AdapterModel::Fifo(14) << qint64(0) << QList<int>{10};
}

void TestAdapterModel::pieces() {
    QFETCH(AdapterModel, model);
    QFETCH(qint64, startUs);
    QFETCH(QList<int>, sizes);
    const auto got = Pieces(model, startUs);
    QCOMPARE(Sizes(got), sizes);
    if (model.kind == AdapterModel::Kind::UsbLatency) {
        // At the end of a period (the stage's clock started a moment before ours).
        const qint64 period = model.latencyMs * 1000;
        for (const auto& piece : got) {
            const qint64 into = piece.second % period;
            QVERIFY2(into < 100 || into > period - 100, qPrintable(QString::number(into)));
        }
    }
    if (model.kind == AdapterModel::Kind::UartFifo) {
        // The last piece leaves four character times after the last byte.
        const qint64 lastByte = startUs + 9 * 1042;
        QVERIFY(qAbs(got.last().second - (lastByte + 4167)) < 10);
    }
}

QTEST_MAIN(TestAdapterModel)
#include "tst_adaptermodel.moc"
