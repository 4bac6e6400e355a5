// The builders send into a SerialLink; here the link's line only records what
// it is given, so each builder's frame is taken as it would leave for the port.
#include "ctlframes.h"

#include "module1.h"
#include "motorparameters.h"
#include "seriallink.h"

#include <memory>

namespace CtlFrames {

namespace {

// A line that is always open and keeps the bytes written to it.
class RecordingLine : public SerialLine {
public:
    explicit RecordingLine(QByteArray& written) : m_written(written) {}
    void open(const QString&, const LineSettings&) override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void write(const QByteArray& bytes) override { m_written += bytes; }
    QByteArray readAll() override { return {}; }

private:
    QByteArray& m_written;
    bool m_open = false;
};

template <typename Build> QByteArray Built(Build build) {
    QByteArray written;
    SerialLink link(std::make_unique<RecordingLine>(written));
    link.setCommPort(1, QStringLiteral("frames"));
    link.setPortOpen(true);
    build(link);
    return written;
}

Module1::Int I(int value, const QString& caption = {}) {
    return {static_cast<std::int16_t>(value), caption};
}

const QString MotorNumber = QStringLiteral("电机号");

} // namespace

namespace MP = MotorParameters;

QByteArray stepConfig(int motor, int microsteps, int stepAngleX100) {
    return Built([&](SerialLink& l) {
        Module1::SendStepConfig(l, I(motor, MotorNumber), I(microsteps, MP::Microsteps.caption),
                                I(stepAngleX100, QStringLiteral("步进角×100")));
    });
}

QByteArray pulsesPerRev(int motor, double pulses) {
    return Built([&](SerialLink& l) {
        Module1::SendPulsesPerRev(l, I(motor, MotorNumber), {pulses, QStringLiteral("每转脉冲数")});
    });
}

QByteArray direction(int motor, int direction) {
    return Built([&](SerialLink& l) {
        Module1::SendDirection(l, I(motor, MotorNumber), I(direction, QStringLiteral("方向")),
                               I(MP::DirectionValue, QStringLiteral("方向值")));
    });
}

QByteArray distance(int motor, double pulses) {
    return Built([&](SerialLink& l) {
        Module1::SendDistance(l, I(motor, MotorNumber), {pulses, MP::Distance.caption});
    });
}

QByteArray speed(int motor, double speed, int acceleration) {
    return Built([&](SerialLink& l) {
        Module1::SendSpeed(l, I(motor, MotorNumber), {speed, MP::Speed.caption},
                           I(acceleration, MP::Acceleration.caption));
    });
}

QByteArray run(int motor) {
    return Built([&](SerialLink& l) { Module1::SendRun(l, I(motor, MotorNumber)); });
}

QByteArray stop(int motor) {
    return Built([&](SerialLink& l) { Module1::SendStop(l, I(motor, MotorNumber)); });
}

QByteArray runAll(int motorSelect, int feedback) {
    return Built([&](SerialLink& l) {
        Module1::SendRunAll(l, I(motorSelect, QStringLiteral("3或5电机选择")),
                            I(feedback, QStringLiteral("全部控制指令时，急停/到位反馈命令")));
    });
}

QByteArray stopAll(int feedback) {
    return Built([&](SerialLink& l) {
        Module1::SendStopAll(l, I(feedback, QStringLiteral("全部控制指令时，急停/到位反馈命令")));
    });
}

QByteArray homeSetup(int motor, int direction, int speed) {
    return Built([&](SerialLink& l) {
        Module1::SendHomeSetup(l, I(motor, MotorNumber), I(direction, QStringLiteral("回零方向")),
                               I(speed, QStringLiteral("回零速度")));
    });
}

QByteArray homeStart(int motor, int signal) {
    return Built([&](SerialLink& l) {
        Module1::SendHomeStart(l, I(motor, MotorNumber), I(signal, QStringLiteral("回零信号")));
    });
}

QByteArray stopMode(int motor, int mode) {
    return Built([&](SerialLink& l) {
        Module1::SendStopMode(l, I(motor, MotorNumber), I(mode, QStringLiteral("停止模式")));
    });
}

QByteArray feedback(int motor, int value) {
    return Built([&](SerialLink& l) {
        Module1::SendFeedbackMode(l, I(motor, MotorNumber),
                                  I(value, QStringLiteral("急停/到位反馈命令")));
    });
}

QByteArray save() {
    return Built([&](SerialLink& l) { Module1::SendSaveParams(l); });
}

QByteArray readInput(int input) {
    return Built([&](SerialLink& l) { Module1::SendReadInput(l, I(input)); });
}

QByteArray writeOutput(int output, int state) {
    return Built([&](SerialLink& l) { Module1::SendWriteOutput(l, I(output), I(state), I(0)); });
}

QByteArray statusQuery(Status which) {
    const auto target = which == Status::Inputs    ? Module1::StatusTarget::Inputs
                        : which == Status::Outputs ? Module1::StatusTarget::Outputs
                                                   : Module1::StatusTarget::Motors;
    return Built([&](SerialLink& l) { Module1::SendStatusQuery(l, target); });
}

} // namespace CtlFrames
