// Makes one PNG picture of the panel and the virtual controller's window side by
// side, after the operator has opened port 1 and the direction and distance
// download has run to its end (motor 1 set to "1反向" over 3200 pulses), so that
// the controller's window shows the values it received. Usage:
// shot_pair OUTPUT_DIR (writes OUTPUT_DIR/pair.png, on an English desktop
// OUTPUT_DIR/pair-en.png).
#include "consolescreen.h"
#include "controllerengine.h"
#include "controllerwindow.h"
#include "look.h"
#include "portmap.h"
#include "serialline.h"
#include "speak.h"
#include "switcher.h"
#include "windowplacement.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

constexpr int PanelPort = 1;
constexpr int ChainPatienceMs = 20000;
constexpr int Gap = 16; // pixels between the two pictures

// Runs the event loop until `done` holds or `ms` have passed.
bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        const qint64 left = ms - clock.elapsed();
        if (left <= 0)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                        int(std::min<qint64>(left, 50)));
    }
    return true;
}

void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The two windows' pictures next to each other, tops aligned.
QImage SideBySide(const QPixmap& left, const QPixmap& right) {
    const QSize l = left.deviceIndependentSize().toSize();
    const QSize r = right.deviceIndependentSize().toSize();
    QImage pair(l.width() + Gap + r.width(), std::max(l.height(), r.height()),
                QImage::Format_RGB32);
    pair.fill(QColor(0x40, 0x40, 0x40));
    QPainter painter(&pair);
    painter.drawPixmap(QRect(QPoint(0, 0), l), left);
    painter.drawPixmap(QRect(QPoint(l.width() + Gap, 0), r), right);
    return pair;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const UiLanguage language = DesktopLanguage();
    SpeakLanguage(app, language);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shot_pair OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    ControllerEngine engine;
    if (!engine.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(engine.errorString()));
        return 1;
    }
    ControllerWindow controller;
    ConnectEngine(controller, engine);
    controller.showRecallHint(); // as the launcher shows it
    PortMap ports;
    ports.bind(PanelPort, engine.slavePath());
    controller.show();

    Switcher switcher(ports, MakeSerialPortLine);
    switcher.start();
    auto* console = qobject_cast<ConsoleScreen*>(switcher.loaded());
    if (!console) {
        std::fprintf(stderr, "the console did not come up\n");
        return 1;
    }
    Settle(300);
    PlaceWindowsSideBySide(console, &controller);

    // The operator's road: confirm port 1, set motor 1, download.
    console->handle([&] { console->portButtonClicked(); });
    if (!console->link.portOpen()) {
        std::fprintf(stderr, "port %d did not open: %s\n", PanelPort,
                     qPrintable(console->reporter.shownText()));
        return 1;
    }
    // The second choice, "1反向" ("1 rev" in English).
    console->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(1);
    console->findChild<QLineEdit*>(QStringLiteral("Text4"))->setText(QStringLiteral("3200"));
    console->handle([&] { console->distanceButtonClicked(); });
    const bool done = WaitFor(
        [console] {
            return console->ConsoleStep == 0 &&
                   console->findChild<ColourButton*>(QStringLiteral("Command8"))->backColour() ==
                       IdleColour();
        },
        ChainPatienceMs);
    if (!done) {
        std::fprintf(stderr, "the download did not complete (step %d)\n", console->ConsoleStep);
        return 1;
    }
    // Let the controller's window show the last frames and values.
    Settle(500);

    const QString path =
        out.filePath(language == UiLanguage::English ? QStringLiteral("pair-en.png")
                                                     : QStringLiteral("pair.png"));
    if (!SideBySide(console->grab(), controller.grab()).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
