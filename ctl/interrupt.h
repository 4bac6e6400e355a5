#pragma once
// SIGINT and SIGTERM as a request to stop: the signal is remembered, every wait
// of the session ends at once, and the command reports what it has done and
// ends with 128 plus the signal's number. Nothing is sent after the request.

#include <QByteArray>
#include <QObject>

class QEventLoop;

namespace Interrupt {

// Installs the handlers; needs the application object. Other signals keep
// their default actions (SIGPIPE ends the program, as the shell expects).
void Install();

// The signal that asked the program to stop, or 0.
int Requested();

// Ends `loop` when a stop is requested while it runs.
void QuitOnRequest(QEventLoop& loop);

// "SIGINT", "SIGTERM".
const char* NameOf(int signal);

// What the program writes when a signal ends it at once: the message on
// standard error, and on standard output what --json asks for (or nothing).
struct LastWords {
    QByteArray err;
    QByteArray out;
};

// While one lives, a signal ends the program at once, with 128 plus its number
// and its last words (that nothing was sent): for a read that blocks (a
// parameter set from standard input) before any frame has gone out.
class EndAtOnce {
public:
    EndAtOnce(LastWords interrupted, LastWords terminated);
    ~EndAtOnce();
    EndAtOnce(const EndAtOnce&) = delete;
    EndAtOnce& operator=(const EndAtOnce&) = delete;

private:
    LastWords m_interrupted;
    LastWords m_terminated;
};

} // namespace Interrupt
