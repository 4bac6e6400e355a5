// Pictures of the whole display showing what the operator reads when choosing a
// port: the port field's tooltip with the ports found, and the report of a port
// text that is not a number, placed beside the console. Usage:
// shot_help OUTPUT_DIR (writes port-tooltip.png, failure-report.png and
// focus.png, the console with the keyboard's focus on a button).
// The console runs on a line that opens any port and never answers.
#include "consolescreen.h"
#include "look.h"
#include "portmap.h"
#include "quietscreens.h"
#include "report.h"
#include "speak.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QHelpEvent>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool SaveDisplay(const QDir& out, const char* file) {
    const QString path = out.filePath(QString::fromLatin1(file));
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ApplyPanelLook();
    SpeakLanguage(app, DesktopLanguage());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (argc != 2) {
        std::fprintf(stderr, "usage: shot_help OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // Besides what the machine has: the virtual controller as the launcher binds it.
    StayingHost host;
    host.ports().bind(3, QStringLiteral("/dev/pts/4"),
                      QStringLiteral("虚拟控制器（伪终端；窗口关闭后按 F12 再次显示）"));
    auto console = std::make_unique<ConsoleScreen>(host, std::make_unique<QuietLine>());
    console->load();
    console->show();
    Settle(500);

    // The operator rests the mouse on the port field.
    QLineEdit* field = console->findChild<QLineEdit*>(QStringLiteral("Text2"));
    const QPoint at(field->width() / 2, field->height() / 2);
    QHelpEvent hover(QEvent::ToolTip, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &hover);
    Settle(700);
    bool ok = SaveDisplay(out, "port-tooltip.png");

    // He types a COM name, as on another system, and presses "确 定".
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("COM2"));
    QTest::mousePress(console->findChild<ColourButton*>(QStringLiteral("Command1")),
                      Qt::LeftButton);
    QTest::mouseRelease(console->findChild<ColourButton*>(QStringLiteral("Command1")),
                        Qt::LeftButton);
    field->setFocus();
    Settle(700);
    ok = SaveDisplay(out, "failure-report.png") && ok;

    // The keyboard's focus on a colour button, as Tab leaves it.
    QApplication::setActiveWindow(console.get());
    console->findChild<ColourButton*>(QStringLiteral("Command16"))->setFocus(Qt::TabFocusReason);
    Settle(300);
    const QString focusPath = out.filePath(QStringLiteral("focus.png"));
    if (console->grab().save(focusPath))
        std::printf("%s\n", qPrintable(focusPath));
    else
        ok = false;
    return ok ? 0 : 1;
}
