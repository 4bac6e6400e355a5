#pragma once
// The parameter-set file: the values the console downloads, kept in a text file
// that people edit by hand. TOML, version 1:
//
//   format = 1
//   [common]            # shared by all motors, as on the console
//   step_angle = 1.8    # degrees, 0～2.55
//   microsteps = 8      # 0～32767
//   speed = 100         # RPM, 0～3000
//   acceleration = 50   # 0～32767
//   [about]             # optional: what the set is for, never sent
//   name = "bench 3"    # a string
//   notes = "..."       # a string
//   [motor.1]           # one table per motor to download, 1 to 6
//   direction = 0       # 0 forward, 1 reverse
//   distance = 1600     # pulses, 0～16777215
//
// Every key is required where its table stands; [common] and at least one motor
// table are required; nothing else is allowed. Numbers are written with ASCII
// digits: full-width digits (as a Chinese input method types them) are refused,
// though the console folds them when an operator types them into a field, since
// a file should read the same to every program that reads it. A whole number may
// be written 1600 or 1600.0, never 1600.5. The file is UTF-8 and at most
// MaxFileBytes long.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

struct MotorSetting {
    int direction = 0;
    int distance = 0;
};

struct ParameterSet {
    double stepAngle = 0; // degrees
    int microsteps = 0;
    int speed = 0;
    int acceleration = 0;
    // Index 0 is motor 1; a motor the file does not name is empty.
    std::array<std::optional<MotorSetting>, 6> motors{};
    // The [about] table, for people: empty where the file gives none.
    QString name;
    QString notes;
};

namespace ParameterFile {

constexpr int Format = 1;
constexpr qsizetype MaxFileBytes = 1024 * 1024;

// Reads a parameter set from the file's bytes; `name` names the file in
// messages. Throws Failure (Kind::Range) naming the line, the field, the value
// and the accepted range.
ParameterSet Parse(const QByteArray& bytes, const QString& name);

// Reads the file at `path` (at most MaxFileBytes; a longer file is refused
// unread) and parses it. Throws Failure as Parse does, Kind::Range also when the
// file cannot be read.
ParameterSet Load(const QString& path);

// A file with the console's initial values for all six motors and a comment per
// field: meaning, unit and accepted range.
QByteArray Template();

} // namespace ParameterFile
