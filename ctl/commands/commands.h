#pragma once
// The subcommands of stepper-ctl, one function each, in a file of its own:
// each reads its arguments from the runner's options, builds its frames with
// the link layer's builders, exchanges them and prints the results. A
// subcommand that cannot go on throws Stop or Failure; cli.cpp reports it.

namespace Ctl {

class Runner;

namespace Commands {

void Ports(Runner& r);
void Template(Runner& r);
void Download(Runner& r);
void Run(Runner& r);
void Stop(Runner& r);
void Home(Runner& r);
void RunAll(Runner& r);
void StopAll(Runner& r);
void StopMode(Runner& r);
void Feedback(Runner& r);
void Save(Runner& r);
void Inputs(Runner& r);
void ReadInput(Runner& r);
void Output(Runner& r);
void Status(Runner& r);
void Monitor(Runner& r);

// One read of input k, as the I/O test screen reads it: true where it shows
// "ON". A reply of any other value ends the command as a bad reply.
bool ReadOneInput(Runner& r, int k);

} // namespace Commands

} // namespace Ctl
