#pragma once
// Makes a program speak a language: in English, every English catalogue built
// into the program (":/i18n/*_en.qm", one per part that has words); in
// Chinese, the programs' own language and their source texts, only Qt's own
// Chinese words (the buttons and context menus the toolkit draws). Calling it
// again replaces what an earlier call installed.

#include "language.h"

class QCoreApplication;

void SpeakLanguage(QCoreApplication& app, UiLanguage language);

// The language SpeakLanguage last installed (Chinese before any call).
UiLanguage SpokenLanguage();
