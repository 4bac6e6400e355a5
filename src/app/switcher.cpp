#include "switcher.h"

#include "monitorfrm.h"
#include "read_statu.h"
#include "xtkzfrm.h"

namespace {

// Creates a screen on a new line, runs its load (which centres it, opens the
// port on a secondary screen and reopens it on the console after a visit) and
// shows it: the window appears where its load put it.
template <class Screen> QWidget* LoadAndShow(ScreenHost& host, const LineFactory& lines) {
    auto* screen = new Screen(host, lines());
    screen->load();
    screen->show();
    return screen;
}

template <class Screen> bool UnloadIf(QWidget* widget) {
    if (auto* screen = qobject_cast<Screen*>(widget)) {
        screen->unload();
        return true;
    }
    return false;
}

void Unload(QWidget* leaving) {
    UnloadIf<Monitorfrm>(leaving) || UnloadIf<Xtkzfrm>(leaving) || UnloadIf<READ_Statu>(leaving);
}

} // namespace

Switcher::Switcher(LineFactory lines, QObject* parent)
    : QObject(parent), m_lines(std::move(lines)) {}

Switcher::~Switcher() {
    delete m_loaded.data();
}

void Switcher::start() {
    m_loaded = load(ScreenId::Console);
    m_loadedId = ScreenId::Console;
    emit screenLoaded(m_loaded);
}

QWidget* Switcher::load(ScreenId target) {
    switch (target) {
    case ScreenId::Console:
        return LoadAndShow<Monitorfrm>(*this, m_lines);
    case ScreenId::IoTest:
        return LoadAndShow<Xtkzfrm>(*this, m_lines);
    case ScreenId::Status:
        return LoadAndShow<READ_Statu>(*this, m_lines);
    }
    return nullptr;
}

void Switcher::switchTo(ScreenId target, QWidget* leaving) {
    // The target is shown before the leaving screen is hidden, so there is always
    // a visible window and the program does not end in between.
    QWidget* screen = load(target);
    m_loaded = screen;
    m_loadedId = target;
    if (leaving && leaving != screen) {
        Unload(leaving);
        leaving->hide();
        // The leaving screen's handler is still on the stack: delete it later.
        leaving->deleteLater();
    }
    emit screenLoaded(screen);
}
