#pragma once
// The port steps of a screen's load, the shared receive step and the receive log.

#include "portstate.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

class SerialLink;

// A screen's receive log: the hexadecimal text of every byte received while the
// screen is loaded, one blank after each byte, no line breaks.
class ReceiveLog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& text() const { return m_text; }
    void appendHex(const QByteArray& bytes, int last); // positions 0..last
    void clear();                                      // the text becomes " "

    // The log keeps at most this many characters; beyond it the oldest are
    // dropped in large blocks, so memory stays bounded in a long session.
    static constexpr qsizetype MaxChars = 4 * 1024 * 1024;
    // A log this large gives its memory back to the system when cleared.
    static constexpr qsizetype LargeChars = 256 * 1024;

signals:
    // The oldest `count` characters were dropped (before the changed() of the
    // same append).
    void trimmed(qsizetype count);
    void changed();

private:
    QString m_text;
};

// What the receive step hands to a screen's reply handling.
struct ReplyBytes {
    QByteArray bytes; // as read (after the resync's move), its length unchanged
    int last = -1;    // the last position logged

    // Position pos of the read, or nothing when the read holds no byte there.
    std::optional<std::uint8_t> at(int pos) const {
        if (pos < 0 || pos >= bytes.size())
            return std::nullopt;
        return std::uint8_t(bytes[pos]);
    }
};

// The port steps of a load: the controller's settings (9600,N,8,1), RThreshold 7.
void ConfigurePort(SerialLink& comm);

// Throws when the console has not chosen a port yet.
void CheckPortChosen(const PortState& state);

// The port steps of a secondary screen's load: ConfigurePort, then open the
// port the console chose, on the device it resolved it to; a failure to open
// throws.
void OpenHandedOverPort(SerialLink& comm, const PortState& state);

// The receive step of every screen: logs the bytes the link handed over and
// returns them as a reply, or nothing when fewer than two bytes are left to hand
// on. With a resync flag (secondary screens) drops one leading non-FF byte once
// per visit (*resyncDone false -> true).
std::optional<ReplyBytes> ReadAndLog(QByteArray bytes, ReceiveLog& log, bool* resyncDone);

// The click handler of each receive log.
void ClearLog(ReceiveLog& log);
