#pragma once
// Start-up and the switching between the three screens. Exactly one screen is
// loaded between switches; a switch shows and loads the target (which opens the
// port) and then unloads the leaving screen, which has already closed its port.
//
// A screen that has been left is hidden and unloaded at once but destroyed only
// when no handler is on the stack any more (HandlerScope): the switch is asked
// for from inside the leaving screen's own handler, which may itself run inside
// another handler's wait, and all of them still use the screen's widgets.

#include "screenhost.h"
#include "serialline.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class Switcher : public QObject, public ScreenHost {
    Q_OBJECT
public:
    explicit Switcher(LineFactory lines, QObject* parent = nullptr);
    ~Switcher() override;

    // Loads and shows the console, as at program start.
    void start();

    void switchTo(ScreenId target, QWidget* leaving) override;

    QWidget* loaded() const { return m_loaded; }
    ScreenId loadedId() const { return m_loadedId; }
    // Screens left but not destroyed yet.
    int retiredCount() const { return int(m_retired.size()); }

signals:
    void screenLoaded(QWidget* screen);

protected:
    bool event(QEvent* event) override;

private:
    QWidget* load(ScreenId target);
    void retire(QWidget* screen);
    void postDisposal();
    void disposeRetired();

    static const QEvent::Type DisposalEvent;

    LineFactory m_lines;
    QPointer<QWidget> m_loaded;
    ScreenId m_loadedId = ScreenId::Console;
    QList<QPointer<QWidget>> m_retired;
    bool m_disposalPosted = false;
};
