// Qt's own words in the panel's language: the failure report's button and the
// context menu of a field come in Chinese once the panel speaks Chinese; the
// panel's own texts stay as they are.

#include "look.h"
#include "speak.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

class TestQtWords : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ApplyPanelLook();
        SpeakLanguage(*qApp, UiLanguage::Chinese);
    }
    void reportButtonIsChinese();
    void fieldMenuIsChinese_data();
    void fieldMenuIsChinese();
};

void TestQtWords::reportButtonIsChinese() {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("操作未完成"), QStringLiteral("文字"),
                    QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.windowTitle(), QStringLiteral("操作未完成"));
}

void TestQtWords::fieldMenuIsChinese_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("undo") << QStringLiteral("Undo") << QStringLiteral("撤消");
    QTest::newRow("copy") << QStringLiteral("Copy") << QStringLiteral("复制");
    QTest::newRow("paste") << QStringLiteral("Paste") << QStringLiteral("粘贴");
    QTest::newRow("select all") << QStringLiteral("Select All") << QStringLiteral("全选");
}

void TestQtWords::fieldMenuIsChinese() {
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    const QString all = texts.join(QLatin1Char('|'));
    QVERIFY2(all.contains(chinese), qPrintable(all));
    QVERIFY2(!all.contains(english), qPrintable(all));
}

QTEST_MAIN(TestQtWords)
#include "tst_qtwords.moc"
