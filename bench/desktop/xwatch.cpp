// Times what a desktop sees of a program: how long from its start, or from a
// click, until a new top-level window is mapped (X MapNotify on the root).
//
//   bench_xwatch start PROGRAM [ARG...]  starts PROGRAM; prints "PID MS" once its
//                                        first window is mapped, then leaves it
//                                        running.
//   bench_xwatch click X Y [map]         clicks the left button at X Y (root
//                                        coordinates); with "map", waits for a new
//                                        window and prints "MS" from the release.
// Waits at most 10 s; exits 2 when no window came.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/* Waits for the next MapNotify of a child of the root window. */
static int WaitForMap(Display* display, double deadlineMs) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) &&
                !event.xmap.override_redirect)
                return 1;
        }
        const double left = deadlineMs - NowMs();
        if (left <= 0)
            return 0;
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, (int)left + 1);
    }
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s start PROGRAM [ARG...] | click X Y [map]\n", argv[0]);
        return 1;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    if (strcmp(argv[1], "start") == 0) {
        const double t0 = NowMs();
        const pid_t pid = fork();
        if (pid == 0) {
            close(ConnectionNumber(display));
            execvp(argv[2], argv + 2);
            _exit(127);
        }
        if (!WaitForMap(display, t0 + 10000))
            return 2;
        printf("%d %.2f\n", (int)pid, NowMs() - t0);
        return 0;
    }
    if (strcmp(argv[1], "click") == 0 && argc >= 4) {
        const int x = atoi(argv[2]);
        const int y = atoi(argv[3]);
        const int wait = argc >= 5 && strcmp(argv[4], "map") == 0;
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        const double t0 = NowMs();
        if (!wait)
            return 0;
        if (!WaitForMap(display, t0 + 10000))
            return 2;
        printf("%.2f\n", NowMs() - t0);
        return 0;
    }
    fprintf(stderr, "unknown command %s\n", argv[1]);
    return 1;
}
