#pragma once
// The fields of a motor parameter set as plain data: what the console downloads
// to the motors (step configuration, direction and distance, speed and
// acceleration), each with its key in a parameter-set file, the range it
// accepts and its initial text on the console.
// Four fields are shared by all motors; two belong to each motor.

#include <QString>
#include <array>

namespace MotorParameters {

// What kind of number a field takes.
enum class Number {
    Whole,     // a whole number
    Hundredths // degrees, sent in hundredths of a degree
};

// Every field is a constant, so a table of constants (the console's field
// rules) can take its range from here. Its caption, unit and meaning are words
// (fieldwords.h), found by its key.
struct Field {
    const char* key; // in a parameter-set file: "step_angle"
    double low;      // accepted range, both ends included
    double high;
    Number number;
    double initial; // the console's initial text as a number
};

// Shared by all motors: the console's step parameters and speed.
constexpr Field StepAngle{"step_angle", 0, 2.55, Number::Hundredths, 1.8};
constexpr Field Microsteps{"microsteps", 0, 32767, Number::Whole, 8};
constexpr Field Speed{"speed", 0, 3000, Number::Whole, 100};
constexpr Field Acceleration{"acceleration", 0, 32767, Number::Whole, 50};

// Each motor's own: its row on the console.
constexpr Field Direction{"direction", 0, 1, Number::Whole, 0};
constexpr Field Distance{"distance", 0, 16777215, Number::Whole, 1600};

constexpr std::array<const Field*, 4> Common{&StepAngle, &Microsteps, &Speed, &Acceleration};
constexpr std::array<const Field*, 2> PerMotor{&Direction, &Distance};

constexpr int MotorCount = 6;
// The pulses per revolution the step configuration sends: microsteps × this.
constexpr double PulsesPerRevPerMicrostep = 200;
// The 16-bit value every direction frame carries.
constexpr int DirectionValue = 50;

// "0～2.55", "0～16777215": the range as the console's messages write it.
inline QString Range(const Field& field) {
    return QStringLiteral("%1～%2").arg(QString::number(field.low, 'g', 10),
                                        QString::number(field.high, 'g', 10));
}

} // namespace MotorParameters
