// stepper-ctl: the panel's command-line companion.
#include "cli.h"
#include "interrupt.h"
#include "language.h"
#include "speak.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#else
#include <io.h>
#endif

namespace {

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
    // English where the user's languages name English before Chinese, the
    // tool's own Chinese otherwise (the C and POSIX locales included).
    SpeakLanguage(app, DesktopLanguage());
    // Ctrl+C (and a plain kill) stops the command: nothing more is sent, what
    // was done is reported, and a monitor's file is complete.
    Interrupt::Install();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return Ctl::Run(app.arguments().mid(1), out, err, ErrorsGoToATerminal());
}
