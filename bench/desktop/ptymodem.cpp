// Loaded into a serial terminal with LD_PRELOAD by the desktop benchmark: a
// pseudo-terminal has no modem lines, and a terminal that reads them on opening
// gives the port up at once. Here the modem-line calls that a pseudo-terminal
// refuses succeed, reading DTR, RTS, CTS, DSR and CD as set; every other call is
// passed on unchanged.

#include <dlfcn.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstdarg>

extern "C" int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    using Ioctl = int (*)(int, unsigned long, void*);
    static const auto next = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
    const int result = next(fd, request, argument);
    if (result != -1 || errno != ENOTTY)
        return result;
    switch (request) {
    case TIOCMGET:
        *static_cast<int*>(argument) = TIOCM_DTR | TIOCM_RTS | TIOCM_CTS | TIOCM_DSR | TIOCM_CD;
        return 0;
    case TIOCMSET:
    case TIOCMBIS:
    case TIOCMBIC:
        return 0;
    default:
        errno = ENOTTY;
        return -1;
    }
}
