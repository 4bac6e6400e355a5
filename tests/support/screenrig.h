#pragma once
// A screen loaded against a test line: the host that records the switches it
// asks for, the line that records what it writes, and the screen itself.

#include "fakeline.h"
#include "screenhost.h"
#include "testports.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

// A host that records the switches a screen asks for and loads no other
// screen; onSwitch does what the test wants done with the leaving screen
// (unload it, as the program's switcher does).
class RecordingHost : public ScreenHost {
public:
    RecordingHost() : ScreenHost(ProgramPorts()) {}
    void switchTo(ScreenId target, QWidget* leaving) override {
        targets.append(target);
        leavers.append(leaving);
        if (onSwitch)
            onSwitch(leaving);
    }
    QList<ScreenId> targets;
    QList<QWidget*> leavers;
    std::function<void(QWidget*)> onSwitch;
};

// One screen on a new test line that keeps its log of writes past the screen's
// end. `before` runs first, on the line, before the screen is made (set up the
// port map, the port hand-over or the line's failures there); the screen is not
// loaded: the rig built on this one loads it as its tests need.
template <class Screen> struct ScreenRig {
    RecordingHost host;
    std::shared_ptr<SentLog> log = std::make_shared<SentLog>();
    FakeLine* line = nullptr;
    std::unique_ptr<Screen> screen;

    explicit ScreenRig(const std::function<void(FakeLine&)>& before = {}) {
        auto owned = std::make_unique<FakeLine>();
        owned->keepLog(log);
        line = owned.get();
        if (before)
            before(*line);
        screen = std::make_unique<Screen>(host, std::move(owned));
    }

    // Bytes from the controller, handed over as one receive event.
    void reply(const QByteArray& bytes) { receive(screen->link, *line, bytes); }
    int reports() const { return screen->reporter.reportCount(); }
    template <class W> W* control(const QString& name) const {
        return screen->template findChild<W*>(name);
    }
};
