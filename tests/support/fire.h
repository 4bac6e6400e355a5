#pragma once
// A screen's handler run as its event runs it: through the screen's guard
// (Screen::handle), so a failure is reported rather than thrown and a screen
// that has been left does nothing. Tick is one timeout of the screen's
// CaseTimer, through whatever the screen wired to it.

#include <QMetaObject>
#include <QTimer>
#include <QtGlobal>

template <class S, class H, class... A> void Fire(S& screen, H handler, A... args) {
    screen.handle([&] { (screen.*handler)(args...); });
}

template <class S> void Tick(S& screen) {
    if (!QMetaObject::invokeMethod(&screen.CaseTimer, "timeout", Qt::DirectConnection))
        qFatal("CaseTimer has no timeout to fire");
}
