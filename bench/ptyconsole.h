#pragma once
// The benchmarks' real line: a pseudo-terminal in raw mode whose other end the
// benchmark reads, and the console's port opened on it as the operator does it.

#include "benchsupport.h"
#include "consolescreen.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <cstdio>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace Bench {

struct RawPty {
    int master = -1;
    int slave = -1;
    QString name; // the device the panel opens

    // Opens the terminal and binds it as the panel's port 1; false (with the
    // system's reason printed) when no terminal could be had.
    bool openAsPortOne() {
        if (!open())
            return false;
        Ports().bind(1, name, QStringLiteral("benchmark line"));
        return true;
    }

    bool open() {
        char path[128] = {};
        if (openpty(&master, &slave, path, nullptr, nullptr) != 0) {
            std::perror("openpty");
            return false;
        }
        termios raw{};
        tcgetattr(slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
        name = QString::fromLocal8Bit(path);
        return true;
    }
    ~RawPty() {
        if (master >= 0)
            close(master);
        if (slave >= 0)
            close(slave);
    }
};

// "1" typed into the console's port field key by key, then its port button
// pressed and released; false when the port did not open.
inline bool OpenPortOne(ConsoleScreen& console) {
    auto* field = console.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* button = console.findChild<QPushButton*>(QStringLiteral("Command1"));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral("1"));
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    return console.link.portOpen();
}

// A press or release of the left button on `button`, queued as the window
// system delivers it.
inline void PostMouse(QWidget* button, QEvent::Type type) {
    const QPointF at = QPointF(button->rect().center());
    QCoreApplication::postEvent(
        button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton)
                                                                 : Qt::MouseButtons(Qt::NoButton),
                                Qt::NoModifier));
}

} // namespace Bench
