#include "decode.h"

#include "protocol.h"

#include <QStringList>

namespace {

using Protocol::CommandId;
using Protocol::CommandRow;
using Protocol::TargetKind;
namespace Pos = Protocol::Pos;

int At(const QByteArray& b, int i) {
    return i < b.size() ? quint8(b.at(i)) : 0;
}

int Pair(const QByteArray& b, int low) {
    return At(b, low) + At(b, low + 1) * 256;
}

struct Kind {
    CommandId id;
    const char* command;
    const char* caption;
};

// The name (for --json) and the caption of each command of the protocol's table,
// in the table's order.
constexpr Kind Kinds[] = {
    {CommandId::StepConfig, "step-config", "步进配置"},
    {CommandId::PulsesPerRev, "pulses-per-rev", "每转脉冲数"},
    {CommandId::Distance, "distance", "运行距离"},
    {CommandId::Direction, "direction", "方向"},
    {CommandId::Speed, "speed", "速度与加减频率"},
    {CommandId::Stop, "stop", "停止"},
    {CommandId::Run, "run", "运行"},
    {CommandId::HomeSetup, "home-setup", "回零设置"},
    {CommandId::Feedback, "feedback", "急停/到位反馈"},
    {CommandId::StopMode, "stop-mode", "停止模式"},
    {CommandId::HomeStart, "home-start", "开始回零"},
    {CommandId::RunAll, "run-all", "全部运行"},
    {CommandId::StopAll, "stop-all", "全部停止"},
    {CommandId::ReadInput, "read-input", "读输入"},
    {CommandId::WriteOutput, "write-output", "设输出"},
    {CommandId::Save, "save", "参数保存"},
    {CommandId::InputStatus, "input-status", "输入状态"},
    {CommandId::OutputStatus, "output-status", "输出状态"},
    {CommandId::MotorStatus, "motor-status", "电机状态"},
};
static_assert(sizeof(Kinds) / sizeof(Kinds[0]) == Protocol::CommandCount,
              "one name per command of the protocol's table");

constexpr bool KindsInTableOrder() {
    for (std::size_t i = 0; i < Protocol::CommandCount; ++i) {
        if (Kinds[i].id != Protocol::Commands[i].id)
            return false;
    }
    return true;
}
static_assert(KindsInTableOrder(), "Kinds follows the order of the protocol's table");

constexpr Kind Unknown{CommandId::Save, "unknown", "未知命令"};

// What bytes 3 and 4 name.
const Kind& KindOf(int target, int command) {
    const CommandRow* row = Protocol::FindCommand(std::uint8_t(target), std::uint8_t(command));
    return row ? Kinds[std::size_t(row->id)] : Unknown;
}

// The status query whose byte 3 this is: a status reply carries its word from
// byte 4 on, so only byte 3 tells it.
const CommandRow* StatusRowOf(int target) {
    for (const CommandRow& row : Protocol::Commands) {
        if (row.kind == TargetKind::Status && row.target == target)
            return &row;
    }
    return nullptr;
}

} // namespace

QJsonObject PointJson(int number, bool on, int bit) {
    return {{QStringLiteral("number"), number},
            {QStringLiteral("on"), on},
            {QStringLiteral("bit"), bit}};
}

std::optional<StatusPoints> DecodeStatus(const QByteArray& reply) {
    if (reply.size() < 7 || At(reply, 0) != Protocol::Lead0 || At(reply, 1) != Protocol::Lead1)
        return std::nullopt;
    const CommandRow* status = StatusRowOf(At(reply, Pos::Target));
    if (status == nullptr)
        return std::nullopt;
    StatusPoints points;
    QStringList shown;
    QJsonArray json;
    int word = 0;
    if (status->id == CommandId::MotorStatus) {
        // Byte 4 motors 1 and 2, byte 5 motors 3 and 4, byte 6 motors 5 and 6:
        // bit 4 the odd motor, bit 0 the even one. The lamp is white (unlit)
        // for a set bit and red (lit) for a clear one, as the status screen
        // paints it.
        word = At(reply, Pos::Command) * 65536 + At(reply, Pos::D0) * 256 + At(reply, Pos::D1);
        for (int m = 1; m <= 6; ++m) {
            const bool bit =
                (At(reply, Pos::Command + (m - 1) / 2) & (m % 2 == 1 ? 0x10 : 0x01)) != 0;
            shown << QStringLiteral("%1:%2").arg(m).arg(bit ? QStringLiteral("1（白）")
                                                            : QStringLiteral("0（红）"));
            json.append(PointJson(m, !bit, bit ? 1 : 0));
        }
    } else {
        // Byte 6 points 1 to 8, byte 5 points 9 and up; a set bit is a red lamp
        // and "ON".
        word = At(reply, Pos::D0) * 256 + At(reply, Pos::D1);
        const int count = status->id == CommandId::InputStatus ? 13 : 12;
        for (int n = 1; n <= count; ++n) {
            const bool bit = (word >> (n - 1)) & 1;
            shown << QStringLiteral("%1:%2").arg(n).arg(bit ? "ON" : "OF");
            json.append(PointJson(n, bit, bit ? 1 : 0));
        }
    }
    points.shown = shown.join(QLatin1Char(' '));
    points.json = {{QStringLiteral("word"), word}, {QStringLiteral("points"), json}};
    return points;
}

QString HexOf(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

DecodedFrame Decode(const QByteArray& b, bool reply) {
    DecodedFrame d;
    d.whole = b.size() == Protocol::FrameSize && At(b, 0) == Protocol::Lead0 &&
              At(b, 1) == Protocol::Lead1 && At(b, 2) == Protocol::Lead2;
    if (!d.whole) {
        static const QByteArray lead("\xFF\xAA\x00", 3);
        d.incomplete = !b.isEmpty() && b.size() < Protocol::FrameSize && lead.startsWith(b.left(3));
        return d;
    }
    int sum = 0;
    for (int i = 0; i < Pos::Checksum; ++i)
        sum += At(b, i);
    d.checksumOk = (sum & 0xFF) == At(b, Pos::Checksum);
    d.target = At(b, Pos::Target);
    const int command = At(b, Pos::Command);
    auto value = [&d](const char* name, int v) { d.values.append({QString::fromLatin1(name), v}); };

    if (const CommandRow* status = StatusRowOf(d.target)) {
        const bool inputs = status->id == CommandId::InputStatus;
        const bool outputs = status->id == CommandId::OutputStatus;
        const Kind& kind = Kinds[std::size_t(status->id)];
        d.command = QString::fromLatin1(kind.command);
        d.caption = QString::fromUtf8(kind.caption);
        if (reply) {
            d.points = DecodeStatus(b);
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

    const Kind& kind = KindOf(d.target, command);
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
    if (d.incomplete)
        return QStringLiteral("不完整的帧");
    if (!d.whole)
        return QStringLiteral("不是完整的帧");
    QString text = d.caption;
    if (d.target >= 1 && d.target <= 6)
        text += QStringLiteral(" 电机 %1").arg(d.target);
    else if (d.command == QLatin1String("unknown"))
        text += QStringLiteral(" 目标 %1").arg(d.target, 2, 16, QLatin1Char('0')).toUpper();
    if (d.points) // the points, as the status screen shows them, not the words
        text += QLatin1Char(' ') + d.points->shown;
    else
        for (const auto& [name, v] : d.values)
            text += QStringLiteral(" %1=%2").arg(name).arg(v);
    text += d.checksumOk ? QStringLiteral("；校验正确") : QStringLiteral("；校验错误");
    return text;
}

QJsonObject ToJson(const DecodedFrame& d) {
    QJsonObject o;
    o.insert(QStringLiteral("frame"), d.whole);
    o.insert(QStringLiteral("incomplete"), d.incomplete);
    if (!d.whole)
        return o;
    o.insert(QStringLiteral("command"), d.command);
    o.insert(QStringLiteral("name"), d.caption);
    o.insert(QStringLiteral("target"), d.target);
    o.insert(QStringLiteral("motor"),
             d.target >= 1 && d.target <= 6 ? QJsonValue(d.target) : QJsonValue());
    QJsonObject values;
    for (const auto& [name, v] : d.values)
        values.insert(name, v);
    o.insert(QStringLiteral("values"), values);
    if (d.points)
        o.insert(QStringLiteral("status"), d.points->json);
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
