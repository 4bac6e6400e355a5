#pragma once
// The console's single commands: each reads the fields it needs at the click,
// through their rows of the field table, and hands them to one builder; none
// changes a colour or the sequencer's step. Homing's start frame waits on the
// screen's pause alarm.

#include "clock.h"
#include "consolefields.h"
#include "frames.h"

#include <QtGlobal>
#include <deque>
#include <utility>

class ConsoleLayout;
class SerialLink;

class ConsoleCommands {
public:
    // `pause`: the alarm whose timeout calls homePauseOver().
    ConsoleCommands(SerialLink& link, const ConsoleLayout& controls, Alarm& pause);

    void run(int motor);
    void stop(int motor);
    void home(int motor);
    void homePauseOver();
    void runAll();
    void stopAll();
    // The stop key's stop of all motors: sent even when the feedback field's
    // text is refused (with 0 in its place).
    void stopAllByKey();
    void save();
    void stopMode();
    void feedback();

    // The homings in their pause (all of them, or the one motor's) never send
    // their start frame.
    void dropHomings();

private:
    // A homing in its pause: its motor and when (on the pause's clock) its
    // start frame is due.
    struct PendingHome {
        int motor;
        qint64 dueMs;
    };
    void startHomePause();
    void dropHoming(int motor);
    std::pair<Frames::Int, Frames::Int> motorAnd(ConsoleField field) const;

    SerialLink& m_link;
    const ConsoleLayout& m_controls;
    Alarm& m_pause;
    std::deque<PendingHome> m_pending;
};
