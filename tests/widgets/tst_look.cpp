// The panel's look draws every control in the colours its palette sets, exactly
// as the Fusion style does, however many controls of the same colours have been
// drawn before (their pictures are shared) and whatever other colours came first;
// and a screen's frames are drawn without loading any image plugin.

#include "look.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using MakeControl = std::function<QWidget*()>;

// A control of the given kind with its own palette: the back colour and the
// text colour, as the screens set them.
std::unique_ptr<QWidget> Control(const MakeControl& make, const QColor& back) {
    std::unique_ptr<QWidget> w(make());
    QPalette palette = w->palette();
    palette.setColor(QPalette::Button, back);
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::ButtonText, Qt::black);
    w->setPalette(palette);
    w->resize(105, 33);
    return w;
}

} // namespace

class TestLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // First: once the Fusion style itself has drawn a group box in this
    // process, the image plugins are loaded.
    void framesNeedNoImagePlugin();
    void controlsAreDrawnInTheirOwnColours_data();
    void controlsAreDrawnInTheirOwnColours();
};

void TestLook::initTestCase() {
    ApplyPanelLook();
}

void TestLook::framesNeedNoImagePlugin() {
#ifndef Q_OS_LINUX
    QSKIP("Reads the process's mappings from /proc");
#else
    QGroupBox titled(QStringLiteral("步进电机"));
    titled.resize(200, 80);
    QGroupBox bare;
    bare.resize(200, 80);
    QVERIFY(!titled.grab().isNull());
    QVERIFY(!bare.grab().isNull());
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    for (const QByteArray& mapping : maps.readAll().split('\n'))
        QVERIFY2(!mapping.contains("/imageformats/"), mapping.constData());
#endif
}

void TestLook::controlsAreDrawnInTheirOwnColours_data() {
    QTest::addColumn<MakeControl>("make");
    QTest::addColumn<QColor>("back");
    const MakeControl combo = [] {
        auto* box = new QComboBox;
        box->addItems({QStringLiteral("正转"), QStringLiteral("反转")});
        return box;
    };
    const MakeControl button = [] { return new QPushButton(QStringLiteral("确定")); };
    const MakeControl field = [] { return new QLineEdit(QStringLiteral("1.8")); };
    const MakeControl bar = [] {
        auto* scroll = new QScrollBar(Qt::Horizontal);
        scroll->setRange(0, 10);
        return scroll;
    };
    const MakeControl titledFrame = [] { return new QGroupBox(QStringLiteral("步进电机")); };
    const MakeControl bareFrame = [] { return new QGroupBox; };
    const MakeControl tickFrame = [] {
        auto* frame = new QGroupBox(QStringLiteral("输出"));
        frame->setCheckable(true);
        return frame;
    };
    // Each kind in two colours: the second must not be drawn in the first's.
    for (const QColor& back : {QColor(0xC0, 0xC0, 0xFF), QColor(0x00, 0xFF, 0xFF)}) {
        QTest::addRow("combo box %s", qPrintable(back.name())) << combo << back;
        QTest::addRow("button %s", qPrintable(back.name())) << button << back;
        QTest::addRow("field %s", qPrintable(back.name())) << field << back;
        QTest::addRow("scroll bar %s", qPrintable(back.name())) << bar << back;
        QTest::addRow("titled frame %s", qPrintable(back.name())) << titledFrame << back;
        QTest::addRow("bare frame %s", qPrintable(back.name())) << bareFrame << back;
        QTest::addRow("tick frame %s", qPrintable(back.name())) << tickFrame << back;
    }
}

void TestLook::controlsAreDrawnInTheirOwnColours() {
    QFETCH(MakeControl, make);
    QFETCH(QColor, back);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto reference = Control(make, back);
    reference->setStyle(fusion.get());
    const QImage expected = reference->grab().toImage();

    // Controls made afresh, as each load of a screen makes them.
    for (int load = 1; load <= 3; ++load) {
        const auto control = Control(make, back);
        QVERIFY2(control->grab().toImage() == expected,
                 qPrintable(QStringLiteral("load %1").arg(load)));
    }
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
