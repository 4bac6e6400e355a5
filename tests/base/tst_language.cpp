// The language follows the desktop: the locale variables as a desktop sets
// them, read by the toolkit in a process of their own, which then speaks that
// language: the panel's words from its English catalogues, or its own Chinese
// with Qt's words in Chinese too.
#include <QProcess>
#include <QTest>

// Runs the separate program language_probe once for each table row, in an environment holding that
// row's locale variables, and compares the line it prints with the language and words expected.
// QTest calls followsTheDesktop_data first and then followsTheDesktop once per row, handing over
// the cells by column name. A child process is used so that the variables are in place before the
// toolkit there reads them, and the locale of the test process itself plays no part.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void followsTheDesktop_data();
    void followsTheDesktop();
};

void TestLanguage::followsTheDesktop_data() {
    // The five strings of a row follow this column order: four variables, then the language
    // expected. An empty cell means that the variable is left out of the environment, not that it
    // is set to empty text.
    QTest::addColumn<QString>("language"); // LANGUAGE
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("speaks");
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "Chinese";
    QTest::newRow("C") << ""
                       << ""
                       << ""
                       << "C"
                       << "Chinese";
    QTest::newRow("C.UTF-8") << ""
                             << ""
                             << ""
                             << "C.UTF-8"
                             << "Chinese";
    QTest::newRow("POSIX") << ""
                           << ""
                           << ""
                           << "POSIX"
                           << "Chinese";
    // LANGUAGE does not count while the locale in force is C: the answer is the same as with
    // LANG=C alone.
    QTest::newRow("LANGUAGE=en under C") << "en"
                                         << ""
                                         << ""
                                         << "C"
                                         << "Chinese";
    QTest::newRow("LANGUAGE=en under C.UTF-8") << "en"
                                               << ""
                                               << ""
                                               << "C.UTF-8"
                                               << "Chinese";
    // LC_ALL outranks LANG, so the locale in force is POSIX although LANG names en_US, and
    // LANGUAGE=en is passed over as in the two rows above.
    QTest::newRow("LANGUAGE=en under LC_ALL=POSIX") << "en"
                                                    << "POSIX"
                                                    << ""
                                                    << "en_US.UTF-8"
                                                    << "Chinese";
    QTest::newRow("en_US") << ""
                           << ""
                           << ""
                           << "en_US.UTF-8"
                           << "English";
    // The first entry of the LANGUAGE list that the panel speaks decides: zh_CN comes before en,
    // so the English LANG changes nothing.
    QTest::newRow("zh_CN before en, en_GB") << "zh_CN:en"
                                            << ""
                                            << ""
                                            << "en_GB.UTF-8"
                                            << "Chinese";
    // German is neither of the two languages, and with no other wish given the answer falls back
    // to Chinese; the next row adds en as second choice and gets English.
    QTest::newRow("de_DE") << ""
                           << ""
                           << ""
                           << "de_DE.UTF-8"
                           << "Chinese";
    QTest::newRow("de then en, de_DE") << "de:en"
                                       << ""
                                       << ""
                                       << "de_DE.UTF-8"
                                       << "English";
    QTest::newRow("LC_ALL en_US over zh_CN") << ""
                                             << "en_US.UTF-8"
                                             << ""
                                             << "zh_CN.UTF-8"
                                             << "English";
    // With LC_ALL unset, LC_MESSAGES is the one that outranks LANG.
    QTest::newRow("LC_MESSAGES en_US over zh_CN") << ""
                                                  << ""
                                                  << "en_US.UTF-8"
                                                  << "zh_CN.UTF-8"
                                                  << "English";
    QTest::newRow("zh_TW") << ""
                           << ""
                           << ""
                           << "zh_TW.UTF-8"
                           << "Chinese";
    QTest::newRow("zh_CN") << ""
                           << ""
                           << ""
                           << "zh_CN.UTF-8"
                           << "Chinese";
    QTest::newRow("en_US with LANGUAGE en_US:en") << "en_US:en"
                                                  << ""
                                                  << ""
                                                  << "en_US.UTF-8"
                                                  << "English";
}

void TestLanguage::followsTheDesktop() {
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, speaks);
    // Starts out empty, so nothing is inherited from the desktop running the test; an inherited
    // LANG=en_US.UTF-8 would turn the "nothing set" row into English.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    const std::pair<const char*, QString> vars[] = {
        {"LANGUAGE", language}, {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
    for (const auto& [name, value] : vars)
        if (!value.isEmpty())
            env.insert(QString::fromLatin1(name), value);
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/language_probe"), {});
    // Also false when the probe could not be started, for example because it is not in the
    // directory of this test's executable.
    QVERIFY(probe.waitForFinished(30000));
    const QString said = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    // The whole line is compared, so choosing the right language is not enough: the panel's word
    // and Qt's word must both come out in it.
    const QString words = speaks == QLatin1String("English") ? QStringLiteral("English Run OK")
                                                             : QStringLiteral("Chinese 运行 确定");
    QCOMPARE(said, words);
}

// The application object made here must exist before applicationDirPath is asked for the probe's
// directory.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
