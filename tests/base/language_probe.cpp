// Speaks the language the programs choose on this process's desktop locale,
// and prints it with a word of the panel's own (a frame's name) and one of
// Qt's (its button "OK"), each as the installed translators give it.
#include "framewords.h"
#include "language.h"
#include "speak.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const UiLanguage language = DesktopLanguage();
    SpeakLanguage(app, language);
    const QString line = QStringLiteral("%1 %2 %3")
                             .arg(language == UiLanguage::English ? QStringLiteral("English")
                                                                  : QStringLiteral("Chinese"),
                                  FrameName(Protocol::CommandId::Run),
                                  QCoreApplication::translate("QPlatformTheme", "OK"));
    std::puts(line.toUtf8().constData());
    return 0;
}
