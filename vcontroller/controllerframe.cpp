/*
 * Builds ten-byte frames and checks their sums; Checksum() and ChecksumOk() read through At(), so
 * a short array never causes a read past its end.
 */
#include "controllerframe.h"

#include <array>
#include <cstdint>

namespace VFrame {

quint8 At(const QByteArray& bytes, int i) {
    if (i < 0 || i >= bytes.size())
        return 0;
    return static_cast<quint8>(bytes.at(i));
}

quint8 Checksum(const QByteArray& frame) {
    std::array<std::uint8_t, Protocol::FrameSize> bytes{}; // a short frame: the rest are 0
    for (int i = 0; i < ChecksumPos; ++i)
        bytes[std::size_t(i)] = At(frame, i);
    return Protocol::Checksum(bytes.data());
}

bool ChecksumOk(const QByteArray& frame) {
    // The size test is needed because Checksum() takes a short frame too and counts its missing
    // bytes as 0.
    return frame.size() == Size && At(frame, ChecksumPos) == Checksum(frame);
}

QByteArray Make(quint8 b3, quint8 b4, quint8 b5, quint8 b6, quint8 b7, quint8 b8) {
    QByteArray frame = Header();
    for (quint8 b : {b3, b4, b5, b6, b7, b8})
        frame.append(static_cast<char>(b));
    // Nine bytes are in place here, just what the sum covers.
    frame.append(static_cast<char>(Checksum(frame)));
    return frame;
}

void FixChecksum(QByteArray& frame) {
    if (frame.size() == Size)
        frame[ChecksumPos] = static_cast<char>(Checksum(frame));
}

QString Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace VFrame
