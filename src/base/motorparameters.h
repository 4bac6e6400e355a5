#pragma once
// The fields of a motor parameter set as plain data: what the console downloads
// to the motors (step configuration, direction and distance, speed and
// acceleration), each with its key in a parameter-set file, its caption on the
// console, its unit, the range it accepts and its initial text on the console.
// Four fields are shared by all motors; two belong to each motor.

#include <QString>
#include <array>

namespace MotorParameters {

// What kind of number a field takes.
enum class Number {
    Whole,     // a whole number
    Hundredths // degrees, sent in hundredths of a degree
};

// Texts are UTF-8; every field is a constant, so a table of constants (the
// console's field rules) can take its range from here.
struct Field {
    const char* key;     // in a parameter-set file: "step_angle"
    const char* caption; // on the console: "步进角"
    const char* unit;    // "度", "" when the field has none
    const char* meaning; // one line of what the field sets
    double low;          // accepted range, both ends included
    double high;
    Number number;
    double initial; // the console's initial text as a number
};

// Shared by all motors: the console's step parameters and speed.
constexpr Field StepAngle{"step_angle", "步进角",           "度", "步距角，以百分之一度发送", 0,
                          2.55,         Number::Hundredths, 1.8};
constexpr Field Microsteps{"microsteps", "细分数",      "", "细分数；每转脉冲数为细分数×200", 0,
                           32767,        Number::Whole, 8};
constexpr Field Speed{"speed", "速度", "RPM", "运行速度，每分钟转数", 0, 3000, Number::Whole, 100};
constexpr Field Acceleration{"acceleration", "加减频率",    "", "加减速频率", 0,
                             32767,          Number::Whole, 50};

// Each motor's own: its row on the console.
constexpr Field Direction{"direction", "方向选择",    "", "运行方向：0 为“0正向”，1 为“1反向”", 0,
                          1,           Number::Whole, 0};
constexpr Field Distance{"distance", "运行距离", "脉冲",        "运行距离，以脉冲数计",
                         0,          16777215,   Number::Whole, 1600};

constexpr std::array<const Field*, 4> Common{&StepAngle, &Microsteps, &Speed, &Acceleration};
constexpr std::array<const Field*, 2> PerMotor{&Direction, &Distance};

constexpr int MotorCount = 6;
// The pulses per revolution the step configuration sends: microsteps × this.
constexpr double PulsesPerRevPerMicrostep = 200;
// The 16-bit value every direction frame carries.
constexpr int DirectionValue = 50;

// The console's row captions, motor 1 first: "步进电机一：".
inline QString MotorCaption(int motor) {
    static const char16_t* const numbers[MotorCount] = {u"一", u"二", u"三", u"四", u"五", u"六"};
    if (motor < 1 || motor > MotorCount)
        return QStringLiteral("电机%1：").arg(motor);
    return QStringLiteral("步进电机%1：").arg(QString::fromUtf16(numbers[motor - 1]));
}

// The caption as a message names the field.
inline QString Caption(const Field& field) {
    return QString::fromUtf8(field.caption);
}

// "0～2.55", "0～16777215": the range as the console's messages write it.
inline QString Range(const Field& field) {
    return QStringLiteral("%1～%2").arg(QString::number(field.low, 'g', 10),
                                        QString::number(field.high, 'g', 10));
}

} // namespace MotorParameters
