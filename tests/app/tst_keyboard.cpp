// The screens for the keyboard and assistive technology: Enter and Space on a
// focused button act like a click, Tab goes through each screen in reading order,
// every control has an accessible name (a field: its label) and every number
// field's tooltip gives the range it accepts.
#include "consolescreen.h"
#include "controls.h"
#include "fakeline.h"
#include "fire.h"
#include "formkit.h"
#include "iotestscreen.h"
#include "portmap.h"
#include "statusscreen.h"
#include "switcher.h"
#include "testports.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

Q_DECLARE_METATYPE(ScreenId)

namespace {

QString AccessibleName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// One switcher on test lines, the console shown and active, port 1 open.
struct Rig {
    FakeLineFactory lines;
    Switcher switcher{ProgramPorts(), lines.factory()};

    Rig() {
        switcher.start();
        Fire(*console(), &ConsoleScreen::portButtonClicked);
        activate();
    }
    ~Rig() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    ConsoleScreen* console() const { return qobject_cast<ConsoleScreen*>(switcher.loaded()); }
    QWidget* screen() const { return switcher.loaded(); }
    void activate() const {
        QApplication::setActiveWindow(screen());
        QVERIFY(QTest::qWaitForWindowActive(screen()));
    }
    void go(ScreenId id) {
        if (id == ScreenId::IoTest)
            Fire(*console(), &ConsoleScreen::inputTestButtonClicked);
        else if (id == ScreenId::Status)
            Fire(*console(), &ConsoleScreen::statusButtonClicked);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        activate();
    }
    QWidget* find(const char* name) const {
        return screen()->findChild<QWidget*>(QString::fromLatin1(name));
    }
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ProgramPorts().bind(1, QStringLiteral("/dev/test-keyboard")); }

    void keysActivateFocusedButton_data();
    void keysActivateFocusedButton();
    void enterOnSwitchButtonSwitches();
    void tabGoesInReadingOrder_data();
    void tabGoesInReadingOrder();
    void accessibleNames_data();
    void accessibleNames();
    void everyControlNamedAndRanged_data();
    void everyControlNamedAndRanged();
};

void TestKeyboard::keysActivateFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// "参数保存" sends the save frame when activated from the keyboard; a key that
// is not an activation key sends nothing.
void TestKeyboard::keysActivateFocusedButton() {
    QFETCH(int, key);
    Rig rig;
    QPushButton* save = Control<ColourButton>(rig.console(), "Command14");
    save->setFocus(Qt::TabFocusReason);
    QVERIFY(save->hasFocus());
    QTest::keyClick(save, Qt::Key_A);
    QVERIFY(rig.lines.last()->writes().isEmpty());
    QTest::keyClick(save, Qt::Key(key));
    QCOMPARE(rig.lines.last()->writes().size(), 1);
    QCOMPARE(rig.lines.last()->writes().front().size(), 10);
}

void TestKeyboard::enterOnSwitchButtonSwitches() {
    Rig rig;
    QPushButton* toStatus = Control<ColourButton>(rig.console(), "Command17");
    toStatus->setFocus(Qt::TabFocusReason);
    QTest::keyClick(toStatus, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rig.switcher.loadedId(), ScreenId::Status);
    rig.activate();
    auto* back = Control<ColourButton>(qobject_cast<StatusScreen*>(rig.screen()), "Command1");
    back->setFocus(Qt::TabFocusReason);
    QTest::keyClick(back, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rig.switcher.loadedId(), ScreenId::Console);
}

void TestKeyboard::tabGoesInReadingOrder_data() {
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QStringList>("begins"); // object names, in Tab order
    QTest::newRow("console") << ScreenId::Console
                             << QStringList{"Text12",    "Text2",    "Command1",  "exitcmd",
                                            "Text1",     "Text3",    "Command16", "Text14",
                                            "Command18", "Text10",   "Text11",    "Command13",
                                            "Command2",  "Command3", "Combo1",    "Text4",
                                            "YLtxt",     "YFtxt",    "YStxt",     "HLcmd",
                                            "Command4"};
    // The secondary screens by accessible name.
    QTest::newRow("I/O test") << ScreenId::IoTest
                              << QStringList{"输入点 1",  "输入点 2",
                                             "输入点 3",  "输入点 4",
                                             "输入点 5",  "输入点 6",
                                             "输入点 7",  "输入点 8",
                                             "输入点 9",  "输入点 10",
                                             "输入点 11", "输入点 12",
                                             "输入点 13", "确定测试：外部输入信号(L1-L13)",
                                             "输出号",    "输出状态显示",
                                             "输出状态",  "确定测试：外部输出信号(Y1-Y12)",
                                             "返 回"};
    QTest::newRow("status") << ScreenId::Status
                            << QStringList{"接收区（滚轮回看，右键复制）", "读输入状态",
                                           "读输出状态", "读电机状态", "返 回"};
}

// Tab, pressed as the operator does, visits the controls in reading order and
// comes round again.
void TestKeyboard::tabGoesInReadingOrder() {
    QFETCH(ScreenId, screen);
    QFETCH(QStringList, begins);
    Rig rig;
    rig.go(screen);
    const QList<QWidget*> order = ReadingOrder(rig.screen());
    QVERIFY(order.size() >= begins.size());
    order.front()->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), order.front());
    QStringList expected;
    for (QWidget* w : order)
        expected << w->objectName();
    QCOMPARE(visited, expected);
    QStringList first;
    for (qsizetype i = 0; i < begins.size() && i < order.size(); ++i)
        first << (screen == ScreenId::Console ? order[i]->objectName() : AccessibleName(order[i]));
    QCOMPARE(first, begins);
}

void TestKeyboard::accessibleNames_data() {
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::newRow("步进角") << ScreenId::Console << "Text1"
                            << "步进角";
    QTest::newRow("细分数") << ScreenId::Console << "Text3"
                            << "细分数";
    QTest::newRow("速度") << ScreenId::Console << "Text7"
                          << "速度";
    QTest::newRow("motor 1 distance") << ScreenId::Console << "Text4"
                                      << "步进电机一：运行距离";
    QTest::newRow("motor 6 home speed") << ScreenId::Console << "Text18"
                                        << "步进电机六：回零速度";
    QTest::newRow("motor 3 direction") << ScreenId::Console << "Combo3"
                                       << "步进电机三：方向选择";
    QTest::newRow("port field") << ScreenId::Console << "Text2"
                                << "本站串口号";
    QTest::newRow("a button: its caption") << ScreenId::Console << "Command14"
                                           << "参数保存";
    QTest::newRow("motor 2 run") << ScreenId::Console << "Command4"
                                 << "步进电机二：运 行";
}

void TestKeyboard::accessibleNames() {
    QFETCH(ScreenId, screen);
    QFETCH(QString, object);
    QFETCH(QString, name);
    Rig rig;
    rig.go(screen);
    QWidget* w = rig.screen()->findChild<QWidget*>(object);
    QVERIFY2(w, qPrintable(object));
    // On Linux the toolkit reports a combo box's value as its name and relies on
    // the name set here through the label relation; compare the name set.
    if (qobject_cast<QComboBox*>(w))
        QCOMPARE(w->accessibleName(), name);
    else
        QCOMPARE(AccessibleName(w), name);
}

void TestKeyboard::everyControlNamedAndRanged_data() {
    QTest::addColumn<ScreenId>("screen");
    QTest::newRow("console") << ScreenId::Console;
    QTest::newRow("I/O test") << ScreenId::IoTest;
    QTest::newRow("status") << ScreenId::Status;
}

// No control the keyboard reaches is nameless, none is named after its frame,
// and every field one types a number into says what it accepts.
void TestKeyboard::everyControlNamedAndRanged() {
    QFETCH(ScreenId, screen);
    Rig rig;
    rig.go(screen);
    for (QWidget* w : ReadingOrder(rig.screen())) {
        const QString name = AccessibleName(w);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(w->objectName()));
        QVERIFY2(name != QStringLiteral("步进电机参数设定"), qPrintable(w->objectName()));
        auto* field = qobject_cast<QLineEdit*>(w);
        // Number fields; not the port field (its tooltip lists the ports) nor the
        // I/O test's first input box (it shows a state, OF or ON).
        if (field && !field->isReadOnly() && w->objectName() != QStringLiteral("Text2") &&
            field->text() != QStringLiteral("OF"))
            QVERIFY2(w->toolTip().contains(QStringLiteral("～")), qPrintable(name));
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
