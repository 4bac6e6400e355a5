// Received frames in words, as the controller window logs them, in Chinese and
// in English.

#include "describeframe.h"
#include "speak.h"

#include <QTest>

// Checks the wording of received bytes by feeding hex strings to DescribeFrame and DescribeJunk
// and comparing whole texts. describe_data() gives each frame with its Chinese and English
// wording, and describe() runs once per row. Neither function is passed a language: they use the
// one last set by SpeakLanguage, so the tests set it before every call. A full frame here has ten
// bytes, starting with FF AA and ending in a checksum.
class TestDescribeFrame : public QObject {
    Q_OBJECT
private slots:
    void describe_data();
    void describe();
    void junk();
};

void TestDescribeFrame::describe_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("english");

    const auto row = [](const char* name, const char* hex, const char* words, const char* english) {
        QTest::newRow(name) << QByteArray::fromHex(hex) << QString::fromUtf8(words)
                            << QString::fromUtf8(english);
    };
    // Numbers of several bytes come low byte first: 08 00 is 8, and B4 00 is 180, shown in
    // hundredths as 1.80.
    row("step config", "ffaa0001010800b40067", "电机1 细分 8 步进角 1.80",
        "Motor 1: Microsteps 8, step angle 1.80");
    row("pulses per revolution", "ffaa00010240060000f2", "电机1 每转脉冲 1600",
        "Motor 1: Pulses per revolution 1600");
    row("distance", "ffaa000103ffffff00aa", "电机1 运行距离 16777215",
        "Motor 1: Distance 16777215");
    row("direction reverse", "ffaa00030401320000e3", "电机3 方向：反转 值 50",
        "Motor 3: Direction: reverse, value 50");
    row("direction forward", "ffaa00020400320000e1", "电机2 方向：正转 值 50",
        "Motor 2: Direction: forward, value 50");
    // A direction byte of 0 reads as forward and 1 as reverse; another value is shown as its
    // number.
    row("direction neither way", "ffaa00030402320000e4", "电机3 方向：2 值 50",
        "Motor 3: Direction: 2, value 50");
    // The acceleration comes first in the frame but last in the words: 32 00 is 50, FF 7F is
    // 32767.
    row("speed", "ffaa0001053200ff7f5f", "电机1 速度 32767 加减频率 50",
        "Motor 1: Speed 32767, acceleration 50");
    row("run", "ffaa00010900000000b3", "电机1 运行", "Motor 1: Run");
    row("stop", "ffaa00010600000000b0", "电机1 停止", "Motor 1: Stop");
    // 09 in the motor's place addresses all motors at once, so no motor number appears in the
    // words.
    row("run all", "ffaa00090903000000be", "全部运行 电机选择 3 反馈 0",
        "Run all, motor select 3, feedback 0");
    row("stop all", "ffaa00090600000000b8", "全部停止 反馈 0", "Stop all, feedback 0");
    row("homing set-up", "ffaa00010a012c0100e2", "电机1 回零设置 方向 1 速度 300",
        "Motor 1: Homing set-up: direction 1, speed 300");
    row("homing start", "ffaa00040f03000000bf", "电机4 回零 信号 3",
        "Motor 4: Homing, home signal 3");
    row("stop mode", "ffaa00020e03000000bc", "电机2 停止模式 3", "Motor 2: Stop mode 3");
    row("feedback", "ffaa00060d01000000bd", "电机6 急停/到位反馈 1",
        "Motor 6: Emergency stop / in-position feedback 1");
    row("read input", "ffaa00000b05000000b9", "读输入 5", "Read input 5");
    row("output on", "ffaa00000c03010000b9", "设置输出 3 为 开", "Set output 3 to on");
    row("output off", "ffaa00000c0c000000c1", "设置输出 12 为 关", "Set output 12 to off");
    row("save", "ffaa00bc000000000065", "参数保存", "Save parameters");
    row("input status", "ffaa00a500000000004e", "读输入状态", "Read input status");
    row("output status", "ffaa00b500000000005e", "读输出状态", "Read output status");
    row("motor status", "ffaa00c500000000006e", "读电机状态", "Read motor status");
    // The checksum is right and the command is known, so the words still tell what was asked of
    // motor 7.
    row("motor the controller lacks", "ffaa00070e02000000c0", "无此电机: 电机7 停止模式 2",
        "No such motor: Motor 7: Stop mode 2");
    row("unknown command", "ffaa00010700000000b1", "未知命令: FF AA 00 01 07 00 00 00 00 B1",
        "Unknown command: FF AA 00 01 07 00 00 00 00 B1");
    // The first nine bytes add up to 0x1B3, whose low byte B3 is the right checksum; B4 is one too
    // high.
    row("wrong checksum", "ffaa00010900000000b4", "校验错误: FF AA 00 01 09 00 00 00 00 B4",
        "Checksum error: FF AA 00 01 09 00 00 00 00 B4");
    row("too short", "ffaa000109", "不完整: FF AA 00 01 09", "Incomplete: FF AA 00 01 09");
}

void TestDescribeFrame::describe() {
    QFETCH(QByteArray, frame);
    QFETCH(QString, words);
    QFETCH(QString, english);
    SpeakLanguage(*qApp, UiLanguage::Chinese);
    QCOMPARE(DescribeFrame(frame), words);
    SpeakLanguage(*qApp, UiLanguage::English);
    QCOMPARE(DescribeFrame(frame), english);
}

void TestDescribeFrame::junk() {
    const QByteArray bytes = QByteArray::fromHex("0506");
    SpeakLanguage(*qApp, UiLanguage::Chinese);
    QCOMPARE(DescribeJunk(bytes), QStringLiteral("无效字节: 05 06"));
    SpeakLanguage(*qApp, UiLanguage::English);
    QCOMPARE(DescribeJunk(bytes), QStringLiteral("Invalid bytes: 05 06"));
}

QTEST_GUILESS_MAIN(TestDescribeFrame)
#include "tst_describeframe.moc"
