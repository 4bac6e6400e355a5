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

namespace {

// The locale messages are given in, as the C library takes it: LC_ALL, then
// LC_MESSAGES, then LANG; none of them set is the C locale. The toolkit reads
// C.UTF-8 as American English; for messages it is the C locale, in which
// LANGUAGE counts for nothing.
QString MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const QString value = qEnvironmentVariable(name); !value.isEmpty())
            return value;
    return QStringLiteral("C");
}

bool IsCLocale(const QString& name) {
    const QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return base == QLatin1String("C") || base == QLatin1String("POSIX");
}

} // namespace

UiLanguage DesktopLanguage() {
    if (IsCLocale(MessagesLocale()))
        return UiLanguage::Chinese;
    const QLocale system = QLocale::system();
    return LanguageFor(system.name(), system.uiLanguages());
}
