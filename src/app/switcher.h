#pragma once
// Start-up and the switching between the three screens. Exactly one screen is
// loaded between switches; a switch shows and loads the target (which opens the
// port) and then unloads the leaving screen, which has already closed its port.

#include "screenhost.h"
#include "serialline.h"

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

signals:
    void screenLoaded(QWidget* screen);

private:
    QWidget* load(ScreenId target);

    LineFactory m_lines;
    QPointer<QWidget> m_loaded;
    ScreenId m_loadedId = ScreenId::Console;
};
