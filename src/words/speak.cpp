/*
 * Swaps the application's translators for those of the language asked for. SpeakLanguage drops
 * what an earlier call left, then installs anew. One constant both names the translators among the
 * application's children and keys the property that SpokenLanguage reads.
 */
#include "speak.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

constexpr char Installed[] = "SpokenLanguage";

void DropInstalled(QCoreApplication& app) {
    const auto translators =
        app.findChildren<QTranslator*>(QString::fromLatin1(Installed), Qt::FindDirectChildrenOnly);
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void Install(QCoreApplication& app, const QString& file, const QString& folder) {
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QString::fromLatin1(Installed));
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void SpeakLanguage(QCoreApplication& app, UiLanguage language) {
    DropInstalled(app);
    // Set before loading: it records the language asked for, even if no catalogue loads.
    app.setProperty(Installed, language == UiLanguage::English);
    if (language == UiLanguage::English) {
        const QDir catalogues(QStringLiteral(":/i18n"));
        const QStringList names =
            catalogues.entryList({QStringLiteral("*_en.qm")}, QDir::Files, QDir::Name);
        // Qt asks the translator installed last first, so where two catalogues hold the same
        // entry, the later name wins.
        for (const QString& name : names)
            Install(app, name, catalogues.path());
        return;
    }
    Install(app, QStringLiteral("qtbase_zh_CN"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

UiLanguage SpokenLanguage() {
    const QCoreApplication* app = QCoreApplication::instance();
    // An unset property reads as false, hence Chinese.
    return app && app->property(Installed).toBool() ? UiLanguage::English : UiLanguage::Chinese;
}
