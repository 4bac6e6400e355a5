/*
 * Chooses the panel's sentence for a failure: the shared words come first, and faults they leave
 * open get words that point to the panel's own buttons and fields. PanelText hands the port-field
 * faults and a lost line to helpers and words the others itself. A fault that neither knows shows
 * the text it carries.
 */
#include "paneltext.h"

#include "failurewords.h"
#include "fieldwords.h"
#include "numbers.h"
#include "valuewords.h"
#include "words.h"

namespace {

struct PanelReports {
    Q_DECLARE_TR_FUNCTIONS(PanelReports)
};

using F = Failure::Fault;

// The line went away under an open port (an adapter unplugged, a cable pulled:
// the system reports an input/output error). `what` adds what could not be done.
QString LostText(const Failure::Facts& f, const QString& what) {
    // `what` lands before the full stop of the first sentence, so it has to be empty or begin with
    // its own comma.
    return PanelReports::tr(
               "串口 %1（%2）的连接已断开（设备可能已拔出或连线已松脱），端口已关闭%3。"
               "请检查连线，然后在控制台“本站串口号为:”旁按“确 定”重新打开；"
               "在其他界面按“返 回”回到控制台时也会重新打开。")
        .arg(f.port)
        .arg(Failure::escaped(f.device), what);
}

QString LineLostText(const Failure::Facts& f) {
    // A loss met while sending gets the short form, without the warning about running motors and
    // without the system's words.
    if (f.sending)
        return LostText(f, PanelReports::tr("，无法发送"));
    // What a loss means for the machine: the panel can no longer stop anything.
    return LostText(f, QString()) +
           PanelReports::tr("\n断线前正在运行的电机可能仍在运行，面板现在无法让它们停下。"
                            "重新打开串口后，请先在控制台按“全部停止”。") +
           SystemSays(f.system);
}

QString PortFieldText(const Failure& failure) {
    const Failure::Facts& f = failure.facts();
    const QString name = PanelReports::tr("“%1”").arg(FieldCaption(f.field));
    const QString tail = PanelReports::tr("请只输入串口号的数字，例如 1，再按“确 定”。");
    switch (failure.fault()) {
    case F::PortFieldEmpty:
        return PanelReports::tr("%1是空的，没有串口号可以打开。请在%1处输入要打开的串口号"
                                "（%2 的数字，例如 1），再按“确 定”。")
            .arg(name, f.range);
    case F::PortFieldOutOfRange:
        return PanelReports::tr("%1的值 %2 不在串口号的范围 %3 内。")
                   .arg(name, Quoted(f.text), f.range) +
               tail;
    // This is PortFieldNotANumber, the one other fault PanelText passes here. A new port-field
    // fault would get these words too unless it has a case of its own.
    default:
        return PanelReports::tr("%1的内容“%2”不是串口号（读作 %3，不在串口号的范围 %4 内）。")
                   .arg(name, Quoted(f.text), ShowValue(f.number.value_or(0)), f.range) +
               tail;
    }
}

} // namespace

QString PanelText(const Failure& failure) {
    // The shared words win: a case below for a fault that SharedFailureText answers would never be
    // reached.
    if (std::optional<QString> shared = SharedFailureText(failure))
        return *shared;
    const Failure::Facts& f = failure.facts();
    switch (failure.fault()) {
    case F::PortFieldEmpty:
    case F::PortFieldOutOfRange:
    case F::PortFieldNotANumber:
        return PortFieldText(failure);
    case F::PortNotOpen:
        return PanelReports::tr("串口未打开，无法发送。请在控制台“本站串口号为:”处输入串口号"
                                "并按“确 定”打开串口。");
    case F::LineLost:
        return LineLostText(f);
    case F::NoPortChosen:
        return PanelReports::tr("尚未打开任何串口，本画面的端口保持关闭。请按“返 回”回到控制台，"
                                "在“本站串口号为:”处输入串口号并按“确 定”打开串口，再进入本画面。");
    case F::ProgramError:
        return PanelReports::tr(
                   "程序内部错误（%1）：刚才的操作没有完成，请检查设备状态后再试一次。")
            .arg(f.text);
    default:
        return f.text;
    }
}
