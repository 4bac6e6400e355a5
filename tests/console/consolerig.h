#pragma once
// A loaded console on a test line, for the tests of its commands and chains.

#include "fakeline.h"
#include "module1.h"
#include "monitorfrm.h"
#include "portmap.h"
#include "screenhost.h"

#include <QByteArray>
#include <QList>
#include <QtTest>
#include <cstdint>
#include <functional>
#include <memory>

// A host that records switches and does nothing else, unless told how to leave.
class RecordingHost : public ScreenHost {
public:
    void switchTo(ScreenId target, QWidget* leaving) override {
        targets.append(target);
        if (onSwitch)
            onSwitch(leaving);
    }
    QList<ScreenId> targets;
    std::function<void(QWidget*)> onSwitch;
};

// What went out on the line, with the time of each write on the clock WaitMs
// reads. It outlives the line, so a test can still look at it after the
// console (which owns the line) is gone.
struct SentLog {
    QList<QByteArray> frames;
    QList<std::uint32_t> atMs;
};

class KeptLine : public FakeLine {
public:
    explicit KeptLine(std::shared_ptr<SentLog> log) : m_log(std::move(log)) {}
    void write(const QByteArray& bytes) override {
        FakeLine::write(bytes);
        m_log->frames.append(bytes);
        m_log->atMs.append(Module1::NowMs());
    }

private:
    std::shared_ptr<SentLog> m_log;
};

struct ConsoleRig {
    RecordingHost host;
    std::shared_ptr<SentLog> log = std::make_shared<SentLog>();
    QList<QByteArray>* sent = &log->frames;
    KeptLine* line = nullptr;
    std::unique_ptr<Monitorfrm> console;

    ConsoleRig() {
        PortMap::Bind(1, QStringLiteral("fake"));
        auto owned = std::make_unique<KeptLine>(log);
        line = owned.get();
        console = std::make_unique<Monitorfrm>(host, std::move(owned));
        console->load();
    }

    // Port 1 through the port field and its button, as the operator does it.
    void openPort() {
        console->Text2->setText(QStringLiteral("1"));
        console->Command1_Click();
        QVERIFY(console->MSComm.portOpen());
    }

    // Bytes from the controller, handed over as one receive event.
    void reply(const QByteArray& bytes) { receive(console->MSComm, *line, bytes); }
    // A reply naming `motor` at byte 3, as the controller answers a motor command.
    void replyFrom(int motor) {
        QByteArray bytes = QByteArray::fromHex("ffaa0000000000000000");
        bytes[3] = char(motor);
        reply(bytes);
    }

    // The frames written so far, as lower-case hex, one entry per write.
    QStringList sentHex() const {
        QStringList hex;
        for (const QByteArray& frame : *sent)
            hex.append(QString::fromLatin1(frame.toHex()));
        return hex;
    }

    int reports() const { return console->reporter.reportCount(); }
};
