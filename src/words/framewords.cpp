/*
 * Gives the words for a protocol command by using its id as the index into a constant table with
 * one row per command. A compile-time check ties the order of the rows to the ids, so the lookups
 * need no search. The table keeps source strings, and the lookups hand them to Words with the
 * context they were marked under. Places such as %1 stay in a description for the caller to fill;
 * a frame that matches no command has a text outside the table.
 */
#include "framewords.h"

#include "words.h"

#include <array>

namespace {

using Id = Protocol::CommandId;

// Both texts are source strings, marked for translation in the rows. A translated description must
// keep its %1 and %2, or the row's values have nowhere to go.
struct FrameWord {
    Id id;
    const char* description; // as the controller's log shows the frame
    const char* name;        // as a decoder names the command
};

// clang-format off
constexpr std::array<FrameWord, Protocol::CommandCount> Table{{
    {Id::StepConfig,   QT_TRANSLATE_NOOP("FrameWords", "细分 %1 步进角 %2"),           QT_TRANSLATE_NOOP("FrameWords", "步进配置")},
    {Id::PulsesPerRev, QT_TRANSLATE_NOOP("FrameWords", "每转脉冲 %1"),                 QT_TRANSLATE_NOOP("FrameWords", "每转脉冲数")},
    {Id::Distance,     QT_TRANSLATE_NOOP("FrameWords", "运行距离 %1"),                 QT_TRANSLATE_NOOP("FrameWords", "运行距离")},
    {Id::Direction,    QT_TRANSLATE_NOOP("FrameWords", "方向：%1 值 %2"),              QT_TRANSLATE_NOOP("FrameWords", "方向")},
    {Id::Speed,        QT_TRANSLATE_NOOP("FrameWords", "速度 %1 加减频率 %2"),         QT_TRANSLATE_NOOP("FrameWords", "速度与加减频率")},
    {Id::Stop,         QT_TRANSLATE_NOOP("FrameWords", "停止"),                        QT_TRANSLATE_NOOP("FrameWords", "停止")},
    {Id::Run,          QT_TRANSLATE_NOOP("FrameWords", "运行"),                        QT_TRANSLATE_NOOP("FrameWords", "运行")},
    {Id::HomeSetup,    QT_TRANSLATE_NOOP("FrameWords", "回零设置 方向 %1 速度 %2"),    QT_TRANSLATE_NOOP("FrameWords", "回零设置")},
    {Id::Feedback,     QT_TRANSLATE_NOOP("FrameWords", "急停/到位反馈 %1"),            QT_TRANSLATE_NOOP("FrameWords", "急停/到位反馈")},
    {Id::StopMode,     QT_TRANSLATE_NOOP("FrameWords", "停止模式 %1"),                 QT_TRANSLATE_NOOP("FrameWords", "停止模式")},
    {Id::HomeStart,    QT_TRANSLATE_NOOP("FrameWords", "回零 信号 %1"),                QT_TRANSLATE_NOOP("FrameWords", "开始回零")},
    {Id::RunAll,       QT_TRANSLATE_NOOP("FrameWords", "全部运行 电机选择 %1 反馈 %2"), QT_TRANSLATE_NOOP("FrameWords", "全部运行")},
    {Id::StopAll,      QT_TRANSLATE_NOOP("FrameWords", "全部停止 反馈 %1"),            QT_TRANSLATE_NOOP("FrameWords", "全部停止")},
    {Id::ReadInput,    QT_TRANSLATE_NOOP("FrameWords", "读输入 %1"),                   QT_TRANSLATE_NOOP("FrameWords", "读输入")},
    {Id::WriteOutput,  QT_TRANSLATE_NOOP("FrameWords", "设置输出 %1 为 %2"),           QT_TRANSLATE_NOOP("FrameWords", "设输出")},
    {Id::Save,         QT_TRANSLATE_NOOP("FrameWords", "参数保存"),                    QT_TRANSLATE_NOOP("FrameWords", "参数保存")},
    {Id::InputStatus,  QT_TRANSLATE_NOOP("FrameWords", "读输入状态"),                  QT_TRANSLATE_NOOP("FrameWords", "输入状态")},
    {Id::OutputStatus, QT_TRANSLATE_NOOP("FrameWords", "读输出状态"),                  QT_TRANSLATE_NOOP("FrameWords", "输出状态")},
    {Id::MotorStatus,  QT_TRANSLATE_NOOP("FrameWords", "读电机状态"),                  QT_TRANSLATE_NOOP("FrameWords", "电机状态")},
}};
// clang-format on

constexpr bool InIdOrder() {
    // This also catches a table one row short: the array fills its last entry with zeros, so the
    // id there is 0 while the index is not, and the check fails.
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (std::size_t(Table[i].id) != i)
            return false;
    return true;
}
// Without this, a command inserted in the middle of the enum alone would shift the words of the
// commands after it.
static_assert(InIdOrder(), "one description per command, in the order of CommandId");

} // namespace

QString FrameDescription(Protocol::CommandId id) {
    // The subscript is not checked: id must be below CommandCount, so a number taken from a frame
    // has to be matched to a command before it comes here.
    return Words("FrameWords", Table[std::size_t(id)].description);
}

QString FrameName(Protocol::CommandId id) {
    return Words("FrameWords", Table[std::size_t(id)].name);
}

QString UnknownFrameName() {
    return QCoreApplication::translate("FrameWords", "未知命令");
}
