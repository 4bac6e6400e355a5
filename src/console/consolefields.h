#pragma once
// The console's field table: every number field of the console, with its
// key (its caption is the key's in the fields' words), what it accepts, its
// place and its look. The console makes the fields from it, names them for
// assistive technology, gives their tooltips and reads their numbers through
// it, so a field's range is written here and nowhere else. Its texts (the
// tooltips' units, the motor rows' captions) are the layout's words
// (ConsoleLayoutWords).
//
// To add a field: add its name to ConsoleField and its row to FieldTable, at the
// same place, and its place among the controls to LayoutTable (consolelayout.cpp).
// To add a command on it: its row in the link's command table and its builder;
// its button in ConsoleButton and LayoutTable; the command in ConsoleCommands,
// which reads the field (read) and hands the value to the builder; the handler
// on ConsoleScreen with its row in connectHandlers; the caption's English in
// translations/console_en.ts.

#include "formkit.h"
#include "look.h"
#include "motorparameters.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>

enum class ConsoleField : std::size_t {
    Port,
    StepAngle,
    Microsteps,
    MotorNumber,
    Feedback,
    StopMode,
    Acceleration,
    Speed,
    MotorSelect,
    AllFeedback,
    // The motor rows' columns: one box per motor, named in MotorRowTable; the
    // row gives the column's left edge, width and height.
    Distance,
    HomeSignal,
    HomeDirection,
    HomeSpeed,
};

namespace ConsoleFields {

using R = FieldRule::Reading;

// The port number, read by PortNumberFromText (PortRange()): the tooltip lists
// the ports rather than a range.
constexpr FieldRule PortRule{R::Rounded, 1, 32767, 1, nullptr};
// The fields a download sends take their ranges from the motor parameter set,
// which a parameter-set file is checked against as well.
namespace MP = MotorParameters;
// Degrees as the frame's hundredths, a whole number.
constexpr double Hundredths(double degrees) {
    return double(static_cast<long>(degrees * 100 + 0.5));
}
// The angle goes out in hundredths of a degree, in one byte.
constexpr FieldRule StepAngleRule{R::Rounded, Hundredths(MP::StepAngle.low),
                                  Hundredths(MP::StepAngle.high), 100,
                                  QT_TRANSLATE_NOOP("FieldNotes", "（度）")};
constexpr FieldRule MicrostepsRule{R::Rounded, MP::Microsteps.low, MP::Microsteps.high};
constexpr FieldRule AccelerationRule{R::Rounded, MP::Acceleration.low, MP::Acceleration.high};
constexpr FieldRule SpeedRule{R::WholeText, MP::Speed.low, MP::Speed.high, 1,
                              QT_TRANSLATE_NOOP("FieldNotes", "（RPM）")};
constexpr FieldRule DistanceRule{R::AsTyped, MP::Distance.low, MP::Distance.high, 1,
                                 QT_TRANSLATE_NOOP("FieldNotes", "（脉冲数）")};

const std::array<FieldRow, 14> FieldTable{{
    {"Text2", "port", PortRule, {3960, 360, 1335, 495}, "1", 15.75, Palette::Cyan},
    {"Text1", "step_angle", StepAngleRule, {3120, 360, 735, 495}, "1.8", 15.75, Palette::Cyan},
    {"Text3", "microsteps", MicrostepsRule, {5400, 360, 735, 495}, "8", 15.75, Palette::Cyan},
    {"Text10", "motor_number", ByteField, {9000, 720, 735, 375}, "1", 9, nullptr, Qt::AlignHCenter},
    {"Text14", "feedback", ByteField, {11880, 240, 735, 375}, "0"},
    {"Text11", "stop_mode", ByteField, {11880, 720, 735, 375}, "0"},
    {"Text13",
     "acceleration",
     AccelerationRule,
     {7920, 360, 1335, 495},
     "50",
     15.75,
     Palette::Cyan},
    {"Text7", "speed", SpeedRule, {10800, 360, 1455, 495}, "", 15.75, Palette::Cyan},
    {"Text19", "motor_select", ByteField, {1080, 360, 735, 375}, "0", 9, nullptr, Qt::AlignHCenter},
    {"Text20",
     "all_feedback",
     ByteField,
     {1080, 1080, 735, 375},
     "0",
     9,
     nullptr,
     Qt::AlignHCenter},
    {nullptr, "distance", DistanceRule, {6360, 0, 1335, 435}, "1600", 15.75, Palette::Cyan},
    {nullptr, "home_signal", ByteField, {7920, 0, 1335, 435}, "0", 15.75, Palette::Orange},
    {nullptr, "home_direction", ByteField, {9480, 0, 1335, 435}, "0", 15.75, Palette::Orange},
    {nullptr, "home_speed", WordField, {11040, 0, 1335, 435}, "0", 15.75, Palette::Orange},
}};

inline const FieldRow& Row(ConsoleField field) {
    return FieldTable[std::size_t(field)];
}

// The field's key, as its failures name it.
inline QString Key(ConsoleField field) {
    return QString::fromUtf8(FieldTable[std::size_t(field)].key);
}

// The six motor rows: their object names, caption and top, in motor order.
struct MotorRowNames {
    const char* label;
    const char* caption;
    int top;
    const char* run;
    const char* stop;
    const char* direction;
    const char* distance;
    const char* homeSignal;
    const char* homeDirection;
    const char* homeSpeed;
    const char* home;
};

constexpr MotorRowNames MotorRowTable[6] = {
    {"Label2", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "步进电机一："), 720, "Command2", "Command3",
     "Combo1", "Text4", "YLtxt", "YFtxt", "YStxt", "HLcmd"},
    {"Label3", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "步进电机二："), 1560, "Command4",
     "Command5", "Combo2", "Text5", "ELtxt", "EFtxt", "EStxt", "HL1cmd"},
    {"Label4", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "步进电机三："), 2400, "Command6",
     "Command7", "Combo3", "Text6", "SLtxt", "SXtxt", "SStxt", "HL2cmd"},
    {"Label9", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "步进电机四："), 3240, "Command20",
     "Command21", "Combo4", "Text8", "ILtxt", "IFtxt", "IStxt", "HL3cmd"},
    {"Label14", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "步进电机五："), 4080, "Command12",
     "Command9", "Combo5", "Text9", "WLtxt", "WFtxt", "WStxt", "HL4cmd"},
    {"Label23", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "步进电机六："), 4920, "Command19",
     "Command22", "Combo6", "Text15", "Text16", "Text17", "Text18", "Command23"},
};

} // namespace ConsoleFields
