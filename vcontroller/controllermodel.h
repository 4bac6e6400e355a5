#pragma once
// The controller itself: six motors with their downloaded parameters and their
// motion, 13 inputs, 12 outputs and the saved copy of the parameters. It takes
// one checked frame at a time and gives the reply the controller sends, and it
// moves its motors when told that time has passed, so tests drive it without
// clocks or threads.

#include "protocol.h"

#include <QByteArray>
#include <QMetaType>
#include <array>

enum class MotorState { Idle, Running, Homing };

struct MotorParams {
    int microsteps = 0;
    int stepAngleX100 = 0;
    quint32 pulsesPerRev = 0;
    quint32 distance = 0;
    int direction = 0; // 0 forward, 1 reverse
    int directionValue = 0;
    int speedRpm = 0;
    int accel = 0;
    int stopMode = 0;
    int feedback = 0;
    int homeDirection = 0;
    int homeSpeed = 0;
    int homeSignal = 0;

    bool operator==(const MotorParams& other) const;
    bool operator!=(const MotorParams& other) const { return !(*this == other); }
};

struct Motor {
    MotorParams params;
    MotorState state = MotorState::Idle;
    qint64 position = 0; // pulses from the origin
    quint32 moved = 0;   // pulses done of the current run
    qint64 fraction = 0; // part of a pulse carried between steps, in 1/60000 pulse
};

class ControllerModel {
public:
    static constexpr int MotorCount = Protocol::StatusPointCount(Protocol::CommandId::MotorStatus);
    static constexpr int InputCount = Protocol::StatusPointCount(Protocol::CommandId::InputStatus);
    static constexpr int OutputCount =
        Protocol::StatusPointCount(Protocol::CommandId::OutputStatus);
    // Pulses per revolution taken when none has been downloaded.
    static constexpr quint32 DefaultPulsesPerRev = 1600;
    // Homing speed in RPM when the homing set-up gave none.
    static constexpr int DefaultHomeRpm = 60;

    // Handles one frame whose checksum is good. Returns the ten-byte reply, or an
    // empty array when the controller has no such addressee or command and stays
    // silent.
    QByteArray handle(const QByteArray& frame);

    // Moves time on by ms milliseconds.
    void advance(qint64 ms);

    bool anyMoving() const;

    // Motors, inputs and outputs count from 1; a number out of range is ignored
    // by the setters and reads as idle/inactive.
    const Motor& motor(int n) const;
    const MotorParams& savedParams(int n) const;
    bool input(int n) const;
    void setInput(int n, bool active);
    bool output(int n) const;

    int runAllSelect() const { return m_runAllSelect; }
    int allFeedback() const { return m_allFeedback; }
    int saveCount() const { return m_saveCount; }

private:
    // What a command does to the controller's state (its reply comes from the
    // protocol's command table).
    void apply(const Protocol::CommandRow& row, const QByteArray& frame);
    // Whether status point n of a status query is lit: an active input, an
    // output on, a motor that runs or homes.
    bool pointLit(Protocol::CommandId status, int n) const;
    static void startRun(Motor& m);
    static void step(Motor& m, qint64 ms);

    std::array<Motor, MotorCount> m_motors{};
    std::array<MotorParams, MotorCount> m_saved{};
    std::array<bool, InputCount> m_inputs{};
    std::array<bool, OutputCount> m_outputs{};
    int m_runAllSelect = 0;
    int m_allFeedback = 0;
    int m_saveCount = 0;
};

Q_DECLARE_METATYPE(ControllerModel)
