#pragma once
// A loaded console on a test line, for the tests of its commands and chains.

#include "consolescreen.h"
#include "controls.h"
#include "fire.h"
#include "portmap.h"
#include "protocol.h"
#include "screenrig.h"
#include "testports.h"

#include <QByteArray>
#include <QList>
#include <QtTest>

struct ConsoleRig : ScreenRig<ConsoleScreen> {
    ConsoleScreen* const console = screen.get();
    QList<QByteArray>* sent = &log->frames;

    ConsoleRig() : ScreenRig([](FakeLine&) { ProgramPorts().bind(1, QStringLiteral("fake")); }) {
        console->load();
    }

    // Port 1 through the port field and its button, as the operator does it.
    void openPort() {
        Control<QLineEdit>(console, "Text2")->setText(QStringLiteral("1"));
        Fire(*console, &ConsoleScreen::portButtonClicked);
        QVERIFY(console->link.portOpen());
    }

    // A reply naming `motor` at byte 3, as the controller answers a motor command.
    void replyFrom(int motor) {
        QByteArray bytes = QByteArray::fromHex("ffaa0000000000000000");
        bytes[Protocol::Pos::Target] = char(motor);
        reply(bytes);
    }

    // The frames written so far, as lower-case hex, one entry per write.
    QStringList sentHex() const {
        QStringList hex;
        for (const QByteArray& frame : *sent)
            hex.append(QString::fromLatin1(frame.toHex()));
        return hex;
    }
};
