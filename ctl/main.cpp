// stepper-ctl: the panel's command-line companion.
#include "cli.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <unistd.h>

namespace {

void Interrupted(int) {
    Ctl::RequestStop();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    struct sigaction action {};
    action.sa_handler = Interrupted;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return Ctl::Run(app.arguments().mid(1), out, err, ::isatty(STDERR_FILENO) == 1);
}
