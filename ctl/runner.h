#pragma once
// What every subcommand of stepper-ctl stands on: the options it was given,
// the session on its port, one exchange of a frame and its reply, the chains'
// ticks, its lines of output and the stop that ends a command short. Each
// subcommand is a function of its own (commands.h); cli.cpp parses the command
// line and hands the runner to the subcommand it names.

#include "failure.h"
#include "frames.h"
#include "interrupt.h"
#include "record.h"
#include "session.h"

#include <QCoreApplication> // Q_DECLARE_TR_FUNCTIONS, for the subcommands' words
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class PortMap;
class QCommandLineParser;
class QTextStream;

namespace Ctl {

// A command that cannot go on: how it ends, the message, the system's own
// words when they are the reason, the signal that interrupted it.
struct Stop {
    Ending ending;
    QString message;
    QString reason = {};
    int signal = 0;
};

// Output that cannot be written, naming `where`, with the system's reason.
Stop OutputStop(const QString& where, const QString& reason);
// Hands what the stream holds to the system now; a write that fails (a full
// disk, /dev/full) ends the command with the output ending, naming `where`.
void Flush(QTextStream& stream, const QString& where);
// Writes a line and hands it to the system at once, as Flush does.
void WriteLine(QTextStream& stream, const QString& line, const QString& where);
// A mistake on the command line, with the pointer to the help.
Stop Usage(const QString& message);
// Standard output, as a message names it.
QString StandardOutput();
// A file, as a message names it.
QString FileNamed(const QString& path);

struct Options {
    QString command;
    QStringList args;
    std::optional<int> port;
    QString device;
    bool json = false;
    bool dryRun = false;
    bool force = false;
    int timeoutMs = 1000;
    QString out;
    QCommandLineParser* parser = nullptr;
};

// A number on the command line: a plain whole number in ASCII digits, within
// its range. The console's field folds full-width digits and rounds "1.4" as
// an operator types them; on a command line such a typo must not move a motor.
int Number(const QString& text, int low, int high, const QString& caption);
// An option's value as Number reads it, or the console's initial value.
int OptionNumber(const Options& o, const QString& name, int initial, int low, int high,
                 const QString& caption);
// Refuses a command line whose subcommand has other than `count` arguments;
// `shape` says what they are.
void ExpectArgs(const Options& o, int count, const QString& shape);
// No argument: what the usage message says the subcommand takes.
QString NoArguments();
// The motor number, as the messages name it.
QString MotorNumberCaption();
// The one argument M of a subcommand for one motor, 1 to 6.
int MotorArgument(const Options& o);
// The feedback value of the commands for all motors, as the messages name it.
QString AllFeedbackCaption();
// A frame's value with the key of the field it stands for: a value the frame
// cannot carry is refused under that field.
inline Frames::Int Value(int value, const QString& key = {}) {
    return {static_cast<std::int16_t>(value), key};
}
// The keys of the values the console's fields of no parameter set give.
QString MotorNumberKey();
QString AllFeedbackKey();

QString Json(const QJsonObject& object);
// A frame as the JSON output names it: its command, the motor it addresses
// (null for none) and its bytes.
QJsonObject FrameJson(const QByteArray& frame);
// "ON" or "OF", as the screens show a point.
QString OnOrOf(bool on);

// The message of a stop a signal asked for, `sent` frames having gone out.
QString InterruptedText(int signal, int sent);
// The report of a command that ended short: the message and the record on
// standard error and, with --json, the error object on standard output.
Interrupt::LastWords ReportOf(const Stop& stop, const Record& record, bool json);

// A screen's periodic timer, as a chain sees it: started with the chain, its
// first tick one period on; a frame leaves at the first tick after the reply
// before it, and never less than a period after the frame before it. The ticks
// are read from the monotonic clock, so none comes early.
class Ticks {
public:
    Ticks(const QElapsedTimer& clock, int periodMs);
    // The time of the next tick, now that the reply has come; `lastSentNs` is
    // when the frame before left, on the same clock.
    QDeadlineTimer next(std::optional<qint64> lastSentNs) const;

private:
    const QElapsedTimer& m_clock;
    qint64 m_periodNs;
    qint64 m_startNs;
};

class Runner {
public:
    Runner(const Options& o, QTextStream& out, QTextStream& err, bool progress,
           const PortMap& ports, Record& record);
    ~Runner();

    const Options& options() const { return m_o; }
    Record& record() { return m_record; }
    const PortMap& ports() const { return m_ports; }

    // Ends the command when a signal asked it to stop, saying what went out.
    void stopIfRequested() const;
    // The session on the port the options name, opened at the first call.
    Session& session();
    // The frame `what` is now the one in hand, not yet sent.
    void hold(const QByteArray& frame, const QString& what);
    // Sends the frame and waits for its reply: a reply whose byte 3 names the
    // frame's addressee, as the console takes it.
    QByteArray exchange(const QByteArray& frame, const QString& what);
    // A chain's timer, started now.
    Ticks ticks(int periodMs) const { return Ticks(m_clock, periodMs); }
    // Waits for the chain's next tick.
    void awaitTick(const Ticks& ticks);
    // A line of the results, on standard output.
    void put(const QString& line);
    // A line of progress, on standard error when progress is shown.
    void note(const QString& line);
    // A frame sent and its reply: a line of text at once, or an entry of the
    // JSON result that printExchanges prints.
    void printExchange(const QString& what, const QByteArray& frame, const QByteArray& reply);
    void printExchanges(QJsonObject more = {});
    // The frames of a single command, all built before the first leaves, each
    // exchanged and printed in turn.
    void sendEach(const QList<QPair<QString, QByteArray>>& frames);

    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }

private:
    const Options& m_o;
    QTextStream& m_out;
    QTextStream& m_err;
    bool m_progress;
    const PortMap& m_ports;
    // What the command has done, for the report if it ends short.
    Record& m_record;
    std::unique_ptr<Session> m_session;
    // The first replies that did not fit, for the message if none does.
    static constexpr int MaxUnmatchedShown = 5;
    QList<QByteArray> m_unmatched;
    QJsonArray m_exchanges;
    // When the last frame left, on m_clock.
    QElapsedTimer m_clock;
    std::optional<qint64> m_lastSentNs;
};

} // namespace Ctl
