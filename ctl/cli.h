#pragma once
// The command line of stepper-ctl: its subcommands, options, messages and exit
// codes. main() hands it the arguments; tests may run it in-process.
//
// Exit codes: 0 done; 1 the controller did not answer or answered wrongly; 2 bad
// usage or a bad file; 3 the port could not be opened or was lost; 6 the
// program's own output could not be written; 128 plus the signal's number
// (130, 143) when SIGINT or SIGTERM stopped it.

#include <QStringList>

class PortMap;
class QTextStream;

namespace Ctl {

enum Exit : int { Done = 0, NoAnswer = 1, BadUsage = 2, PortTrouble = 3, OutputFailed = 6 };

// Runs one command line (arguments without the program name). Results go to
// `out`, messages to `err`; progress goes to `err` when `progress` is set.
// The ports are numbered as the system lists them now.
int Run(const QStringList& arguments, QTextStream& out, QTextStream& err, bool progress);
// The same with the ports numbered by `ports`.
int Run(const QStringList& arguments, QTextStream& out, QTextStream& err, bool progress,
        const PortMap& ports);

} // namespace Ctl
