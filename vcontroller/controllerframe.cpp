/*
 * Builds, reads and alters protocol frames held in a QByteArray. The field layout comes from the
 * Protocol tables and readers: the writers here are checked against those readers at compile time,
 * and a status point's bit is found by probing them. Functions that change a field renew the
 * checksum as their last step, so a frame stays valid between calls. A frame of the wrong size
 * reads as 0 or fails the check, and is left unchanged by the writers.
 */
#include "controllerframe.h"

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <cstring>

namespace VFrame {

namespace {

using Bytes = std::array<std::uint8_t, Protocol::FrameSize>;

// A value's bytes as ValueOf reads them back.
constexpr void PutBytes(std::uint8_t* frame, const Protocol::DataValue& value, int number) {
    // The value must fit inside the frame, as nothing is checked here. Bits beyond the width are
    // dropped: 0x1FF written as Byte leaves 0xFF.
    std::uint8_t* at = frame + value.pos;
    const auto byte = [number](int shift) { return std::uint8_t((number >> shift) & 0xFF); };
    switch (value.width) {
    case Protocol::Width::Byte:
        at[0] = byte(0);
        break;
    case Protocol::Width::Pair:
        // Low byte first: 0x1234 is stored as 0x34, 0x12. HighFirst below stores 0x1F01 as 0x1F,
        // 0x01.
        at[0] = byte(0);
        at[1] = byte(8);
        break;
    case Protocol::Width::Triple:
        at[0] = byte(0);
        at[1] = byte(8);
        at[2] = byte(16);
        break;
    case Protocol::Width::HighFirst:
        at[0] = byte(8);
        at[1] = byte(0);
        break;
    }
}

constexpr bool ReadsBack(Protocol::Width width, int number) {
    Bytes frame{};
    const Protocol::DataValue value{"", Protocol::Pos::D0, width};
    PutBytes(frame.data(), value, number);
    return Protocol::ValueOf(value, frame.data()) == number;
}
// 0x1234 and 0x1F01 have unequal bytes, so a swapped order stops the build; 0xFFFFFF shows that
// all 24 bits come back as a positive number.
static_assert(ReadsBack(Protocol::Width::Byte, 0xA5) && ReadsBack(Protocol::Width::Pair, 0x1234) &&
                  ReadsBack(Protocol::Width::Triple, 0xFFFFFF) &&
                  ReadsBack(Protocol::Width::HighFirst, 0x1F01),
              "a value written by PutBytes reads back as the protocol reads it");

// Where a status point's bit lies: the byte and the bit that StatusPointBit
// reads for it, found by asking it of frames with a single bit set.
struct Place {
    // Stays -1 when no bit answers for the point; callers test this before using the mask.
    int pos = -1;
    std::uint8_t mask = 0;
};

// Tries the bits before the checksum one at a time and returns the first that reads as set. For
// bit 3 the mask is 0x08.
constexpr Place StatusPlace(Protocol::CommandId status, int point) {
    for (int pos = 0; pos < Protocol::Pos::Checksum; ++pos) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes probe{};
            probe[std::size_t(pos)] = std::uint8_t(1u << bit);
            if (Protocol::StatusPointBit(status, probe.data(), point))
                return {pos, probe[std::size_t(pos)]};
        }
    }
    return {};
}

// Each point of a status word has a bit, and a bit of its own.
constexpr bool EachPointHasItsBit(Protocol::CommandId status) {
    const int count = Protocol::StatusPointCount(status);
    for (int point = 1; point <= count; ++point) {
        const Place place = StatusPlace(status, point);
        if (place.pos < 0)
            return false;
        // Two points sharing a bit would make PutStatusPoint() change one while setting the other.
        // Points count from 1.
        for (int other = 1; other < point; ++other) {
            const Place before = StatusPlace(status, other);
            if (before.pos == place.pos && before.mask == place.mask)
                return false;
        }
    }
    return true;
}
static_assert(EachPointHasItsBit(Protocol::CommandId::InputStatus) &&
                  EachPointHasItsBit(Protocol::CommandId::OutputStatus) &&
                  EachPointHasItsBit(Protocol::CommandId::MotorStatus),
              "every status point has a bit of its own in the status reply");

const std::uint8_t* Raw(const QByteArray& frame) {
    return reinterpret_cast<const std::uint8_t*>(frame.constData());
}

quint8 ChecksumOf(const QByteArray& frame) {
    Bytes bytes{}; // a short frame: the rest are 0
    // The checksum's own place stays 0 in the copy, so the old checksum is not passed on.
    for (int i = 0; i < Protocol::Pos::Checksum; ++i)
        bytes[std::size_t(i)] = At(frame, i);
    return Protocol::Checksum(bytes.data());
}

} // namespace

QByteArray Header() {
    const char lead[3] = {char(Protocol::Lead0), char(Protocol::Lead1), char(Protocol::Lead2)};
    // The length is given because the array has no terminating zero.
    return QByteArray(lead, 3);
}

// Outside the array it gives 0 instead of failing. The cast matters where char is signed: 0xA5
// must read as 165, not -91.
quint8 At(const QByteArray& bytes, int i) {
    if (i < 0 || i >= bytes.size())
        return 0;
    return static_cast<quint8>(bytes.at(i));
}

bool ChecksumOk(const QByteArray& frame) {
    return frame.size() == Protocol::FrameSize &&
           At(frame, Protocol::Pos::Checksum) == ChecksumOf(frame);
}

void FixChecksum(QByteArray& frame) {
    if (frame.size() == Protocol::FrameSize)
        frame[Protocol::Pos::Checksum] = static_cast<char>(ChecksumOf(frame));
}

// Bytes other than the lead, target, command and checksum are 0; fill them with Put(), which
// renews the checksum.
QByteArray Make(quint8 target, quint8 code) {
    QByteArray frame = Header();
    frame.append(QByteArray(Protocol::FrameSize - frame.size(), '\0'));
    frame[Protocol::Pos::Target] = static_cast<char>(target);
    frame[Protocol::Pos::Command] = static_cast<char>(code);
    FixChecksum(frame);
    return frame;
}

// Returns a reference into the row, so the row must outlive it. An unknown name stops a build with
// assertions on; otherwise a shared default entry comes back.
const Protocol::DataValue& Data(const Protocol::CommandRow& row, const char* name) {
    for (const Protocol::DataValue& value : row.data) {
        if (value.name != nullptr && std::strcmp(value.name, name) == 0)
            return value;
    }
    Q_ASSERT_X(false, "VFrame::Data", name);
    static const Protocol::DataValue none;
    return none;
}

int Value(const QByteArray& frame, const Protocol::DataValue& value) {
    if (frame.size() != Protocol::FrameSize || value.name == nullptr)
        return 0;
    return Protocol::ValueOf(value, Raw(frame));
}

int Value(const QByteArray& frame, const Protocol::CommandRow& row, const char* name) {
    return Value(frame, Data(row, name));
}

void Put(QByteArray& frame, const Protocol::DataValue& value, int number) {
    if (frame.size() != Protocol::FrameSize || value.name == nullptr)
        return;
    PutBytes(reinterpret_cast<std::uint8_t*>(frame.data()), value, number);
    FixChecksum(frame);
}

void PutStatusPoint(QByteArray& frame, Protocol::CommandId status, int point, bool lit) {
    const Place place = StatusPlace(status, point);
    if (frame.size() != Protocol::FrameSize || place.pos < 0)
        return;
    // Turns lit into the raw bit. Where a set bit means lit, the bit equals lit; where it means
    // unlit, the comparison inverts it, so lighting the point clears the bit.
    const bool bit = lit == Protocol::StatusPointLit(status, true);
    const quint8 was = At(frame, place.pos);
    // Touches only this point's bit: 0x05 with mask 0x02 becomes 0x07 when set, and with mask 0x04
    // becomes 0x01 when cleared.
    frame[place.pos] = static_cast<char>(bit ? was | place.mask : was & ~place.mask);
    FixChecksum(frame);
}

QString Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace VFrame
