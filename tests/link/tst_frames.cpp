// Every frame the panel sends, byte for byte, and the values that must send nothing.

#include "failure.h"
#include "fakeline.h"
#include "fields.h"
#include "frames.h"
#include "paneltext.h"
#include "portmap.h"
#include "seriallink.h"
#include "testports.h"

#include <QByteArray>
#include <QTest>
#include <functional>
#include <limits>
#include <memory>

using namespace Frames;

using Sender = std::function<void(SerialLink&)>;
// Qt Test stores table cells as QVariant, so the function type must be known to the meta-type
// system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Sender)

namespace {

// A SerialLink over a test line, open on a port bound to the line.
struct OpenPort {
    // The unique_ptr handed to comm owns this object, so nothing here deletes it; the raw pointer
    // stays only to inspect what was written. It must be declared before comm, whose initializer
    // reads it.
    FakeLine* line = new FakeLine;
    SerialLink comm{ProgramPorts(), std::unique_ptr<SerialLine>(line)};

    // The number has to be bound before the port is opened, because 41 names a device only through
    // this binding.
    OpenPort() {
        ProgramPorts().bind(41, QStringLiteral("/dev/test-frames"));
        comm.setCommPort(41);
        comm.setPortOpen(true);
    }
    // ProgramPorts() is shared by the whole program, so a binding left behind would reach later
    // tests. This body runs before comm is destroyed, while the link still exists.
    ~OpenPort() { ProgramPorts().unbind(41); }
};

// fromHex skips characters that are not hex digits, so frames may be spaced for reading, as
// backToBackFrames does.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Sends bytes 0..8 as given: the checksum is the frame's alone.
Sender Raw(const char* nineBytes) {
    // The bytes are decoded once and captured by value, because the returned function runs later,
    // from frames(), after this local is gone.
    const QByteArray bytes = Hex(nineBytes);
    return [bytes](SerialLink& port) {
        CommandFrame::Head head{};
        // The loop is bounded by the head and not by the text, so the hex text must decode to at
        // least head.size() bytes.
        for (std::size_t i = 0; i < head.size(); ++i)
            head[i] = std::uint8_t(bytes[qsizetype(i)]);
        port.send(CommandFrame(head));
    };
}

} // namespace

class TestFrames : public QObject {
    Q_OBJECT
private slots:
    void frames_data();
    void frames();
    void closedPortSendsNothing();
    void backToBackFrames();
};

// Qt Test calls this before frames() and then runs frames() once per row. The lambdas are only
// stored here; building and sending happen there, so a Failure is thrown where it can be caught.
void TestFrames::frames_data() {
    QTest::addColumn<Sender>("send");
    QTest::addColumn<QByteArray>("frame");  // empty: the builder fails
    QTest::addColumn<QString>("failField"); // named in the failure message
    QTest::addColumn<QString>("failValue");
    QTest::addColumn<QString>("failRange");

    // The three failure texts stay empty because frames() returns before fetching them when a
    // frame is given.
    auto ok = [](const char* name, Sender send, const char* hex) {
        QTest::newRow(name) << send << Hex(hex) << QString() << QString() << QString();
    };
    // The empty frame is what sends frames() down its failure path. The texts are searched for as
    // substrings, so a row may give just the telling part, such as "-2.5" for -2.52e-322.
    auto fails = [](const char* name, Sender send, const char* field, const char* value,
                    const char* range) {
        QTest::newRow(name) << send << QByteArray() << QString::fromUtf8(field)
                            << QString::fromUtf8(value) << QString::fromUtf8(range);
    };

    // Checksums: low 8 bits of the sum of bytes 0..8.
    ok("checksum run 1", Raw("ffaa00010900000000"), "ffaa00010900000000b3");
    // ff + aa + bc = 0x265, and the low 8 bits give 65.
    ok("checksum save", Raw("ffaa00bc0000000000"), "ffaa00bc000000000065");
    ok("checksum A5", Raw("ffaa00a50000000000"), "ffaa00a500000000004e");
    // ff + aa + six times ff = 0x7a3, so two carries beyond the low byte are dropped and a3
    // remains.
    ok("checksum largest sum", Raw("ffaa00ffffffffffff"), "ffaa00ffffffffffffa3");

    ok(
        "run 1", [](SerialLink& p) { p.send(Run(Motor(1))); }, "ffaa00010900000000b3");
    ok(
        "run 6", [](SerialLink& p) { p.send(Run(Motor(6))); }, "ffaa00060900000000b8");
    ok(
        "stop 1", [](SerialLink& p) { p.send(Stop(Motor(1))); }, "ffaa00010600000000b0");
    // Here 09 stands where a single motor's number would be and 06 follows. The sum equals that of
    // "run 6" (06, 09), so only the comparison of whole frames tells the two apart.
    ok(
        "stop all 0", [](SerialLink& p) { p.send(StopAll(Whole(0, "急停/到位反馈命令"))); },
        "ffaa00090600000000b8");
    ok(
        "run all 3 0",
        [](SerialLink& p) {
            p.send(RunAll(Whole(3, "3或5电机选择"), Whole(0, "急停/到位反馈命令")));
        },
        "ffaa00090903000000be");
    ok(
        "save params", [](SerialLink& p) { p.send(SaveParams()); }, "ffaa00bc000000000065");
    ok(
        "status A5", [](SerialLink& p) { p.send(StatusQuery(StatusTarget::Inputs)); },
        "ffaa00a500000000004e");
    ok(
        "status B5", [](SerialLink& p) { p.send(StatusQuery(StatusTarget::Outputs)); },
        "ffaa00b500000000005e");
    ok(
        "status C5", [](SerialLink& p) { p.send(StatusQuery(StatusTarget::Motors)); },
        "ffaa00c500000000006e");
    // 8 goes out as the two bytes 08 00, low byte first, while 180 takes the single byte b4. That
    // is why the failure rows below give them different ranges.
    ok(
        "step config 1 8 180",
        [](SerialLink& p) {
            p.send(StepConfig(Motor(1), Whole(8, "细分数"), Whole(180, "步进角×100")));
        },
        "ffaa0001010800b40067");
    // 1600 is 0x000640, sent low byte first as 40 06 00.
    ok(
        "pulses per rev 1600",
        [](SerialLink& p) { p.send(PulsesPerRev(Motor(1), Amount(1600, "每转脉冲数"))); },
        "ffaa00010240060000f2");
    ok(
        "distance 1600",
        [](SerialLink& p) { p.send(Distance(Motor(1), Amount(1600, "运行距离"))); },
        "ffaa00010340060000f3");
    // This row and the next fix how halves round: to the even neighbour. 1601.5 becomes 1602 (low
    // byte 42), but 1600.5 becomes 1600 (low byte 40).
    ok(
        "distance 1601.5 rounds up",
        [](SerialLink& p) { p.send(Distance(Motor(1), Amount(1601.5, "运行距离"))); },
        "ffaa00010342060000f5");
    ok(
        "distance 1600.5 rounds down",
        [](SerialLink& p) { p.send(Distance(Motor(1), Amount(1600.5, "运行距离"))); },
        "ffaa00010340060000f3");
    // 0xffffff is the largest value three bytes can hold; the failure row for 16777216 is one
    // above it.
    ok(
        "distance 16777215",
        [](SerialLink& p) { p.send(Distance(Motor(1), Amount(16777215, "运行距离"))); },
        "ffaa000103ffffff00aa");
    ok(
        "direction 1 1 50",
        [](SerialLink& p) { p.send(Direction(Motor(1), Whole(1, "方向"), Whole(50, "方向值"))); },
        "ffaa00010401320000e1");
    // The frame's order is not the argument order: 50 (32 00) comes before the speed 100 (64 00).
    ok(
        "speed 100 50",
        [](SerialLink& p) { p.send(Speed(Motor(1), Amount(100, "速度"), Whole(50, "加减频率"))); },
        "ffaa0001053200640045");
    ok(
        "speed 32767 50",
        [](SerialLink& p) {
            p.send(Speed(Motor(1), Amount(32767, "速度"), Whole(50, "加减频率")));
        },
        "ffaa0001053200ff7f5f");
    // 300 is 0x012c, sent as 2c 01 after the direction byte 01.
    ok(
        "home setup 1 1 300",
        [](SerialLink& p) {
            p.send(HomeSetup(Motor(1), Whole(1, "回零方向"), Whole(300, "回零速度")));
        },
        "ffaa00010a012c0100e2");
    ok(
        "read input 13", [](SerialLink& p) { p.send(ReadInput(Whole(13, "输入号"))); },
        "ffaa00000b0d000000c1");
    // The two 0c bytes are different things: the first is the command, the second is output number
    // 12.
    ok(
        "write output 12 1 0",
        [](SerialLink& p) {
            p.send(WriteOutput(Whole(12, "输出号"), Whole(1, "输出状态"), Whole(0, "附加值")));
        },
        "ffaa00000c0c010000c2");
    ok(
        "stop mode motor 0 is target 00",
        [](SerialLink& p) { p.send(StopMode(Motor(0), Whole(0, "停止模式"))); },
        "ffaa00000e00000000b7");

    fails(
        "distance 16777216",
        [](SerialLink& p) { p.send(Distance(Motor(1), Amount(16777216, "运行距离"))); }, "运行距离",
        "16777216", "0～16777215");
    fails(
        "distance -1", [](SerialLink& p) { p.send(Distance(Motor(1), Amount(-1, "运行距离"))); },
        "运行距离", "-1", "0～16777215");
    // 255.5 lies inside the range yet is refused: its low byte would round to 256, which one byte
    // cannot hold. The message must therefore speak of the carry and not of a value out of range.
    fails(
        "distance 255.5: the low byte rounds up",
        [](SerialLink& p) { p.send(Distance(Motor(1), Amount(255.5, "运行距离"))); }, "运行距离",
        "255.5 的小数部分取整后进位", "0～16777215");
    // 65791 is 0x100ff, so the low byte is 255.5 and carries as above. The expected text names the
    // whole numbers on either side.
    fails(
        "distance 65791.5: the low byte rounds up",
        [](SerialLink& p) { p.send(Distance(Motor(1), Amount(65791.5, "运行距离"))); }, "运行距离",
        "例如 65791 或 65792", "0～16777215");
    // Divided by 256 this value rounds to negative zero, so a sign test on the quotient would miss
    // it. The value itself has to be seen as negative.
    fails(
        "pulses per rev, a negative value whose quotient underflows",
        [](SerialLink& p) { p.send(PulsesPerRev(Motor(6), Amount(-2.52e-322, "每转脉冲数"))); },
        "每转脉冲数", "-2.5", "0～16777215");
    fails(
        "distance, the smallest negative value",
        [](SerialLink& p) {
            p.send(
                Distance(Motor(1), Amount(-std::numeric_limits<double>::denorm_min(), "运行距离")));
        },
        "运行距离", "-5e-324", "0～16777215");
    fails(
        "speed, a negative value whose quotient underflows",
        [](SerialLink& p) {
            p.send(Speed(Motor(1), Amount(-std::numeric_limits<double>::denorm_min(), "速度"),
                         Whole(50, "加减频率")));
        },
        "速度", "-5e-324", "0～32767");
    fails(
        "speed 32768",
        [](SerialLink& p) {
            p.send(Speed(Motor(1), Amount(32768, "速度"), Whole(50, "加减频率")));
        },
        "速度", "32768", "0～32767");
    // 511.6 is 0x01 and 255.6, so the low byte would round to 256, although 511.6 is far below
    // 32767.
    fails(
        "speed 511.6",
        [](SerialLink& p) {
            p.send(Speed(Motor(1), Amount(511.6, "速度"), Whole(50, "加减频率")));
        },
        "速度", "511.6", "0～32767");
    fails(
        "step angle 256",
        [](SerialLink& p) {
            p.send(StepConfig(Motor(1), Whole(8, "细分数"), Whole(256, "步进角×100")));
        },
        "步进角×100", "256", "0～255");
    fails(
        "microsteps -1",
        [](SerialLink& p) {
            p.send(StepConfig(Motor(1), Whole(-1, "细分数"), Whole(180, "步进角×100")));
        },
        "细分数", "-1", "0～32767");
    fails(
        "home speed -1",
        [](SerialLink& p) {
            p.send(HomeSetup(Motor(1), Whole(1, "回零方向"), Whole(-1, "回零速度")));
        },
        "回零速度", "-1", "0～32767");
    fails(
        "stop mode motor 256",
        [](SerialLink& p) { p.send(StopMode(Motor(256), Whole(0, "停止模式"))); }, "电机号", "256",
        "0～255");
}

// A frame that is built goes out as one write of exactly ten bytes; a value
// that does not fit sends nothing and says why.
void TestFrames::frames() {
    QFETCH(Sender, send);
    QFETCH(QByteArray, frame);
    OpenPort port;

    // An empty frame marks a row made by fails; every other row must produce its bytes.
    if (!frame.isEmpty()) {
        send(port.comm);
        QCOMPARE(port.line->writes().size(), 1);
        QCOMPARE(port.line->writes().first().size(), 10);
        QCOMPARE(port.line->writes().first().toHex(' '), frame.toHex(' '));
        return;
    }

    QFETCH(QString, failField);
    QFETCH(QString, failValue);
    QFETCH(QString, failRange);
    try {
        send(port.comm);
        // QFAIL returns from the function, so the check after the try block is reached only once a
        // Failure has been caught.
        QFAIL("the builder accepted a value its frame cannot carry");
    } catch (const Failure& failure) {
        QCOMPARE(failure.kind(), Failure::Kind::Range);
        QVERIFY2(PanelText(failure).contains(failField), qPrintable(PanelText(failure)));
        QVERIFY2(PanelText(failure).contains(failValue), qPrintable(PanelText(failure)));
        QVERIFY2(PanelText(failure).contains(failRange), qPrintable(PanelText(failure)));
        // Never the claim that a value inside the range is outside it.
        if (PanelText(failure).contains(QStringLiteral("不在允许范围")))
            QVERIFY2(!failValue.contains(QStringLiteral("进位")), qPrintable(PanelText(failure)));
    }
    // The refusal must come before any byte is written; a partly sent frame would show up here.
    QVERIFY(port.line->writes().isEmpty());
}

// A write to a port that is not open fails and sends nothing.
void TestFrames::closedPortSendsNothing() {
    OpenPort port;
    // The port was opened first and the frame is valid, so the closed port is the one reason left
    // for the Failure.
    port.comm.setPortOpen(false);
    QVERIFY_THROWS_EXCEPTION(Failure, port.comm.send(Run(Motor(6))));
    QVERIFY(port.line->writes().isEmpty());
}

// Several frames go out back to back and nothing
// queued runs between them.
void TestFrames::backToBackFrames() {
    OpenPort port;
    bool ranBetween = false;
    // Queued before the first send, this call is already pending while both frames go out. If send
    // ran the event loop, the flag would be set too early.
    QMetaObject::invokeMethod(
        &port.comm, [&] { ranBetween = true; }, Qt::QueuedConnection);
    port.comm.send(Run(Motor(1)));
    port.comm.send(Stop(Motor(1)));
    QVERIFY(!ranBetween);
    QCOMPARE(port.line->writes().size(), 2);
    QCOMPARE(port.line->written().toHex(' '),
             Hex("ffaa00010900000000b3 ffaa00010600000000b0").toHex(' '));
    // Running the queue now proves that the call really was waiting; without this the earlier
    // check could pass for a call that was never posted.
    QCoreApplication::processEvents();
    QVERIFY(ranBetween);
}

QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"
