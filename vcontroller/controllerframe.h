#pragma once
// The ten-byte frame of the controller's line, as the controller sees it:
// FF AA 00, target, command, four data bytes, checksum (low 8 bits of the sum
// of bytes 0 to 8). Commands and replies share this layout.

#include <QByteArray>
#include <QString>

namespace VFrame {

constexpr int Size = 10;
constexpr int TargetPos = 3;
constexpr int CommandPos = 4;
constexpr int D0 = 5;
constexpr int D1 = 6;
constexpr int D2 = 7;
constexpr int D3 = 8;
constexpr int ChecksumPos = 9;

// The three bytes every frame starts with.
inline QByteArray Header() {
    return QByteArray("\xFF\xAA\x00", 3);
}

namespace Target {
constexpr quint8 Io = 0x00;
constexpr quint8 AllMotors = 0x09;
constexpr quint8 Save = 0xBC;
constexpr quint8 InputStatus = 0xA5;
constexpr quint8 OutputStatus = 0xB5;
constexpr quint8 MotorStatus = 0xC5;
} // namespace Target

namespace Command {
constexpr quint8 SaveOrStatus = 0x00;
constexpr quint8 StepConfig = 0x01;
constexpr quint8 PulsesPerRev = 0x02;
constexpr quint8 Distance = 0x03;
constexpr quint8 Direction = 0x04;
constexpr quint8 Speed = 0x05;
constexpr quint8 Stop = 0x06;
constexpr quint8 Run = 0x09;
constexpr quint8 HomeSetup = 0x0A;
constexpr quint8 ReadInput = 0x0B;
constexpr quint8 WriteOutput = 0x0C;
constexpr quint8 Feedback = 0x0D;
constexpr quint8 StopMode = 0x0E;
constexpr quint8 HomeStart = 0x0F;
} // namespace Command

// Byte i of a frame as an unsigned value; 0 past the end.
quint8 At(const QByteArray& bytes, int i);

// Low 8 bits of the sum of bytes 0 to 8.
quint8 Checksum(const QByteArray& frame);
bool ChecksumOk(const QByteArray& frame);

// FF AA 00 followed by bytes 3 to 8 as given, and the checksum.
QByteArray Make(quint8 b3, quint8 b4, quint8 b5, quint8 b6, quint8 b7, quint8 b8);

// Recomputes byte 9 after bytes 0 to 8 were changed.
void FixChecksum(QByteArray& frame);

// "FF AA 00 01" style, upper case, one blank between bytes.
QString Hex(const QByteArray& bytes);

} // namespace VFrame
