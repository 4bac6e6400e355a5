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

struct Field {
    const char* key; // in a parameter-set file: "step_angle"
    QString caption; // on the console: "步进角"
    QString unit;    // "度", empty when the field has none
    QString meaning; // one line of what the field sets
    double low;      // accepted range, both ends included
    double high;
    Number number;
    double initial; // the console's initial text as a number
};

// Shared by all motors: the console's step parameters and speed.
inline const Field StepAngle{"step_angle",
                             QStringLiteral("步进角"),
                             QStringLiteral("度"),
                             QStringLiteral("步距角，以百分之一度发送"),
                             0,
                             2.55,
                             Number::Hundredths,
                             1.8};
inline const Field Microsteps{"microsteps",
                              QStringLiteral("细分数"),
                              QString(),
                              QStringLiteral("细分数；每转脉冲数为细分数×200"),
                              0,
                              32767,
                              Number::Whole,
                              8};
inline const Field Speed{"speed",
                         QStringLiteral("速度"),
                         QStringLiteral("RPM"),
                         QStringLiteral("运行速度，每分钟转数"),
                         0,
                         3000,
                         Number::Whole,
                         100};
inline const Field Acceleration{"acceleration",
                                QStringLiteral("加减频率"),
                                QString(),
                                QStringLiteral("加减速频率"),
                                0,
                                32767,
                                Number::Whole,
                                50};

// Each motor's own: its row on the console.
inline const Field Direction{"direction",
                             QStringLiteral("方向选择"),
                             QString(),
                             QStringLiteral("运行方向：0 为“0正向”，1 为“1反向”"),
                             0,
                             1,
                             Number::Whole,
                             0};
inline const Field Distance{"distance",
                            QStringLiteral("运行距离"),
                            QStringLiteral("脉冲"),
                            QStringLiteral("运行距离，以脉冲数计"),
                            0,
                            16777215,
                            Number::Whole,
                            1600};

inline const std::array<const Field*, 4> Common{&StepAngle, &Microsteps, &Speed, &Acceleration};
inline const std::array<const Field*, 2> PerMotor{&Direction, &Distance};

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

// "0～2.55", "0～16777215": the range as the console's messages write it.
inline QString Range(const Field& field) {
    return QStringLiteral("%1～%2").arg(QString::number(field.low, 'g', 10),
                                        QString::number(field.high, 'g', 10));
}

} // namespace MotorParameters
