#include "decode.h"

#include "protocol.h"

#include <QJsonArray>
#include <QStringList>

namespace {

namespace Cmd = Protocol::Command;
namespace Target = Protocol::Target;
namespace Pos = Protocol::Pos;

int At(const QByteArray& b, int i) {
    return i < b.size() ? quint8(b.at(i)) : 0;
}

int Pair(const QByteArray& b, int low) {
    return At(b, low) + At(b, low + 1) * 256;
}

struct Kind {
    const char* command;
    const char* caption;
};

// What bytes 3 and 4 name.
Kind KindOf(int target, int command) {
    if (target >= 1 && target <= 6) {
        switch (command) {
        case Cmd::StepConfig:
            return {"step-config", "步进配置"};
        case Cmd::PulsesPerRev:
            return {"pulses-per-rev", "每转脉冲数"};
        case Cmd::Distance:
            return {"distance", "运行距离"};
        case Cmd::Direction:
            return {"direction", "方向"};
        case Cmd::Speed:
            return {"speed", "速度与加减频率"};
        case Cmd::Stop:
            return {"stop", "停止"};
        case Cmd::Run:
            return {"run", "运行"};
        case Cmd::HomeSetup:
            return {"home-setup", "回零设置"};
        case Cmd::HomeStart:
            return {"home-start", "开始回零"};
        case Cmd::Feedback:
            return {"feedback", "急停/到位反馈"};
        case Cmd::StopMode:
            return {"stop-mode", "停止模式"};
        default:
            break;
        }
    } else if (target == Target::AllMotors) {
        if (command == Cmd::Run)
            return {"run-all", "全部运行"};
        if (command == Cmd::Stop)
            return {"stop-all", "全部停止"};
    } else if (target == Target::Io) {
        if (command == Cmd::ReadInput)
            return {"read-input", "读输入"};
        if (command == Cmd::WriteOutput)
            return {"write-output", "设输出"};
    } else if (target == Target::Save) {
        return {"save", "参数保存"};
    }
    return {"unknown", "未知命令"};
}

} // namespace

QString HexOf(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

DecodedFrame Decode(const QByteArray& b, bool reply) {
    DecodedFrame d;
    d.whole = b.size() == Protocol::FrameSize && At(b, 0) == Protocol::Lead0 &&
              At(b, 1) == Protocol::Lead1 && At(b, 2) == Protocol::Lead2;
    if (!d.whole)
        return d;
    int sum = 0;
    for (int i = 0; i < Pos::Checksum; ++i)
        sum += At(b, i);
    d.checksumOk = (sum & 0xFF) == At(b, Pos::Checksum);
    d.target = At(b, Pos::Target);
    const int command = At(b, Pos::Command);
    auto value = [&d](const char* name, int v) { d.values.append({QString::fromLatin1(name), v}); };

    if (d.target == Target::InputStatus || d.target == Target::OutputStatus ||
        d.target == Target::MotorStatus) {
        const bool inputs = d.target == Target::InputStatus;
        const bool outputs = d.target == Target::OutputStatus;
        d.command = inputs    ? QStringLiteral("input-status")
                    : outputs ? QStringLiteral("output-status")
                              : QStringLiteral("motor-status");
        d.caption = inputs    ? QStringLiteral("输入状态")
                    : outputs ? QStringLiteral("输出状态")
                              : QStringLiteral("电机状态");
        if (reply) {
            if (inputs || outputs)
                value("word", At(b, Pos::D0) * 256 + At(b, Pos::D1));
            else {
                value("motors12", At(b, Pos::Command));
                value("motors34", At(b, Pos::D0));
                value("motors56", At(b, Pos::D1));
            }
        }
        return d;
    }

    const Kind kind = KindOf(d.target, command);
    d.command = QString::fromLatin1(kind.command);
    d.caption = QString::fromUtf8(kind.caption);
    const int d0 = At(b, Pos::D0);
    const int d1 = At(b, Pos::D1);
    if (d.command == QLatin1String("step-config")) {
        value("microsteps", Pair(b, Pos::D0));
        value("step_angle_x100", At(b, Pos::D2));
    } else if (d.command == QLatin1String("pulses-per-rev") ||
               d.command == QLatin1String("distance")) {
        value("pulses", Pair(b, Pos::D0) + At(b, Pos::D2) * 65536);
    } else if (d.command == QLatin1String("direction")) {
        value("direction", d0);
        value("value", Pair(b, Pos::D1));
    } else if (d.command == QLatin1String("speed")) {
        value("acceleration", Pair(b, Pos::D0));
        value("speed", Pair(b, Pos::D2));
    } else if (d.command == QLatin1String("home-setup")) {
        value("direction", d0);
        value("speed", Pair(b, Pos::D1));
    } else if (d.command == QLatin1String("home-start")) {
        value("signal", d0);
    } else if (d.command == QLatin1String("feedback") || d.command == QLatin1String("stop-mode")) {
        value("value", d0);
    } else if (d.command == QLatin1String("stop-all")) {
        value("feedback", d0);
    } else if (d.command == QLatin1String("run-all")) {
        value("select", d0);
        value("feedback", d1);
    } else if (d.command == QLatin1String("read-input")) {
        value("input", d0);
        if (reply)
            value("state", d1);
    } else if (d.command == QLatin1String("write-output")) {
        value("output", d0);
        value("state", d1);
    } else if (d.command == QLatin1String("unknown")) {
        value("command", command);
    }
    return d;
}

QString Describe(const DecodedFrame& d) {
    if (!d.whole)
        return QStringLiteral("不是完整的帧");
    QString text = d.caption;
    if (d.target >= 1 && d.target <= 6)
        text += QStringLiteral(" 电机 %1").arg(d.target);
    else if (d.command == QLatin1String("unknown"))
        text += QStringLiteral(" 目标 %1").arg(d.target, 2, 16, QLatin1Char('0')).toUpper();
    for (const auto& [name, v] : d.values)
        text += QStringLiteral(" %1=%2").arg(name).arg(v);
    text += d.checksumOk ? QStringLiteral("；校验正确") : QStringLiteral("；校验错误");
    return text;
}

QJsonObject ToJson(const DecodedFrame& d) {
    QJsonObject o;
    o.insert(QStringLiteral("frame"), d.whole);
    if (!d.whole)
        return o;
    o.insert(QStringLiteral("command"), d.command);
    o.insert(QStringLiteral("name"), d.caption);
    o.insert(QStringLiteral("target"), d.target);
    QJsonObject values;
    for (const auto& [name, v] : d.values)
        values.insert(name, v);
    o.insert(QStringLiteral("values"), values);
    o.insert(QStringLiteral("checksum_ok"), d.checksumOk);
    return o;
}

QList<QByteArray> SplitFrames(const QByteArray& bytes) {
    QList<QByteArray> pieces;
    QByteArray loose;
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at >= Protocol::FrameSize && At(bytes, int(at)) == Protocol::Lead0 &&
            At(bytes, int(at) + 1) == Protocol::Lead1) {
            if (!loose.isEmpty())
                pieces.append(std::exchange(loose, QByteArray()));
            pieces.append(bytes.mid(at, Protocol::FrameSize));
            at += Protocol::FrameSize;
        } else {
            loose.append(bytes.at(at));
            ++at;
        }
    }
    if (!loose.isEmpty())
        pieces.append(loose);
    return pieces;
}
