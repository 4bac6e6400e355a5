// Makes a PNG picture of each screen as it comes up after loading, for checking
// captions, colours and places by eye. Usage: shot_screens OUTPUT_DIR
// The screens speak the desktop's language; in English the pictures are named
// console-en.png and so on.
// The screens run on a quiet line that opens any port and never answers, and on
// a host that switches nowhere, so no hardware is needed.
#include "consolescreen.h"
#include "iotestscreen.h"
#include "portmap.h"
#include "quietscreens.h"
#include "speak.h"
#include "statusscreen.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using ScreenMaker = std::function<std::unique_ptr<QWidget>(ScreenHost&)>;

struct Shot {
    const char* file;
    ScreenMaker make;
};

std::unique_ptr<QWidget> Console(ScreenHost& host) {
    auto screen = std::make_unique<ConsoleScreen>(host, std::make_unique<QuietLine>());
    screen->load();
    return screen;
}

// The secondary screens open the chosen port as they load: give them one, as
// the console would have.
void ChoosePortForSecondaryScreens(ScreenHost& host) {
    host.ports().bind(1, QStringLiteral("quiet"));
    host.keepPortState({1, {}, host.portState().reopen, {}});
}

std::unique_ptr<QWidget> IoTest(ScreenHost& host) {
    ChoosePortForSecondaryScreens(host);
    auto screen = std::make_unique<IoTestScreen>(host, std::make_unique<QuietLine>());
    screen->load();
    return screen;
}

std::unique_ptr<QWidget> Status(ScreenHost& host) {
    ChoosePortForSecondaryScreens(host);
    auto screen = std::make_unique<StatusScreen>(host, std::make_unique<QuietLine>());
    screen->load();
    return screen;
}

// One entry per screen.
const Shot Shots[] = {
    {"console.png", Console},
    {"iotest.png", IoTest},
    {"status.png", Status},
};

void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const UiLanguage language = DesktopLanguage();
    SpeakLanguage(app, language);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shot_screens OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    StayingHost host;
    int failures = 0;
    for (const Shot& shot : Shots) {
        std::unique_ptr<QWidget> screen = shot.make(host);
        screen->show();
        Settle(500);
        QString file = QString::fromLatin1(shot.file);
        if (language == UiLanguage::English)
            file.replace(QLatin1String(".png"), QLatin1String("-en.png"));
        const QString path = out.filePath(file);
        if (screen->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
        screen->hide();
    }
    return failures == 0 ? 0 : 1;
}
