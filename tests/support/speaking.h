#pragma once
// The English panel under test: a language spoken for as long as a test
// needs it, and every text a window shows the operator or tells assistive
// technology, to look for Chinese left in it.

#include "chinese.h"
#include "speak.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Speaks `language` while it lives, then Chinese again (the panel's own
// language), also when the test stops half way. Make it before the screen:
// a screen takes its words when it is made.
class Speaking {
public:
    explicit Speaking(UiLanguage language) {
        SpeakLanguage(*QCoreApplication::instance(), language);
    }
    ~Speaking() { SpeakLanguage(*QCoreApplication::instance(), UiLanguage::Chinese); }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
};

// A test's data in both languages: the column "language", a row for each.
inline void LanguageRows() {
    QTest::addColumn<UiLanguage>("language");
    QTest::newRow("Chinese") << UiLanguage::Chinese;
    QTest::newRow("English") << UiLanguage::English;
}

// The window's title and, for each of its controls, its caption (a label's,
// a button's, a frame's title), its text (a text box's), its tooltip, its
// accessible name and description: each as "object name, what: text".
inline QStringList WindowTexts(const QWidget* window) {
    QStringList texts{QStringLiteral("window title: ") + window->windowTitle()};
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const auto add = [&](const char* what, const QString& text) {
            if (!text.isEmpty())
                texts
                    << QStringLiteral("%1, %2: %3").arg(w->objectName(), QLatin1String(what), text);
        };
        if (const auto* label = qobject_cast<const QLabel*>(w))
            add("caption", label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            add("caption", button->text());
        if (const auto* frame = qobject_cast<const QGroupBox*>(w))
            add("title", frame->title());
        if (const auto* box = qobject_cast<const QLineEdit*>(w))
            add("text", box->text());
        add("tooltip", w->toolTip());
        add("name", w->accessibleName());
        add("description", w->accessibleDescription());
    }
    return texts;
}

// Those of `texts` that have Chinese in them, one a line; empty when none has.
inline QString ChineseIn(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts)
        if (HasChinese(text))
            found << text;
    return found.join(QLatin1Char('\n'));
}
