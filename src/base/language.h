#pragma once
// The language the programs speak, chosen from the desktop's locale: English
// where the user's languages (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, as
// the toolkit reads them) name English before Chinese; Chinese, the programs'
// own language, in every other case, the C and POSIX locales included (there
// LANGUAGE counts for nothing, as for gettext).

#include <QString>
#include <QStringList>

enum class UiLanguage { Chinese, English };

// The choice for a locale of this name and these user languages, in order.
UiLanguage LanguageFor(const QString& localeName, const QStringList& uiLanguages);

// The choice for the desktop this process runs on.
UiLanguage DesktopLanguage();
