#pragma once
// The ten-byte frame of the controller's line, as the controller sees it. The
// layout, the lead bytes, the checksum and how each command's values and status
// points sit in a frame are the protocol's own (protocol.h): the helpers here
// read and write frames by its table and add nothing of their own.

#include "protocol.h"

#include <QByteArray>
#include <QString>

namespace VFrame {

// The three bytes every frame starts with.
QByteArray Header();

// Byte i of a frame as an unsigned value; 0 past the end.
quint8 At(const QByteArray& bytes, int i);

bool ChecksumOk(const QByteArray& frame);
// Recomputes the checksum after bytes before it were changed.
void FixChecksum(QByteArray& frame);

// A frame to `target` with command byte `code`, its data bytes 0.
QByteArray Make(quint8 target, quint8 code);

// The data value of `row` called `name` (Protocol::DataValue::name).
const Protocol::DataValue& Data(const Protocol::CommandRow& row, const char* name);

// A data value of a frame, read as its row says; 0 when the frame is not a
// whole frame.
int Value(const QByteArray& frame, const Protocol::DataValue& value);
int Value(const QByteArray& frame, const Protocol::CommandRow& row, const char* name);
// Writes a value where and as wide as its row says, and fixes the checksum.
void Put(QByteArray& frame, const Protocol::DataValue& value, int number);

// Sets the bit of status point `point` in a status reply so that it reads lit
// or dark (Protocol::StatusPointBit, StatusPointLit), and fixes the checksum.
void PutStatusPoint(QByteArray& frame, Protocol::CommandId status, int point, bool lit);

// "FF AA 00 01" style, upper case, one blank between bytes.
QString Hex(const QByteArray& bytes);

} // namespace VFrame
