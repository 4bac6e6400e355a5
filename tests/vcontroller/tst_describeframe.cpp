// Received frames in words, as the controller window logs them.

#include "describeframe.h"

#include <QTest>

// Feeds received frames, written as hex, to DescribeFrame and compares the Chinese text it
// returns. The data function turns each row into a byte array and a string, and the test function
// then runs once per row, so the rows share no state and can stand in any order.
class TestDescribeFrame : public QObject {
    Q_OBJECT
private slots:
    void describe_data();
    void describe();
};

void TestDescribeFrame::describe_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("words");

    const auto row = [](const char* name, const char* hex, const char* words) {
        QTest::newRow(name) << QByteArray::fromHex(hex) << QString::fromUtf8(words);
    };
    // The last byte is the low byte of the sum of the nine before it: here the sum is 0x267, so
    // 67. A row whose data changes needs a new last byte, or it is described as a checksum error.
    // B4 is 180, the angle in hundredths.
    row("step config", "ffaa0001010800b40067", "电机1 细分 8 步进角 1.80");
    // Numbers travel low byte first: 40 06 is 0x0640, which is 1600.
    row("pulses per revolution", "ffaa00010240060000f2", "电机1 每转脉冲 1600");
    row("distance", "ffaa000103ffffff00aa", "电机1 运行距离 16777215");
    row("direction reverse", "ffaa00030401320000e3", "电机3 方向：反转 值 50");
    row("direction forward", "ffaa00020400320000e1", "电机2 方向：正转 值 50");
    row("speed", "ffaa0001053200ff7f5f", "电机1 速度 32767 加减频率 50");
    row("run", "ffaa00010900000000b3", "电机1 运行");
    row("stop", "ffaa00010600000000b0", "电机1 停止");
    // 09 in the motor's place addresses all motors, while 07 there is a motor the controller
    // lacks.
    row("run all", "ffaa00090903000000be", "全部运行 电机选择 3 反馈 0");
    row("stop all", "ffaa00090600000000b8", "全部停止 反馈 0");
    row("homing set-up", "ffaa00010a012c0100e2", "电机1 回零设置 方向 1 速度 300");
    row("homing start", "ffaa00040f03000000bf", "电机4 回零 信号 3");
    row("stop mode", "ffaa00020e03000000bc", "电机2 停止模式 3");
    row("feedback", "ffaa00060d01000000bd", "电机6 急停/到位反馈 1");
    row("read input", "ffaa00000b05000000b9", "读输入 5");
    row("output on", "ffaa00000c03010000b9", "设置输出 3 为 开");
    row("output off", "ffaa00000c0c000000c1", "设置输出 12 为 关");
    row("save", "ffaa00bc000000000065", "参数保存");
    row("input status", "ffaa00a500000000004e", "读输入状态");
    row("output status", "ffaa00b500000000005e", "读输出状态");
    row("motor status", "ffaa00c500000000006e", "读电机状态");
    row("motor the controller lacks", "ffaa00070e02000000c0", "无此电机: 电机7 停止模式 2");
    row("unknown command", "ffaa00010700000000b1", "未知命令: FF AA 00 01 07 00 00 00 00 B1");
    // The sum is 0x1B3, so B3 would be right; the bytes are then shown raw, not interpreted.
    row("wrong checksum", "ffaa00010900000000b4", "校验错误: FF AA 00 01 09 00 00 00 00 B4");
    row("too short", "ffaa000109", "不完整: FF AA 00 01 09");
}

void TestDescribeFrame::describe() {
    QFETCH(QByteArray, frame);
    QFETCH(QString, words);
    QCOMPARE(DescribeFrame(frame), words);
}

QTEST_APPLESS_MAIN(TestDescribeFrame)
#include "tst_describeframe.moc"
