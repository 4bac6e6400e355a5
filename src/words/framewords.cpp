#include "framewords.h"

#include "words.h"

#include <array>

namespace {

using Id = Protocol::CommandId;

struct FrameWord {
    Id id;
    const char* description; // as the controller's log shows the frame
    const char* name;        // as a decoder names the command
};

// clang-format off
constexpr std::array<FrameWord, Protocol::CommandCount> Table{{
    {Id::StepConfig,   "细分 %1 步进角 %2",           "步进配置"},
    {Id::PulsesPerRev, "每转脉冲 %1",                 "每转脉冲数"},
    {Id::Distance,     "运行距离 %1",                 "运行距离"},
    {Id::Direction,    "方向：%1 值 %2",              "方向"},
    {Id::Speed,        "速度 %1 加减频率 %2",         "速度与加减频率"},
    {Id::Stop,         "停止",                        "停止"},
    {Id::Run,          "运行",                        "运行"},
    {Id::HomeSetup,    "回零设置 方向 %1 速度 %2",    "回零设置"},
    {Id::Feedback,     "急停/到位反馈 %1",            "急停/到位反馈"},
    {Id::StopMode,     "停止模式 %1",                 "停止模式"},
    {Id::HomeStart,    "回零 信号 %1",                "开始回零"},
    {Id::RunAll,       "全部运行 电机选择 %1 反馈 %2", "全部运行"},
    {Id::StopAll,      "全部停止 反馈 %1",            "全部停止"},
    {Id::ReadInput,    "读输入 %1",                   "读输入"},
    {Id::WriteOutput,  "设置输出 %1 为 %2",           "设输出"},
    {Id::Save,         "参数保存",                    "参数保存"},
    {Id::InputStatus,  "读输入状态",                  "输入状态"},
    {Id::OutputStatus, "读输出状态",                  "输出状态"},
    {Id::MotorStatus,  "读电机状态",                  "电机状态"},
}};
// clang-format on

constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (std::size_t(Table[i].id) != i)
            return false;
    return true;
}
static_assert(InIdOrder(), "one description per command, in the order of CommandId");

} // namespace

QString FrameDescription(Protocol::CommandId id) {
    return Words("FrameWords", Table[std::size_t(id)].description);
}

QString FrameName(Protocol::CommandId id) {
    return Words("FrameWords", Table[std::size_t(id)].name);
}

QString UnknownFrameName() {
    return Words("FrameWords", "未知命令");
}
