// The virtual controller on its own: an engine on a pseudo-terminal and its
// window. The slave path goes to standard output, so another program can be
// pointed at it.
//
// Options: --adapter NAME plays a serial adapter between the line and the port:
// direct (the default), usb1, usb2, usb16, usb32 (a USB adapter's latency
// timer in ms), fifo8, fifo14 (a UART's FIFO trigger level).

#include "controllerengine.h"
#include "controllerwindow.h"
#include "speak.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

namespace {

struct ControllerProgramWords {
    Q_DECLARE_TR_FUNCTIONS(ControllerProgramWords)
};

QStringList ModelNames() {
    QStringList names;
    for (const AdapterModel& model : AdapterModel::All())
        names << model.name();
    return names;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SpeakLanguage(app, DesktopLanguage());
    QCommandLineParser options;
    options.setApplicationDescription(
        ControllerProgramWords::tr("虚拟控制器：在伪终端上扮演步进电机控制器"));
    options.addHelpOption();
    const QCommandLineOption adapterOption(
        QStringLiteral("adapter"),
        ControllerProgramWords::tr("串口适配器模型：%1（默认 direct）")
            .arg(
                ModelNames().join(ControllerProgramWords::tr("、", "between two names in a list"))),
        QStringLiteral("name"), QStringLiteral("direct"));
    options.addOption(adapterOption);
    options.process(app);
    const std::optional<AdapterModel> adapter =
        AdapterModel::FromName(options.value(adapterOption));
    if (!adapter) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(ControllerProgramWords::tr("未知的适配器模型“%1”，可选：%2")
                                    .arg(options.value(adapterOption),
                                         ModelNames().join(QStringLiteral(", ")))));
        return 2;
    }

    ControllerEngine engine;
    engine.setAdapter(*adapter);
    if (!engine.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(engine.errorString()));
        return 1;
    }
    ControllerWindow window;
    ConnectEngine(window, engine);
    QObject::connect(&engine, &ControllerEngine::lineChanged, &window,
                     [](const QString& path, bool connected) {
                         if (connected)
                             std::printf("%s\n", qPrintable(path));
                         std::fflush(stdout);
                     });
    std::printf("%s\n", qPrintable(engine.slavePath()));
    std::fflush(stdout);
    window.show();
    return app.exec();
}
