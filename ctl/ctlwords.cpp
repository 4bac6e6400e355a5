/*
 * Turns a Failure, and the record of what a command had done, into the text the tool prints. A
 * failure goes first to the wording shared with the panel, and only what that leaves open is
 * worded here. The record becomes one line, its parts joined in a fixed order: frame in hand,
 * frame count, downloaded motors. Neither function changes what it is given.
 */
#include "ctlwords.h"

#include "decode.h"
#include "failurewords.h"
#include "systemwords.h"
#include "words.h"

#include <QStringList>

namespace {

struct CtlWords {
    Q_DECLARE_TR_FUNCTIONS(CtlWords)
};

} // namespace

QString CtlText(const Failure& failure) {
    if (std::optional<QString> shared = SharedFailureText(failure))
        return *shared;
    const Failure::Facts& f = failure.facts();
    switch (failure.fault()) {
    case Failure::Fault::LineLost:
        return CtlWords::tr("串口 %1 的连接已断开（设备可能已拔出或连线已松脱），端口已关闭。"
                            "请检查连线后重新运行。%2")
            .arg(f.device, SystemReason(f.system));
    case Failure::Fault::PortNotOpen:
        return CtlWords::tr("串口未打开，无法发送。");
    case Failure::Fault::ProgramError:
        return CtlWords::tr("程序内部错误（%1）。").arg(f.text);
    // Any other fault shows the text it carries, unchanged.
    default:
        return f.text;
    }
}

QString RecordText(const Ctl::Record& record) {
    // A step or a download is worth reporting even with nothing sent, so all three must be missing
    // for an empty result.
    if (record.sent == 0 && !record.step && !record.download)
        return {};
    QStringList parts;
    if (const std::optional<Ctl::Step>& step = record.step)
        parts << CtlWords::tr("停在：%1（%2，%3）")
                     .arg(step->what, HexOf(step->bytes),
                          step->sent ? CtlWords::tr("已发出") : CtlWords::tr("尚未发出"));
    // The total appears only when the command set one: sent 2 of planned 3 names both numbers,
    // planned 0 just the 2.
    parts << (record.planned > 0
                  ? CtlWords::tr("已发出 %1 帧（共 %2 帧）").arg(record.sent).arg(record.planned)
                  : CtlWords::tr("已发出 %1 帧").arg(record.sent));
    if (record.download) {
        QStringList motors;
        for (const int motor : record.motorsDone)
            motors << QString::number(motor);
        parts << (motors.isEmpty() ? CtlWords::tr("没有一个电机的参数已完整下载")
                                   : CtlWords::tr("参数已完整下载的电机：%1")
                                         .arg(motors.join(CtlWords::tr("、"))));
    }
    return CtlWords::tr("%1。").arg(parts.join(CtlWords::tr("；")));
}
