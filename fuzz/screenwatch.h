#pragma once
// A loaded screen under a fuzz target, on a watched test line with port 1 open.
// The watch mirrors what the screen's receive log must show and which bytes
// must still wait in its serial control, hands bytes to the screen as the line
// would, and checks after every step what must always hold: the step variable
// holds a value of the screen's rules, the log is the hex of the bytes logged,
// every frame written is a well-formed frame of this screen's commands, and
// nothing reached the line while it was closed.

#include "clock.h"
#include "fuzzsupport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class SerialLink;
class ConsoleScreen;
class StatusScreen;
class ReceiveLog;
class IoTestScreen;

namespace Fuzz {

// What the receive log must show and what must still be waiting.
class ReceiveMirror {
public:
    // After `chunk` arrived and the receive event ran if it was due. Returns the
    // bytes the screen's reply handling got (after the one-time resync on a
    // secondary screen), or nothing when no event ran or it ended early.
    std::optional<QByteArray> arrived(const QByteArray& chunk, const SerialLink& comm,
                                      const bool* resyncBefore, const bool* resyncAfter);
    void cleared() {
        m_log = QStringLiteral(" ");
        m_wellFormed = 0;
    }
    // The line was closed or lost: whatever waited is gone.
    void dropWaiting() { m_waiting.clear(); }
    void check(const ReceiveLog& log, const SerialLink& comm);

private:
    QString m_log;
    // How much of the log's text has been found well formed: the text only
    // grows between clearings, so each check looks at what was added.
    qsizetype m_wellFormed = 0;
    QByteArray m_waiting;
};

class Watch {
public:
    virtual ~Watch();

    RecordingHost host;
    FakeLine& line() { return *m_line; }
    bool portOpen() const;
    bool switched() const { return !host.targets.isEmpty(); }

    // Bytes arrive on the line (only while it is open, as on a real one), and
    // the receive event runs once seven wait. Checks what the read did.
    void receive(const QByteArray& chunk);
    // The other end goes away.
    void hangUp();
    // A click on the receive log.
    void clearLog();

    // The checks of every step; returns the frames written since the last call.
    QList<QByteArray> check();

    // Readies the screen for the next fuzz input: what waited is drained, the
    // log cleared, the frames written so far forgotten. Called at the end of an
    // input, so that what the input allocated is freed within it (libFuzzer
    // takes an input that ends with more allocations than frees for a leak).
    virtual void restart();

protected:
    Watch();
    void attach(FakeLine* line, SerialLink& comm, ReceiveLog& log);
    // What a read handed to the reply handling must have done to the screen.
    virtual void checkReply(const std::optional<QByteArray>& handed) = 0;
    virtual void checkState() = 0;
    virtual bool isOwnFrame(const QByteArray& frame) const = 0;
    virtual bool* resync() { return nullptr; }
    virtual void clickLog() = 0;
    // Remembers what a read may change, before the bytes arrive.
    virtual void beforeRead() = 0;

private:
    FakeLine* m_line = nullptr;
    SerialLink* m_comm = nullptr;
    ReceiveLog* m_log = nullptr;
    ReceiveMirror m_mirror;
    qsizetype m_framesSeen = 0;
};

class ConsoleWatch : public Watch {
public:
    // Loads the console; opens port 1 with the port button unless told not to.
    explicit ConsoleWatch(bool openPort = true);
    ~ConsoleWatch() override;
    ConsoleScreen& screen() { return *m_screen; }
    bool loaded() const;
    // The clock Esc's gap between stops is measured on: an operator's next
    // press of Esc comes after the gap once the target moves it on.
    ManualClock& stopKeyClock() { return m_stopKeyClock; }

    // Building a console takes long (its controls and style sheets), so a
    // fuzz target keeps one and puts it back as its load left it: the fields,
    // boxes, slider and button colours, ConsoleStep 0, the timer stopped at its
    // first period, the port closed.
    void restart() override;
    // The port open again and the timer running, as after a visit to another
    // screen.
    void reopen();

private:
    void checkReply(const std::optional<QByteArray>& handed) override;
    void checkState() override;
    bool isOwnFrame(const QByteArray& frame) const override;
    void clickLog() override;
    void beforeRead() override;

    ManualClock m_stopKeyClock;
    std::unique_ptr<ConsoleScreen> m_screen;
    std::int16_t m_stepBefore = 0;
    struct Loaded;
    std::unique_ptr<Loaded> m_asLoaded;
};

// What a screen's load left in its controls (texts, button and lamp colours),
// so that a kept screen can be put back as a fresh load leaves it.
class ControlSnapshot {
public:
    explicit ControlSnapshot(QWidget& screen);
    ~ControlSnapshot();
    void restore() const;

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
};

class IoTestWatch : public Watch {
public:
    // Loads the screen, which opens the chosen port (1 unless told otherwise).
    explicit IoTestWatch(std::int16_t portNumber = 1);
    ~IoTestWatch() override;
    IoTestScreen& screen() { return *m_screen; }
    void restart() override;
    bool loaded() const;
    // Building a screen takes long (its style sheets), so a fuzz target keeps
    // one and loads it again on port `portNumber`: the controls as the
    // first load left them, the timer at its first period.
    void reload(std::int16_t portNumber);

private:
    void checkReply(const std::optional<QByteArray>& handed) override;
    void checkState() override;
    bool isOwnFrame(const QByteArray& frame) const override;
    bool* resync() override;
    void clickLog() override;
    void beforeRead() override;

    std::unique_ptr<IoTestScreen> m_screen;
    std::unique_ptr<ControlSnapshot> m_asLoaded;
    std::int16_t m_stepBefore = 0;
    QStringList m_boxesBefore;
};

class StatusWatch : public Watch {
public:
    explicit StatusWatch(std::int16_t portNumber = 1);
    ~StatusWatch() override;
    StatusScreen& screen() { return *m_screen; }
    void restart() override;
    bool loaded() const;
    // As IoTestWatch::reload.
    void reload(std::int16_t portNumber);

private:
    void checkReply(const std::optional<QByteArray>& handed) override;
    void checkState() override;
    bool isOwnFrame(const QByteArray& frame) const override;
    bool* resync() override;
    void clickLog() override;
    void beforeRead() override;

    std::unique_ptr<StatusScreen> m_screen;
    std::unique_ptr<ControlSnapshot> m_asLoaded;
    std::int16_t m_kindBefore = 0;
    std::array<std::uint8_t, 7> m_storedBefore{};
};

} // namespace Fuzz
