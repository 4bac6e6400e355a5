#include "ctlwords.h"

#include "failurewords.h"
#include "words.h"

namespace {

constexpr char Context[] = "CtlWords";

QString T(const char* text) {
    return Words(Context, text);
}

} // namespace

QString CtlText(const Failure& failure) {
    if (std::optional<QString> shared = SharedFailureText(failure))
        return *shared;
    const Failure::Facts& f = failure.facts();
    switch (failure.fault()) {
    case Failure::Fault::LineLost:
        return T("串口 %1 的连接已断开（设备可能已拔出或连线已松脱），端口已关闭。"
                 "请检查连线后重新运行。%2")
            .arg(f.device, SystemSays(f.system));
    case Failure::Fault::PortNotOpen:
        return T("串口未打开，无法发送。");
    case Failure::Fault::ProgramError:
        return T("程序内部错误（%1）。").arg(f.text);
    default:
        return f.text;
    }
}
