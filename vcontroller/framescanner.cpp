#include "framescanner.h"

#include "controllerframe.h"

namespace {

// How many bytes at the end of the buffer could be the beginning of a header.
qsizetype HeaderPrefixAtEnd(const QByteArray& buffer) {
    const QByteArray header = VFrame::Header();
    // Longest prefix first: a buffer ending in FF AA holds back two bytes, one ending in FF holds
    // back one.
    for (qsizetype keep = header.size() - 1; keep > 0; --keep) {
        if (buffer.size() >= keep && buffer.endsWith(header.left(keep)))
            return keep;
    }
    return 0;
}

} // namespace

void FrameScanner::takeJunk(QList<Item>& out, qsizetype count) {
    if (count <= 0)
        return;
    // Neighbouring junk within one feed() call is joined into a single item.
    if (!out.isEmpty() && out.last().kind == Item::Kind::Junk)
        out.last().bytes += m_buffer.left(count);
    else
        out.append({Item::Kind::Junk, m_buffer.left(count)});
    m_buffer.remove(0, count);
}

QList<FrameScanner::Item> FrameScanner::feed(const QByteArray& bytes) {
    m_buffer += bytes;
    QList<Item> out;
    const QByteArray header = VFrame::Header();
    for (;;) {
        const qsizetype start = m_buffer.indexOf(header);
        if (start < 0) {
            takeJunk(out, m_buffer.size() - HeaderPrefixAtEnd(m_buffer));
            break;
        }
        takeJunk(out, start);
        if (m_buffer.size() < Protocol::FrameSize)
            break;
        const QByteArray frame = m_buffer.left(Protocol::FrameSize);
        if (VFrame::ChecksumOk(frame)) {
            out.append({Item::Kind::Frame, frame});
            m_buffer.remove(0, Protocol::FrameSize);
            continue;
        }
        const qsizetype next = m_buffer.indexOf(header, 1);
        if (next > 0 && next < Protocol::FrameSize) {
            takeJunk(out, next);
            continue;
        }
        out.append({Item::Kind::BadChecksum, frame});
        m_buffer.remove(0, Protocol::FrameSize);
    }
    return out;
}
