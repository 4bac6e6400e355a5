#pragma once
// The frames the tool sends, built by the link layer's builders so that their
// bytes are the panel's own; a value that does not fit its frame throws the
// builders' Failure, with the caption of the console field it stands for. Every
// function returns the ten bytes, checksum included, without sending them.

#include <QByteArray>
#include <cstdint>

namespace CtlFrames {

QByteArray stepConfig(int motor, int microsteps, int stepAngleX100);
QByteArray pulsesPerRev(int motor, double pulses);
QByteArray direction(int motor, int direction);
QByteArray distance(int motor, double pulses);
QByteArray speed(int motor, double speed, int acceleration);

QByteArray run(int motor);
QByteArray stop(int motor);
QByteArray runAll(int motorSelect, int feedback);
QByteArray stopAll(int feedback);
QByteArray homeSetup(int motor, int direction, int speed);
QByteArray homeStart(int motor, int signal);
QByteArray stopMode(int motor, int mode);
QByteArray feedback(int motor, int value);
QByteArray save();

QByteArray readInput(int input);
QByteArray writeOutput(int output, int state);

enum class Status : std::uint8_t { Inputs, Outputs, Motors };
QByteArray statusQuery(Status which);

} // namespace CtlFrames
