#pragma once
// The panel and the virtual controller on the two ends of a pseudo-terminal. The
// panel runs as the operator starts it: screens created and switched by the
// Switcher, each on the real serial port (MakeSerialPortLine), port 1 bound to
// the controller's device. The controller answers on its own thread, by default
// at the line's real rate.

#include "colourbutton.h"
#include "consolescreen.h"
#include "controllerengine.h"
#include "controllerframes.h"
#include "controls.h"
#include "iotestscreen.h"
#include "look.h"
#include "portmap.h"
#include "serialline.h"
#include "statusscreen.h"
#include "switcher.h"
#include "testports.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QTest>

// Generous: a whole chain takes about a second at the line's rate.
constexpr int Patience = 10000;

inline QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Field texts an operator types on a screen: control name, text.
using Edits = QList<QPair<QString, QString>>;

inline void Type(QWidget* screen, const Edits& edits) {
    for (const auto& [name, text] : edits) {
        QWidget* field = screen->findChild<QWidget*>(name);
        QVERIFY2(field, qPrintable(name));
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->setText(text);
        else if (auto* box = qobject_cast<QComboBox*>(field))
            box->setCurrentText(text);
        else
            QFAIL(qPrintable(name + QStringLiteral(" is not a field")));
    }
}

inline void Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// True once a download chain has run to its end: the step is idle again and its
// button shows IdleColour.
inline bool ChainDone(const ConsoleScreen* console, const ColourButton* button) {
    return console->ConsoleStep == 0 && button->backColour() == IdleColour();
}

struct PanelRig {
    ControllerEngine engine;
    ControllerFrames received{engine};
    Switcher switcher{ProgramPorts(), MakeSerialPortLine};

    ~PanelRig() { ProgramPorts().unbind(1); }

    // Starts the controller, binds port 1 to its device and starts the panel on
    // the console, whose port is still closed.
    void start() {
        QVERIFY2(engine.start(), qPrintable(engine.errorString()));
        ProgramPorts().bind(1, engine.slavePath());
        switcher.start();
        QVERIFY(console());
    }

    // The operator confirms port "1" (the console's default) with Command1.
    void openPort() {
        ConsoleScreen* c = console();
        QVERIFY(c);
        QCOMPARE(Control<QLineEdit>(c, "Text2")->text(), QStringLiteral("1"));
        Click(Control<ColourButton>(c, "Command1"));
        QVERIFY2(c->link.portOpen(), qPrintable(c->reporter.shownText()));
    }

    ConsoleScreen* console() const { return qobject_cast<ConsoleScreen*>(switcher.loaded()); }
    IoTestScreen* ioTest() const { return qobject_cast<IoTestScreen*>(switcher.loaded()); }
    StatusScreen* status() const { return qobject_cast<StatusScreen*>(switcher.loaded()); }

    ControllerModel model() const { return engine.snapshot(); }
};

// A helper step that may fail: the test ends there.
#define E2E_STEP(call)                                                                             \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// The operator clicks a chain's button and the chain runs to its end.
inline void RunChain(ConsoleScreen* console, ColourButton* button) {
    Click(button);
    QTRY_VERIFY_WITH_TIMEOUT(ChainDone(console, button), Patience);
}

// Runs the screens' deferred deletions after a test, as the event loop would.
inline void SettleDeletions() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
