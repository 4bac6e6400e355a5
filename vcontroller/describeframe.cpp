#include "describeframe.h"

#include "controllerframe.h"
#include "framewords.h"

#include <QCoreApplication>

namespace {

struct FrameLogWords {
    Q_DECLARE_TR_FUNCTIONS(FrameLogWords)
};

using Protocol::Shown;

// The width a shown value is read with: the number it shows, or the byte its
// word or its step angle stands for.
constexpr Protocol::Width ReadAs(Shown how) {
    return how == Shown::Pair     ? Protocol::Width::Pair
           : how == Shown::Triple ? Protocol::Width::Triple
                                  : Protocol::Width::Byte;
}

// The data value of the row at the place a shown value names; nullptr if none.
constexpr const Protocol::DataValue* DataAt(const Protocol::CommandRow& row,
                                            const Protocol::ShownValue& shown) {
    for (const Protocol::DataValue& value : row.data) {
        if (value.name != nullptr && value.pos == shown.pos)
            return &value;
    }
    return nullptr;
}

// What the log shows of a frame is what a decoder reads of it: every shown
// value is one of the row's data values, read with the width it is shown with.
constexpr bool ShownValuesAreData() {
    for (const Protocol::CommandRow& row : Protocol::Commands) {
        for (const Protocol::ShownValue& shown : row.shown) {
            if (shown.how == Shown::None)
                continue;
            const Protocol::DataValue* value = DataAt(row, shown);
            if (value == nullptr || value->width != ReadAs(shown.how))
                return false;
        }
    }
    return true;
}
static_assert(ShownValuesAreData(), "a shown value of the command table is none of its data");

QString Num(int v) {
    return QString::number(v);
}

QString DirectionWord(int d) {
    if (d == 0)
        return FrameLogWords::tr("正转");
    if (d == 1)
        return FrameLogWords::tr("反转");
    return Num(d);
}

QString OnOffWord(int s) {
    if (s == 0)
        return FrameLogWords::tr("关");
    if (s == 1)
        return FrameLogWords::tr("开");
    return Num(s);
}

// Takes hundredths. The two-digit padding matters: 105 must read "1.05", not "1.5".
QString StepAngle(int x100) {
    return QString::asprintf("%d.%02d", x100 / 100, x100 % 100);
}

QString ShowValue(const QByteArray& f, const Protocol::CommandRow& row,
                  const Protocol::ShownValue& shown) {
    const Protocol::DataValue* data = DataAt(row, shown);
    const int value = data != nullptr ? VFrame::Value(f, *data) : 0;
    switch (shown.how) {
    case Shown::None:
        break;
    case Shown::Byte:
    case Shown::Pair:
    case Shown::Triple:
        return Num(value);
    case Shown::DirectionWord:
        return DirectionWord(value);
    case Shown::OnOffWord:
        return OnOffWord(value);
    case Shown::StepAngle:
        return StepAngle(value);
    }
    return {};
}

// The row's words with its values in place; a motor's command names the motor
// first.
QString Words(const QByteArray& f, const Protocol::CommandRow& row) {
    QString words = FrameDescription(row.id);
    for (const Protocol::ShownValue& shown : row.shown) {
        if (shown.how != Shown::None)
            words = words.arg(ShowValue(f, row, shown));
    }
    if (row.kind == Protocol::TargetKind::Motor)
        return FrameLogWords::tr("电机%1 %2").arg(Num(VFrame::At(f, Protocol::Pos::Target)), words);
    return words;
}

} // namespace

QString DescribeFrame(const QByteArray& frame) {
    const QString bytes = VFrame::Hex(frame);
    if (frame.size() != Protocol::FrameSize || !frame.startsWith(VFrame::Header()))
        return FrameLogWords::tr("不完整: %1").arg(bytes);
    if (!VFrame::ChecksumOk(frame))
        return FrameLogWords::tr("校验错误: %1").arg(bytes);
    const quint8 target = VFrame::At(frame, Protocol::Pos::Target);
    const quint8 code = VFrame::At(frame, Protocol::Pos::Command);
    if (const Protocol::CommandRow* row = Protocol::FindCommand(target, code))
        return Words(frame, *row);
    // A motor command for a motor the controller does not have (the stop mode and
    // feedback fields take any motor number).
    if (!Protocol::IsMotor(target)) {
        if (const Protocol::CommandRow* row = Protocol::FindMotorCommand(code))
            return FrameLogWords::tr("无此电机: %1").arg(Words(frame, *row));
    }
    return FrameLogWords::tr("未知命令: %1").arg(bytes);
}

QString DescribeJunk(const QByteArray& bytes) {
    return FrameLogWords::tr("无效字节: %1").arg(VFrame::Hex(bytes));
}
