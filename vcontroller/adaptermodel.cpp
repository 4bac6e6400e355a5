/*
 * Lists and names the adapter choices and holds line bytes back the way the chosen one would.
 * Bytes enter through take(), wait in m_held, and leave together through release() once the time
 * given by nextRelease() has come. That time is worked out afresh from the model, the byte count
 * and the stored arrival times, so no timer object runs here.
 */
#include "adaptermodel.h"

#include <QCoreApplication>

namespace {

struct AdapterWords {
    Q_DECLARE_TR_FUNCTIONS(AdapterWords)
};

} // namespace

QList<AdapterModel> AdapterModel::All() {
    return {Direct(), Usb(1), Usb(2), Usb(16), Usb(32), Fifo(8), Fifo(14)};
}

QString AdapterModel::name() const {
    switch (kind) {
    case Kind::UsbLatency:
        return QStringLiteral("usb%1").arg(latencyMs);
    case Kind::UartFifo:
        return QStringLiteral("fifo%1").arg(trigger);
    case Kind::Direct:
        break;
    }
    return QStringLiteral("direct");
}

// Matches only the names of the offered models, ignoring case and outer spaces: " USB16 " is
// found, "usb5" gives nullopt.
std::optional<AdapterModel> AdapterModel::FromName(const QString& name) {
    const QString wanted = name.trimmed().toLower();
    for (const AdapterModel& model : All()) {
        if (model.name() == wanted)
            return model;
    }
    return std::nullopt;
}

QString AdapterModel::description() const {
    switch (kind) {
    case Kind::UsbLatency:
        return AdapterWords::tr("USB 转串口，延迟定时器 %1 ms").arg(latencyMs);
    case Kind::UartFifo:
        return AdapterWords::tr("UART FIFO，触发 %1 字节，超时 4 字符").arg(trigger);
    case Kind::Direct:
        break;
    }
    return AdapterWords::tr("直连（逐字节）");
}

// Bytes already held stay and fall under the new model's rule.
void AdapterStage::setModel(const AdapterModel& model) {
    m_model = model;
}

void AdapterStage::take(const QByteArray& bytes, Clock::time_point complete) {
    if (m_held.isEmpty())
        m_firstByte = complete;
    m_held += bytes;
    m_lastByte = complete;
}

std::optional<AdapterStage::Clock::time_point> AdapterStage::nextRelease() const {
    if (m_held.isEmpty())
        return std::nullopt;
    switch (m_model.kind) {
    case AdapterModel::Kind::UsbLatency: {
        if (m_held.size() >= UsbPacketBytes)
            return m_lastByte;
        const Clock::duration period = std::chrono::milliseconds(m_model.latencyMs);
        // The first tick strictly after the first held byte: at 16 ms, a byte 40 ms after m_epoch
        // gives 40 / 16 + 1 = 3, so 48 ms; one at exactly 32 ms also waits until 48.
        const auto ticks = (m_firstByte - m_epoch) / period + 1;
        return m_epoch + ticks * period;
    }
    case AdapterModel::Kind::UartFifo:
        if (m_held.size() >= m_model.trigger)
            return m_lastByte;
        return m_lastByte + FifoTimeout;
    case AdapterModel::Kind::Direct:
        break;
    }
    return m_lastByte;
}

void AdapterStage::release(Clock::time_point now, QByteArray& out) {
    const std::optional<Clock::time_point> due = nextRelease();
    if (!due || *due > now)
        return;
    out += m_held;
    m_held.clear();
}

void AdapterStage::clear() {
    m_held.clear();
}
