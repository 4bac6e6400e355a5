#pragma once
// The ten-byte frame of the controller's line, as the controller sees it; the
// layout and the command table are the protocol's own (protocol.h).

#include "protocol.h"

#include <QByteArray>
#include <QString>

namespace VFrame {

constexpr int Size = Protocol::FrameSize;
constexpr int TargetPos = Protocol::Pos::Target;
constexpr int CommandPos = Protocol::Pos::Command;
constexpr int D0 = Protocol::Pos::D0;
constexpr int D1 = Protocol::Pos::D1;
constexpr int D2 = Protocol::Pos::D2;
constexpr int D3 = Protocol::Pos::D3;
constexpr int ChecksumPos = Protocol::Pos::Checksum;

// The three bytes every frame starts with.
inline QByteArray Header() {
    const char lead[3] = {char(Protocol::Lead0), char(Protocol::Lead1), char(Protocol::Lead2)};
    return QByteArray(lead, 3);
}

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
