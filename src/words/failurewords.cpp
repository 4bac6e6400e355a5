/*
 * Turns a failure's fault and facts into the sentence the operator reads, or into nothing when the
 * wording is left to the caller. SharedFailureText tries the value failures first, then those of
 * opening a device, then what remains: ports, sending, settings and ready-made text. The helpers
 * answer nullopt for a fault that is not theirs, which moves the search on. No state is kept
 * between calls.
 */
#include "failurewords.h"

#include "fieldwords.h"
#include "numbers.h"
#include "portwords.h"
#include "valuewords.h"
#include "words.h"

namespace {

// Its name is the context in which tr() looks these strings up, so renaming it means renaming the
// context in the translations too.
struct FailureWords {
    Q_DECLARE_TR_FUNCTIONS(FailureWords)
};

using F = Failure::Fault;

// The value as the failure holds it: as typed, or as read.
QString ValueOf(const Failure::Facts& facts) {
    // Presence decides, not the value: a number of 0 is still shown as a number, and the text is
    // used when the facts hold no number.
    return facts.number ? ShowValue(*facts.number) : facts.text;
}

// "“速度”", or "数值" for a value of no field.
QString FieldName(const QString& key) {
    return key.isEmpty() ? FailureWords::tr("数值")
                         : FailureWords::tr("“%1”").arg(FieldCaption(key));
}

// Empty text does not parse and gives false, so a caller that accepts a missing text has to test
// for it separately. Exponents parse too: "1e3" counts as plain.
bool IsPlainNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString AccessText(const Failure::Facts& f) {
    switch (f.access) {
    case Failure::Access::Group:
        // The one argument f.who fills all three %2, so the command to type names the same group
        // as the sentence.
        return FailureWords::tr(
                   "没有打开设备 %1 的权限：只有 %2 组的成员可以读写它。"
                   "请把当前用户加入 %2 组（sudo usermod -aG %2 $USER），然后重新登录。")
            .arg(f.device, f.who);
    case Failure::Access::Owner:
        return FailureWords::tr("没有打开设备 %1 的权限：它只允许用户 %2 读写（权限 %3）。"
                                "请让管理员修改它的权限或所属组。")
            .arg(f.device, f.who, f.mode);
    case Failure::Access::Nobody:
        return FailureWords::tr("没有打开设备 %1 的权限：它的权限（%2）不允许任何用户读写。"
                                "请让管理员修改它的权限。")
            .arg(f.device, f.mode);
    case Failure::Access::Unknown:
        break;
    }
    return FailureWords::tr("没有打开设备 %1 的权限。").arg(f.device);
}

// What opening the device met, without the port it was opened for.
std::optional<QString> OpeningText(const Failure& failure) {
    const Failure::Facts& f = failure.facts();
    // Empty when the system said nothing, so the texts below can end in a place for it without
    // leaving a trace.
    const QString system = SystemSays(f.system);
    switch (failure.fault()) {
    case F::DeviceMissing:
        return FailureWords::tr(
                   "设备 %1 不存在，可能已拔出。请检查端口号和连线。本机现有的串口：\n%2%3")
            .arg(f.device, PortWords::DescribeChoices(f.ports), system);
    case F::DeviceOpenedElsewhere:
        return FailureWords::tr("设备 %1 已被打开，正被另一个程序使用。请先关闭那个程序。%2")
            .arg(f.device, system);
    case F::DeviceHeld:
        return FailureWords::tr("设备 %1 正被另一个程序使用，请先关闭那个程序。%2")
            .arg(f.device, system);
    case F::AccessRefused:
        return AccessText(f) + system;
    case F::DeviceInputOutput:
        return FailureWords::tr(
                   "设备 %1 出现输入/输出错误，设备可能已拔出或连线已松脱。请检查连线后重试。%2")
            .arg(f.device, system);
    case F::NotSerial:
        return FailureWords::tr("设备 %1 不是可用的串口（不支持串口操作）。请检查端口号。%2")
            .arg(f.device, system);
    case F::SettingsRefused:
        return FailureWords::tr("设备 %1 不接受串口参数，可能不是串口。请检查端口号。%2")
            .arg(f.device, system);
    case F::CannotOpen:
        return FailureWords::tr("设备 %1 无法打开。请检查端口号和连线后重试。%2")
            .arg(f.device, system);
    case F::DeviceAlreadyOpen:
        return FailureWords::tr("设备 %1 已经打开。").arg(f.device);
    case F::Said:
        return f.text;
    default:
        return std::nullopt;
    }
}

std::optional<QString> ValueText(const Failure& failure) {
    const Failure::Facts& f = failure.facts();
    switch (failure.fault()) {
    case F::OutOfRange:
        return FailureWords::tr("%1的值 %2 不在允许范围 %3 内，操作已停止。")
            .arg(FieldName(f.field), Quoted(ValueOf(f)), f.range);
    case F::NotANumber: {
        // An empty entry gets a word of its own instead of quotation marks with nothing between
        // them.
        const QString shown = f.text.isEmpty() ? FailureWords::tr("（空）")
                                               : FailureWords::tr("“%1”").arg(Quoted(f.text));
        return FailureWords::tr("%1的内容 %2 不是一个数，允许范围 %3，操作已停止。")
            .arg(FieldName(f.field), shown, f.range);
    }
    case F::CarriedOver: {
        // The two whole numbers offered are the neighbours of the value, found by rounding down:
        // 12.996 gives 12 and 13.
        const double v = f.number.value_or(0);
        return FailureWords::tr(
                   "“%1”的值 %2 在允许范围 %3 内，但无法发送：只有整数才能原样发送，%2 的小数部分"
                   "取整后进位，控制器收到的帧中无法表示这个值。请改为整数（例如 %4 或 %5），"
                   "操作已停止。")
            .arg(FieldCaption(f.field), Quoted(ShowValue(v)), f.range, ShowValue(Floor(v)),
                 ShowValue(Floor(v) + 1));
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QString SystemSays(const QString& text) {
    return text.isEmpty() ? QString()
                          : FailureWords::tr("（系统信息：%1）").arg(Failure::escaped(text));
}

std::optional<QString> SharedFailureText(const Failure& failure) {
    if (auto text = ValueText(failure))
        return text;
    const Failure::Facts& f = failure.facts();
    // Ready-made text without a port number is left to the last switch. With one it goes through
    // OpeningText like an opening failure, so that the port is put in front.
    if (failure.fault() != F::Said || f.openFor > 0) {
        if (auto text = OpeningText(failure)) {
            // 0 or less means that no port is named, and the sentence stands alone.
            if (f.openFor <= 0)
                return text;
            // For port 3 the result starts with "串口 3", then the device in brackets. The number
            // goes in first, by itself; device and sentence follow in one call, so that a "%1"
            // inside either stays text and is not filled.
            return FailureWords::tr("串口 %1（%2）：%3")
                .arg(f.openFor)
                .arg(Failure::escaped(f.device), *text);
        }
    }
    switch (failure.fault()) {
    case F::NoSuchPort: {
        // Missing text or a plain number such as "99" needs just the port number. Other text is
        // quoted beside the number it was read as, since the operator might not recognise that
        // number alone.
        const QString head =
            f.text.isEmpty() || IsPlainNumber(f.text)
                ? FailureWords::tr("端口号 %1 不对应任何串口。").arg(f.port)
                : FailureWords::tr(
                      "“%1”不是串口号（读作 %2，不对应任何串口）。请只输入编号的数字。")
                      .arg(Quoted(f.text.trimmed()))
                      .arg(f.port);
        return FailureWords::tr("%1可选的串口：\n%2")
            .arg(head, PortWords::DescribeChoices(f.ports));
    }
    case F::PortNumberFixed:
        return FailureWords::tr("串口已打开，不能更改端口号。");
    case F::PortAlreadyOpen:
        return FailureWords::tr("串口 %1 已经打开。").arg(f.port);
    case F::LineNotOpen:
        return FailureWords::tr("串口未打开，无法发送。");
    case F::NotSent:
        return FailureWords::
            tr("数据未能发送到设备 %1，设备可能已拔出或连线已松脱。请检查连线后重新打开串口。%2")
                .arg(f.device, SystemSays(f.system));
    case F::BadSettings:
        return FailureWords::tr(
                   "串口参数“%1”无法识别。应写成“波特率,校验,数据位,停止位”，例如“9600,N,8,1”"
                   "（校验 N、E、O、M 或 S，数据位 5～8，停止位 1、1.5 或 2）。")
            .arg(Quoted(f.text));
    case F::Said:
        return f.text;
    default:
        return std::nullopt;
    }
}
