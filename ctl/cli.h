#pragma once
// The command line of stepper-ctl: its subcommands, options, messages and exit
// codes. main() hands it the arguments; tests may run it in-process.
//
// The exit statuses and the failure's record are in record.h.

#include "record.h"

#include <QStringList>

class PortMap;
class QTextStream;

namespace Ctl {

// Runs one command line (arguments without the program name). Results go to
// `out`, messages to `err`; progress goes to `err` when `progress` is set.
// The ports are numbered as the system lists them now.
int Run(const QStringList& arguments, QTextStream& out, QTextStream& err, bool progress);
// The same with the ports numbered by `ports`.
int Run(const QStringList& arguments, QTextStream& out, QTextStream& err, bool progress,
        const PortMap& ports);

} // namespace Ctl
