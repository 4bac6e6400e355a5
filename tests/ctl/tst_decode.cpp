// The monitor's reading of the line: each frame in words, with its values at
// their places and its checksum judged, and what the link hands over cut into
// frames and loose bytes.

#include "decode.h"

#include <QTest>

// Feeds ten-byte frames and raw byte strings to the decoder and compares the resulting text or
// pieces. Each test reads one row of its data table: hex, the direction flag and the expected
// sentence for Describe(Decode()), or bytes and the expected list for SplitFrames(). The rows
// share no state, so each stands alone and a new frame kind needs only a new row.
class TestDecode : public QObject {
    Q_OBJECT
private slots:
    void describesFrames_data();
    void describesFrames();
    void splitsWhatArrives_data();
    void splitsWhatArrives();
};

void TestDecode::describesFrames_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("reply");
    QTest::addColumn<QString>("described");
    const auto row = [](const char* name, const char* hex, bool reply, const char* described) {
        QTest::newRow(name) << QByteArray::fromHex(hex) << reply << QString::fromUtf8(described);
    };
    row("run", "FFAA00010900000000B3", false, "运行 电机 1；校验正确");
    row("wrong checksum", "FFAA00010900000000B4", false, "运行 电机 1；校验错误");
    row("step configuration", "FFAA0001010800B40067", false,
        "步进配置 电机 1 microsteps=8 step_angle_x100=180；校验正确");
    row("distance, three bytes", "FFAA00010342060000F5", false,
        "运行距离 电机 1 pulses=1602；校验正确");
    row("largest distance", "FFAA000103FFFFFF00AA", false,
        "运行距离 电机 1 pulses=16777215；校验正确");
    row("direction", "FFAA00010401320000E1", false, "方向 电机 1 direction=1 value=50；校验正确");
    row("speed", "FFAA00010532 00FF7F5F", false,
        "速度与加减频率 电机 1 acceleration=50 speed=32767；校验正确");
    row("homing set-up", "FFAA00010A012C0100E2", false,
        "回零设置 电机 1 direction=1 speed=300；校验正确");
    row("run all", "FFAA00090903000000BE", false, "全部运行 select=3 feedback=0；校验正确");
    row("save", "FFAA00BC000000000065", false, "参数保存；校验正确");
    row("read input, command", "FFAA00000B0D000000C1", false, "读输入 input=13；校验正确");
    row("read input, reply", "FFAA00000B0D010000C2", true, "读输入 input=13 state=1；校验正确");
    row("set output", "FFAA00000C0C010000C2", false, "设输出 output=12 state=1；校验正确");
    row("input status, query", "FFAA00A500000000004E", false, "输入状态；校验正确");
    // Status replies as the status screen shows them. Byte 5 inputs 9 and up,
    // byte 6 inputs 1 to 8; a set bit is ON.
    row("input status, reply", "FFAA00A5001F0100006E", true,
        "输入状态 1:ON 2:OF 3:OF 4:OF 5:OF 6:OF 7:OF 8:OF 9:ON 10:ON 11:ON 12:ON 13:ON；校验正确");
    // Twelve outputs: bit 12 and up are no output.
    row("output status, reply", "FFAA00B500F2810000D1", true,
        "输出状态 1:ON 2:OF 3:OF 4:OF 5:OF 6:OF 7:OF 8:ON 9:OF 10:ON 11:OF 12:OF；校验正确");
    // Byte 4 motors 1 and 2, byte 5 motors 3 and 4, byte 6 motors 5 and 6: bit 4
    // the odd motor, bit 0 the even one; a set bit is a white lamp.
    row("motor status, reply", "FFAA00C5100111000090", true,
        "电机状态 1:1（白） 2:0（红） 3:0（红） 4:1（白） 5:1（白） 6:1（白）；校验正确");
    row("unknown command", "FFAA00030700000000B3", false, "未知命令 电机 3 command=7；校验正确");
    row("unknown target", "FFAA00770900000000 29", false, "未知命令 目标 77 command=9；校验正确");
    // A frame's head that the line left there.
    row("short", "FFAA000109", false, "不完整的帧");
    row("a lone lead byte", "FF", true, "不完整的帧");
    row("junk", "0506", true, "不是完整的帧");
    row("wrong lead", "FFAB00010900000000B4", false, "不是完整的帧");
}

void TestDecode::describesFrames() {
    QFETCH(QByteArray, frame);
    QFETCH(bool, reply);
    QFETCH(QString, described);
    QCOMPARE(Describe(Decode(frame, reply)), described);
}

void TestDecode::splitsWhatArrives_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("pieces");
    const QByteArray run = QByteArray::fromHex("FFAA00010900000000B3");
    const QByteArray save = QByteArray::fromHex("FFAA00BC000000000065");
    QTest::newRow("one frame") << run << QList<QByteArray>{run};
    QTest::newRow("two frames") << run + save << QList<QByteArray>{run, save};
    QTest::newRow("junk ahead") << QByteArray("\x05\x06") + run
                                << QList<QByteArray>{QByteArray("\x05\x06"), run};
    // The first four bytes of a frame come out as a last piece of their own, neither dropped nor
    // joined to the complete frame.
    QTest::newRow("a head at the end")
        << save + run.left(4) << QList<QByteArray>{save, run.left(4)};
    QTest::newRow("nothing") << QByteArray() << QList<QByteArray>{};
}

void TestDecode::splitsWhatArrives() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, pieces);
    QCOMPARE(SplitFrames(bytes), pieces);
}

QTEST_GUILESS_MAIN(TestDecode)
#include "tst_decode.moc"
