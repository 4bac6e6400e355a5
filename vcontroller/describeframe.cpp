#include "describeframe.h"

#include "controllerframe.h"

using namespace VFrame;

namespace {

int Pair(const QByteArray& f, int low) {
    return At(f, low) + At(f, low + 1) * 256;
}

int Triple(const QByteArray& f) {
    return At(f, D0) + At(f, D1) * 256 + At(f, D2) * 65536;
}

QString Num(int v) {
    return QString::number(v);
}

QString DirectionWord(int d) {
    if (d == 0)
        return QStringLiteral("正转");
    if (d == 1)
        return QStringLiteral("反转");
    return Num(d);
}

QString OnOffWord(int s) {
    if (s == 0)
        return QStringLiteral("关");
    if (s == 1)
        return QStringLiteral("开");
    return Num(s);
}

QString StepAngle(int x100) {
    return QString::asprintf("%d.%02d", x100 / 100, x100 % 100);
}

QString MotorCommand(const QByteArray& f) {
    const QString who = QStringLiteral("电机%1 ").arg(At(f, TargetPos));
    switch (At(f, CommandPos)) {
    case Command::StepConfig:
        return who +
               QStringLiteral("细分 %1 步进角 %2").arg(Num(Pair(f, D0)), StepAngle(At(f, D2)));
    case Command::PulsesPerRev:
        return who + QStringLiteral("每转脉冲 %1").arg(Triple(f));
    case Command::Distance:
        return who + QStringLiteral("运行距离 %1").arg(Triple(f));
    case Command::Direction:
        return who +
               QStringLiteral("方向：%1 值 %2").arg(DirectionWord(At(f, D0)), Num(Pair(f, D1)));
    case Command::Speed:
        return who + QStringLiteral("速度 %1 加减频率 %2").arg(Pair(f, D2)).arg(Pair(f, D0));
    case Command::Stop:
        return who + QStringLiteral("停止");
    case Command::Run:
        return who + QStringLiteral("运行");
    case Command::HomeSetup:
        return who + QStringLiteral("回零设置 方向 %1 速度 %2").arg(At(f, D0)).arg(Pair(f, D1));
    case Command::Feedback:
        return who + QStringLiteral("急停/到位反馈 %1").arg(At(f, D0));
    case Command::StopMode:
        return who + QStringLiteral("停止模式 %1").arg(At(f, D0));
    case Command::HomeStart:
        return who + QStringLiteral("回零 信号 %1").arg(At(f, D0));
    default:
        return {};
    }
}

QString OtherCommand(const QByteArray& f) {
    const quint8 target = At(f, TargetPos);
    const quint8 command = At(f, CommandPos);
    if (target == Target::AllMotors && command == Command::Run)
        return QStringLiteral("全部运行 电机选择 %1 反馈 %2").arg(At(f, D0)).arg(At(f, D1));
    if (target == Target::AllMotors && command == Command::Stop)
        return QStringLiteral("全部停止 反馈 %1").arg(At(f, D0));
    if (target == Target::Io && command == Command::ReadInput)
        return QStringLiteral("读输入 %1").arg(At(f, D0));
    if (target == Target::Io && command == Command::WriteOutput)
        return QStringLiteral("设置输出 %1 为 %2").arg(Num(At(f, D0)), OnOffWord(At(f, D1)));
    if (command != Command::SaveOrStatus)
        return {};
    switch (target) {
    case Target::Save:
        return QStringLiteral("参数保存");
    case Target::InputStatus:
        return QStringLiteral("读输入状态");
    case Target::OutputStatus:
        return QStringLiteral("读输出状态");
    case Target::MotorStatus:
        return QStringLiteral("读电机状态");
    default:
        return {};
    }
}

} // namespace

QString DescribeFrame(const QByteArray& frame) {
    if (frame.size() != Size || !frame.startsWith(Header()))
        return QStringLiteral("不完整: ") + Hex(frame);
    if (!ChecksumOk(frame))
        return QStringLiteral("校验错误: ") + Hex(frame);
    const quint8 target = At(frame, TargetPos);
    if (target >= 1 && target <= 6) {
        const QString words = MotorCommand(frame);
        return words.isEmpty() ? QStringLiteral("未知命令: ") + Hex(frame) : words;
    }
    const QString words = OtherCommand(frame);
    if (!words.isEmpty())
        return words;
    // A motor command for a motor the controller does not have (the stop mode and
    // feedback fields take any motor number).
    const QString motorWords = MotorCommand(frame);
    if (!motorWords.isEmpty())
        return QStringLiteral("无此电机: ") + motorWords;
    return QStringLiteral("未知命令: ") + Hex(frame);
}

QString DescribeJunk(const QByteArray& bytes) {
    return QStringLiteral("无效字节: ") + Hex(bytes);
}
