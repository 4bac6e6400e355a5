/*
 * Reads raw line bytes into named fields, and those into text or JSON. SplitFrames cuts a run of
 * bytes into pieces, Decode reads one piece into a DecodedFrame, and Describe and ToJson put that
 * into words or fields. DecodeStatus does the points of a status reply, both for Decode and for
 * callers that hold just a reply. The protocol tables supply the commands, value positions and
 * point rules, so the functions here keep no state and share only those tables.
 */
#include "decode.h"

#include "framewords.h"
#include "protocol.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

struct CtlDecodeWords {
    Q_DECLARE_TR_FUNCTIONS(CtlDecodeWords)
};

using Protocol::CommandId;
using Protocol::CommandRow;
using Protocol::TargetKind;
namespace Pos = Protocol::Pos;

// An index past the end reads as 0, so short input can be tested without a size check first. The
// quint8 cast keeps a byte such as FF at 255, where a signed char would give -1 and match no lead
// byte.
int At(const QByteArray& b, int i) {
    return i < b.size() ? quint8(b.at(i)) : 0;
}

// The status query whose byte 3 this is: a status reply carries its word from
// byte 4 on, so only byte 3 tells it.
const CommandRow* StatusRowOf(int target) {
    for (const CommandRow& row : Protocol::Commands) {
        if (row.kind == TargetKind::Status && row.target == target)
            return &row;
    }
    return nullptr;
}

} // namespace

QJsonObject PointJson(int number, bool on, int bit) {
    return {{QStringLiteral("number"), number},
            {QStringLiteral("on"), on},
            {QStringLiteral("bit"), bit}};
}

std::optional<StatusPoints> DecodeStatus(const QByteArray& reply) {
    // Seven bytes reach byte 6, the last one the word is built from. The third lead byte is not
    // tested here, while Decode asks for it and for the full length.
    if (reply.size() < 7 || At(reply, 0) != Protocol::Lead0 || At(reply, 1) != Protocol::Lead1)
        return std::nullopt;
    const CommandRow* status = StatusRowOf(At(reply, Pos::Target));
    if (status == nullptr)
        return std::nullopt;
    const auto* frame = reinterpret_cast<const std::uint8_t*>(reply.constData());
    StatusPoints points;
    QStringList shown;
    QJsonArray json;
    // With bytes 4 to 6 as 01 02 03, motors give 1*65536 + 2*256 + 3 = 66051; inputs and outputs
    // leave byte 4 out and give 2*256 + 3 = 515.
    const bool motors = status->id == CommandId::MotorStatus;
    // Motors: bytes 4 to 6 as one number; inputs and outputs: their word.
    const int word =
        motors ? At(reply, Pos::Command) * 65536 + At(reply, Pos::D0) * 256 + At(reply, Pos::D1)
               : At(reply, Pos::D0) * 256 + At(reply, Pos::D1);
    // Points are numbered from 1, both in the lookup and in the output.
    for (int n = 1; n <= Protocol::StatusPointCount(status->id); ++n) {
        const bool bit = Protocol::StatusPointBit(status->id, frame, n);
        const bool lit = Protocol::StatusPointLit(status->id, bit);
        // A motor's lamp is white (unlit) for a set bit and red (lit) for a
        // clear one, as the status screen paints it; an input or output shows
        // "ON" where its lamp is lit.
        if (motors)
            shown << QStringLiteral("%1:%2").arg(n).arg(bit ? CtlDecodeWords::tr("1（白）")
                                                            : CtlDecodeWords::tr("0（红）"));
        else
            shown << QStringLiteral("%1:%2").arg(n).arg(lit ? "ON" : "OF");
        // "on" follows the lamp and "bit" the wire, so the two differ for a motor: a clear bit
        // gives on true and bit 0.
        json.append(PointJson(n, lit, bit ? 1 : 0));
    }
    points.shown = shown.join(QLatin1Char(' '));
    points.json = {{QStringLiteral("word"), word}, {QStringLiteral("points"), json}};
    return points;
}

QString HexOf(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

DecodedFrame Decode(const QByteArray& b, bool reply) {
    DecodedFrame d;
    d.whole = b.size() == Protocol::FrameSize && At(b, 0) == Protocol::Lead0 &&
              At(b, 1) == Protocol::Lead1 && At(b, 2) == Protocol::Lead2;
    if (!d.whole) {
        // A piece of a frame: as many of the lead bytes as it has.
        const char lead[] = {char(Protocol::Lead0), char(Protocol::Lead1), char(Protocol::Lead2)};
        // FF AA alone, or FF AA 00 01, counts as the start of a frame; FF AA 05 does not. Empty
        // input is ruled out first because an empty array is a prefix of everything. The length 3
        // is given explicitly, since the lead bytes include a zero and have no terminator.
        d.incomplete = !b.isEmpty() && b.size() < Protocol::FrameSize &&
                       QByteArray(lead, 3).startsWith(b.left(3));
        // The other fields keep their defaults here, target -1 among them, so a reader must look
        // at `whole` before using them.
        return d;
    }
    const auto* frame = reinterpret_cast<const std::uint8_t*>(b.constData());
    d.checksumOk = Protocol::Checksum(frame) == frame[Pos::Checksum];
    d.target = frame[Pos::Target];
    const int command = frame[Pos::Command];
    // A status reply carries its word from byte 4 on: only byte 3 names it.
    const CommandRow* row = StatusRowOf(d.target);
    // The order matters: in a status reply byte 4 is data, and looking it up as a command first
    // could find the wrong row.
    if (row == nullptr)
        row = Protocol::FindCommand(std::uint8_t(d.target), std::uint8_t(command));
    // An unknown frame still keeps its target and checksum result, and its command byte is listed
    // as a value so that it shows in the output.
    if (row == nullptr) {
        d.command = QStringLiteral("unknown");
        d.caption = UnknownFrameName();
        d.values.append({QStringLiteral("command"), command});
        return d;
    }
    d.command = QString::fromLatin1(row->name);
    d.caption = FrameName(row->id);
    // Unnamed entries are skipped, and those marked replyOnly are read only from a reply, as a
    // sent command does not carry them.
    for (const Protocol::DataValue& value : row->data)
        if (value.name != nullptr && (reply || !value.replyOnly))
            d.values.append({QString::fromLatin1(value.name), Protocol::ValueOf(value, frame)});
    if (row->kind == TargetKind::Status && reply)
        d.points = DecodeStatus(b);
    return d;
}

QString Describe(const DecodedFrame& d) {
    if (d.incomplete)
        return CtlDecodeWords::tr("不完整的帧");
    if (!d.whole)
        return CtlDecodeWords::tr("不是完整的帧");
    QString text = d.caption;
    // Targets 1 to 6 are worded as motors, even for an unknown command. Beyond them only an
    // unknown frame shows its target, as two hex digits: 10 becomes 0A. A known command's caption
    // stands alone.
    if (d.target >= 1 && d.target <= 6)
        text = CtlDecodeWords::tr("%1 电机 %2").arg(text).arg(d.target);
    else if (d.command == QLatin1String("unknown"))
        text =
            CtlDecodeWords::tr("%1 目标 %2")
                .arg(text, QStringLiteral("%1").arg(d.target, 2, 16, QLatin1Char('0')).toUpper());
    if (d.points) // the points, as the status screen shows them, not the words
        text += QLatin1Char(' ') + d.points->shown;
    else
        for (const auto& [name, v] : d.values)
            text += QStringLiteral(" %1=%2").arg(name).arg(v);
    return (d.checksumOk ? CtlDecodeWords::tr("%1；校验正确") : CtlDecodeWords::tr("%1；校验错误"))
        .arg(text);
}

QJsonObject ToJson(const DecodedFrame& d) {
    QJsonObject o;
    o.insert(QStringLiteral("frame"), d.whole);
    o.insert(QStringLiteral("incomplete"), d.incomplete);
    // A piece that is no whole frame yields just the two flags above.
    if (!d.whole)
        return o;
    o.insert(QStringLiteral("command"), d.command);
    o.insert(QStringLiteral("name"), d.caption);
    o.insert(QStringLiteral("target"), d.target);
    // Null, not a missing key, when the target is outside 1 to 6.
    o.insert(QStringLiteral("motor"),
             d.target >= 1 && d.target <= 6 ? QJsonValue(d.target) : QJsonValue());
    QJsonObject values;
    for (const auto& [name, v] : d.values)
        values.insert(name, v);
    o.insert(QStringLiteral("values"), values);
    if (d.points)
        o.insert(QStringLiteral("status"), d.points->json);
    o.insert(QStringLiteral("checksum_ok"), d.checksumOk);
    return o;
}

// Each byte lands in exactly one piece, so the pieces joined give the input back. Two stray bytes
// followed by a ten-byte frame make two pieces.
QList<QByteArray> SplitFrames(const QByteArray& bytes) {
    QList<QByteArray> pieces;
    QByteArray loose;
    qsizetype at = 0;
    while (at < bytes.size()) {
        // Ten bytes must remain, so a frame cut off at the end falls to the loose bytes, where
        // Decode can report it as incomplete if nothing stray precedes it.
        if (bytes.size() - at >= Protocol::FrameSize && At(bytes, int(at)) == Protocol::Lead0 &&
            At(bytes, int(at) + 1) == Protocol::Lead1) {
            // Stray bytes are closed off before the frame is added, which keeps the order; the
            // exchange also empties `loose` for the next run.
            if (!loose.isEmpty())
                pieces.append(std::exchange(loose, QByteArray()));
            pieces.append(bytes.mid(at, Protocol::FrameSize));
            at += Protocol::FrameSize;
        } else {
            loose.append(bytes.at(at));
            ++at;
        }
    }
    // Bytes after the last frame have no later frame to close them off.
    if (!loose.isEmpty())
        pieces.append(loose);
    return pieces;
}
