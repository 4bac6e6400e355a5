// The serial control over a test double (receive event, refusals, loss of the
// line), the port-number rule, and the real serial port over a pseudo-terminal.

#include "failure.h"
#include "fakeline.h"
#include "latencytimer.h"
#include "portmap.h"
#include "pty.h"
#include "seriallink.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <algorithm>

#ifdef PANEL_HAVE_PTY
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Only a name: Rig binds port 1 to it and the FakeLine is told to open it, so no such device need
// exist.
const QString FakeDevice = QStringLiteral("/dev/fake-line-1");

// The frame of the example download step, and a reply to it.
const QByteArray DirectionFrame = QByteArray::fromHex("ffaa00010401320000e1");
// Ten bytes, the last being the checksum: FF + AA + 01 + 0A = 1B4h, hence B4h. Many tests cut it
// at 7, which just meets Rig's threshold while the frame still lacks three bytes.
const QByteArray Reply = QByteArray::fromHex("ffaa00010a00000000b4");

// The message of the Failure that `work` throws; fails the test when none is thrown.
template <class Work> QString FailureText(Work&& work) {
    // Only Failure is caught. An exception of another type goes on to the test framework and ends
    // the test there.
    try {
        work();
    } catch (const Failure& failure) {
        return failure.message();
    }
    // qFail marks the test as failed but does not leave the calling test, which goes on with the
    // empty text returned below.
    QTest::qFail("no Failure was thrown", __FILE__, __LINE__);
    return {};
}

// One control on a test line, port 1 bound to a made-up device.
struct Rig {
    // Declared before comm because comm takes ownership of it while it is constructed. The spies
    // follow comm, so they are destroyed before the object they watch.
    FakeLine* line = new FakeLine; // owned by comm
    SerialLink comm{std::unique_ptr<SerialLine>(line)};
    QSignalSpy events{&comm, &SerialLink::received};
    QSignalSpy failures{&comm, &SerialLink::failed};

    // Binding number 1 is enough, as a new SerialLink starts with port 1 selected. Pass false to
    // test what happens before or during opening.
    explicit Rig(bool open = true) {
        PortMap::Bind(1, FakeDevice);
        comm.setRThreshold(7);
        if (open)
            comm.setPortOpen(true);
    }
    // Runs before the members are destroyed, so comm may still be open here; only the entry in the
    // port map goes.
    ~Rig() { PortMap::Unbind(1); }
};

#ifdef PANEL_HAVE_PTY
// User and system time of the whole process, all threads together. A difference of two calls gives
// the CPU time spent in between: 1 s and 250000 µs count as 1250 ms. Parts of a millisecond are
// cut off.
qint64 CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}
#endif

} // namespace

// The tests form three groups. Those on a Rig drive SerialLink through FakeLine, which decides
// when bytes arrive, when opening fails and when the line is lost. The port-number tests call
// PortMap directly. The last group runs the same SerialLink on MakeSerialPortLine() and real
// device files, and is skipped where pseudo-terminals are not built in.
class TestMSComm : public QObject {
    Q_OBJECT
private slots:
    // Called by QTest after each test and each data row, also when a check failed and left the
    // function before its own Unbind.
    void cleanup();

    // The receive event, over the test line.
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

    // Writing and the port's state.
    void outputWritesBytesUnchanged();
    void outputOnClosedPortThrows_data();
    void outputOnClosedPortThrows();
    void commPortRefusals_data();
    void commPortRefusals();
    void openingOpenPortThrows();
    void openFailureNamesPortAndDevice();
    void portWithoutDeviceListsChoices();
    void settings_data();
    void settings();
    void badSettingsAreRefused_data();
    void badSettingsAreRefused();
    void lineLostClosesPortOnce();

    // The port-number rule.
    void bindingTakesPrecedence();
    void numbersBelowOneNameNoPort();
    void describeChoices();
    void fixedPortList();
    void portOrder_data();
    void portOrder();
#ifndef Q_OS_WIN
    void portNumbersStayWhenOthersComeAndGo();
#endif
    void describePort_data();
    void describePort();
    void latencyTimer_data();
    void latencyTimer();
    void noSuchPortQuotesText_data();
    void noSuchPortQuotesText();

    // The real serial port over a pseudo-terminal.
    void ptyFrameAndReply();
    void ptyHangUpClosesOnceWithoutSpinning();
    void ptyMissingDevice();
    void ptyInUse();
    void ptyPermissionDenied();
    void notASerialPort();
    void accessRefusal_data();
    void accessRefusal();
};

void TestMSComm::cleanup() {
    // Covers the numbers these tests bind from 1 upwards. A new test that binds a number above 9
    // must extend this or unbind it itself.
    for (int n = 1; n <= 9; ++n)
        PortMap::Unbind(n);
}

// The rows lie on both sides of the threshold. The row of exactly 7 is not a whole frame, so its
// event comes after a wait, while the whole reply of 10 can be raised on arrival.
void TestMSComm::receiveEventNeedsThreshold_data() {
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("events");
    QTest::newRow("6 of 7") << 7 << QByteArray::fromHex("ffaa00010a00") << 0;
    QTest::newRow("7 of 7") << 7 << QByteArray::fromHex("ffaa00010a0000") << 1;
    QTest::newRow("10 of 7") << 7 << Reply << 1;
    QTest::newRow("threshold 0: never") << 0 << Reply << 0;
}

void TestMSComm::receiveEventNeedsThreshold() {
    QFETCH(int, threshold);
    QFETCH(QByteArray, bytes);
    QFETCH(int, events);
    Rig rig;
    // Replaces the 7 that Rig set; 0 turns the event off, however many bytes wait.
    rig.comm.setRThreshold(threshold);

    rig.line->arrive(bytes);
    // For the rows that expect no event this passes at once; the wait that follows is what gives a
    // wrong event time to appear.
    QTRY_COMPARE_WITH_TIMEOUT(rig.events.count(), events, 5000);
    QTest::qWait(3 * SerialLink::MaxHoldMs); // no second event, no late one
    QCOMPARE(rig.events.count(), events);
    // Asks for delivery directly, as if the waiting time had ended: 6 bytes of 7 must still raise
    // nothing.
    rig.comm.deliverReceive(); // the threshold, not the timer, decides
    QCOMPARE(rig.events.count(), events);
    if (events)
        QCOMPARE(rig.events.at(0).at(0).toByteArray(), bytes);
}

void TestMSComm::replyInPiecesIsOneEvent() {
    Rig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& bytes) { handed += bytes; });

    // Seven bytes reach the threshold but are not a whole frame, so the link holds them instead of
    // raising the event now.
    rig.line->arrive(Reply.left(7));
    QThread::msleep(2); // the tail follows within the quiet time
    rig.line->arrive(Reply.mid(7));

    // One event with all ten bytes: two events would split the reply between two calls of the
    // receiver.
    QTRY_COMPARE_WITH_TIMEOUT(rig.events.count(), 1, 5000);
    QCOMPARE(handed, Reply);
    // Long enough for any timer still running from the first piece to fire and raise a second
    // event.
    QTest::qWait(3 * SerialLink::MaxHoldMs);
    QCOMPARE(rig.events.count(), 1);
}

void TestMSComm::continuousStreamStillGetsEvents() {
    Rig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& bytes) { handed += bytes; });

    // A byte every millisecond: the line never falls quiet for QuietMs.
    QByteArray sent;
    // Stops at the first event. The values run from 0 to at most 199, so no FF occurs and nothing
    // looks like the start of a frame; the event can come only from the bound on the holding time.
    for (int i = 0; i < 200 && rig.events.isEmpty(); ++i) {
        const QByteArray byte(1, char(i));
        sent += byte;
        rig.line->arrive(byte);
        QTest::qWait(1);
    }
    // Without that bound, each new byte would begin the quiet time afresh and the receiver would
    // get nothing while the stream lasts.
    QVERIFY(!rig.events.isEmpty());
    QVERIFY(handed.size() >= 7);
    // A prefix and not equality, as bytes may arrive after the read that was handed over.
    QVERIFY(sent.startsWith(handed));
}

// Bytes handed over wait no more: they are not raised again, and the bytes
// that come after them meet the threshold on their own.
void TestMSComm::handedBytesAreNotRaisedAgain() {
    Rig rig;
    // The count is checked with no wait in between, so receive() must have raised the event by the
    // time it returns.
    receive(rig.comm, *rig.line, Reply.left(7));
    QCOMPARE(rig.events.count(), 1);
    QCOMPARE(rig.events.at(0).at(0).toByteArray(), Reply.left(7));
    QTest::qWait(3 * SerialLink::MaxHoldMs);
    QCOMPARE(rig.events.count(), 1);
    // Handing the bytes over empties the buffer; otherwise these 7 would count towards the next
    // threshold.
    QCOMPARE(rig.comm.inBufferCount(), 0);

    rig.line->arrive(Reply.mid(7)); // three bytes: below the threshold
    QTest::qWait(3 * SerialLink::MaxHoldMs);
    QCOMPARE(rig.events.count(), 1);
    // The three bytes are kept, not dropped, although nothing was raised for them.
    QCOMPARE(rig.comm.inBufferCount(), 3);
    rig.line->arrive(Reply);
    QTRY_COMPARE_WITH_TIMEOUT(rig.events.count(), 2, 5000);
    // 3 + 10 = 13 bytes in one read. They do not begin with a frame, so they wait for quiet, which
    // is why the count is tried repeatedly.
    QCOMPARE(rig.events.at(1).at(0).toByteArray(), Reply.mid(7) + Reply);
}

// A reply in pieces with pauses between them. The pauses are slept with the
// event loop stopped: the waiting step sees them as a slow line would, and no
// timer can fire in the middle, so the outcome does not depend on the machine's
// load.
void TestMSComm::splitReplyIsHandedOverWhole_data() {
    // For each of six pauses there are nine cuts in two and four cuts in three, 78 rows, and one
    // more with ten single bytes. The cuts fall on both sides of the threshold of 7, so a head of
    // 7 to 9 bytes checks that reaching it alone does not raise the event.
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
    // Nine pauses of 32 ms make 288 ms for one reply.
    QTest::newRow("ten 1-byte pieces, 32 ms") << QList<int>(10, 1) << 32;
}

void TestMSComm::splitReplyIsHandedOverWhole() {
    QFETCH(QList<int>, pieces);
    QFETCH(int, pauseMs);
    Rig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& bytes) { handed += bytes; });

    // Offset of the next piece in Reply; the lengths of a row must add up to 10.
    int at = 0;
    for (int length : pieces) {
        // No pause before the first piece. msleep blocks the thread, so timers that fall due
        // meanwhile cannot fire until the loop runs again.
        if (at > 0)
            QThread::msleep(ulong(pauseMs));
        // Checked before every piece, so a failure shows that the pieces sent up to then were
        // enough to raise the event.
        QCOMPARE(rig.events.count(), 0); // nothing before the reply is whole
        rig.line->arrive(Reply.mid(at, length));
        at += length;
    }
    // Raised as the last piece arrived, without waiting for quiet.
    QCOMPARE(rig.events.count(), 1);
    QCOMPARE(handed, Reply);
    // Lets a timer started for an earlier piece run out: it must find nothing left to raise.
    QTest::qWait(SerialLink::PieceGapMs + 10);
    QCOMPARE(rig.events.count(), 1);
}

// Bytes that do not end in a whole frame wait for the line to fall quiet, then
// all of them are handed over in one read, in order.
void TestMSComm::incompleteBytesWaitForQuiet_data() {
    // Every row has at least 7 bytes, so the threshold is met and only the shape of the data makes
    // them wait.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("half a reply, then silence") << Reply.left(7);
    QTest::newRow("nine bytes of a reply, then silence") << Reply.left(9);
    QTest::newRow("noise") << QByteArray::fromHex("0102030405060708");
    // The reply inside is whole, but the bytes do not begin with it, so they count as incomplete.
    QTest::newRow("a leading byte, then a reply") << QByteArray::fromHex("05") + Reply;
    // An FF alone does not make a frame's start; the real FF AA comes two bytes later.
    QTest::newRow("FF not followed by AA") << QByteArray::fromHex("ff00ffaa00010a00000000b4");
    QTest::newRow("a reply and the head of another") << Reply + Reply.left(4);
    // FF is the first byte of FF AA, so another frame may be on its way. Compare the row "a reply
    // and noise" below, where the extra bytes cannot begin one.
    QTest::newRow("a reply and a lone FF") << Reply + QByteArray::fromHex("ff");
}

void TestMSComm::incompleteBytesWaitForQuiet() {
    QFETCH(QByteArray, bytes);
    Rig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& piece) { handed += piece; });

    rig.line->arrive(bytes);
    // The loop has not turned since arrive(), so an event here would mean that the bytes were
    // raised on arrival.
    QCOMPARE(rig.events.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.events.count(), 1, 5000);
    // The whole buffer is handed over, with noise and the part of a second frame: the link decides
    // when to deliver, not what to leave out.
    QCOMPARE(handed, bytes);
    QTest::qWait(2 * SerialLink::MaxHoldMs);
    QCOMPARE(rig.events.count(), 1);
}

// Whole frames (whatever their checksum), and whole frames followed by bytes
// that cannot start another frame, are raised on arrival in one read.
void TestMSComm::wholeFramesAreRaisedAtOnce_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a reply") << Reply;
    // FF AA and ten bytes make a whole frame here; judging the checksum is left to whoever
    // receives the bytes.
    QTest::newRow("a wrong checksum") << QByteArray::fromHex("ffaa00010a0000000000");
    QTest::newRow("two replies back to back") << Reply + Reply;
    // 01 02 cannot be the start of a frame, so waiting longer would gain nothing.
    QTest::newRow("a reply and noise") << Reply + QByteArray::fromHex("0102");
}

void TestMSComm::wholeFramesAreRaisedAtOnce() {
    QFETCH(QByteArray, bytes);
    Rig rig;
    QByteArray handed;
    connect(&rig.comm, &SerialLink::received, &rig.comm,
            [&](const QByteArray& piece) { handed += piece; });
    rig.line->arrive(bytes);
    // No wait before this check: the event must have been raised inside arrive().
    QCOMPARE(rig.events.count(), 1);
    QCOMPARE(handed, bytes);
}

// Replies back to back whose pieces never end on a frame's end: held no longer
// than the hold bound, nothing lost or doubled.
void TestMSComm::streamOfFramesOffBoundaryIsHeldBounded() {
    Rig rig;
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
    // The buffer holds 5, 15, 25 ... bytes, so it always ends five bytes into a frame and never
    // counts as whole. The gaps of about 5 ms are the only turns of the event loop in which the
    // hold can end.
    for (qsizetype at = 5; at + 10 <= stream.size() && rig.events.isEmpty(); at += 10) {
        rig.line->arrive(stream.mid(at, 10));
        QTest::qWait(5);
    }
    // If the loop ran through all pieces without an event, the hold had no bound.
    QVERIFY2(!rig.events.isEmpty(), "held to the end of the stream");
    QVERIFY(stream.startsWith(handed));
    // All waiting bytes were handed over, such as 5 + 10 * 20 = 205. A read cut back to the last
    // whole frame would give a multiple of ten.
    QCOMPARE(handed.size() % 10, 5);
}

// Far faster than any line: every byte handed over once, in order, and never
// more than the bound held at a time.
void TestMSComm::floodIsHandedOverInBoundedReads() {
    Rig rig;
    QByteArray handed;
    qsizetype largest = 0;
    connect(&rig.comm, &SerialLink::received, &rig.comm, [&](const QByteArray& read) {
        // The largest single read shows how much was allowed to wait at one time.
        largest = std::max(largest, read.size());
        handed += read;
    });
    QByteArray sent;
    for (int i = 0; i < 64; ++i) {
        QByteArray chunk(1000, Qt::Uninitialized);
        // A pattern that shifts with each chunk, so that lost or swapped data shows up: i = 1, j =
        // 10 gives (7 + 130) & 7Fh = 9. All values are below 80h, so no FF occurs and no frame is
        // recognised.
        for (qsizetype j = 0; j < chunk.size(); ++j)
            chunk[j] = char((i * 7 + j * 13) & 0x7F);
        sent += chunk;
        // The event loop does not turn during these 64 chunks, so no timer can empty the buffer;
        // the bound on waiting bytes has to act as data arrives.
        rig.line->arrive(chunk);
    }
    // What is left below the bound after the last chunk comes out later, once the line is quiet.
    QTRY_COMPARE_WITH_TIMEOUT(handed.size(), sent.size(), 5000);
    QCOMPARE(handed, sent);
    // One whole chunk of 1000 bytes may come on top of the bound, because data arrives a chunk at
    // a time.
    QVERIFY(largest <= SerialLink::MaxWaitingBytes + 1000);
}

void TestMSComm::outputWritesBytesUnchanged() {
    Rig rig;
    rig.comm.output(DirectionFrame);
    rig.comm.output(QByteArray::fromHex("ffaa00bc000000000065"));
    // The list has one entry per write, so this checks that two outputs are neither joined nor
    // reordered.
    QCOMPARE(rig.line->writes(),
             QList<QByteArray>({DirectionFrame, QByteArray::fromHex("ffaa00bc000000000065")}));
}

void TestMSComm::outputOnClosedPortThrows_data() {
    QTest::addColumn<bool>("openedBefore");
    QTest::newRow("never opened") << false;
    QTest::newRow("opened and closed") << true;
}

void TestMSComm::outputOnClosedPortThrows() {
    QFETCH(bool, openedBefore);
    Rig rig(openedBefore);
    // Also run on a port that was never opened: closing it again must be accepted without a
    // Failure.
    rig.comm.setPortOpen(false);
    QVERIFY(!rig.comm.portOpen());

    // The text must say that the port is not open.
    QVERIFY(FailureText([&] { rig.comm.output(DirectionFrame); }).contains("未打开"));
    QVERIFY(rig.line->writes().isEmpty());
}

// An open port refuses any number, even the one it already has. On a closed port the numbers below
// 1 are refused.
void TestMSComm::commPortRefusals_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("says");
    QTest::newRow("open port") << true << 2 << "串口已打开，不能更改端口号";
    QTest::newRow("open port, same number") << true << 1 << "串口已打开，不能更改端口号";
    QTest::newRow("0") << false << 0 << "端口号 0 不对应任何串口";
    QTest::newRow("-3") << false << -3 << "端口号 -3 不对应任何串口";
}

void TestMSComm::commPortRefusals() {
    QFETCH(bool, open);
    QFETCH(int, n);
    QFETCH(QString, says);
    Rig rig(open);

    const QString text = FailureText([&] { rig.comm.setCommPort(std::int16_t(n)); });
    QVERIFY2(text.contains(says), qPrintable(text));
    // A refused number leaves the earlier one selected and the port as it was, open or closed.
    QCOMPARE(rig.comm.commPort(), std::int16_t(1));
    QCOMPARE(rig.comm.portOpen(), open);
    if (!open) // the operator learns what he can choose
        QVERIFY2(text.contains("1: " + FakeDevice), qPrintable(text));
}

void TestMSComm::openingOpenPortThrows() {
    Rig rig;
    const QString text = FailureText([&] { rig.comm.setPortOpen(true); });
    QVERIFY2(text.contains("串口 1 已经打开"), qPrintable(text));
    QVERIFY(rig.comm.portOpen());
    // The second attempt is refused before it reaches the line. Opening the line again could
    // disturb the connection in use.
    QCOMPARE(rig.line->openCount(), 1);
    rig.comm.output(DirectionFrame); // still usable
    QCOMPARE(rig.line->written(), DirectionFrame);
}

void TestMSComm::openFailureNamesPortAndDevice() {
    Rig rig(false);
    PortMap::Bind(3, "/dev/ttyUSB0");
    rig.comm.setCommPort(3);
    // The line reports only what is wrong with the device; it does not know the port number.
    rig.line->failOpenWith(Failure(Failure::Kind::Port, "设备 /dev/ttyUSB0 不存在。"));

    const QString text = FailureText([&] { rig.comm.setPortOpen(true); });
    // SerialLink puts "串口 3（/dev/ttyUSB0）：" in front of the line's own text, so the operator sees
    // both the number he chose and the device behind it.
    QCOMPARE(text, QString("串口 3（/dev/ttyUSB0）：设备 /dev/ttyUSB0 不存在。"));
    QVERIFY(!rig.comm.portOpen());
    // device() names the device in use, so it is empty after a failed opening although port 3 is
    // bound.
    QCOMPARE(rig.comm.device(), QString());

    rig.line->succeedOpen(); // the operator tries again
    // The failed attempt must leave nothing behind that blocks a second one; the number 3 is still
    // selected.
    rig.comm.setPortOpen(true);
    QCOMPARE(rig.comm.device(), QString("/dev/ttyUSB0"));
    QCOMPARE(rig.line->lastDevice(), QString("/dev/ttyUSB0"));
}

void TestMSComm::portWithoutDeviceListsChoices() {
    Rig rig(false);
    const int n = 999; // beyond any machine's list of ports
    // Accepted here: a number is matched to a device only when the port is opened, so an adapter
    // may be plugged in after its number was chosen.
    rig.comm.setCommPort(std::int16_t(n));
    const QString text = FailureText([&] { rig.comm.setPortOpen(true); });
    QVERIFY2(text.contains("999") && text.contains("1: " + FakeDevice), qPrintable(text));
    QVERIFY(!rig.comm.portOpen());
    // Without a device there is nothing to open, so the line is not asked.
    QCOMPARE(rig.line->openCount(), 0);
}

void TestMSComm::settings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("baud");
    QTest::addColumn<char>("parity");
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<int>("stopBits");
    QTest::newRow("the panel's") << "9600,N,8,1" << 9600 << 'N' << 8 << 1;
    QTest::newRow("blanks, lower case") << " 19200 , e , 7 , 2 " << 19200 << 'E' << 7 << 2;
    // One and a half stop bits are coded as 3, as in QSerialPort::StopBits, where 1 and 2 stand
    // for themselves.
    QTest::newRow("one and a half") << "1200,O,5,1.5" << 1200 << 'O' << 5 << 3;
}

void TestMSComm::settings() {
    QFETCH(QString, text);
    Rig rig(false);
    rig.comm.setSettings(text);
    // The text is kept exactly as given, blanks and lower case included.
    QCOMPARE(rig.comm.settings(), text);
    rig.comm.setPortOpen(true);
    // The parsed values can be seen only in what the line was given when it was opened. There the
    // blanks are gone and the parity letter is a capital.
    const LineSettings& used = rig.line->lastSettings();
    QTEST(int(used.baud), "baud");
    QTEST(used.parity, "parity");
    QTEST(used.dataBits, "dataBits");
    QTEST(used.stopBits, "stopBits");
}

// Each row breaks the form "baud,parity,data bits,stop bits" in one place, except the empty text.
void TestMSComm::badSettingsAreRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("baud only") << "9600";
    QTest::newRow("five parts") << "9600,N,8,1,1";
    QTest::newRow("baud not a number") << "fast,N,8,1";
    QTest::newRow("baud 0") << "0,N,8,1";
    QTest::newRow("negative baud") << "-9600,N,8,1";
    QTest::newRow("parity X") << "9600,X,8,1";
    QTest::newRow("parity two letters") << "9600,NE,8,1";
    QTest::newRow("9 data bits") << "9600,N,9,1";
    QTest::newRow("4 data bits") << "9600,N,4,1";
    QTest::newRow("stop bits 3") << "9600,N,8,3";
}

void TestMSComm::badSettingsAreRefused() {
    QFETCH(QString, text);
    Rig rig(false);
    const QString said = FailureText([&] { rig.comm.setSettings(text); });
    QVERIFY2(said.contains("9600,N,8,1"), qPrintable(said)); // shows how to write it
    // The refused text must not replace the setting in force, here the default.
    QCOMPARE(rig.comm.settings(), QString("9600,N,8,1"));
    // Opening checks the parsed values too: a refusal halfway must not leave, say, a new baud rate
    // with the old text.
    rig.comm.setPortOpen(true);
    QCOMPARE(int(rig.line->lastSettings().baud), 9600);
}

void TestMSComm::lineLostClosesPortOnce() {
    Rig rig;
    QList<QByteArray> seen;
    connect(&rig.comm, &SerialLink::received, &rig.comm, [&](const QByteArray& b) { seen << b; });
    // Enough for the threshold but not a whole frame, so the bytes are still held when the line
    // goes.
    rig.line->arrive(Reply.left(7)); // waiting when the line goes

    rig.line->hangUp();
    // A lost line may report its end more than once; the port is closed by then, so the second
    // call must not give a second message.
    rig.line->hangUp();
    QCOMPARE(rig.failures.count(), 1);
    const QString lost = rig.failures.at(0).at(0).toString();
    QVERIFY2(lost.startsWith(QString("串口 1（%1）的连接已断开").arg(FakeDevice)) &&
                 lost.contains("端口已关闭"),
             qPrintable(lost));
    QVERIFY(!rig.comm.portOpen());
    QCOMPARE(rig.comm.device(), QString());
    // Half a reply from a dead line is dropped and not handed over as if it were data.
    QVERIFY(seen.isEmpty());
    QTest::qWait(3 * SerialLink::MaxHoldMs); // the bytes of the lost line raise nothing
    QVERIFY(seen.isEmpty());
    QCOMPARE(rig.comm.inBufferCount(), 0);
    // A send after the loss says that the line was lost, not that no port was
    // ever opened.
    const QString send = FailureText([&] { rig.comm.output(DirectionFrame); });
    // The text must keep the cause, the lost connection, and add that the bytes could not be sent.
    QVERIFY2(send.contains(QString("串口 1（%1）的连接已断开").arg(FakeDevice)) &&
                 send.contains("无法发送") && !send.contains("未打开"),
             qPrintable(send));

    // The operator opens it again; a second loss is a second report.
    rig.comm.setPortOpen(true);
    rig.comm.output(DirectionFrame);
    // Exactly one frame: the send refused above was not stored for later.
    QCOMPARE(rig.line->written(), DirectionFrame);
    rig.line->hangUp();
    QCOMPARE(rig.failures.count(), 2);
}

void TestMSComm::bindingTakesPrecedence() {
    // May be empty or a real device, depending on the machine; the test needs only to find the
    // same answer at its end.
    const QString before = PortMap::DeviceFor(2);
    PortMap::Bind(2, "/dev/bound-2");
    QCOMPARE(PortMap::DeviceFor(2), QString("/dev/bound-2"));
    const auto choices = PortMap::Choices();
    // The binding takes the place of a system port with the same number. A second entry 2 would
    // offer the operator two devices for one number.
    QCOMPARE(
        std::count_if(choices.begin(), choices.end(), [](const auto& c) { return c.first == 2; }),
        1);
    QVERIFY(choices.contains(qMakePair(2, QString("/dev/bound-2"))));
    QVERIFY(std::is_sorted(choices.begin(), choices.end(),
                           [](const auto& a, const auto& b) { return a.first < b.first; }));

    PortMap::Unbind(2);
    // Unbinding uncovers what the system itself has for this number.
    QCOMPARE(PortMap::DeviceFor(2), before);
}

void TestMSComm::numbersBelowOneNameNoPort() {
    // Such a binding must have no effect, either on a lookup or in the list of choices.
    PortMap::Bind(0, "/dev/zero-port");
    PortMap::Bind(-1, "/dev/minus-port");
    // -32768 is the smallest number a 16-bit port number can hold.
    for (int n : {0, -1, -32768})
        QCOMPARE(PortMap::DeviceFor(n), QString());
    for (const auto& choice : PortMap::Choices())
        QVERIFY(choice.first >= 1);
#ifdef Q_OS_WIN
    // On Windows the name follows from the number, so COM3 is given whether or not the machine has
    // it.
    QCOMPARE(PortMap::DeviceFor(3), QString("COM3"));
#endif
}

void TestMSComm::describeChoices() {
    PortMap::Bind(1, "/dev/a");
    PortMap::Bind(2, "/dev/b");
    const QString text = PortMap::DescribeChoices();
    // Compared at the start only, because the machine's own ports may follow with higher numbers.
    QVERIFY2(text.startsWith("1: /dev/a\n2: /dev/b"), qPrintable(text));
    PortMap::Unbind(1);
    PortMap::Unbind(2);
    // The text for an empty list can be checked only where no port is left once the two bindings
    // are gone. fixedPortList() tests it without depending on the machine.
    if (!PortMap::Choices().isEmpty())
        QSKIP("this machine has serial ports, so the list cannot be empty");
    QCOMPARE(PortMap::DescribeChoices(), QString("（未找到串口）"));
}

// A fixed list in place of the system's: numbered like the system's, bindings
// over it, and an empty one lists no port.
void TestMSComm::fixedPortList() {
#ifdef Q_OS_WIN
    QSKIP("Windows numbers its ports by their COM names");
#else
    // Puts the system's list back however the function ends: a failing QCOMPARE returns early, and
    // the made-up ports would otherwise stay for the tests that follow.
    struct Restore {
        ~Restore() { PortMap::SetPortListerForTests({}); }
    } restore;
    int listed = 0;
    // The USB port is listed first on purpose: the numbers must follow the sorting, which puts
    // ttyS0 at 1, and not the order of the list.
    PortMap::SetPortListerForTests([&listed] {
        ++listed;
        return QList<PortMap::PortInfo>{{"/dev/ttyUSB0", "FT232R", {}, {}},
                                        {"/dev/ttyS0", {}, {}, {}}};
    });
    QCOMPARE(PortMap::DeviceFor(1), QString("/dev/ttyS0"));
    QCOMPARE(PortMap::DeviceFor(2), QString("/dev/ttyUSB0"));
    QCOMPARE(PortMap::DeviceFor(3), QString());
    // Proves that the answers came from this list and not from the machine's own ports.
    QVERIFY(listed > 0);
    PortMap::Bind(2, "/dev/bound-2");
    // The binding covers ttyUSB0 at number 2, while ttyS0 keeps number 1.
    QCOMPARE(PortMap::Choices(),
             (QList<QPair<int, QString>>{{1, "/dev/ttyS0"}, {2, "/dev/bound-2"}}));
    PortMap::Unbind(2);
    const QString text = PortMap::NoSuchPortText(3);
    QVERIFY2(text.contains("1: /dev/ttyS0\n2: /dev/ttyUSB0, FT232R"), qPrintable(text));

    // An empty list means no ports; it does not fall back to the system's.
    PortMap::SetPortListerForTests([] { return QList<PortMap::PortInfo>{}; });
    QCOMPARE(PortMap::DescribeChoices(), QString("（未找到串口）"));
#endif
}

// What the system lists, in the order it lists it, and the devices as numbered.
void TestMSComm::portOrder_data() {
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("numbered");
#ifndef Q_OS_WIN
    QTest::newRow("built-in before USB and ACM")
        << QStringList{"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyS0"}
        << QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0"};
    // Compared as text, ttyUSB10 would come before ttyUSB2.
    QTest::newRow("numbers compared as numbers")
        << QStringList{"/dev/ttyUSB10", "/dev/ttyUSB2", "/dev/ttyUSB1"}
        << QStringList{"/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB10"};
    QTest::newRow("ttyS10 after ttyS9") << QStringList{"/dev/ttyS10", "/dev/ttyS9", "/dev/ttyS1"}
                                        << QStringList{"/dev/ttyS1", "/dev/ttyS9", "/dev/ttyS10"};
    // ttyS, ttyUSB and ttyACM come first in this order; the other kinds follow by name, so rfcomm0
    // stands before ttyAMA0.
    QTest::newRow("other kinds last, by name")
        << QStringList{"/dev/rfcomm0", "/dev/ttyAMA0", "/dev/ttyACM1", "/dev/ttyS4"}
        << QStringList{"/dev/ttyS4", "/dev/ttyACM1", "/dev/rfcomm0", "/dev/ttyAMA0"};
    QTest::newRow("duplicates count once")
        << QStringList{"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyUSB0"}
        << QStringList{"/dev/ttyS0", "/dev/ttyUSB0"};
    QTest::newRow("empty") << QStringList{} << QStringList{};
#else
    // Windows ports keep the number in their name: com3 is written as COM3, COM10 comes after it,
    // and LPT1 is left out as it is no COM port.
    QTest::newRow("COM numbers") << QStringList{"COM10", "com3", "COM1", "LPT1"}
                                 << QStringList{"COM1", "COM3", "COM10"};
#endif
}

void TestMSComm::portOrder() {
    QFETCH(QStringList, listed);
    QFETCH(QStringList, numbered);
    QList<PortMap::PortInfo> ports;
    for (const QString& device : listed)
        ports.append({device, {}, {}, {}});
    const auto result = PortMap::Number(ports);
    QStringList devices;
    for (const auto& [n, port] : result)
        devices << port.device;
    QCOMPARE(devices, numbered);
#ifndef Q_OS_WIN
    // Here the numbers run from 1 without gaps. On Windows they come from the names, so this does
    // not hold there.
    for (int i = 0; i < int(result.size()); ++i)
        QCOMPARE(result[i].first, i + 1);
#endif
}

#ifndef Q_OS_WIN
// Ports that come and go leave the numbers of the PC's own ports as they were, and
// an adapter keeps its number when one of another kind is plugged in.
void TestMSComm::portNumbersStayWhenOthersComeAndGo() {
    // Gives the number a device gets in a list, or 0 when it is not there; real numbers start at
    // 1.
    const auto numberOf = [](const QStringList& devices, const QString& device) {
        QList<PortMap::PortInfo> ports;
        for (const QString& d : devices)
            ports.append({d, {}, {}, {}});
        for (const auto& [n, port] : PortMap::Number(ports))
            if (port.device == device)
                return n;
        return 0;
    };
    const QStringList before{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"};
    // A new ACM adapter, and another order from the system. The sorted list is ttyS0, ttyS1,
    // ttyUSB0, ttyACM0, so the first three keep 1, 2 and 3 and the newcomer gets 4.
    const QStringList after{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS1"};
    for (const QString& device : before)
        QCOMPARE(numberOf(after, device), numberOf(before, device));
}
#endif

void TestMSComm::describePort_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("line");
    QTest::newRow("all known") << "FT232R USB UART"
                               << "FTDI"
                               << "A10K3J"
                               << "2: /dev/ttyX9, FT232R USB UART, FTDI, 序列号 A10K3J";
    QTest::newRow("nothing known") << ""
                                   << ""
                                   << ""
                                   << "2: /dev/ttyX9";
    // A manufacturer of blanks counts as unknown; otherwise an empty part would stand between two
    // commas.
    QTest::newRow("serial only") << ""
                                 << " "
                                 << "42"
                                 << "2: /dev/ttyX9, 序列号 42";
}

void TestMSComm::describePort() {
    QFETCH(QString, description);
    QFETCH(QString, manufacturer);
    QFETCH(QString, serial);
    QFETCH(QString, line);
    // The parts that are known follow the device in a fixed order, and the serial number gets a
    // label so that a bare "42" is not taken for something else.
    QCOMPARE(PortMap::DescribePort(2, {"/dev/ttyX9", description, manufacturer, serial}), line);
}

void TestMSComm::latencyTimer_data() {
    // With empty content the file is not written, which is how a port without this timer looks.
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<int>("ms");             // -1: none
    QTest::newRow("default of the common chips") << QByteArray("16\n") << 16;
    QTest::newRow("lowered by a udev rule") << QByteArray("1\n") << 1;
    QTest::newRow("no file: not a USB adapter") << QByteArray() << -1;
    QTest::newRow("unreadable text") << QByteArray("fast\n") << -1;
}

void TestMSComm::latencyTimer() {
    QFETCH(QByteArray, content);
    QFETCH(int, ms);
    QTemporaryDir sysfs;
    QVERIFY(sysfs.isValid());
    QVERIFY(QDir(sysfs.path()).mkpath("ttyUSB3"));
    if (!content.isEmpty()) {
        QFile file(sysfs.path() + "/ttyUSB3/latency_timer");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The second argument names the directory to search instead of the system's, so the result
    // does not depend on the adapters plugged in.
    const std::optional<int> read = UsbLatencyTimerMs("/dev/ttyUSB3", sysfs.path());
#ifdef Q_OS_LINUX
    // -1 stands for an empty optional, the same mark as in the table.
    QCOMPARE(read.value_or(-1), ms);
#else
    QVERIFY(!read);
#endif
    // ttyUSB4 has no directory at all, which must give no value and not an error.
    QVERIFY(!UsbLatencyTimerMs("/dev/ttyUSB4", sysfs.path()));
}

void TestMSComm::noSuchPortQuotesText_data() {
    // typed is what the operator wrote and n the number read from it, 0 when it is not a number.
    // For 0 the message quotes the text, for a real number it names the number.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("says");
    QTest::newRow("COM name") << "COM2" << 0 << "“COM2”不是串口号";
    QTest::newRow("number") << "77" << 77 << "端口号 77 不对应任何串口";
    QTest::newRow("number with blanks") << " 77 " << 77 << "端口号 77 不对应任何串口";
    // The closing quotation mark straight after 30 letters shows that the text was cut there.
    QTest::newRow("long text is cut") << QString(200, 'x') << 0 << "“" + QString(30, 'x') + "”";
}

void TestMSComm::noSuchPortQuotesText() {
    QFETCH(QString, typed);
    QFETCH(int, n);
    QFETCH(QString, says);
    PortMap::Bind(1, FakeDevice);
    const QString text = PortMap::NoSuchPortText(n, typed);
    PortMap::Unbind(1);
    QVERIFY2(text.startsWith(says) || text.contains(says), qPrintable(text));
    // Whatever was typed, the message ends the guessing by listing the ports that can be chosen.
    QVERIFY2(text.contains("1: " + FakeDevice), qPrintable(text));
    QVERIFY(text.size() < 400);
}

#ifdef PANEL_HAVE_PTY

// Follows one exchange through the kernel: the link opens the slave side as its serial port, and
// the test plays the device on the master side.
void TestMSComm::ptyFrameAndReply() {
    Pty pty;
    QVERIFY2(pty.isOpen(), qPrintable(pty.errorText()));
    // The system picks the slave's path anew for each pseudo-terminal, so it has to be bound at
    // run time and before opening.
    PortMap::Bind(1, pty.slavePath());
    SerialLink comm(MakeSerialPortLine());
    comm.setSettings("9600,N,8,1");
    comm.setRThreshold(7);
    QByteArray handed;
    int events = 0;
    connect(&comm, &SerialLink::received, &comm, [&](const QByteArray& bytes) {
        ++events;
        handed += bytes;
    });

    comm.setPortOpen(true);
    QCOMPARE(comm.device(), pty.slavePath());
    comm.output(DirectionFrame);
    // The bytes need a moment to pass through the kernel, so the test waits for the full count
    // before it compares.
    QVERIFY(pty.waitForBytes(DirectionFrame.size()));
    QCOMPARE(pty.takeReceived(), DirectionFrame);

    QVERIFY(pty.write(Reply.left(7)));
    // The loop stands still during this sleep, so the link may find the two pieces in one read or
    // in two; in either case it must raise one event.
    QThread::msleep(3);
    QVERIFY(pty.write(Reply.mid(7)));
    QTRY_COMPARE_WITH_TIMEOUT(events, 1, 5000);
    QCOMPARE(handed, Reply);
    QTest::qWait(3 * SerialLink::MaxHoldMs);
    QCOMPARE(events, 1);

    comm.setPortOpen(false);
    QVERIFY(!comm.portOpen());
}

void TestMSComm::ptyHangUpClosesOnceWithoutSpinning() {
    // Held by pointer so that a new pseudo-terminal can take the place of the first one further
    // down.
    auto pty = std::make_unique<Pty>();
    QVERIFY2(pty->isOpen(), qPrintable(pty->errorText()));
    PortMap::Bind(1, pty->slavePath());
    SerialLink comm(MakeSerialPortLine());
    comm.setRThreshold(7);
    QSignalSpy failures(&comm, &SerialLink::failed);
    QList<QByteArray> seen;
    connect(&comm, &SerialLink::received, &comm, [&](const QByteArray& b) { seen << b; });
    comm.setPortOpen(true);

    // Closing the master hangs up the slave, as pulling out an adapter does; the link learns of it
    // from an error on its open port.
    pty->closeMaster();
    QTRY_COMPARE_WITH_TIMEOUT(failures.count(), 1, 5000);
    QVERIFY(!comm.portOpen());
    QVERIFY(seen.isEmpty());
    QVERIFY(failures.at(0).at(0).toString().contains(pty->slavePath()));

    // A port left open on a hung-up line reads errors as fast as the loop turns.
    const qint64 cpuBefore = CpuMs();
    // The loop keeps turning for 300 ms. A link busy with repeated read errors would use nearly
    // all of that as CPU time, an idle one next to nothing; 150 ms lies between the two.
    QTest::qWait(300);
    const qint64 cpuSpent = CpuMs() - cpuBefore;
    QVERIFY2(cpuSpent < 150, qPrintable(QString("%1 ms of CPU in 300 ms").arg(cpuSpent)));
    QCOMPARE(failures.count(), 1);
    QVERIFY(seen.isEmpty());

    // Back on a new line, the port works again.
    pty = std::make_unique<Pty>();
    QVERIFY2(pty->isOpen(), qPrintable(pty->errorText()));
    // The new pseudo-terminal may have another path, so number 1 is bound again before the same
    // SerialLink is reopened.
    PortMap::Bind(1, pty->slavePath());
    comm.setPortOpen(true);
    comm.output(DirectionFrame);
    QVERIFY(pty->waitForBytes(DirectionFrame.size()));
    QCOMPARE(pty->takeReceived(), DirectionFrame);
}

void TestMSComm::ptyMissingDevice() {
    PortMap::Bind(1, "/dev/does-not-exist");
    SerialLink comm(MakeSerialPortLine());
    const QString text = FailureText([&] { comm.setPortOpen(true); });
    // The message has three parts: the port with its device, the reason, and the choices. The
    // missing device is still among the choices, because a binding is listed whether or not its
    // device exists.
    QVERIFY2(text.startsWith("串口 1（/dev/does-not-exist）：") && text.contains("不存在") &&
                 text.contains("1: /dev/does-not-exist"),
             qPrintable(text));
    QVERIFY(!comm.portOpen());
}

void TestMSComm::ptyInUse() {
    Pty pty;
    QVERIFY2(pty.isOpen(), qPrintable(pty.errorText()));
    PortMap::Bind(1, pty.slavePath());
    SerialLink first(MakeSerialPortLine());
    SerialLink second(MakeSerialPortLine());
    first.setPortOpen(true);

    QString text;
    // FailureText() does not fit here, since it would fail the test when nothing is thrown, and
    // some systems allow the second opening.
    try {
        second.setPortOpen(true);
    } catch (const Failure& failure) {
        text = failure.message();
    }
    if (text.isEmpty())
        QSKIP("the system lets a second program open this pseudo-terminal");
    QVERIFY2(text.contains("正被另一个程序使用"), qPrintable(text));
    // The refused attempt must not disturb the link that already holds the device.
    QVERIFY(first.portOpen());
    QVERIFY(!second.portOpen());
}

void TestMSComm::ptyPermissionDenied() {
    // Root passes the permission check whatever the mode, so the refusal this test needs would not
    // occur.
    if (geteuid() == 0)
        QSKIP("root may open any device, so access cannot be denied");
    Pty pty;
    QVERIFY2(pty.isOpen(), qPrintable(pty.errorText()));
    // Mode 0 takes all access away, from the owner too, which is why the text must say that no
    // user is allowed.
    QVERIFY(chmod(QFile::encodeName(pty.slavePath()).constData(), 0) == 0);
    PortMap::Bind(1, pty.slavePath());
    SerialLink comm(MakeSerialPortLine());
    const QString text = FailureText([&] { comm.setPortOpen(true); });
    QVERIFY2(text.contains("权限") && text.contains("不允许任何用户"), qPrintable(text));
    QVERIFY(!comm.portOpen());
}

// A device that is no serial port: the reason in Chinese with advice, the
// system's own words only in brackets at the end.
void TestMSComm::notASerialPort() {
    // Exists on every Unix system and can be opened, but has no baud rate or other line settings.
    PortMap::Bind(1, "/dev/null");
    SerialLink comm(MakeSerialPortLine());
    const QString text = FailureText([&] { comm.setPortOpen(true); });
    QVERIFY(!comm.portOpen());
    QString words = text;
    // The path is the one place outside the brackets where Latin letters are expected, so it is
    // removed before the search for foreign words.
    words.remove(QStringLiteral("/dev/null"));
    const qsizetype system = words.indexOf(QStringLiteral("（系统信息："));
    // The bracket with the system's own words is optional. If present, it must close the message,
    // and it is cut off before the check.
    if (system >= 0) {
        QVERIFY2(words.endsWith(QStringLiteral("）")), qPrintable(text));
        words.truncate(system);
    }
    // Two Latin letters in a row would be a word of the system's that slipped into the operator's
    // text.
    QVERIFY2(!words.contains(QRegularExpression("[A-Za-z]{2,}")), qPrintable(text));
    QVERIFY2(words.contains("串口"), qPrintable(text));
}

void TestMSComm::accessRefusal_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("says");
    // The group and user of this process are looked up, since a file it creates normally belongs
    // to them. Either lookup can return null when the id has no entry, and the name is then left
    // empty.
    const group* own = getgrgid(getegid());
    const QString groupName = own ? QString::fromLocal8Bit(own->gr_name) : QString();
    const passwd* me = getpwuid(geteuid());
    const QString userName = me ? QString::fromLocal8Bit(me->pw_name) : QString();
    // The modes are octal. 0660 opens the file to its group, so the advice names that group; 0600
    // leaves only the owner; 0 leaves nobody.
    QTest::newRow("group may read and write") << 0660 << QString("只有 %1 组").arg(groupName);
    QTest::newRow("only the owner") << 0600 << QString("只允许用户 %1").arg(userName);
    QTest::newRow("nobody") << 0 << QString("不允许任何用户");
}

// A refused device names the group that owns it as the system shows it, or
// says that no one may open it: not always the same group.
void TestMSComm::accessRefusal() {
    QFETCH(int, mode);
    QFETCH(QString, says);
    // An ordinary file will do, because the text is about owner, group and mode, which it has just
    // as a device does. Its mode can be set without special rights.
    QTemporaryFile device;
    QVERIFY(device.open());
    QVERIFY(chmod(QFile::encodeName(device.fileName()).constData(), mode_t(mode)) == 0);
    // Called directly and not through a failed opening, so the test also works for root and for
    // modes that would let this user in.
    const QString text = DescribeAccessRefusal(device.fileName());
    QVERIFY2(text.contains(device.fileName()) && text.contains(says), qPrintable(text));
}

#else

// The class declares these slots on every platform, so each needs a body here as well; QSKIP
// reports them as skipped and not as passed.
void TestMSComm::notASerialPort() {
    QSKIP("device files need a Unix system");
}
// With no columns and no rows, QTest runs accessRefusal() once without data, which then reports
// the skip.
void TestMSComm::accessRefusal_data() {}
void TestMSComm::accessRefusal() {
    QSKIP("device files need a Unix system");
}

// The same test names exist in every build, so a report shows which checks did not run.
void TestMSComm::ptyFrameAndReply() {
    QSKIP("built without pseudo-terminals");
}
void TestMSComm::ptyHangUpClosesOnceWithoutSpinning() {
    QSKIP("built without pseudo-terminals");
}
void TestMSComm::ptyMissingDevice() {
    QSKIP("built without pseudo-terminals");
}
void TestMSComm::ptyInUse() {
    QSKIP("built without pseudo-terminals");
}
void TestMSComm::ptyPermissionDenied() {
    QSKIP("built without pseudo-terminals");
}

#endif

// Creates a QCoreApplication without a display; its event loop drives the timers and the serial
// port during the waits above.
QTEST_GUILESS_MAIN(TestMSComm)
#include "tst_mscomm.moc"
