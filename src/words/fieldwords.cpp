/*
 * Finds the operator's words for a field by searching one constant table for its key. The table
 * holds source strings that are translated when asked for, so a change of language shows at the
 * next call. FieldCaption falls back to the key itself, while Unit and Meaning give empty text for
 * an unknown key. MotorCaption does not use the table and builds its text from the motor's number.
 */
#include "fieldwords.h"

#include "words.h"

#include <array>

namespace {

// The name must match the context in the QT_TRANSLATE_NOOP marks below: a string marked under
// another name is filed where tr() does not look.
struct FieldWords {
    Q_DECLARE_TR_FUNCTIONS(FieldWords)
};

struct FieldWord {
    const char* key;
    const char* caption;
    // Empty and not null when a row leaves it out, because Unit reads its first character to see
    // whether there is a unit.
    const char* unit = "";
    const char* meaning = "";
};

// clang-format off
constexpr FieldWord Table[] = {
    // A motor parameter set's fields, on the console and in a parameter-set file.
    {"step_angle",   QT_TRANSLATE_NOOP("FieldWords", "步进角"),   QT_TRANSLATE_NOOP("FieldWords", "度"),   QT_TRANSLATE_NOOP("FieldWords", "步距角，以百分之一度发送")},
    {"microsteps",   QT_TRANSLATE_NOOP("FieldWords", "细分数"),   "",     QT_TRANSLATE_NOOP("FieldWords", "细分数；每转脉冲数为细分数×200")},
    {"speed",        QT_TRANSLATE_NOOP("FieldWords", "速度"),     "RPM",  QT_TRANSLATE_NOOP("FieldWords", "运行速度，每分钟转数")},
    {"acceleration", QT_TRANSLATE_NOOP("FieldWords", "加减频率"), "",     QT_TRANSLATE_NOOP("FieldWords", "加减速频率")},
    {"direction",    QT_TRANSLATE_NOOP("FieldWords", "方向选择"), "",     QT_TRANSLATE_NOOP("FieldWords", "运行方向：0 为“0正向”，1 为“1反向”")},
    {"distance",     QT_TRANSLATE_NOOP("FieldWords", "运行距离"), QT_TRANSLATE_NOOP("FieldWords", "脉冲"), QT_TRANSLATE_NOOP("FieldWords", "运行距离，以脉冲数计")},
    // The console's other fields.
    {"port",           QT_TRANSLATE_NOOP("FieldWords", "本站串口号")},
    {"motor_number",   QT_TRANSLATE_NOOP("FieldWords", "电机号")},
    {"feedback",       QT_TRANSLATE_NOOP("FieldWords", "急停/到位反馈命令")},
    {"stop_mode",      QT_TRANSLATE_NOOP("FieldWords", "停止模式")},
    {"motor_select",   QT_TRANSLATE_NOOP("FieldWords", "3或5电机选择")},
    {"all_feedback",   QT_TRANSLATE_NOOP("FieldWords", "全部控制指令时，急停/到位反馈命令")},
    {"home_signal",    QT_TRANSLATE_NOOP("FieldWords", "回零信号")},
    {"home_direction", QT_TRANSLATE_NOOP("FieldWords", "回零方向")},
    {"home_speed",     QT_TRANSLATE_NOOP("FieldWords", "回零速度")},
    // The input and output test's.
    {"input",        QT_TRANSLATE_NOOP("FieldWords", "输入号")},
    {"output",       QT_TRANSLATE_NOOP("FieldWords", "输出号")},
    {"output_state", QT_TRANSLATE_NOOP("FieldWords", "输出状态")},
    // Values a frame carries that no field shows as they go out.
    {"step_angle_x100", QT_TRANSLATE_NOOP("FieldWords", "步进角×100")},
    {"pulses_per_rev",  QT_TRANSLATE_NOOP("FieldWords", "每转脉冲数")},
    {"turn",            QT_TRANSLATE_NOOP("FieldWords", "方向")},
    {"direction_value", QT_TRANSLATE_NOOP("FieldWords", "方向值")},
    {"extra",           QT_TRANSLATE_NOOP("FieldWords", "附加值")},
};
// clang-format on

const FieldWord* Find(const QString& key) {
    // The match is exact and case-sensitive, and the first one wins: a second row with the same
    // key would never be found.
    for (const FieldWord& word : Table)
        if (key == QLatin1String(word.key))
            return &word;
    return nullptr;
}

} // namespace

QString FieldCaption(const QString& key) {
    const FieldWord* word = Find(key);
    return word ? FieldWords::tr(word->caption) : key;
}

namespace MotorParameters {

QString Caption(const Field& field) {
    return FieldCaption(QString::fromUtf8(field.key));
}

QString Unit(const Field& field) {
    const FieldWord* word = Find(QString::fromUtf8(field.key));
    // "speed" gives its unit, while "microsteps" is in the table without one and gives the same
    // empty text as an unknown key.
    return word && *word->unit ? FieldWords::tr(word->unit) : QString();
}

QString Meaning(const Field& field) {
    const FieldWord* word = Find(QString::fromUtf8(field.key));
    return word ? FieldWords::tr(word->meaning) : QString();
}

QString MotorCaption(int motor) {
    // A larger MotorCount needs more numerals here, since entries left out would be null pointers;
    // a smaller one does not compile.
    constexpr std::array<const char*, MotorCount> numbers{
        QT_TRANSLATE_NOOP("FieldWords", "一"), QT_TRANSLATE_NOOP("FieldWords", "二"),
        QT_TRANSLATE_NOOP("FieldWords", "三"), QT_TRANSLATE_NOOP("FieldWords", "四"),
        QT_TRANSLATE_NOOP("FieldWords", "五"), QT_TRANSLATE_NOOP("FieldWords", "六")};
    // Tested before the subtraction below, which for motor 0 would wrap round to a huge index.
    // Such a number is shown in digits: "电机0：".
    if (motor < 1 || motor > MotorCount)
        return FieldWords::tr("电机%1：").arg(motor);
    // Motors count from 1 and the array from 0: motor 2 takes entry 1 and gives "步进电机二：".
    return FieldWords::tr("步进电机%1：").arg(FieldWords::tr(numbers[std::size_t(motor - 1)]));
}

} // namespace MotorParameters
