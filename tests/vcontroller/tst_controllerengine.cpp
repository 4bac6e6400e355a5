// The engine over a real pseudo-terminal, seen from the panel's end of the line.

#include "controllerengine.h"
#include "ptyreader.h"

#include <QTest>

#include <memory>

// Lets a fault set travel as a column of the test data and come back through QFETCH.
Q_DECLARE_METATYPE(ControllerFaults)

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Ten bytes: the motor is the fourth, the command the fifth, and the last is the low byte of the
// sum of the others. Here ff + aa + 00 + 01 + 09 is 1b3 in hex, so the frame ends in b3.
const QByteArray Run1 = QByteArray::fromHex("ffaa00010900000000b3");
const QByteArray Stop1 = QByteArray::fromHex("ffaa00010600000000b0");

// Records the engine's signals in the test's thread (a QSignalSpy would record
// them in the engine's thread).
class Recorder : public QObject {
public:
    // With `this` as the context object, a signal raised in the engine's thread is queued for the
    // recorder's thread. The lists therefore fill when the test's event loop runs, which is why
    // the tests wait on them with QTRY macros.
    explicit Recorder(ControllerEngine& engine) {
        connect(&engine, &ControllerEngine::frameReceived, this,
                [this](const QByteArray& f) { frames.append(f); });
        connect(&engine, &ControllerEngine::junkReceived, this,
                [this](const QByteArray& b) { junk.append(b); });
        connect(&engine, &ControllerEngine::modelChanged, this,
                [this](const ControllerModel& m) { models.append(m); });
        connect(&engine, &ControllerEngine::lineChanged, this,
                [this](const QString& path, bool connected) {
                    lines.append({path, connected});
                });
    }

    QList<QByteArray> frames;
    QList<QByteArray> junk;
    QList<ControllerModel> models;
    QList<QPair<QString, bool>> lines;
};

} // namespace

// Each test row gets a new engine and a reader opened on that engine's slave path, so faults,
// inputs and motor positions do not carry over from one row to the next.
class TestControllerEngine : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void replyByteForByte_data();
    void replyByteForByte();
    void pacedReplyTakesTheLineTime();
    void faults_data();
    void faults();
    void garbageStreamThenReply();
    void inputsAndSignals();
    void motorsMoveWithRealTime();
    void hangUpAndReopen();

private:
    std::unique_ptr<ControllerEngine> m_engine;
    std::unique_ptr<PtyReader> m_reader;
};

void TestControllerEngine::init() {
    m_engine = std::make_unique<ControllerEngine>();
    // A failure here makes Qt Test skip the test function, so the tests can take a running engine
    // and an open reader for granted.
    QVERIFY2(m_engine->start(), qPrintable(m_engine->errorString()));
    m_reader = std::make_unique<PtyReader>(m_engine->slavePath());
    QVERIFY(m_reader->isOpen());
}

void TestControllerEngine::cleanup() {
    // The reader goes first, closing its end while the engine still holds the other.
    m_reader.reset();
    m_engine.reset();
}

void TestControllerEngine::replyByteForByte_data() {
    QTest::addColumn<bool>("paced");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("run, paced") << true << Run1 << Run1;
    QTest::newRow("run, at once") << false << Run1 << Run1;
    // Input 13 (0d) is inactive, so its state byte is 00 and the reply equals the query.
    QTest::newRow("read input 13")
        << true << Hex("ffaa00000b0d000000c1") << Hex("ffaa00000b0d000000c1");
    // One hex digit per motor, 1 at rest: six resting motors give 11 11 11. The sum grows by 33
    // hex, from 6e to a1.
    QTest::newRow("motor status") << false << Hex("ffaa00c500000000006e")
                                  << Hex("ffaa00c51111110000a1");
}

void TestControllerEngine::replyByteForByte() {
    QFETCH(bool, paced);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, reply);

    m_engine->setPaced(paced);
    m_reader->write(frame);
    QCOMPARE(PtyReader::Bytes(m_reader->read(10, 5000)).toHex(), reply.toHex());
    // The read above can stop at ten bytes, so 100 ms of silence is needed to show that nothing
    // trails the reply.
    QCOMPARE(PtyReader::Bytes(m_reader->readUntilQuiet(100, 1000)), QByteArray());
}

// Ten bytes at 9600 baud take about 10.4 ms. Only the lower bound matters: a
// reply written all at once would arrive in well under a millisecond.
void TestControllerEngine::pacedReplyTakesTheLineTime() {
    m_engine->setPaced(true);
    // Restarted before the write, so the stamps count from the moment the request is sent.
    m_reader->restartClock();
    m_reader->write(Run1);
    const QList<PtyReader::Arrival> got = m_reader->read(10, 5000);
    QCOMPARE(got.size(), 10);
    QVERIFY2(got.last().atMs >= 8, qPrintable(QString::number(got.last().atMs)));
    QVERIFY2(got.last().atMs < 2000, qPrintable(QString::number(got.last().atMs)));
}

void TestControllerEngine::faults_data() {
    QTest::addColumn<ControllerFaults>("faults");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("gapBefore"); // index of the byte that comes after a gap, or -1

    ControllerFaults none;
    ControllerFaults noReply;
    noReply.noReply = true;
    ControllerFaults wrongMotor;
    wrongMotor.wrongMotor = true;
    ControllerFaults junk;
    junk.junkLead = true;
    ControllerFaults twice;
    twice.doubleReply = true;
    ControllerFaults split;
    // Four bytes leave before the pause, so the byte at index 4 is the first one after it;
    // gapBefore in the row below has to match.
    split.splitAt = 4;
    split.splitGapMs = 150;

    QTest::newRow("none") << none << Run1 << Run1 << -1;
    QTest::newRow("no reply") << noReply << Run1 << QByteArray() << -1;
    // The checksum follows the changed motor number, b3 to b4, so the reply is a well-formed frame
    // that names the wrong motor.
    QTest::newRow("reply names motor 2") << wrongMotor << Run1 << Hex("ffaa00020900000000b4") << -1;
    QTest::newRow("reply names motor 1 for motor 6")
        << wrongMotor << Hex("ffaa00060900000000b8") << Run1 << -1;
    QTest::newRow("junk byte ahead") << junk << Run1 << Hex("05ffaa00010900000000b3") << -1;
    QTest::newRow("two replies at once") << twice << Run1 << Run1 + Run1 << -1;
    QTest::newRow("4 + 6 with a gap") << split << Run1 << Run1 << 4;
}

// After the faulty reply, a frame answered without faults shows that nothing
// else was sent in between.
void TestControllerEngine::faults() {
    QFETCH(ControllerFaults, faults);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    QFETCH(int, gapBefore);

    Recorder received(*m_engine);
    m_engine->setPaced(false);
    m_engine->setFaults(faults);
    m_reader->write(frame);
    // The faults stay in force until the engine has taken the frame.
    QTRY_COMPARE_WITH_TIMEOUT(received.frames.size(), 1, 5000);
    // For "no reply" the count is 0 and this returns at once. The silence is proved further down,
    // where the first ten bytes to come must be the answer to Stop1.
    QList<PtyReader::Arrival> got = m_reader->read(static_cast<int>(expected.size()), 5000);
    QCOMPARE(PtyReader::Bytes(got).toHex(), expected.toHex());
    if (gapBefore >= 0) {
        // Half of the 150 ms asked for is enough, which leaves room for late scheduling. Bytes
        // taken by a single read would show a gap of 0.
        const qint64 gap = got[gapBefore].atMs - got[gapBefore - 1].atMs;
        QVERIFY2(gap >= 75, qPrintable(QString::number(gap)));
    }

    m_engine->setFaults(ControllerFaults{});
    m_reader->write(Stop1);
    QCOMPARE(PtyReader::Bytes(m_reader->read(10, 5000)).toHex(), Stop1.toHex());
}

// The stream runs at the line's rate: about 288 bytes in 300 ms. A frame
// written meanwhile is answered once the stream has ended.
void TestControllerEngine::garbageStreamThenReply() {
    // The bounds below are loose around 288 because the stream is timed; the extra 10 is the reply
    // to Run1.
    m_engine->sendGarbage(300);
    m_reader->write(Run1);
    const QByteArray got = PtyReader::Bytes(m_reader->readUntilQuiet(300, 10000));
    QVERIFY2(got.size() >= 200 + 10 && got.size() <= 300 + 10,
             qPrintable(QString::number(got.size())));
    QCOMPARE(got.right(10).toHex(), Run1.toHex());
}

void TestControllerEngine::inputsAndSignals() {
    Recorder seen(*m_engine);

    m_engine->setInput(5, true);
    m_reader->write(Hex("ffaa00000b05000000b9"));
    // The reply repeats the input's number and puts 01 in the byte after it, which raises the
    // checksum from b9 to ba.
    QCOMPARE(PtyReader::Bytes(m_reader->read(10, 5000)).toHex(),
             QByteArray("ffaa00000b05010000ba"));

    // Junk, a frame with a wrong checksum (not answered), then a good frame.
    m_reader->write(Hex("0506") + Hex("ffaa00010900000000b4") + Stop1);
    QCOMPARE(PtyReader::Bytes(m_reader->read(10, 5000)).toHex(), Stop1.toHex());
    // The input query counts as the first frame. The one with the wrong checksum is still
    // reported, as the second, although it gets no answer.
    QTRY_COMPARE_WITH_TIMEOUT(seen.frames.size(), 3, 5000);
    QCOMPARE(seen.frames[1].toHex(), QByteArray("ffaa00010900000000b4"));
    QCOMPARE(seen.frames[2].toHex(), Stop1.toHex());
    QTRY_COMPARE_WITH_TIMEOUT(seen.junk.size(), 1, 5000);
    QCOMPARE(seen.junk[0].toHex(), QByteArray("0506"));
    QTRY_VERIFY_WITH_TIMEOUT(!seen.models.isEmpty(), 5000);
    QVERIFY(seen.models.last().input(5));
}

// 60 RPM at 1600 pulses per revolution over 160 pulses: done in about 100 ms.
void TestControllerEngine::motorsMoveWithRealTime() {
    // Unpaced replies leave more of the short move for the check that the motor is running.
    m_engine->setPaced(false);
    // Pulses per revolution 1600, distance 160, acceleration 50 with speed 60, then run. Numbers
    // go low byte first: 40 06 is 0640 hex, which is 1600.
    for (const char* hex : {"ffaa00010240060000f2", "ffaa000103a00000004d", "ffaa00010532003c001d",
                            "ffaa00010900000000b3"}) {
        m_reader->write(Hex(hex));
        // Waiting for each reply makes sure a setting has been taken before the next frame goes
        // out, and keeps the replies from running together.
        QCOMPARE(m_reader->read(10, 5000).size(), 10);
    }
    QVERIFY(m_engine->snapshot().motor(1).state == MotorState::Running);
    QTRY_VERIFY_WITH_TIMEOUT(m_engine->snapshot().motor(1).state == MotorState::Idle, 10000);
    QCOMPARE(m_engine->snapshot().motor(1).position, qint64(160));
}

void TestControllerEngine::hangUpAndReopen() {
    Recorder seen(*m_engine);
    m_engine->hangUp();
    // The state changes before hangUp() returns, while the signal reaches the recorder later,
    // through the event loop.
    QVERIFY(!m_engine->isConnected());
    QVERIFY(m_reader->sawHangUp(5000));
    QTRY_COMPARE_WITH_TIMEOUT(seen.lines.size(), 1, 5000);
    QCOMPARE(seen.lines[0].second, false);

    const QString path = m_engine->reopen();
    QVERIFY(!path.isEmpty());
    QCOMPARE(m_engine->slavePath(), path);
    QVERIFY(m_engine->isConnected());
    QTRY_COMPARE_WITH_TIMEOUT(seen.lines.size(), 2, 5000);
    QCOMPARE(seen.lines[1].first, path);
    QCOMPARE(seen.lines[1].second, true);

    // The old reader's descriptor belongs to the terminal that hung up, so the new line needs a
    // reader of its own.
    m_reader = std::make_unique<PtyReader>(path);
    QVERIFY(m_reader->isOpen());
    m_reader->write(Run1);
    QCOMPARE(PtyReader::Bytes(m_reader->read(10, 5000)).toHex(), Run1.toHex());
}

// Gives the tests a core application, whose event loop delivers the queued signals, without
// needing a display.
QTEST_GUILESS_MAIN(TestControllerEngine)
#include "tst_controllerengine.moc"
