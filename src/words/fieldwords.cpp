#include "fieldwords.h"

#include "words.h"

#include <array>

namespace {

constexpr char Context[] = "FieldWords";

struct FieldWord {
    const char* key;
    const char* caption;
    const char* unit = "";
    const char* meaning = "";
};

// clang-format off
constexpr FieldWord Table[] = {
    // A motor parameter set's fields, on the console and in a parameter-set file.
    {"step_angle",   "步进角",   "度",   "步距角，以百分之一度发送"},
    {"microsteps",   "细分数",   "",     "细分数；每转脉冲数为细分数×200"},
    {"speed",        "速度",     "RPM",  "运行速度，每分钟转数"},
    {"acceleration", "加减频率", "",     "加减速频率"},
    {"direction",    "方向选择", "",     "运行方向：0 为“0正向”，1 为“1反向”"},
    {"distance",     "运行距离", "脉冲", "运行距离，以脉冲数计"},
    // The console's other fields.
    {"port",           "本站串口号"},
    {"motor_number",   "电机号"},
    {"feedback",       "急停/到位反馈命令"},
    {"stop_mode",      "停止模式"},
    {"motor_select",   "3或5电机选择"},
    {"all_feedback",   "全部控制指令时，急停/到位反馈命令"},
    {"home_signal",    "回零信号"},
    {"home_direction", "回零方向"},
    {"home_speed",     "回零速度"},
    // The input and output test's.
    {"input",        "输入号"},
    {"output",       "输出号"},
    {"output_state", "输出状态"},
    // Values a frame carries that no field shows as they go out.
    {"step_angle_x100", "步进角×100"},
    {"pulses_per_rev",  "每转脉冲数"},
    {"turn",            "方向"},
    {"direction_value", "方向值"},
    {"extra",           "附加值"},
};
// clang-format on

const FieldWord* Find(const QString& key) {
    for (const FieldWord& word : Table)
        if (key == QLatin1String(word.key))
            return &word;
    return nullptr;
}

} // namespace

QString FieldCaption(const QString& key) {
    const FieldWord* word = Find(key);
    return word ? Words(Context, word->caption) : key;
}

namespace MotorParameters {

QString Caption(const Field& field) {
    return FieldCaption(QString::fromUtf8(field.key));
}

QString Unit(const Field& field) {
    const FieldWord* word = Find(QString::fromUtf8(field.key));
    return word && *word->unit ? Words(Context, word->unit) : QString();
}

QString Meaning(const Field& field) {
    const FieldWord* word = Find(QString::fromUtf8(field.key));
    return word ? Words(Context, word->meaning) : QString();
}

QString MotorCaption(int motor) {
    constexpr std::array<const char*, MotorCount> numbers{"一", "二", "三", "四", "五", "六"};
    if (motor < 1 || motor > MotorCount)
        return Words(Context, "电机%1：").arg(motor);
    return Words(Context, "步进电机%1：").arg(Words(Context, numbers[std::size_t(motor - 1)]));
}

} // namespace MotorParameters
