#include "language.h"

#include <QLocale>

UiLanguage LanguageFor(const QString& localeName, const QStringList& uiLanguages) {
    if (localeName == QLatin1String("C") || localeName == QLatin1String("POSIX"))
        return UiLanguage::Chinese;
    for (const QString& language : uiLanguages) {
        // "en", "en-US", "en_GB"; "zh", "zh-Hans-CN", "zh_TW".
        const QString code =
            language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (code.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            return UiLanguage::English;
        if (code.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0)
            return UiLanguage::Chinese;
    }
    return UiLanguage::Chinese;
}

UiLanguage DesktopLanguage() {
    const QLocale system = QLocale::system();
    return LanguageFor(system.name(), system.uiLanguages());
}
