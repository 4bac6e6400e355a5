#pragma once
// The program's application object: the last line of defence. A failure or any
// other exception that escapes an event handler (every handler of the screens
// runs through Screen::handle, which catches the failure type; this is for what
// slipped past it) is reported once, non-modally, by the reporter of the window
// it happened in (or of the active window), and the program goes on. The event
// that threw is dropped whole: nothing of it is redone.

#include <QApplication>
#include <memory>

class FailureReporter;
class QWidget;

class PanelApplication : public QApplication {
    Q_OBJECT
public:
    PanelApplication(int& argc, char** argv);
    ~PanelApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // For tests: how many escapes have been reported.
    int escapes() const { return m_escapes; }

private:
    void reportEscape(QObject* receiver, const class Failure& failure);

    std::unique_ptr<QWidget> m_fallbackWindow;
    std::unique_ptr<FailureReporter> m_fallback;
    int m_escapes = 0;
};
