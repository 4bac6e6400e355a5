#pragma once
// Start-up and the switching between the three screens. Exactly one screen is
// loaded between switches; a switch shows and loads the target (which opens the
// port) and then unloads the leaving screen, which has already closed its port.
//
// A screen that has been left is hidden and unloaded at once and destroyed once
// control is back in the event loop (deleteLater): the switch is asked for from
// inside the leaving screen's own handler, which still uses its widgets.

#include "screenhost.h"
#include "serialline.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class Switcher : public QObject, public ScreenHost {
    Q_OBJECT
public:
    // `ports` is the program's port map, handed to every screen; it outlives the
    // switcher.
    Switcher(PortMap& ports, LineFactory lines, QObject* parent = nullptr);
    ~Switcher() override;

    // Loads and shows the console, as at program start.
    void start();

    void switchTo(ScreenId target, QWidget* leaving) override;

    QWidget* loaded() const { return m_loaded; }
    ScreenId loadedId() const { return m_loadedId; }
    // Screens left but not destroyed yet.
    int retiredCount() const;

signals:
    void screenLoaded(QWidget* screen);

private:
    QWidget* load(ScreenId target);

    LineFactory m_lines;
    QPointer<QWidget> m_loaded;
    ScreenId m_loadedId = ScreenId::Console;
    // Left screens whose deleteLater has not run yet: the switcher deletes
    // them itself if it goes first.
    QList<QPointer<QWidget>> m_retired;
};
