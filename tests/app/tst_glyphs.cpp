// The captions' glyphs: where an installed face has them the panel starts
// without a word; where none has them (fontconfig pointed at a folder without
// CJK faces: the test tst_glyphs_hidden) it says so at once, in English and in
// Chinese, names the package to install, and goes on starting: the notice is
// on view and blocks nothing. In English (tst_glyphs_english: only DejaVu Sans
// installed, the desktop in English) the panel needs no CJK face and says
// nothing.

#include "language.h"
#include "look.h"
#include "panelapplication.h"

#include <QMessageBox>
#include <QTest>

class TestGlyphs : public QObject {
    Q_OBJECT
private slots:
    void noticeOnlyWithoutGlyphs();
    void noticeDoesNotBlock();
};

void TestGlyphs::noticeOnlyWithoutGlyphs() {
    const QString notice = MissingGlyphsNotice(SongFont(9), DesktopLanguage());
#if NOTICE_EXPECTED
    QVERIFY(notice.contains(QStringLiteral("fonts-wqy-zenhei")));
    QVERIFY(notice.contains(QStringLiteral("empty boxes")));
    QVERIFY(notice.contains(QStringLiteral("请安装软件包")));
#else
    QVERIFY2(notice.isEmpty(), qPrintable(notice));
#endif
}

void TestGlyphs::noticeDoesNotBlock() {
    QMessageBox* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("MissingGlyphsNotice") && window->isVisible())
            shown = qobject_cast<QMessageBox*>(window);
#if NOTICE_EXPECTED
    QVERIFY(shown);
    QCOMPARE(shown->text(), MissingGlyphsNotice(SongFont(9), DesktopLanguage()));
    QCOMPARE(shown->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
#else
    QCOMPARE(shown, nullptr);
#endif
}

int main(int argc, char** argv) {
    const auto app = PanelApplication::create(argc, argv);
    TestGlyphs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_glyphs.moc"
