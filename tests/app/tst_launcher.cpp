// The launcher (the panel with the virtual controller) starts on the panel's
// own application object: it says when the captions' glyphs are missing, as
// the panel does, and only then; and it goes on to bind the controller to
// port 1. Run as the operator runs it, as a program of its own.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestLauncher : public QObject {
    Q_OBJECT
private slots:
    void startsOnThePanelsApplication_data();
    void startsOnThePanelsApplication();
};

void TestLauncher::startsOnThePanelsApplication_data() {
    QTest::addColumn<bool>("facesHidden");
    QTest::newRow("with the machine's fonts") << false;
    QTest::newRow("CJK faces hidden") << true;
}

void TestLauncher::startsOnThePanelsApplication() {
    QFETCH(bool, facesHidden);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (facesHidden)
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), QStringLiteral(NO_CJK_FONTS_CONF));
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.start(QStringLiteral(LAUNCHER), {});
    QVERIFY2(launcher.waitForStarted(), qPrintable(launcher.errorString()));
    // The launcher has bound the controller once it names the port to use.
    QByteArray out;
    while (!out.contains("串口号 1")) {
        QVERIFY2(launcher.state() == QProcess::Running && launcher.waitForReadyRead(60000),
                 out.constData());
        out += launcher.readAllStandardOutput();
    }
    QVERIFY2(out.startsWith("/dev/"), out.constData());
    launcher.terminate();
    QVERIFY(launcher.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(launcher.readAllStandardError());
    QCOMPARE(err.contains(QStringLiteral("No installed font has the glyphs")), facesHidden);
    QCOMPARE(err.contains(QStringLiteral("fonts-wqy-zenhei")), facesHidden);
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
