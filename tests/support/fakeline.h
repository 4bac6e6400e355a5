#pragma once
// A serial line for tests: opens as told, records what is written, and hands over
// the bytes a test makes arrive. No device, no timing.
//
// The one recording port double of the tests and the fuzz targets.

#include "failure.h"
#include "serialline.h"
#include "seriallink.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What went out on a line, with the time of each write (milliseconds on the
// test lines' own clock). A line can keep it (keepLog) so that a test can still look at it after
// the screen that owns the line is gone.
struct SentLog {
    QList<QByteArray> frames;
    QList<std::uint32_t> atMs;
};

class FakeLine : public SerialLine {
    Q_OBJECT
public:
    using SerialLine::SerialLine;

    void open(const QString& device, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    void write(const QByteArray& bytes) override;
    QByteArray readAll() override;

    // What the next open() does: succeed (the default) or throw the given failure.
    void succeedOpen() { m_openFailure.reset(); }
    void failOpenWith(const Failure& failure) { m_openFailure = failure; }
    // What write() does while open: accept (the default) or throw.
    void acceptWrites() { m_writeFailure.reset(); }
    void failWritesWith(const Failure& failure) { m_writeFailure = failure; }

    // Queues bytes as received and raises readyRead.
    void arrive(const QByteArray& bytes);
    // The other end goes away: closes the line and raises lost, once per opening.
    void hangUp(const QString& reason = QStringLiteral("Inappropriate ioctl for device"));

    // Every accepted write, one entry per call, and all of them concatenated.
    const QList<QByteArray>& writes() const { return m_writes; }
    QByteArray written() const;
    void clearWrites() { m_writes.clear(); }

    // Writes that reached the line while it was closed: the serial control must
    // refuse those itself. The line refuses them too.
    int writesWhileClosed() const { return m_closedWrites; }
    // From now on every accepted write is appended to `log` as well.
    void keepLog(std::shared_ptr<SentLog> log) { m_log = std::move(log); }

    int openCount() const { return m_openCount; }
    const QString& lastDevice() const { return m_device; }
    const LineSettings& lastSettings() const { return m_settings; }

private:
    bool m_open = false;
    std::optional<Failure> m_openFailure;
    std::optional<Failure> m_writeFailure;
    QList<QByteArray> m_writes;
    QByteArray m_pending;
    QString m_device;
    LineSettings m_settings;
    int m_openCount = 0;
    int m_closedWrites = 0;
    std::shared_ptr<SentLog> m_log;
};

// Makes FakeLines for code that takes a LineFactory and keeps track of them. The
// SerialLink that receives a line owns it; an entry of `made` becomes null once its
// owner has destroyed it.
struct FakeLineFactory {
    std::vector<QPointer<FakeLine>> made;
    // Applied to every line made from now on (nothing: opening succeeds).
    std::optional<Failure> openFailure;

    LineFactory factory();
    // The line made last; fails the calling test (returns null) when none is alive.
    FakeLine* last() const;
};

// Makes bytes arrive on the line and raises the receive event at once (once), as
// if the line had fallen quiet.
void receive(SerialLink& comm, FakeLine& line, const QByteArray& bytes);
