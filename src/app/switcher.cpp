#include "switcher.h"

#include "consolescreen.h"
#include "iotestscreen.h"
#include "report.h"
#include "screen.h"
#include "statusscreen.h"

#include <QCoreApplication>
#include <utility>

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

const QEvent::Type Switcher::DisposalEvent = QEvent::Type(QEvent::registerEventType());

Switcher::Switcher(LineFactory lines, QObject* parent)
    : QObject(parent), m_lines(std::move(lines)) {}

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
        retire(leaving);
    }
    emit screenLoaded(screen);
}

void Switcher::retire(QWidget* screen) {
    m_retired.append(screen);
    postDisposal();
}

void Switcher::postDisposal() {
    if (m_disposalPosted)
        return;
    m_disposalPosted = true;
    QCoreApplication::postEvent(this, new QEvent(DisposalEvent));
}

bool Switcher::event(QEvent* event) {
    if (event->type() != DisposalEvent)
        return QObject::event(event);
    m_disposalPosted = false;
    if (HandlerScope::depth() > 0) {
        // Delivered inside a handler's wait: try again once that handler is done.
        const QPointer<Switcher> self(this);
        HandlerScope::afterOutermost([self] {
            if (self)
                self->postDisposal();
        });
        return true;
    }
    disposeRetired();
    return true;
}

void Switcher::disposeRetired() {
    const QList<QPointer<QWidget>> retired = std::exchange(m_retired, {});
    for (const QPointer<QWidget>& screen : retired)
        delete screen.data();
}
