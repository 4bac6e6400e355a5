// The serial link's receive assembly over a test line: the threshold, whole
// frames at once, a head waits for its tail, the quiet gap, the hold bound and
// the bound on waiting bytes. The line's time is a clock the tests move: a
// pause between pieces is the clock moved on, and that nothing comes late is
// shown by moving it on, not by sleeping.

#include "clock.h"
#include "failure.h"
#include "fakeline.h"
#include "latencytimer.h"
#include "linkrig.h"
#include "portmap.h"
#include "pty.h"
#include "seriallink.h"
#include "testports.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>

#ifdef PANEL_HAVE_PTY
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace LinkRig;

namespace {

// The link's quiet gap and hold on a clock the test moves.
struct ClockRig : Rig {
    ManualClock clock;
    ClockRig() { comm.setClock(clock); }
};

} // namespace

class TestSerialLinkReceive : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void receiveEventNeedsThreshold_data();
    void receiveEventNeedsThreshold();
    void replyInPiecesIsOneEvent();
    void continuousStreamStillGetsEvents();
    void handedBytesAreNotRaisedAgain();
    void splitReplyIsHandedOverWhole_data();
    void splitReplyIsHandedOverWhole();
    void incompleteBytesWaitForQuiet_data();
    void incompleteBytesWaitForQuiet();
    void wholeFramesAreRaisedAtOnce_data();
    void wholeFramesAreRaisedAtOnce();
    void streamOfFramesOffBoundaryIsHeldBounded();
    void floodIsHandedOverInBoundedReads();
};

void TestSerialLinkReceive::cleanup() {
    for (int n = 1; n <= 9; ++n)
        ProgramPorts().unbind(n);
}

void TestSerialLinkReceive::receiveEventNeedsThreshold_data() {
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("events");
    QTest::newRow("6 of 7") << 7 << QByteArray::fromHex("ffaa00010a00") << 0;
    QTest::newRow("7 of 7") << 7 << QByteArray::fromHex("ffaa00010a0000") << 1;
    QTest::newRow("10 of 7") << 7 << Reply << 1;
    QTest::newRow("threshold 0: never") << 0 << Reply << 0;
}

void TestSerialLinkReceive::receiveEventNeedsThreshold() {
    QFETCH(int, threshold);
    QFETCH(QByteArray, bytes);
    QFETCH(int, events);
    ClockRig rig;
    rig.comm.setRThreshold(threshold);

    rig.line->arrive(bytes);
    rig.clock.advance(SerialLink::PieceGapMs);
    QCOMPARE(rig.events.count(), events);
    rig.clock.advance(3 * SerialLink::MaxHoldMs); // no second event, no late one
    QCOMPARE(rig.events.count(), events);
    rig.comm.deliverReceive(); // the threshold, not the timer, decides
    QCOMPARE(rig.events.count(), events);
    if (events)
        QCOMPARE(rig.events.at(0).at(0).toByteArray(), bytes);
}

void TestSerialLinkReceive::replyInPiecesIsOneEvent() {
    ClockRig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& bytes) { handed += bytes; });

    rig.line->arrive(Reply.left(7));
    rig.clock.advance(2); // the tail follows within the quiet time
    rig.line->arrive(Reply.mid(7));

    QCOMPARE(rig.events.count(), 1);
    QCOMPARE(handed, Reply);
    rig.clock.advance(3 * SerialLink::MaxHoldMs);
    QCOMPARE(rig.events.count(), 1);
}

void TestSerialLinkReceive::continuousStreamStillGetsEvents() {
    ClockRig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& bytes) { handed += bytes; });

    // A byte every millisecond: the line never falls quiet for the gap; the
    // hold bound hands the bytes over.
    QByteArray sent;
    int ms = 0;
    for (; ms < 200 && rig.events.isEmpty(); ++ms) {
        const QByteArray byte(1, char(ms));
        sent += byte;
        rig.line->arrive(byte);
        rig.clock.advance(1);
    }
    QVERIFY(!rig.events.isEmpty());
    QVERIFY(ms <= 7 + SerialLink::MaxHoldMs);
    QVERIFY(handed.size() >= 7);
    QVERIFY(sent.startsWith(handed));
}

// Bytes handed over wait no more: they are not raised again, and the bytes
// that come after them meet the threshold on their own.
void TestSerialLinkReceive::handedBytesAreNotRaisedAgain() {
    ClockRig rig;
    receive(rig.comm, *rig.line, Reply.left(7));
    QCOMPARE(rig.events.count(), 1);
    QCOMPARE(rig.events.at(0).at(0).toByteArray(), Reply.left(7));
    rig.clock.advance(3 * SerialLink::MaxHoldMs);
    QCOMPARE(rig.events.count(), 1);
    QCOMPARE(rig.comm.inBufferCount(), 0);

    rig.line->arrive(Reply.mid(7)); // three bytes: below the threshold
    rig.clock.advance(3 * SerialLink::MaxHoldMs);
    QCOMPARE(rig.events.count(), 1);
    QCOMPARE(rig.comm.inBufferCount(), 3);
    rig.line->arrive(Reply);
    rig.clock.advance(SerialLink::PieceGapMs);
    QCOMPARE(rig.events.count(), 2);
    QCOMPARE(rig.events.at(1).at(0).toByteArray(), Reply.mid(7) + Reply);
}

// A reply in pieces with pauses between them, on the clock: the waiting step
// sees them as a slow line would, whatever the machine's load.
void TestSerialLinkReceive::splitReplyIsHandedOverWhole_data() {
    QTest::addColumn<QList<int>>("pieces");
    QTest::addColumn<int>("pauseMs");
    for (int pause : {0, 2, 8, 16, 24, 32}) {
        for (int head = 1; head <= 9; ++head)
            QTest::addRow("%d+%d, %d ms", head, 10 - head, pause)
                << QList<int>{head, 10 - head} << pause;
        for (const QList<int>& three :
             {QList<int>{4, 3, 3}, QList<int>{2, 5, 3}, QList<int>{7, 2, 1}, QList<int>{1, 1, 8}})
            QTest::addRow("%d+%d+%d, %d ms", three[0], three[1], three[2], pause) << three << pause;
    }
    QTest::newRow("ten 1-byte pieces, 32 ms") << QList<int>(10, 1) << 32;
}

void TestSerialLinkReceive::splitReplyIsHandedOverWhole() {
    QFETCH(QList<int>, pieces);
    QFETCH(int, pauseMs);
    ClockRig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& bytes) { handed += bytes; });

    int at = 0;
    for (int length : pieces) {
        if (at > 0)
            rig.clock.advance(pauseMs);
        QCOMPARE(rig.events.count(), 0); // nothing before the reply is whole
        rig.line->arrive(Reply.mid(at, length));
        at += length;
    }
    // Raised as the last piece arrived, without waiting for quiet.
    QCOMPARE(rig.events.count(), 1);
    QCOMPARE(handed, Reply);
    rig.clock.advance(SerialLink::MaxHoldMs);
    QCOMPARE(rig.events.count(), 1);
}

// Bytes that do not end in a whole frame wait for the line to fall quiet, then
// all of them are handed over in one read, in order.
void TestSerialLinkReceive::incompleteBytesWaitForQuiet_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("half a reply, then silence") << Reply.left(7);
    QTest::newRow("nine bytes of a reply, then silence") << Reply.left(9);
    QTest::newRow("noise") << QByteArray::fromHex("0102030405060708");
    QTest::newRow("a leading byte, then a reply") << QByteArray::fromHex("05") + Reply;
    QTest::newRow("FF not followed by AA") << QByteArray::fromHex("ff00ffaa00010a00000000b4");
    QTest::newRow("a reply and the head of another") << Reply + Reply.left(4);
    QTest::newRow("a reply and a lone FF") << Reply + QByteArray::fromHex("ff");
}

void TestSerialLinkReceive::incompleteBytesWaitForQuiet() {
    QFETCH(QByteArray, bytes);
    ClockRig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& piece) { handed += piece; });

    rig.line->arrive(bytes);
    rig.clock.advance(SerialLink::PieceGapMs - 1);
    QCOMPARE(rig.events.count(), 0);
    rig.clock.advance(1);
    QCOMPARE(rig.events.count(), 1);
    QCOMPARE(handed, bytes);
    rig.clock.advance(2 * SerialLink::MaxHoldMs);
    QCOMPARE(rig.events.count(), 1);
}

// Whole frames (whatever their checksum), and whole frames followed by bytes
// that cannot start another frame, are raised on arrival in one read.
void TestSerialLinkReceive::wholeFramesAreRaisedAtOnce_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a reply") << Reply;
    QTest::newRow("a wrong checksum") << QByteArray::fromHex("ffaa00010a0000000000");
    QTest::newRow("two replies back to back") << Reply + Reply;
    QTest::newRow("a reply and noise") << Reply + QByteArray::fromHex("0102");
}

void TestSerialLinkReceive::wholeFramesAreRaisedAtOnce() {
    QFETCH(QByteArray, bytes);
    Rig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& piece) { handed += piece; });
    rig.line->arrive(bytes);
    QCOMPARE(rig.events.count(), 1);
    QCOMPARE(handed, bytes);
}

// Replies back to back whose pieces never end on a frame's end: held no longer
// than the hold bound, nothing lost or doubled.
void TestSerialLinkReceive::streamOfFramesOffBoundaryIsHeldBounded() {
    ClockRig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& bytes) { handed += bytes; });
    QByteArray stream;
    for (int i = 0; i < 40; ++i)
        stream += Reply;
    // Five bytes, then ten every 5 ms: the waiting bytes always end in the head
    // of a frame. The hold bound ends the wait after about 100 ms, while the
    // stream lasts at least 200 ms.
    rig.line->arrive(stream.left(5));
    for (qsizetype at = 5; at + 10 <= stream.size() && rig.events.isEmpty(); at += 10) {
        rig.line->arrive(stream.mid(at, 10));
        rig.clock.advance(5);
    }
    QVERIFY2(!rig.events.isEmpty(), "held to the end of the stream");
    QVERIFY(stream.startsWith(handed));
    QCOMPARE(handed.size() % 10, 5);
}

// Far faster than any line: every byte handed over once, in order, and never
// more than the bound held at a time.
void TestSerialLinkReceive::floodIsHandedOverInBoundedReads() {
    ClockRig rig;
    QByteArray handed;
    qsizetype largest = 0;
    connect(&rig.comm, &SerialLink::received, &rig.comm, [&](const QByteArray& read) {
        largest = std::max(largest, read.size());
        handed += read;
    });
    QByteArray sent;
    for (int i = 0; i < 64; ++i) {
        QByteArray chunk(1000, Qt::Uninitialized);
        for (qsizetype j = 0; j < chunk.size(); ++j)
            chunk[j] = char((i * 7 + j * 13) & 0x7F);
        sent += chunk;
        rig.line->arrive(chunk);
    }
    rig.clock.advance(SerialLink::MaxHoldMs);
    QCOMPARE(handed.size(), sent.size());
    QCOMPARE(handed, sent);
    QVERIFY(largest <= SerialLink::MaxWaitingBytes + 1000);
}

QTEST_GUILESS_MAIN(TestSerialLinkReceive)
#include "tst_seriallink_receive.moc"
