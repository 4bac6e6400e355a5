// The panel with the virtual controller on its port 1: one engine and its
// window, the panel started as usual, the two windows side by side. Closing the
// panel's window ends the program.

#include "controllerengine.h"
#include "controllerwindow.h"
#include "panelapplication.h"
#include "portmap.h"
#include "serialline.h"
#include "switcher.h"
#include "windowplacement.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <cstdio>

namespace {

struct LauncherWords {
    Q_DECLARE_TR_FUNCTIONS(LauncherWords)
};

constexpr int PanelPort = 1;

// How the panel's list of ports names the controller's port.
QString PortDescription() {
    return LauncherWords::tr("虚拟控制器（伪终端；窗口关闭后按 F12 再次显示）");
}

// Ends the program once no screen of the panel is left on view: the loaded
// screen was unloaded with nothing after it, or its window was closed.
class PanelWatch : public QObject {
public:
    explicit PanelWatch(Switcher& switcher) : m_switcher(switcher) {}

    void watch(QWidget* screen) {
        screen->installEventFilter(this);
        connect(screen, &QObject::destroyed, this, &PanelWatch::check, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close)
            QTimer::singleShot(0, this, &PanelWatch::check);
        return QObject::eventFilter(watched, event);
    }

private:
    void check() {
        QWidget* loaded = m_switcher.loaded();
        if (!loaded || !loaded->isVisible())
            QCoreApplication::quit();
    }

    Switcher& m_switcher;
};

} // namespace

int main(int argc, char** argv) {
    // Only the program's name goes to the toolkit: the panel takes no options.
    int toolkitArgc = argc > 0 ? 1 : 0;
    // The panel's own application object, its last-resort catch included; the
    // windows carry the launcher's desktop entry. It applies the panel's look and
    // then speaks the desktop's language (SpeakLanguage(app, DesktopLanguage())),
    // so every text below comes in that language.
    const auto app = PanelApplication::create(toolkitArgc, argv, PanelWithControllerDesktopId());
    app->setQuitOnLastWindowClosed(false);

    ControllerEngine engine;
    if (!engine.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(engine.errorString()));
        return 1;
    }
    ControllerWindow window;
    ConnectEngine(window, engine);
    PortMap ports;
    ports.bind(PanelPort, engine.slavePath(), PortDescription());
    // A fresh pseudo-terminal after a hang-up may have another path.
    QObject::connect(&engine, &ControllerEngine::lineChanged, &window,
                     [&ports](const QString& path, bool connected) {
                         if (connected)
                             ports.bind(PanelPort, path, PortDescription());
                     });
    std::printf("%s\n", qPrintable(engine.slavePath()));
    std::printf(
        "%s\n",
        qPrintable(
            LauncherWords::tr(
                "在面板中使用串口号 %1（虚拟控制器）。关闭虚拟控制器窗口后，按 F12 可再次显示。")
                .arg(PanelPort)));
    std::fflush(stdout);

    Switcher switcher(ports, MakeSerialPortLine);
    PanelWatch watch(switcher);
    // A closed controller window comes back with the recall key.
    ControllerRecall recall(&window, [&switcher] { return switcher.loaded(); });
    window.showRecallHint();
    window.show();
    QObject::connect(
        &switcher, &Switcher::screenLoaded, &window, [&window, &watch](QWidget* screen) {
            watch.watch(screen);
            // After the screen has placed itself on loading.
            QTimer::singleShot(0, &window, [screen = QPointer<QWidget>(screen), &window] {
                if (screen)
                    PlaceWindowsSideBySide(screen, &window);
            });
        });
    switcher.start();
    return app->exec();
}
