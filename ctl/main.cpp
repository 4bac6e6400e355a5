// stepper-ctl: the panel's command-line companion.
#include "cli.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#else
#include <io.h>
#endif

namespace {

// The monitor ends cleanly; any other command ends as it would without the handler.
void Interrupted(int signal) {
    if (!Ctl::RequestStop()) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

bool ErrorsGoToATerminal() {
#ifdef Q_OS_UNIX
    return ::isatty(STDERR_FILENO) == 1;
#else
    return ::_isatty(::_fileno(stderr)) != 0;
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Ctrl+C (and a plain kill) ends the monitor cleanly, its file flushed.
    std::signal(SIGINT, Interrupted);
    std::signal(SIGTERM, Interrupted);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return Ctl::Run(app.arguments().mid(1), out, err, ErrorsGoToATerminal());
}
