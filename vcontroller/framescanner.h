#pragma once
// Cuts the byte stream the panel writes into frames. Bytes arrive in pieces of
// any size; a frame starts at FF AA 00 and is ten bytes long. Bytes before a
// frame start are junk. A ten-byte run with a wrong checksum is reported as a
// bad frame, unless another frame start lies inside it: then the bytes before
// that start were a cut-off frame, they count as junk and scanning resumes at
// the new start, so a truncated frame never swallows the good one behind it.

#include <QByteArray>
#include <QList>

class FrameScanner {
public:
    struct Item {
        enum class Kind { Frame, BadChecksum, Junk };
        Kind kind = Kind::Frame;
        QByteArray bytes;
    };

    // Takes the next piece of the stream; returns what it completes, in order.
    QList<Item> feed(const QByteArray& bytes);

    // Bytes held back because they may begin a frame.
    int pending() const { return static_cast<int>(m_buffer.size()); }

    void clear() { m_buffer.clear(); }

private:
    void takeJunk(QList<Item>& out, qsizetype count);

    QByteArray m_buffer;
};
