#pragma once
// How a command of stepper-ctl ended short, and what it had done by then: the
// kind of ending a script tells apart (each with its exit status), the frame in
// hand, how many frames of the plan went out and which motors' parameter sets
// were complete. The runner keeps the record as the command goes; the one catch
// of the command line turns the ending and the record into the report, in words
// on standard error and, with --json, as one JSON object on standard output.

#include "failure.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace Ctl {

// The exit statuses. 128 plus the signal's number (130, 143) when SIGINT or
// SIGTERM ended the command.
enum Exit : int {
    Done = 0,
    ControllerFault = 1, // the controller answered wrongly or not at all
    BadUsage = 2,        // bad usage or a bad parameter-set file
    PortUnusable = 3,    // no such port, no permission, not a serial port
    PortBusy = 4,        // held by another program: worth retrying
    LineLost = 5,        // the line went away during the run
    OutputFailed = 6,    // the program's own output could not be written
};

// How a command ended short. The JSON error object names it by EndingName.
enum class Ending {
    Usage,
    File,
    PortAbsent,
    PortDenied,
    PortBusy,
    LineLost,
    NoReply,
    BadReply,
    Interrupted,
    Output,
};

// "port-busy", as the JSON error object's "kind" says it.
QString EndingName(Ending ending);
// The exit status of the ending; `signal` is the one that interrupted it.
int ExitStatus(Ending ending, int signal);

// Where the command was: reading its command line, reading the parameter-set
// file, opening the port, or on the line.
enum class Phase { Arguments, File, Opening, Line };

// The ending a failure stands for, by its fault and where the command was.
Ending EndingOf(const Failure& failure, Phase phase);

// The frame in hand: the one sent last, or the one whose tick a download was
// waiting for.
struct Step {
    QString command;  // "speed", as the JSON output names frames
    QString what;     // "电机 3 的速度与加减频率帧", as the messages name it
    int motor = 0;    // the motor it addresses, 0 for none
    QByteArray bytes; // the ten bytes
    bool sent = false;
};

struct Record {
    Phase phase = Phase::Arguments;
    std::optional<Step> step;
    int sent = 0;    // frames written to the line
    int planned = 0; // frames the command means to send; 0 when not known ahead
    // A download's: the motors whose frames of the plan have all been
    // answered, in the order they were completed.
    bool download = false;
    QList<int> motorsDone;
    std::optional<int> logged; // a monitor's: the frames it logged
};

// The JSON error object: {"error": {"kind", "exit_status", "message", "reason",
// "step", "frames_sent", "frames_planned", "motors_done"[, "frames_logged"]}}.
QJsonObject ErrorJson(Ending ending, int exitStatus, const QString& message, const QString& reason,
                      const Record& record);

} // namespace Ctl
