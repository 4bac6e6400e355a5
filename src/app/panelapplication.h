#pragma once
// The program's application object, the same for the panel and for the panel
// with the virtual controller.
//
// Made with it: the whole scale each display draws at (wholescale.h), the
// program's name for the desktop (its windows' class and the
// desktop entry they belong to), Qt's own words in Chinese (the buttons of the
// failure report, the context menus of the fields and of the log), the panel's
// look, and the check that an installed font has the captions' glyphs.
//
// And the last line of defence: a failure or any other exception that escapes
// an event handler (every handler of the screens runs through Screen::handle,
// which catches the failure type; this is for what slipped past it) is reported
// once, non-modally, by the reporter of the window it happened in (or of the
// active window), and the program goes on. The event that threw is dropped
// whole: nothing of it is redone.

#include <QApplication>
#include <memory>

class FailureReporter;
class QWidget;

// The desktop entries' ids (without ".desktop"): the panel's, and the panel's
// with the virtual controller.
QString PanelDesktopId();
QString PanelWithControllerDesktopId();

class PanelApplication : public QApplication {
    Q_OBJECT
public:
    // The program's application object. Where a display does not draw at its
    // whole scale as the desktop sets it, the first object is dropped, before
    // any window exists, and made again with the whole scales; otherwise the
    // first one is kept and start-up pays for one.
    static std::unique_ptr<PanelApplication> create(int& argc, char** argv,
                                                    const QString& desktopId = PanelDesktopId());
    ~PanelApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // For tests: how many escapes have been reported.
    int escapes() const { return m_escapes; }

private:
    PanelApplication(int& argc, char** argv, const QString& desktopId);
    void reportEscape(QObject* receiver, const class Failure& failure);

    std::unique_ptr<QWidget> m_fallbackWindow;
    std::unique_ptr<FailureReporter> m_fallback;
    int m_escapes = 0;
};
