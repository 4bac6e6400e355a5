#include "framewords.h"

#include "words.h"

#include <array>

namespace {

using Id = Protocol::CommandId;

struct FrameWord {
    Id id;
    const char* description;
};

// clang-format off
constexpr std::array<FrameWord, Protocol::CommandCount> Table{{
    {Id::StepConfig,   "细分 %1 步进角 %2"},
    {Id::PulsesPerRev, "每转脉冲 %1"},
    {Id::Distance,     "运行距离 %1"},
    {Id::Direction,    "方向：%1 值 %2"},
    {Id::Speed,        "速度 %1 加减频率 %2"},
    {Id::Stop,         "停止"},
    {Id::Run,          "运行"},
    {Id::HomeSetup,    "回零设置 方向 %1 速度 %2"},
    {Id::Feedback,     "急停/到位反馈 %1"},
    {Id::StopMode,     "停止模式 %1"},
    {Id::HomeStart,    "回零 信号 %1"},
    {Id::RunAll,       "全部运行 电机选择 %1 反馈 %2"},
    {Id::StopAll,      "全部停止 反馈 %1"},
    {Id::ReadInput,    "读输入 %1"},
    {Id::WriteOutput,  "设置输出 %1 为 %2"},
    {Id::Save,         "参数保存"},
    {Id::InputStatus,  "读输入状态"},
    {Id::OutputStatus, "读输出状态"},
    {Id::MotorStatus,  "读电机状态"},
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
