#pragma once
// What every screen shares: the serial control SerialLink and its receive step with
// the receive log shown in a log box, the CaseTimer and its pacing, the port hand-over on load
// and on leaving, the failure reporter and the one guard every handler runs
// through, the loaded state, the close box and the switch to another screen.
// A screen keeps only its own controls, its reply handling and its steps.

#include "clock.h"
#include "logbox.h"
#include "receive.h"
#include "repeatgate.h"
#include "report.h"
#include "screenhost.h"
#include "seriallink.h"
#include "stopkey.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <utility>

struct Twips;

class Screen : public QWidget {
    Q_OBJECT
public:
    ~Screen() override;

    // The screen is leaving: its timer stops and its handlers do nothing more.
    virtual void unload();
    bool isLoaded() const { return m_loaded; }

    // The clock the screen's waits are measured on: the steady clock, or one a
    // test moves by hand.
    Clock& clock() const { return *m_clock; }
    virtual void setClock(Clock& clock);

    // The screen's tick. It runs only while the screen has work for it
    // (tickDue), on the phase of a timer started with the ticks (startTicks)
    // and left running: a tick that becomes due after none were comes when
    // that timer would have brought it, at most one period later, and no tick
    // wakes the program while nothing is due.
    QTimer CaseTimer;
    // Switches the ticks on, their phase starting now (the port opened, a
    // secondary screen loaded), or off (the screen left; a test that steps
    // the ticks by hand).
    void startTicks();
    void stopTicks();
    bool ticksOn() const { return m_ticksOn; }
    // A tick is on its way: CaseTimer runs, or the wait for its phase does.
    bool tickPending() const { return CaseTimer.isActive() || m_phaseWait.isActive(); }
    SerialLink link;
    ReceiveLog receiveLog;
    FailureReporter reporter{this};
    bool resyncDone = false;

    // The receive step: what the link handed over is logged; a whole reply goes
    // to ReplyStage.
    void receiveStep(const QByteArray& bytes);
    virtual void CaseTimer_Timer() = 0;
    virtual void ReplyStage(const ReplyBytes& reply) = 0;

    // The one guard every handler runs through; the wiring (on) calls it for
    // each event. A screen that has been left does nothing; otherwise the work
    // runs and a failure is reported once. Handlers themselves are plain code that may throw
    // Failure.
    template <class Work> void handle(Work&& work) {
        if (!m_loaded)
            return;
        Guarded(reporter, std::forward<Work>(work));
        paceTicks();
    }
    // The same for a handler that repeats on every tick: a failure that the
    // gate has let through already is not reported again.
    template <class Work> void handleOnce(RepeatGate& gate, Work&& work) {
        if (!m_loaded)
            return;
        GuardedOnce(reporter, gate, std::forward<Work>(work));
        paceTicks();
    }

protected:
    // Whether the next tick has something to do; waiting for a reply is not.
    virtual bool tickDue() const = 0;

    // Esc, from anywhere in the window: stop all motors. A screen first ends
    // whatever it was waiting for, so that the stop's reply is not taken for
    // an answer to it; a failure says why nothing (or not all) was sent. Here:
    // the stop-all frame with feedback 0, for a screen with no feedback field.
    virtual void stopAll();
    // The line was lost (the loss is reported already): what was under way
    // ends, so that nothing tries to send on and no later report takes the
    // loss report's place.
    virtual void lineLost() {}
    // The ticks switched on and started over: the first one period from now.
    void restartTicks();
    // CaseTimer's period; the phase starts over now.
    void setTickPeriod(int ms);
    // The tick's failures go through `gate` (handleOnce) rather than handle.
    void setTickGate(RepeatGate& gate) { m_tickGate = &gate; }

    // What the close box does with the port besides unloading the screen.
    enum class OnClose { ReleasePort, KeepPort };

    Screen(ScreenHost& host, std::unique_ptr<SerialLine> line, Qt::WindowFlags flags,
           OnClose onClose, QWidget* parent);

    // The window: its object name, title, back colour and size in twips; a
    // fixed size unless `sizable`.
    void setUpWindow(const char* name, const QString& title, const QColor& back, int widthTwips,
                     int heightTwips, bool sizable = false);

    // The receive log's box, shown in `parent`; a click on it clears the log
    // (clearReceiveLog).
    LogBox* addLogBox(QWidget* parent, const char* name, const QFont& font, Twips at);

    // The log box's click: the receive log starts empty again.
    void clearReceiveLog();

    // A secondary screen's load: the resynchronisation is to be done again,
    // the window centred, the ticks on, the port handed over by
    // the console opened. A port that cannot be opened is reported; the screen
    // stays usable with its port closed.
    void takeOverPort();
    // The console's side: after a secondary screen had the port, it is taken
    // back without the operator (its choice no longer asks for a reopen) and
    // the ticks are on.
    void takeBackPort();

    // The port as the link reports it, kept by the host with the hand-over's
    // `reopen`.
    void keepLineState(const PortState& line);

    // The program's port map.
    PortMap& ports() const { return m_host.ports(); }

    // The state of the port the host keeps for the screens.
    const PortState& portState() const { return m_host.portState(); }
    void keepPortState(const PortState& state) { m_host.keepPortState(state); }

    // Closes the port and asks the host for `target`, which unloads this screen.
    void leaveFor(ScreenId target);

    // Replies are resynchronised on the lead byte once per visit (secondary
    // screens); resyncDone says whether this visit's resync has been done.
    void resyncOncePerVisit() { m_resyncs = true; }
    void setLoaded() { m_loaded = true; }

    // The event wiring: connects `signal` of `sender` to the handler `handler`
    // of this screen, which runs through handle.
    template <class Sender, class Signal, class Self>
    void on(Sender* sender, Signal signal, void (Self::*handler)()) {
        auto* self = static_cast<Self*>(this);
        connect(sender, signal, this,
                [self, handler] { self->handle([self, handler] { (self->*handler)(); }); });
    }
    // The same for a handler that takes an argument fixed here (the motor of a
    // row's button).
    template <class Sender, class Signal, class Self, class Arg>
    void on(Sender* sender, Signal signal, void (Self::*handler)(Arg), Arg arg) {
        auto* self = static_cast<Self*>(this);
        connect(sender, signal, this, [self, handler, arg] {
            self->handle([self, handler, arg] { (self->*handler)(arg); });
        });
    }
    // The same for a handler that repeats on every tick, through handleOnce
    // with `gate`.
    template <class Sender, class Signal, class Self>
    void on(Sender* sender, Signal signal, RepeatGate& gate, void (Self::*handler)()) {
        auto* self = static_cast<Self*>(this);
        RepeatGate* g = &gate;
        connect(sender, signal, this, [self, handler, g] {
            self->handleOnce(*g, [self, handler] { (self->*handler)(); });
        });
    }

    void closeEvent(QCloseEvent* event) override;

private:
    // One tick through the guard; both CaseTimer and the phase wait bring it.
    void tick();
    // Esc through the guard. A failure of the stop is reported only when it
    // can add to what is on view: never from the report box (which Esc
    // closes) and never over a report that is still open.
    void stopKeyPressed(StopKey::Where where);
    // Brings the next tick on its phase when one is due, and stops the ticks
    // otherwise; every event ends here.
    void paceTicks();

    SteadyClock m_steadyClock;
    Clock* m_clock = &m_steadyClock;
    StopKey* m_stopKey = nullptr;
    QTimer m_phaseWait;
    QElapsedTimer m_sinceTick; // the phase: since the last tick or the start
    RepeatGate* m_tickGate = nullptr;
    bool m_ticksOn = false;
    ScreenHost& m_host;
    OnClose m_onClose;
    bool m_loaded = false;
    bool m_resyncs = false;
    LogBox* m_logBox = nullptr;
};
