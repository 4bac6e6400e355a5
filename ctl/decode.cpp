/*
 * Cuts a run of bytes into frames, reads each frame's fields by name, and renders the result as a
 * line of text or as JSON. SplitFrames() yields the pieces, Decode() turns one piece into a
 * DecodedFrame, and Describe() and ToJson() both work from that alone. The constant table Kinds
 * supplies the names, and Decode() also picks the field layout by them. No state is kept between
 * calls.
 */
#include "decode.h"

#include "protocol.h"

#include <QJsonArray>
#include <QStringList>

namespace {

using Protocol::CommandId;
using Protocol::CommandRow;
using Protocol::TargetKind;
namespace Pos = Protocol::Pos;

// An index past the end reads as 0, so short input can't overrun; a negative index isn't caught.
// Going through quint8 makes FF 255 rather than -1.
int At(const QByteArray& b, int i) {
    return i < b.size() ? quint8(b.at(i)) : 0;
}

// Low byte first: 10 27 gives 16 + 39 * 256 = 10000.
int Pair(const QByteArray& b, int low) {
    return At(b, low) + At(b, low + 1) * 256;
}

// The command is read as Latin-1 and the caption as UTF-8, so a command name must stay plain
// ASCII.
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

// Lookups use a command id as the index into Kinds, so a row out of place would give a frame
// another command's name. They also need the ids to count up from 0 in table order.
constexpr bool KindsInTableOrder() {
    for (std::size_t i = 0; i < Protocol::CommandCount; ++i) {
        if (Kinds[i].id != Protocol::Commands[i].id)
            return false;
    }
    return true;
}
static_assert(KindsInTableOrder(), "Kinds follows the order of the protocol's table");

// The id is only a filler; users of this entry read just its two names.
constexpr Kind Unknown{CommandId::Save, "unknown", "未知命令"};

// What bytes 3 and 4 name.
const Kind& KindOf(int target, int command) {
    const CommandRow* row = Protocol::FindCommand(std::uint8_t(target), std::uint8_t(command));
    return row ? Kinds[std::size_t(row->id)] : Unknown;
}

// The status query whose byte 3 this is: a status reply carries its word from
// byte 4 on, so only byte 3 tells it.
const CommandRow* StatusRowOf(int target) {
    // A linear search over the table; null means that the target belongs to no status query.
    for (const CommandRow& row : Protocol::Commands) {
        if (row.kind == TargetKind::Status && row.target == target)
            return &row;
    }
    return nullptr;
}

} // namespace

QString HexOf(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// A failed checksum doesn't stop the decoding: the values are filled in all the same, so callers
// must look at checksumOk before relying on them. When the size or lead bytes are wrong, only
// whole is set.
DecodedFrame Decode(const QByteArray& b, bool reply) {
    DecodedFrame d;
    d.whole = b.size() == Protocol::FrameSize && At(b, 0) == Protocol::Lead0 &&
              At(b, 1) == Protocol::Lead1 && At(b, 2) == Protocol::Lead2;
    if (!d.whole)
        return d;
    // The checksum is the low byte of the sum of all bytes before it: a sum of 500 (1F4) needs F4.
    int sum = 0;
    for (int i = 0; i < Pos::Checksum; ++i)
        sum += At(b, i);
    d.checksumOk = (sum & 0xFF) == At(b, Pos::Checksum);
    d.target = At(b, Pos::Target);
    const int command = At(b, Pos::Command);
    auto value = [&d](const char* name, int v) { d.values.append({QString::fromLatin1(name), v}); };

    // This must come before KindOf(), because in a status reply byte 4 is data and would be looked
    // up as a command.
    if (const CommandRow* status = StatusRowOf(d.target)) {
        const bool inputs = status->id == CommandId::InputStatus;
        const bool outputs = status->id == CommandId::OutputStatus;
        const Kind& kind = Kinds[std::size_t(status->id)];
        d.command = QString::fromLatin1(kind.command);
        d.caption = QString::fromUtf8(kind.caption);
        if (reply) {
            // High byte first here, unlike Pair(): 01 02 gives 258, not 513.
            if (inputs || outputs)
                value("word", At(b, Pos::D0) * 256 + At(b, Pos::D1));
            else {
                // The motor reply's first data byte sits where other frames have their command.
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
    // The layout is chosen by the name in Kinds, so renaming a command there without changing it
    // here would silently drop its values. Run, stop and save have no branch and yield none.
    if (d.command == QLatin1String("step-config")) {
        value("microsteps", Pair(b, Pos::D0));
        value("step_angle_x100", At(b, Pos::D2));
    } else if (d.command == QLatin1String("pulses-per-rev") ||
               d.command == QLatin1String("distance")) {
        // Three bytes, lowest first: 40 0D 03 gives 64 + 13 * 256 + 3 * 65536 = 200000.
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
        // The state means something only in the answer, so a request shows just the input.
        value("input", d0);
        if (reply)
            value("state", d1);
    } else if (d.command == QLatin1String("write-output")) {
        value("output", d0);
        value("state", d1);
    } else if (d.command == QLatin1String("unknown")) {
        // Keeps the raw command byte, which the name no longer tells.
        value("command", command);
    }
    return d;
}

QString Describe(const DecodedFrame& d) {
    if (!d.whole)
        return QStringLiteral("不是完整的帧");
    QString text = d.caption;
    // Targets 1 to 6 are shown as motor numbers; an unknown command with another target shows it
    // as two hex digits, 10 as 0A. Known commands with other targets show none.
    if (d.target >= 1 && d.target <= 6)
        text += QStringLiteral(" 电机 %1").arg(d.target);
    else if (d.command == QLatin1String("unknown"))
        text += QStringLiteral(" 目标 %1").arg(d.target, 2, 16, QLatin1Char('0')).toUpper();
    for (const auto& [name, v] : d.values)
        text += QStringLiteral(" %1=%2").arg(name).arg(v);
    text += d.checksumOk ? QStringLiteral("；校验正确") : QStringLiteral("；校验错误");
    return text;
}

// A broken frame gives only "frame": false. Otherwise "values" is present even when empty, and
// QJsonObject sorts its keys, so the frame's field order survives only in Describe().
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

// Every byte lands in exactly one piece, in order: 3 stray bytes, a frame and 4 more bytes give
// pieces of 3, 10 and 4. Empty input gives an empty list.
QList<QByteArray> SplitFrames(const QByteArray& bytes) {
    QList<QByteArray> pieces;
    QByteArray loose;
    qsizetype at = 0;
    while (at < bytes.size()) {
        // Only two lead bytes are compared, so a piece may still fail Decode()'s test of the
        // third. A frame cut short at the end counts as loose bytes.
        if (bytes.size() - at >= Protocol::FrameSize && At(bytes, int(at)) == Protocol::Lead0 &&
            At(bytes, int(at) + 1) == Protocol::Lead1) {
            // Stray bytes go out before the frame that follows them, and the exchange leaves the
            // buffer empty for the next run.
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
