#include "switcher.h"

#include "consolescreen.h"
#include "freememory.h"
#include "iotestscreen.h"
#include "screen.h"
#include "statusscreen.h"

#include <QTimer>
#include <algorithm>

namespace {

// Creates a screen on a new line, runs its load (which centres it, opens the
// port on a secondary screen and reopens it on the console after a visit) and
// shows it: the window appears where its load put it.
template <class Kind> QWidget* LoadAndShow(ScreenHost& host, const LineFactory& lines) {
    auto* screen = new Kind(host, lines());
    screen->load();
    screen->show();
    return screen;
}

void Unload(QWidget* leaving) {
    if (auto* screen = qobject_cast<Screen*>(leaving))
        screen->unload();
}

} // namespace

Switcher::Switcher(PortMap& ports, LineFactory lines, QObject* parent)
    : QObject(parent), ScreenHost(ports), m_lines(std::move(lines)) {}

Switcher::~Switcher() {
    for (const QPointer<QWidget>& screen : std::as_const(m_retired))
        delete screen.data();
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
        return LoadAndShow<ConsoleScreen>(*this, m_lines);
    case ScreenId::IoTest:
        return LoadAndShow<IoTestScreen>(*this, m_lines);
    case ScreenId::Status:
        return LoadAndShow<StatusScreen>(*this, m_lines);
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
        m_retired.removeAll(nullptr);
        m_retired.append(leaving);
        // Once the screen and its receive log are gone, their memory goes back
        // to the system.
        connect(leaving, &QObject::destroyed, this,
                [] { QTimer::singleShot(0, [] { ReturnFreeMemory(); }); });
        leaving->deleteLater();
    }
    emit screenLoaded(screen);
}

int Switcher::retiredCount() const {
    return int(std::count_if(m_retired.begin(), m_retired.end(),
                             [](const QPointer<QWidget>& screen) { return !screen.isNull(); }));
}
