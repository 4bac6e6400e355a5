#pragma once
// What stands between the controller's line and the panel's port, played by the
// virtual controller: nothing (direct), a USB serial adapter that hands bytes on
// in packets when its latency timer expires, or a 16550-type UART that hands
// them on at its FIFO trigger level or after four quiet character times.

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

struct AdapterModel {
    enum class Kind { Direct, UsbLatency, UartFifo };
    Kind kind = Kind::Direct;
    int latencyMs = 16; // UsbLatency: 1, 2, 16 or 32
    int trigger = 14;   // UartFifo: 8 or 14

    static AdapterModel Direct() { return {}; }
    static AdapterModel Usb(int latencyMs) { return {Kind::UsbLatency, latencyMs, 14}; }
    static AdapterModel Fifo(int trigger) { return {Kind::UartFifo, 16, trigger}; }

    // The models offered, in the order shown: direct, usb1, usb2, usb16, usb32,
    // fifo8, fifo14.
    static QList<AdapterModel> All();
    // "direct", "usb16", "fifo8": the name a start option gives.
    QString name() const;
    static std::optional<AdapterModel> FromName(const QString& name);
    // What the window shows, e.g. "USB 转串口，延迟定时器 16 ms".
    QString description() const;

    bool operator==(const AdapterModel& other) const {
        return kind == other.kind && (kind != Kind::UsbLatency || latencyMs == other.latencyMs) &&
               (kind != Kind::UartFifo || trigger == other.trigger);
    }
};

// The adapter at work: takes bytes as they become complete on the line and
// hands them on when the model says.
class AdapterStage {
public:
    using Clock = std::chrono::steady_clock;
    // The largest packet a USB adapter hands on (64 bytes less two of status).
    static constexpr int UsbPacketBytes = 62;
    // Four character times at 9600 baud (ten bits a character).
    static constexpr auto FifoTimeout = std::chrono::microseconds(4167);

    void setModel(const AdapterModel& model);
    AdapterModel model() const { return m_model; }

    // Bytes complete on the line at `complete`. Call release(complete) first, so
    // that what was due before them leaves without them.
    void take(const QByteArray& bytes, Clock::time_point complete);
    // Appends what is due by `now` to `out`.
    void release(Clock::time_point now, QByteArray& out);
    // When the held bytes are next due; nothing while none are held.
    std::optional<Clock::time_point> nextRelease() const;
    qsizetype held() const { return m_held.size(); }
    void clear();

private:
    AdapterModel m_model;
    QByteArray m_held;
    Clock::time_point m_firstByte{};
    Clock::time_point m_lastByte{};
    // The latency timer runs on its own, from this moment, whether or not bytes come.
    Clock::time_point m_epoch = Clock::now();
};
