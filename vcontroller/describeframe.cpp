#include "describeframe.h"

#include "controllerframe.h"
#include "framewords.h"

using namespace VFrame;

namespace {

int Pair(const QByteArray& f, int low) {
    return At(f, low) + At(f, low + 1) * 256;
}

int Triple(const QByteArray& f, int low) {
    return At(f, low) + At(f, low + 1) * 256 + At(f, low + 2) * 65536;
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

QString ShowValue(const QByteArray& f, const Protocol::ShownValue& v) {
    switch (v.how) {
    case Protocol::Shown::None:
        break;
    case Protocol::Shown::Byte:
        return Num(At(f, v.pos));
    case Protocol::Shown::Pair:
        return Num(Pair(f, v.pos));
    case Protocol::Shown::Triple:
        return Num(Triple(f, v.pos));
    case Protocol::Shown::DirectionWord:
        return DirectionWord(At(f, v.pos));
    case Protocol::Shown::OnOffWord:
        return OnOffWord(At(f, v.pos));
    case Protocol::Shown::StepAngle:
        return StepAngle(At(f, v.pos));
    }
    return {};
}

// The row's words with its values in place; a motor's command names the motor
// first.
QString Words(const QByteArray& f, const Protocol::CommandRow& row) {
    QString words = FrameDescription(row.id);
    for (const Protocol::ShownValue& v : row.shown) {
        if (v.how != Protocol::Shown::None)
            words = words.arg(ShowValue(f, v));
    }
    if (row.kind == Protocol::TargetKind::Motor)
        words.prepend(QStringLiteral("电机%1 ").arg(At(f, TargetPos)));
    return words;
}

} // namespace

QString DescribeFrame(const QByteArray& frame) {
    if (frame.size() != Size || !frame.startsWith(Header()))
        return QStringLiteral("不完整: ") + Hex(frame);
    if (!ChecksumOk(frame))
        return QStringLiteral("校验错误: ") + Hex(frame);
    const quint8 target = At(frame, TargetPos);
    const quint8 code = At(frame, CommandPos);
    if (const Protocol::CommandRow* row = Protocol::FindCommand(target, code))
        return Words(frame, *row);
    // A motor command for a motor the controller does not have (the stop mode and
    // feedback fields take any motor number).
    if (!Protocol::IsMotor(target)) {
        if (const Protocol::CommandRow* row = Protocol::FindMotorCommand(code))
            return QStringLiteral("无此电机: ") + Words(frame, *row);
    }
    return QStringLiteral("未知命令: ") + Hex(frame);
}

QString DescribeJunk(const QByteArray& bytes) {
    return QStringLiteral("无效字节: ") + Hex(bytes);
}
