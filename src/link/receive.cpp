#include "receive.h"

#include "portmap.h"

#include "failure.h"
#include "freememory.h"
#include "seriallink.h"

#include <QChar>
#include <algorithm>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// "0", "5", "A", "AA", "FF": upper case, no leading zero, then one blank.
void AppendByteText(QString& text, std::uint8_t byte) {
    if (byte >= 0x10)
        text.append(QLatin1Char(HexDigits[byte >> 4]));
    text.append(QLatin1Char(HexDigits[byte & 0x0F]));
    text.append(QLatin1Char(' '));
}

} // namespace

void ReceiveLog::appendHex(const QByteArray& bytes, int last) {
    const qsizetype end = std::min<qsizetype>(qsizetype(last) + 1, bytes.size());
    if (end <= 0)
        return;
    for (qsizetype i = 0; i < end; ++i)
        AppendByteText(m_text, static_cast<std::uint8_t>(bytes[i]));

    const bool trimming = m_text.size() > MaxChars;
    if (trimming) {
        // Drop the oldest quarter at once (so trimming is rare and its cost is
        // spread over many appends), cut behind a blank so no byte's text is split.
        const qsizetype keep = MaxChars - MaxChars / 4;
        const qsizetype from = m_text.size() - keep;
        const qsizetype blank = m_text.indexOf(QLatin1Char(' '), from - 1);
        const qsizetype dropped = blank < 0 ? from : blank + 1;
        m_text.remove(0, dropped);
        emit trimmed(dropped);
    }
    emit changed();
    if (trimming)
        ReturnFreeMemory(); // what the log's viewers dropped with the oldest quarter
}

void ReceiveLog::clear() {
    const bool large = m_text.capacity() >= LargeChars;
    m_text = QStringLiteral(" ");
    emit changed();
    if (large)
        ReturnFreeMemory();
}

void ConfigurePort(SerialLink& comm) {
    comm.setSettings(LineSettings{});
    comm.setRThreshold(7);
}

std::optional<ReplyBytes> ReadAndLog(QByteArray bytes, ReceiveLog& log, bool* resyncDone) {
    int last = int(bytes.size()) - 1;

    // Secondary screens: one leading byte that is not FF is dropped once per visit.
    // The bytes move down one place; the final byte stays where it was too, so the
    // sequence keeps its length and only `last` is shortened.
    if (resyncDone && !*resyncDone && last >= 0 && std::uint8_t(bytes[0]) != Protocol::Lead0) {
        *resyncDone = true;
        for (int i = 0; i < last; ++i)
            bytes[i] = bytes[i + 1];
        --last;
    }

    log.appendHex(bytes, last);
    if (last < 1)
        return std::nullopt;
    return ReplyBytes{bytes, last};
}

void ClearLog(ReceiveLog& log) {
    log.clear();
}

void CheckPortChosen(const PortState& state) {
    if (!state.chosen())
        throw Failure(Failure::Fault::NoPortChosen, {});
}

void OpenHandedOverPort(SerialLink& comm, const PortState& state) {
    ConfigurePort(comm);
    CheckPortChosen(state);
    comm.open(state, LineSettings{});
}
