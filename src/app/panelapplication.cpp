#include "panelapplication.h"

#include "failure.h"
#include "look.h"
#include "report.h"
#include "screen.h"
#include "speak.h"
#include "wholescale.h"

#include <QWidget>
#include <exception>
#include <utility>

namespace {

// The screen an object belongs to: the widget's window, else the active one.
Screen* ScreenOf(QObject* receiver) {
    for (QObject* o = receiver; o != nullptr; o = o->parent())
        if (auto* screen = qobject_cast<Screen*>(o))
            return screen;
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        if (auto* screen = qobject_cast<Screen*>(widget->window()))
            return screen;
    // With no active window, or one that is not a Screen, this yields null, so callers must handle
    // null.
    return qobject_cast<Screen*>(QApplication::activeWindow());
}

} // namespace

QString PanelDesktopId() {
    return QStringLiteral(PANEL_DESKTOP_ID);
}

QString PanelWithControllerDesktopId() {
    return QStringLiteral(PANEL_DESKTOP_ID ".WithController");
}

std::unique_ptr<PanelApplication> PanelApplication::create(int& argc, char** argv,
                                                           const QString& desktopId) {
    // The displays' scales as the desktop asks for them, unrounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    std::unique_ptr<PanelApplication> app(new PanelApplication(argc, argv, desktopId));
    if (const QStringList factors = WholeScaleFactors(); !factors.isEmpty()) {
        app.reset();
        GiveToolkitScaleFactors(factors);
        app.reset(new PanelApplication(argc, argv, desktopId));
    }
    ApplyPanelLook();
    // The desktop's language, and Qt's own words (the report's button, the
    // fields' and the log's context menus) in it.
    const UiLanguage language = DesktopLanguage();
    SpeakLanguage(*app, language);
    WarnOfMissingGlyphs(language);
    return app;
}

// QApplication keeps the reference to argc, so argc and argv must outlive this object.
PanelApplication::PanelApplication(int& argc, char** argv, const QString& desktopId)
    : QApplication(argc, argv) {
    // The windows' class (WM_CLASS) and the desktop entry they belong to.
    setApplicationName(desktopId);
    setDesktopFileName(desktopId);
}

// Defaulted here because unique_ptr needs the complete FailureReporter to delete it. Members die
// in reverse order, so the reporter goes before its window.
PanelApplication::~PanelApplication() = default;

bool PanelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure& failure) {
        reportEscape(receiver, failure);
    } catch (const std::exception& error) {
        Failure::Facts facts;
        facts.text = QString::fromLocal8Bit(error.what());
        reportEscape(receiver, Failure(Failure::Fault::ProgramError, std::move(facts)));
    }
    return false;
}

void PanelApplication::reportEscape(QObject* receiver, const Failure& failure) {
    ++m_escapes;
    if (Screen* screen = ScreenOf(receiver)) {
        screen->reporter.report(failure);
        return;
    }
    // Built on first need and kept for later escapes.
    if (!m_fallback) {
        m_fallbackWindow = std::make_unique<QWidget>();
        m_fallback = std::make_unique<FailureReporter>(m_fallbackWindow.get());
    }
    m_fallback->report(failure);
}
