#pragma once
// A frame of the controller's line in words, for the monitor's log and the
// frames a dry run prints: what it commands or answers, whom, the values it
// carries and whether its checksum is right.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// A point of a status row (an input, an output or a motor) as every JSON
// output gives it: {"number", "on", "bit"}. `on` is true where the screen
// shows "ON" or the point's lamp is lit (red); `bit` is the raw bit.
QJsonObject PointJson(int number, bool on, int bit);

// A status reply's points as the status screen shows them.
struct StatusPoints {
    QString shown; // "1:ON 2:OF …" for inputs and outputs, "1:1（白） 2:0（红） …" for motors
    // {"word": the raw status word, "points": [PointJson, …]}: inputs and
    // outputs the 16-bit word with byte 5 high, motors bytes 4 to 6 as one
    // 24-bit number.
    QJsonObject json;
};

// The points of a reply of at least seven bytes starting FF AA whose byte 3
// names a status query, as the status screen reads it; nothing for any other.
std::optional<StatusPoints> DecodeStatus(const QByteArray& reply);

struct DecodedFrame {
    bool whole = false;      // ten bytes starting FF AA 00
    bool incomplete = false; // fewer than ten bytes that begin as a frame does
    bool checksumOk = false; // byte 9 is the low 8 bits of the sum of bytes 0 to 8
    QString command;         // "run", "step-config", ...; "unknown", "" for bytes that are no frame
    QString caption;         // "运行"
    int target = -1;         // byte 3
    QList<QPair<QString, int>> values;  // ("microsteps", 8), ...
    std::optional<StatusPoints> points; // a status reply's
};

// `reply`: the frame came from the controller (status replies carry their
// words where a command has its command byte).
DecodedFrame Decode(const QByteArray& bytes, bool reply);

// "FF AA 00 01 09 00 00 00 00 B3"
QString HexOf(const QByteArray& bytes);

// "运行 电机 1；校验正确" and the same as JSON fields.
QString Describe(const DecodedFrame& frame);
QJsonObject ToJson(const DecodedFrame& frame);

// The whole frames in what the link handed over and the bytes between them, in
// order: a piece starting FF AA and ten bytes long is a frame, anything else
// stands alone.
QList<QByteArray> SplitFrames(const QByteArray& bytes);
